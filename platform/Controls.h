#pragma once

#include "platform/Bindable.h"
#include "platform/TextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

// A pop-up menu: a combo box the user cannot type into, where index -1 means "no choice". It
// takes the wheel only while it has the focus (takeWheelOnlyWhenFocused).
class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);
    // The selected row's text, or "" when no row is selected.
    QString selectedText() const;
    // Selects the first row whose text equals `text` without regard to case; throws
    // std::invalid_argument when no row has it.
    void selectText(const QString& text);
    // No choice; a row that a stored text brought (showStoredText) goes with it.
    void selectNone();
    // Shows the text a record stores: selects its row, without regard to case. A text that no
    // row offers (from an import or another file) gets a row of its own, so that the next save
    // keeps it; that row belongs to the record and goes when the menu shows another record's
    // text or no choice.
    void showStoredText(const QString& text);

private:
    // The row a stored text brought; -1 when there is none.
    int storedTextRow() const;
    void removeStoredTextRow();
};

// A push button that code can press: press() runs the handlers connected to clicked() at once,
// even while the button is disabled (QAbstractButton::click() does nothing then).
class PushButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
    void press() { emit clicked(false); }
};

// A check box that tells the person's changes (a click, the space bar, an accessibility client's
// press or toggle) from the program's (a load, a blanking): only the person's emit
// changedByPerson. toggled() follows both.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr) : CheckBox(QString(), parent) {}
    explicit CheckBox(const QString& text, QWidget* parent = nullptr);
    // Ticks or unticks the box for the program.
    void setValue(bool checked);

signals:
    void changedByPerson(bool checked);

private:
    bool settingValue_ = false;
};

using TextArea = QPlainTextEdit;
using Label = QLabel;

// A list box of rows from a query: the first column holds the row id and is kept out of sight
// with width 0; the selected row's id is read back from that cell.
class ListBox : public QTableWidget, public BindableList {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // The first cell of the selected row, or "" when no row is selected.
    QString selectedRowId() const;
    // The cells of one row, for tests and callers that look at a row.
    QStringList rowTexts(int row) const;

    void removeAllRows() override;
    void setHeadings(const QStringList& headings) override;
    void addRow(const QStringList& cells) override;
    void setFirstColumnWidth(int width) override;
};

// An entry panel: its data controls bear the names of their table's columns (with a binding
// prefix where they have one). The binder walks them in the order they were created.
class Panel : public QWidget, public BindablePanel {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);
    std::vector<std::unique_ptr<BindableControl>> bindableControls() override;

    // Finds a control of this panel by its name; null when there is none of that type.
    template <class T>
    T* control(const QString& name) const
    {
        return findChild<T*>(name);
    }
};

// Gives every named widget below `root` its name as its accessible description, so that screen
// readers and desktop automation can find the controls.
void setAccessibleDescriptions(QWidget* root);
