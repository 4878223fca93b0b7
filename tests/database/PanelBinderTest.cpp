/*
 * Exercises the utlData binder, which moves values between a panel's controls and a table row by
 * matching each control's object name to a column. A prefix on that name, read without regard to
 * case, changes how a control is saved, loaded, blanked or hidden. Each test gets a fresh
 * temporary database with table Gadget, a GadgetPanel holding one control of each kind, and a
 * dialog script told which message box to expect next. saveDTC takes a letter (i, u or d) and a
 * row id and returns the new rowid as text on insert and empty text otherwise. loadDTC runs a
 * query with one bound id and fills the panel from its first row, and loadList fills a list box
 * from a query.
 */
#include "database/UtlData.h"
#include "platform/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDb.h"

#include <gtest/gtest.h>

namespace {

// A small panel with one control of each kind the binder knows, bound to table Gadget.
struct GadgetPanel : Panel {
    // These object names are what the binder matches; the prefixed s_FedState, p_PriorYr and
    // T_TestInd land in columns FedState, PriorYr and TestInd, as the saved row shows.
    GadgetPanel()
    {
        add(id, "Id");
        // Id starts hidden, and the visibility test shows that revealing it later still gives it
        // no keyboard focus.
        makeHiddenField(id);
        add(name, "Name");
        add(amount, "Amount");
        // The display format is only how the amount reads: a loaded 1234567.5 shows as
        // 1,234,567.50 while value() keeps 1234567.5.
        amount->setInputMask("999999999.99");
        amount->setDisplayFormat("###,###.00");
        add(notes, "Notes");
        add(fedState, "s_FedState");
        add(priorYr, "p_PriorYr");
        add(testInd, "T_TestInd"); // the prefix ignores case
        add(flag, "Flag");
        add(choice, "Choice");
        // The empty first item lets Choice be saved empty; on load, both an empty and a NULL
        // Choice leave the current selection as it was.
        choice->addItems({"", "G", "C"});
        add(returnType, "n_ReturnType");
        // Gadget has no ReturnType or TINType column, yet saves succeed, so these pop-ups are
        // neither stored nor, as the load test checks, ever loaded.
        returnType->addItems({"1099-DIV", "1099-INT"});
        add(tinType, "i_TINType");
        tinType->addItems({"EIN", "SSN"});
        add(caption, "lblName");
        caption->setText("Name");
        add(save, "btnSave");
    }
    template <class T>
    void add(T*& control, const char* objectName)
    {
        // Parenting to the panel is what lets the binder find a control: the stray Bogus field,
        // parented the same way, is picked up and fails the save.
        control = new T(this);
        control->setObjectName(QString::fromLatin1(objectName));
    }

    TextField* id;
    TextField* name;
    TextField* amount;
    TextArea* notes;
    CheckBox* fedState;
    CheckBox* priorYr;
    CheckBox* testInd;
    CheckBox* flag;
    PopupMenu* choice;
    PopupMenu* returnType;
    PopupMenu* tinType;
    Label* caption;
    PushButton* save;
};

// rowid AS Id fills the hidden Id field, and the one placeholder takes the id passed to loadDTC.
const QString kGadgetQuery = "SELECT rowid AS Id, * FROM Gadget WHERE rowid = ?";

class PanelBinder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table has columns for the data controls only; Id, the label, the button and the
        // n_/i_ pop-ups have none, which shows the binder skips them.
        file.db->execute("CREATE TABLE Gadget (Name text, Amount real, Notes text, FedState text, "
                         "PriorYr text, TestInd text, Flag int, Choice text)");
    }

    void fill()
    {
        // The values are chosen to hit each storing rule: a comma and an apostrophe in the name, a
        // grouping comma in the amount, a comma in the notes, ticked and unticked boxes, and a
        // choice given in lower case that is stored as G.
        panel.name->setValue("O'Neil, Jr.");
        panel.amount->setValue("1,500.50");
        panel.notes->setPlainText("first, second");
        panel.fedState->setChecked(true);
        panel.priorYr->setChecked(true);
        panel.testInd->setChecked(false);
        panel.flag->setChecked(false);
        panel.choice->selectText("g");
        panel.returnType->selectText("1099-INT");
        panel.tinType->selectText("SSN");
    }

    QString row(qint64 id)
    {
        // One row joined with | so a test compares it whole; typeof(Amount) shows the amount is
        // stored as a real, and quote() tells an empty text '' from NULL.
        return file.scalar("SELECT concat(Name, '|', typeof(Amount), '|', Amount, '|', Notes, '|', "
                           "quote(FedState), '|', PriorYr, '|', quote(TestInd), '|', Flag, '|', "
                           "Choice) FROM Gadget WHERE rowid = ?",
                           {id});
    }

    TempDb file;
    GadgetPanel panel;
    // Each expectMessage names the next message box that the code under test must show.
    DialogScript script;
};

TEST_F(PanelBinder, InsertStoresEveryBoundControlByItsRule)
{
    fill();
    // An insert passes an empty row id and gets back the new rowid, which is 1 in an empty table.
    const QString id = utlData::saveDTC(file.db.get(), panel, "Gadget", "i", "");
    EXPECT_EQ(id, "1");
    // Commas go from text fields only; the apostrophe stays; prefixed boxes store their mark or
    // an empty text, the plain box "0".
    EXPECT_EQ(row(1), "O'Neil Jr.|real|1500.5|first, second|'1'|P|''|0|G");
    EXPECT_EQ(file.scalar("SELECT count(*) FROM Gadget"), "1");
}

TEST_F(PanelBinder, UpdateAndDeleteTouchOnlyTheirRow)
{
    fill();
    utlData::saveDTC(file.db.get(), panel, "Gadget", "i", "");
    panel.name->setValue("Second");
    const QString second = utlData::saveDTC(file.db.get(), panel, "Gadget", "I", "");
    EXPECT_EQ(second, "2");

    panel.name->setValue("Renamed, again");
    panel.flag->setChecked(true);
    // With nothing selected, Choice is saved as empty text, which is the empty last field of row
    // 2.
    panel.choice->selectNone();
    EXPECT_EQ(utlData::saveDTC(file.db.get(), panel, "Gadget", "U", second), "");
    EXPECT_EQ(row(1), "O'Neil Jr.|real|1500.5|first, second|'1'|P|''|0|G");
    EXPECT_EQ(row(2), "Renamed again|real|1500.5|first, second|'1'|P|''|1|");

    // Deleting row 1 leaves only row 2.
    EXPECT_EQ(utlData::saveDTC(file.db.get(), panel, "Gadget", "d", "1"), "");
    EXPECT_EQ(file.scalar("SELECT group_concat(rowid) FROM Gadget"), "2");
    // An update whose row is gone stores nothing and says so; a delete of it has nothing to do.
    script->expectMessage("Form Save Error: the record is no longer in the database file, so "
                          "nothing was saved.");
    // Row 1 no longer exists, so this update shows the scripted message and returns without
    // storing anything.
    utlData::saveDTC(file.db.get(), panel, "Gadget", "u", "1");
    // Row 0 never existed, and the delete shows no message.
    utlData::saveDTC(file.db.get(), panel, "Gadget", "d", "0");
    EXPECT_EQ(file.scalar("SELECT count(*) FROM Gadget"), "1");
    // An update that writes the values a row already holds still finds its row: no message.
    utlData::saveDTC(file.db.get(), panel, "Gadget", "u", second);
    // Run twice so the second update writes exactly what the row already holds; no message is
    // scripted for either call.
    utlData::saveDTC(file.db.get(), panel, "Gadget", "u", second);
    // Any other letter does nothing.
    EXPECT_EQ(utlData::saveDTC(file.db.get(), panel, "Gadget", "x", "2"), "");
    EXPECT_EQ(file.scalar("SELECT count(*) FROM Gadget"), "1");
}

TEST_F(PanelBinder, ARowIdThatIsNoNumberUpdatesAndDeletesNothing)
{
    fill();
    utlData::saveDTC(file.db.get(), panel, "Gadget", "i", "");
    utlData::saveDTC(file.db.get(), panel, "Gadget", "i", "");
    panel.name->setValue("Intruder");
    // Both letters refuse a row id that is not a number before touching the table, so neither row
    // is renamed or removed.
    for (const char* letter : {"u", "d"}) {
        SCOPED_TRACE(letter);
        script->expectMessage("Form Save Error: the row id \"1 OR 1=1\" is not a number");
        EXPECT_EQ(utlData::saveDTC(file.db.get(), panel, "Gadget", letter, "1 OR 1=1"), "");
    }
    EXPECT_EQ(file.scalar("SELECT group_concat(Name, '/') FROM Gadget"), "O'Neil Jr./O'Neil Jr.");
}

TEST_F(PanelBinder, AControlWithoutAColumnFailsTheWholeSave)
{
    fill();
    auto* stray = new TextField(&panel);
    stray->setObjectName("Bogus");
    script->expectMessage("Form Save Error: table Gadget has no column named Bogus");
    // The failed insert returns empty text and the table stays empty, so no row is written before
    // the unknown column stops the save.
    EXPECT_EQ(utlData::saveDTC(file.db.get(), panel, "Gadget", "i", ""), "");
    EXPECT_EQ(file.scalar("SELECT count(*) FROM Gadget"), "0");
}

TEST_F(PanelBinder, WithoutAConnectionNothingHappensButTheNotice)
{
    panel.name->setValue("kept");
    ListBox list;
    list.addRow({"1", "kept row"});
    script->expectMessage("You are not connected to the database!");
    // With a null database, each call shows the notice and leaves the panel and the list exactly
    // as they were.
    utlData::loadDTC(nullptr, kGadgetQuery, 1, panel);
    script->expectMessage("You are not connected to the database!");
    utlData::loadList(nullptr, "SELECT 1", 0, list);
    script->expectMessage("You are not connected to the database!");
    EXPECT_EQ(utlData::saveDTC(nullptr, panel, "Gadget", "i", ""), "");
    EXPECT_EQ(panel.name->value(), "kept");
    EXPECT_EQ(list.rowCount(), 1);
}

TEST_F(PanelBinder, LoadingFollowsTheRuleOfEachKindOfControl)
{
    struct LoadCase {
        const char* name;
        // The values are written straight into the INSERT, so NULL stays a real NULL and text
        // keeps its quotes.
        const char* insert; // values for Name, Amount, FedState, Flag, Choice
        const char* expectedName;
        bool fedStateTicked;
        bool flagTicked;
        const char* expectedChoice;
    };
    const LoadCase cases[] = {
        {"nulls_give_empty_and_unticked", "NULL, NULL, NULL, NULL, NULL", "", false, false, "C"},
        {"blank_ticks_a_prefixed_box", "'x', 1, ' ', 1, 'g'", "x", true, true, "G"},
        {"text_no_number_leaves_plain_box_unticked", "'y', 2, '', 'abc', ''", "y", false, false, "C"},
        {"zero_leaves_plain_box_unticked", "'z', 3, '1', '0', 'c'", "z", true, false, "C"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        file.db->execute("DELETE FROM Gadget");
        file.db->execute(QStringLiteral("INSERT INTO Gadget(Name, Amount, FedState, Flag, Choice) "
                                        "VALUES(%1)").arg(c.insert));
        const qint64 id = file.db->lastInsertRowId();
        panel.choice->selectText("C"); // an empty stored choice keeps this
        panel.returnType->selectText("1099-DIV");
        panel.tinType->selectText("EIN");
        // Each box starts opposite to the expected result, so a load that skipped it would fail
        // the check.
        panel.fedState->setChecked(!c.fedStateTicked);
        panel.flag->setChecked(!c.flagTicked);

        utlData::loadDTC(file.db.get(), kGadgetQuery, id, panel);

        // Id comes from rowid AS Id, so it shows the rowid that was just inserted.
        EXPECT_EQ(panel.id->value(), QString::number(id));
        EXPECT_EQ(panel.name->value(), c.expectedName);
        EXPECT_EQ(panel.fedState->isChecked(), c.fedStateTicked);
        EXPECT_EQ(panel.flag->isChecked(), c.flagTicked);
        EXPECT_EQ(panel.choice->selectedText(), c.expectedChoice);
        EXPECT_EQ(panel.returnType->selectedText(), "1099-DIV") << "n_ pop-ups are never loaded";
        EXPECT_EQ(panel.tinType->selectedText(), "EIN") << "i_ pop-ups are never loaded";
    }
}

TEST_F(PanelBinder, LoadingAnAmountShowsTheDisplayFormatAndKeepsTheValue)
{
    file.db->execute("INSERT INTO Gadget(Amount) VALUES(1234567.5)");
    utlData::loadDTC(file.db.get(), kGadgetQuery, 1, panel);
    EXPECT_EQ(panel.amount->value(), "1234567.5");
    EXPECT_EQ(panel.amount->text(), "1,234,567.50");
}

TEST_F(PanelBinder, NoRowLeavesThePanelAsItWasAndOnlyTheFirstRowLoads)
{
    panel.id->setValue("7");
    panel.name->setValue("kept");
    // No row has id 99, so the load changes nothing, including the Id field.
    utlData::loadDTC(file.db.get(), kGadgetQuery, 99, panel);
    EXPECT_EQ(panel.id->value(), "7");
    EXPECT_EQ(panel.name->value(), "kept");

    file.db->execute("INSERT INTO Gadget(Name) VALUES('first'), ('second')");
    // This query has no placeholder; of its two rows only the first, rowid 1, fills the panel.
    utlData::loadDTC(file.db.get(), "SELECT rowid AS Id, * FROM Gadget", 0, panel);
    EXPECT_EQ(panel.name->value(), "first");
    EXPECT_EQ(panel.id->value(), "1");
}

TEST_F(PanelBinder, AStoredChoiceNoRowOffersIsKeptForTheNextSave)
{
    file.db->execute("INSERT INTO Gadget(Choice) VALUES('X')");
    // X is not one of the menu's items, yet the load selects it, and the save below writes it back
    // unchanged.
    utlData::loadDTC(file.db.get(), kGadgetQuery, 1, panel);
    EXPECT_EQ(panel.choice->selectedText(), "X");
    utlData::saveDTC(file.db.get(), panel, "Gadget", "u", "1");
    EXPECT_EQ(file.scalar("SELECT Choice FROM Gadget"), "X");
}

TEST_F(PanelBinder, AStoredChoiceNoRowOffersIsOfferedForItsRecordOnly)
{
    // The menu offers "", "G" and "C"; rows 1 and 3 hold texts it does not offer.
    file.db->execute("INSERT INTO Gadget(Choice) VALUES('X'), ('g'), ('Y'), (NULL)");
    auto rows = [this] {
        QStringList texts;
        for (int row = 0; row < panel.choice->count(); ++row)
            texts << panel.choice->itemText(row);
        return texts.join('|');
    };

    // Loading a record whose choice is not on offer appends that text as a fourth item.
    utlData::loadDTC(file.db.get(), kGadgetQuery, 1, panel);
    EXPECT_EQ(rows(), "|G|C|X");
    utlData::loadDTC(file.db.get(), kGadgetQuery, 1, panel);
    EXPECT_EQ(rows(), "|G|C|X") << "loading the same record again adds no second row";
    panel.choice->selectText("C");
    panel.choice->setCurrentIndex(3);
    EXPECT_EQ(panel.choice->selectedText(), "X") << "the record's own text stays on offer";

    // A record whose choice is on offer removes the extra item added for record 1.
    utlData::loadDTC(file.db.get(), kGadgetQuery, 2, panel);
    EXPECT_EQ(panel.choice->selectedText(), "G");
    EXPECT_EQ(rows(), "|G|C");

    utlData::loadDTC(file.db.get(), kGadgetQuery, 1, panel);
    // Going from record 1 to record 3 swaps X for Y instead of keeping both.
    utlData::loadDTC(file.db.get(), kGadgetQuery, 3, panel);
    EXPECT_EQ(panel.choice->selectedText(), "Y");
    EXPECT_EQ(rows(), "|G|C|Y");

    // Blanking removes the extra item and clears the selection; record 4's NULL choice then adds
    // nothing and selects nothing.
    utlData::clearDTC(panel);
    EXPECT_EQ(panel.choice->currentIndex(), -1);
    EXPECT_EQ(rows(), "|G|C");
    utlData::loadDTC(file.db.get(), kGadgetQuery, 4, panel);
    EXPECT_EQ(rows(), "|G|C");
    EXPECT_EQ(panel.choice->currentIndex(), -1);
}

TEST_F(PanelBinder, AQueryLackingABoundColumnNamesIt)
{
    file.db->execute("INSERT INTO Gadget(Name) VALUES('a')");
    try {
        // The query has no Amount column, so the load throws std::invalid_argument naming it
        // instead of showing a message; Name, added before Amount, is already filled by then.
        utlData::loadDTC(file.db.get(), "SELECT rowid AS Id, Name FROM Gadget", 0, panel);
        FAIL() << "expected an error naming the column";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Amount"), std::string::npos) << error.what();
    }
    EXPECT_EQ(panel.name->value(), "a") << "controls before the missing column keep their load";
}

TEST_F(PanelBinder, AFailingLoadIsShownAndChangesNothing)
{
    panel.name->setValue("kept");
    // A query that fails shows its database message under Form Load Error and leaves the panel
    // untouched.
    script->expectMessage("Form Load Error: no such table: Nowhere");
    utlData::loadDTC(file.db.get(), "SELECT * FROM Nowhere", 0, panel);
    EXPECT_EQ(panel.name->value(), "kept");
}

TEST_F(PanelBinder, ListsFillWithAHiddenIdColumnAndEmptyOnFailure)
{
    file.db->execute("INSERT INTO Gadget(Name) VALUES('Ann'), ('Bo')");
    ListBox list;
    // The first column is the row id, hidden at width 0; the others take their headers from the
    // query's aliases, and selectedRowId reads the id of the selected row.
    utlData::loadList(file.db.get(), "SELECT rowid AS Id, Name AS Name FROM Gadget ORDER BY Name", 0,
                      list);
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.rowTexts(1), (QStringList{"2", "Bo"}));
    EXPECT_EQ(list.horizontalHeaderItem(1)->text(), "Name");
    EXPECT_EQ(list.columnWidth(0), 0);
    list.selectRow(1);
    EXPECT_EQ(list.selectedRowId(), "2");

    // A query with no rows still empties the list.
    utlData::loadList(file.db.get(), "SELECT rowid AS Id, Name FROM Gadget WHERE 0", 0, list);
    EXPECT_EQ(list.rowCount(), 0);

    utlData::loadList(file.db.get(), "SELECT rowid AS Id, Name FROM Gadget", 0, list);
    script->expectMessage("DBError: no such table: Nowhere");
    // A failing query shows a DBError message and leaves the list empty rather than keeping the
    // rows loaded before it.
    utlData::loadList(file.db.get(), "SELECT * FROM Nowhere", 0, list);
    EXPECT_EQ(list.rowCount(), 0);

    utlData::loadList(file.db.get(), "SELECT rowid AS Id, Name FROM Gadget", 0, list);
    utlData::clearList(list);
    EXPECT_EQ(list.rowCount(), 0);
}

TEST_F(PanelBinder, BlankingSparesTheReturnTypeChoiceAndLabels)
{
    fill();
    panel.id->setValue("3");
    // Blanking empties every field and box and drops the pop-up selections, but keeps the n_
    // pop-up's choice and the label's text.
    utlData::clearDTC(panel);
    EXPECT_EQ(panel.id->value(), "");
    EXPECT_EQ(panel.name->value(), "");
    EXPECT_EQ(panel.amount->text(), "");
    EXPECT_EQ(panel.notes->toPlainText(), "");
    EXPECT_FALSE(panel.fedState->isChecked());
    EXPECT_FALSE(panel.priorYr->isChecked());
    EXPECT_EQ(panel.choice->currentIndex(), -1);
    EXPECT_EQ(panel.tinType->currentIndex(), -1);
    EXPECT_EQ(panel.returnType->selectedText(), "1099-INT");
    EXPECT_EQ(panel.caption->text(), "Name");
}

TEST_F(PanelBinder, HidingHidesLabelsAndLeavesButtonsAndShowingRevealsHiddenFields)
{
    // isVisible is only true once the panel itself is shown, so the panel is shown before any
    // control is hidden.
    panel.show();
    // Hiding covers labels, fields and pop-ups but leaves the button visible.
    utlData::visibleDTC(panel, false);
    EXPECT_FALSE(panel.caption->isVisible());
    EXPECT_FALSE(panel.name->isVisible());
    EXPECT_FALSE(panel.choice->isVisible());
    EXPECT_TRUE(panel.save->isVisible());
    utlData::visibleDTC(panel, true);
    EXPECT_TRUE(panel.id->isVisible());
    EXPECT_EQ(panel.id->focusPolicy(), Qt::NoFocus) << "a shown Id still takes no keyboard focus";
}

} // namespace
