#pragma once

#include <QLineEdit>

// A text field as the entry panels use it: a maximum length, an input mask and a display format.
//
// The mask says what may be typed, not where: "###-##-####" takes nine digits around two hyphens
// (typed or not; they are put in place once all nine digits are there), and an amount mask such
// as "999999999.99" takes up to nine digits, one point and two decimals, with no sign and no
// comma. An empty field reads as "", and a mask never shortens a value.
//
// The display format (such as "###,###.00") is shown while the field is not being edited, whole
// even where its grouping commas make it longer than the maximum length, which counts only what
// is typed; value() always gives the text as typed or loaded.
//
// What the field shows is its value: every change of its text other than the field's own
// display formatting (typing, a paste, an input method, the Edit menu, an accessibility client
// setting the text) changes the value.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);

    QString value() const;
    // Loads a value as it is: the maximum length never cuts it.
    void setValue(const QString& value);

    void setMaximumLength(int length);
    // The most characters the field keeps; hides QLineEdit's, which a field that drops
    // characters lifts so that a paste reaches the rule whole.
    int maxLength() const;
    void setInputMask(const QString& mask); // hides QLineEdit's positional mask on purpose
    void setDisplayFormat(const QString& format);
    // Characters that typing, pasting and dropping leave out before the maximum length counts,
    // so that a TIN copied as 123-45-6789 into a field of nine keeps all nine digits.
    void setDroppedCharacters(const QString& characters);
    QString inputMaskText() const { return mask_; }
    QString displayFormat() const { return displayFormat_; }

    // The text the display format makes of a value; a value that is no number is shown as is.
    static QString formatForDisplay(const QString& value, const QString& format);
    // The text the mask makes of a finished entry (the hyphens of an SSN put in place).
    static QString completeMasked(const QString& value, const QString& mask);
    // The one form of a value that the field's own completion gives every way of writing it: the
    // characters typing leaves out gone ("36-1234567" and "361234567" are one TIN), the mask's
    // completion ("111223333" and "111-22-3333" are one SSN), and for an amount its reading
    // (22200.1 and "22,200.10" are one amount). Two values of one form are one entry.
    QString completedForm(const QString& entry) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class DroppingRule;

    void showValue();
    // Sets the text shown without taking it for the value: the display format, the value itself.
    void showOwnText(const QString& text);
    void replaceEntryRule();
    int lengthLimit() const;
    void applyLengthLimit();

    QString value_;
    QString mask_;
    QString displayFormat_;
    QString droppedCharacters_;
    DroppingRule* droppingRule_ = nullptr;
    int designMaxLength_ = 32767;
    // Up while the field changes its own text, which is no new value.
    bool showingOwnText_ = false;
};

// Makes a text field that holds an id or a code for the program: hidden, read-only, and never
// reached with the keyboard even when a panel shows all its fields.
void makeHiddenField(TextField* field);
