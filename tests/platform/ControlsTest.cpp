/*
 * Tests pin down how the platform controls behave, mostly inside a real window that is shown and
 * active. They cover TextField masking, completion, display format and length limits, PopupMenu
 * selection by text, and ListBox rows that carry more cells than their declared columns. They also
 * cover PushButton::press and the error boundary, which turns exceptions from handlers and events
 * into a scripted message. Typing tests go through FieldWindow, which moves the focus away after
 * the keys so the field finishes its entry and switches to its display form. Tests that only call
 * value or static methods build a bare control with no window.
 */
#include "platform/Controls.h"
#include "platform/ErrorBoundary.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window with the field under test and a second field to move the focus to.
struct FieldWindow {
    // Both fields are children of the window, so the window deletes them. The window is shown and
    // made active because Qt only moves the focus between widgets of a visible, active window, and
    // every typing test depends on the focus leaving the field.
    FieldWindow()
    {
        field = new TextField(&window);
        other = new TextField(&window);
        // Places the second field below the first so the two do not overlap.
        other->move(0, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        field->setFocus();
    }
    // Focus goes in, the keys are clicked into the field, then focus goes to the other field so
    // the field leaves editing. After this, text() reads the non-editing form. An empty string
    // still runs the focus in and out.
    void type(const QString& keys)
    {
        field->setFocus();
        QTest::keyClicks(field, keys);
        other->setFocus();
    }
    QWidget window;
    TextField* field;
    TextField* other;
};

// A mask, the keys typed under it, and the value() the field must hold once the focus has left.
struct TypingCase {
    const char* name;
    const char* mask;
    const char* typed;
    const char* value;
};

// Two ways of writing one entry, as the field itself would finish them, are one; anything else
// differs.
TEST(TextField, TheFieldsOwnCompletionMakesOneEntryOfEveryWayOfWritingIt)
{
    // dropped holds characters the field removes before completing. oneEntry says whether
    // completedForm of first and second must compare equal. For example, under "###-##-####" both
    // "111223333" and "111-22-3333" complete to one form, while an unfinished "1112" stays as
    // typed and so differs from "111-2".
    struct Case {
        const char* name;
        const char* mask;
        const char* dropped;
        const char* first;
        const char* second;
        bool oneEntry;
    };
    const Case cases[] = {
        {"ssn_bare_and_hyphenated", "###-##-####", "", "111223333", "111-22-3333", true},
        {"ssn_other_digits", "###-##-####", "", "111223333", "111-22-3334", false},
        {"ssn_unfinished_as_typed", "###-##-####", "", "1112", "1112", true},
        {"ssn_unfinished_differs", "###-##-####", "", "1112", "111-2", false},
        {"amount_stored_as_number", "999999999.99", "", "22200.10", "22200.1", true},
        {"amount_with_commas", "999999999.99", "", "1,300.5", "1300.50", true},
        {"amount_whole", "999999999.99", "", "1250", "1250.00", true},
        {"amount_other_cents", "999999999.99", "", "1250", "1250.01", false},
        {"amount_never_rounded", "999999999.99", "", "1.005", "1.01", false},
        {"amount_no_number_as_written", "999999999.99", "", "abc", "abc", true},
        {"tin_with_its_hyphen", "", "-", "36-1234567", "361234567", true},
        {"tin_other_digits", "", "-", "36-1234567", "361234568", false},
        {"plain_text_as_written", "", "", "Main St", "Main St.", false},
    };
    // Each case gets a fresh field without a window, since completedForm needs no focus. On a
    // mismatch the message prints both completed forms.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextField field;
        field.setInputMask(c.mask);
        field.setDroppedCharacters(c.dropped);
        EXPECT_EQ(field.completedForm(c.first) == field.completedForm(c.second), c.oneEntry)
            << field.completedForm(c.first).toStdString() << " / "
            << field.completedForm(c.second).toStdString();
    }
}

// Under "###-##-####" only digits get in and the hyphens are supplied. Under "999999999.99" there
// is no sign and no comma, at most two decimals and at most nine whole digits: "1234567890" keeps
// "123456789".
TEST(TextField, TypingFollowsTheMaskNaturally)
{
    const TypingCase cases[] = {
        {"ssn_digits_get_their_hyphens", "###-##-####", "123456789", "123-45-6789"},
        {"ssn_typed_with_hyphens", "###-##-####", "123-45-6789", "123-45-6789"},
        {"ssn_letters_do_not_get_in", "###-##-####", "12a3b456789", "123-45-6789"},
        {"ssn_unfinished_stays_as_typed", "###-##-####", "1234", "1234"},
        {"amount_whole", "999999999.99", "1500", "1500"},
        {"amount_one_decimal", "999999999.99", "1500.5", "1500.5"},
        {"amount_no_sign", "999999999.99", "-75", "75"},
        {"amount_no_comma", "999999999.99", "1,500", "1500"},
        {"amount_two_decimals_at_most", "999999999.99", "1.555", "1.55"},
        {"amount_largest", "999999999.99", "999999999.99", "999999999.99"},
        {"amount_ten_digits_stop_at_nine", "999999999.99", "1234567890", "123456789"},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window per case keeps the focus and mask of one case from reaching the next.
        FieldWindow w;
        w.field->setInputMask(c.mask);
        w.type(c.typed);
        EXPECT_EQ(w.field->value(), c.value);
    }
}

TEST(TextField, AnEmptyMaskedFieldReadsEmpty)
{
    // With a display format set, an empty value must still show nothing: no mask literals and no
    // ".00".
    for (const char* mask : {"###-##-####", "999999999.99"}) {
        FieldWindow w;
        w.field->setInputMask(mask);
        w.field->setDisplayFormat("###,###.00");
        w.type("");
        EXPECT_EQ(w.field->value(), "");
        EXPECT_EQ(w.field->text(), "");
    }
}

TEST(TextField, TheDisplayFormatShowsOnlyWhileNotEditing)
{
    FieldWindow w;
    w.field->setInputMask("999999999.99");
    w.field->setDisplayFormat("###,###.00");
    // value() keeps the typed "1234567.5", while text() shows it grouped and padded to two
    // decimals once the focus is gone.
    w.type("1234567.5");
    EXPECT_EQ(w.field->text(), "1,234,567.50");
    EXPECT_EQ(w.field->value(), "1234567.5");
    // Focusing again brings back the typed form for editing.
    w.field->setFocus();
    EXPECT_EQ(w.field->text(), "1234567.5");
}

TEST(TextField, AnAmountLongerOnceGroupedShowsWholeAndTheTypingLimitStays)
{
    // Thirteen characters as typed, sixteen once grouped.
    FieldWindow w;
    // The limit counts typed characters. The grouped display, at 16 characters, must not be cut to
    // 13.
    w.field->setMaximumLength(13);
    w.field->setInputMask("9999999999.99");
    w.field->setDisplayFormat("###,###.00");
    w.type("1234567890.12");
    EXPECT_EQ(w.field->value(), "1234567890.12");
    EXPECT_EQ(w.field->text(), "1,234,567,890.12");

    w.field->setFocus();
    EXPECT_EQ(w.field->text(), "1234567890.12");

    // setValue runs while the field has the focus. Moving the focus away afterwards shows the new
    // value grouped.
    w.field->setValue("9999999999.99");
    w.other->setFocus();
    EXPECT_EQ(w.field->text(), "9,999,999,999.99");
}

TEST(TextField, TheMaximumLengthStillHoldsWhileEditingAfterAWiderDisplay)
{
    // No mask: only the maximum length stops a sixth digit.
    FieldWindow w;
    w.field->setMaximumLength(5);
    w.field->setDisplayFormat("###,###.00");
    w.type("12345");
    EXPECT_EQ(w.field->text(), "12,345.00");
    w.field->setFocus();
    // Moves the cursor to the end without selecting, so the "6" would be appended rather than
    // replace a selection. The value stays at five characters because the limit is applied again
    // while editing, even though the display was nine characters long.
    w.field->end(false);
    QTest::keyClicks(w.field, "6");
    EXPECT_EQ(w.field->value(), "12345");
}

// In the format, '#' drops a leading zero (".50") and '0' keeps it ("0.50"). 2.675 shows as 2.68.
// A value that is no number, an empty value, or an empty format passes through unchanged.
TEST(TextField, DisplayFormatCases)
{
    struct Case {
        const char* value;
        const char* format;
        const char* shown;
    };
    const Case cases[] = {
        {"1500", "###,###.00", "1,500.00"},
        {"999999999.99", "###,###.00", "999,999,999.99"},
        {"0.5", "###,###.00", ".50"},
        {"0.5", "###,##0.00", "0.50"},
        {"2.675", "###,###.00", "2.68"},
        {"abc", "###,###.00", "abc"},
        {"", "###,###.00", ""},
        {"1500", "", "1500"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextField::formatForDisplay(c.value, c.format), c.shown) << c.value << " " << c.format;
}

TEST(TextField, LoadingNeverCutsAValue)
{
    TextField field;
    field.setMaximumLength(5);
    field.setInputMask("###-##-####");
    // setValue puts the text in as loaded: neither the five-character limit nor the mask cuts or
    // reshapes it.
    field.setValue("a value far longer than five");
    EXPECT_EQ(field.value(), "a value far longer than five");
    EXPECT_EQ(field.text(), "a value far longer than five");
}

TEST(PopupMenu, SelectsByTextWithoutRegardToCaseAndReadsNoChoiceAsEmpty)
{
    PopupMenu menu;
    menu.addItems({"", "G", "C"});
    // With no choice made, selectedText reads empty.
    menu.selectNone();
    EXPECT_EQ(menu.selectedText(), "");
    // Matching ignores case, so "c" finds "C" at index 2.
    menu.selectText("c");
    EXPECT_EQ(menu.currentIndex(), 2);
    // Text that matches no item throws and leaves the earlier selection in place.
    EXPECT_THROW(menu.selectText("Z"), std::invalid_argument);
    EXPECT_EQ(menu.currentIndex(), 2);
    EXPECT_FALSE(menu.isEditable());
}

// A list made as the main window makes its lists, with the one column "Name", takes a row of a
// list query (the hidden id, then the name) as the panel binder hands it over.
TEST(ListBox, ARowKeepsEveryCellItIsGiven)
{
    ListBox list;
    list.setColumnCount(1);
    list.setHorizontalHeaderLabels({QStringLiteral("Name")});
    // Rows are added through the BindableList interface, the way a binder hands them over.
    BindableList& bindable = list;
    bindable.addRow({"7", "Ann Lee"});
    bindable.addRow({"9", "Bo Chen"});
    // The list grows a second column for the extra cell rather than dropping it.
    EXPECT_EQ(list.columnCount(), 2);
    EXPECT_EQ(list.rowTexts(0), QStringList({"7", "Ann Lee"}));
    EXPECT_EQ(list.rowTexts(1), QStringList({"9", "Bo Chen"}));
    list.selectRow(1);
    // selectedRowId reads the first cell of the selected row, here the hidden id.
    EXPECT_EQ(list.selectedRowId(), "9");
}

TEST(PushButton, PressRunsTheHandlerAtOnceEvenWhenDisabled)
{
    PushButton button("Add");
    int presses = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++presses; });
    button.setEnabled(false);
    button.click();
    EXPECT_EQ(presses, 0) << "Qt's click() does nothing on a disabled button";
    // press() runs the clicked handlers even though the button is disabled.
    button.press();
    EXPECT_EQ(presses, 1);
}

TEST(ErrorBoundary, AnErrorAHandlerLetsPassIsShownAndTheProgramGoesOn)
{
    DialogScript script;
    PushButton button("Go");
    // guarded wraps a slot taking the bool of clicked(bool); here the slot always throws.
    QObject::connect(&button, &QPushButton::clicked,
                     guarded([](bool) { throw std::runtime_error("disk full"); }));
    // The message is expected before the press because the boundary shows it during press().
    script->expectMessage("An unexpected error occurred: disk full");
    button.press();
}

TEST(AccessibleNames, EveryNamedControlCarriesItsNameAsDescription)
{
    Panel panel;
    auto* field = new TextField(&panel);
    field->setObjectName("FirstName");
    auto* unnamed = new QLabel(&panel);
    // Each child with an object name gets that name as its accessible description; an unnamed
    // label keeps an empty one.
    setAccessibleDescriptions(&panel);
    EXPECT_EQ(field->accessibleDescription(), "FirstName");
    EXPECT_EQ(unnamed->accessibleDescription(), "");
}

} // namespace

namespace {

// A widget whose show event fails, as an opening handler might.
struct FailingOnShow : QWidget {
    // Throws on every show, so showing the widget exercises the boundary for event handlers rather
    // than for guarded slots.
    void showEvent(QShowEvent*) override { throw std::runtime_error("cannot open"); }
};

TEST(ErrorBoundary, AnErrorInAnEventHandlerIsShownAndTheProgramGoesOn)
{
    DialogScript script;
    FailingOnShow widget;
    script->expectMessage("An unexpected error occurred: cannot open");
    // The exception leaves showEvent inside show(); the test continuing to hide() shows the
    // program goes on.
    widget.show();
    widget.hide();
}

} // namespace
