/*
 * Tests pnlEmployee on its own, shown as a top-level window by the PanelTest fixture over a
 * temporary company file. One group checks the panel as built against fixed numbers: the bound
 * columns, geometry, length limits, masks, display formats, captions, buttons and tab order. The
 * other walks the record life cycle: Add, Save as insert and then update, pick through loadRow,
 * Delete after a confirmation, and Saves that fail because the table is renamed, a trigger refuses
 * or the connection is gone. Stored values are read back with SQL through scalar(), often through
 * quote() or typeof() to expose the storage class.
 */
#include "panels/PnlEmployee.h"

#include "panels/PanelFixture.h"

#include <QSet>

namespace {

class PnlEmployeeTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // The panel member is built with the fixture object, before SetUp opens the company file;
        // the base SetUp runs first so the shared connection exists before the panel is shown.
        showPanel(panel);
    }

    // What the main window does when the user picks an employee in its list.
    void pick(const QString& id) { panel.loadRow(id.toLongLong()); }

    // Adds and saves an employee with the given names; returns its row id.
    QString addEmployee(const QString& first, const QString& last)
    {
        // Add first, so each call inserts a new row instead of updating the one on screen.
        panel.btnEmpAdd->press();
        type(panel.FirstName, first);
        type(panel.LastName, last);
        panel.btnSave->press();
        return panel.Id->value();
    }

    QString employeeCount() { return scalar("SELECT count(*) FROM Employee"); }

    // Adds Ann Lee and Bo Ray, picks Bo and deletes him; returns the id Bo had.
    QString addTwoAndDeleteTheSecond()
    {
        // On an empty table Ann gets id 1 and Bo id 2.
        addEmployee("Ann", "Lee");
        const QString bo = addEmployee("Bo", "Ray");
        pick(bo);
        script->expectConfirm(true);
        panel.btnEmpDel->press();
        return bo;
    }

    pnlEmployee panel;
};

TEST_F(PnlEmployeeTest, EveryColumnOfEmployeeHasItsControlAndNothingElseIsBound)
{
    const QSet<QString> columns = columnsOf("Employee");
    // Employee has 60 columns.
    ASSERT_EQ(columns.size(), 60);

    QSet<QString> bound;
    int textFields = 0, checkBoxes = 0, captions = 0, buttons = 0;
    // Every named widget must be a text field, check box, caption or button; check boxes are
    // counted by their full names here.
    for (QWidget* widget : panel.findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))
            continue;
        if (qobject_cast<TextField*>(widget)) {
            ++textFields;
            if (widget->objectName() != "Id")
                bound << widget->objectName();
        } else if (qobject_cast<CheckBox*>(widget)) {
            ++checkBoxes;
            bound << widget->objectName();
        } else if (qobject_cast<First*>(widget)) {
            ++captions;
        } else if (qobject_cast<PushButton*>(widget)) {
            ++buttons;
        } else {
            ADD_FAILURE() << "unexpected control " << widget->objectName().toStdString();
        }
    }
    // 58 text fields without Id give 57 columns, plus 3 check boxes make the 60 columns.
    EXPECT_EQ(bound, columns);
    EXPECT_EQ(textFields, 58); // 12 identity fields, 45 amounts and Id
    EXPECT_EQ(checkBoxes, 3);
    EXPECT_EQ(captions, 52);
    EXPECT_EQ(buttons, 3);
    // With the failure above for any other kind, the four counts make up every named control: 58 +
    // 3 + 52 + 3 = 116.
    EXPECT_EQ(textFields + checkBoxes + captions + buttons, 116);
}

TEST_F(PnlEmployeeTest, ThePanelIsBuiltAsDesigned)
{
    EXPECT_EQ(panel.size(), QSize(709, 668));
    EXPECT_EQ(panel.focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(panel.autoFillBackground());
    // Built on its own, the panel starts in update mode with an empty Id, unlike the insert mode
    // the main window sets.
    EXPECT_EQ(panel.fEditType, "u");
    EXPECT_TRUE(panel.btnEmpAdd->isEnabled());
    EXPECT_EQ(panel.Id->value(), "");
    EXPECT_FALSE(panel.Id->isVisible());
    EXPECT_EQ(panel.Id->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(panel.Id->geometry(), QRect(397, 61, 63, 22));
    // Id has a yellow background while the amounts have white with black text.
    EXPECT_EQ(panel.Id->palette().color(QPalette::Base), QColor(248, 255, 0));
    EXPECT_EQ(panel.FedWages->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(panel.FedWages->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(panel.objectName(), "");
    EXPECT_EQ(panel.FirstName->accessibleDescription(), "FirstName");
}

TEST_F(PnlEmployeeTest, IdentityFieldsHaveTheirPlacesLimitsHintsAndMask)
{
    struct FieldCase {
        TextField* field;
        QRect geometry;
        int maxLength;
        const char* hint;
        const char* mask;
    };
    const FieldCase cases[] = {
        {panel.FirstName, {20, 34, 132, 22}, 15, "First", ""},
        {panel.MI, {156, 34, 128, 22}, 15, "MI", ""},
        {panel.LastName, {288, 34, 172, 22}, 20, "Last", ""},
        {panel.Add1, {20, 85, 440, 22}, 75, "", ""},
        {panel.Add2, {20, 109, 440, 22}, 75, "", ""},
        {panel.City, {20, 160, 176, 22}, 22, "City", ""},
        {panel.State, {200, 160, 40, 22}, 2, "State", ""},
        {panel.Zip, {244, 160, 54, 22}, 5, "Zip", ""},
        {panel.SSN, {306, 160, 98, 22}, 11, "", "###-##-####"},
        {panel.ForeignState, {20, 211, 188, 22}, 23, "", ""},
        {panel.ForeignPostCode, {216, 211, 128, 22}, 15, "", ""},
        {panel.Country, {352, 211, 28, 22}, 2, "", ""},
    };
    // Identity fields have no display format and no tooltip; only SSN has a mask.
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        EXPECT_EQ(c.field->geometry(), c.geometry);
        EXPECT_EQ(c.field->maxLength(), c.maxLength);
        EXPECT_EQ(c.field->placeholderText(), c.hint);
        EXPECT_EQ(c.field->inputMaskText(), c.mask);
        EXPECT_EQ(c.field->displayFormat(), "");
        EXPECT_EQ(c.field->toolTip(), "");
        EXPECT_TRUE(c.field->isVisible());
    }
    EXPECT_EQ(panel.RetirePlan->text(), "Retire Plan");
    EXPECT_EQ(panel.RetirePlan->geometry(), QRect(468, 160, 119, 20));
    EXPECT_EQ(panel.Statutory->text(), "Statutory");
    EXPECT_EQ(panel.Statutory->geometry(), QRect(468, 179, 100, 20));
    EXPECT_EQ(panel.ThirdParty->text(), "Third Party");
    EXPECT_EQ(panel.ThirdParty->geometry(), QRect(468, 199, 119, 20));
}

TEST_F(PnlEmployeeTest, AmountFieldsFollowTheGridRule)
{
    // The reading order of the grid, row by row; tab places run from 15 in this order.
    const char* grid[8][6] = {
        {"FedWages", "FedTax", "SSWages", "SSTax", "McareWages", "McareTax"},
        {"SSTips", "AllocTips", "DepCare", "NQPD", "k401", "b403"},
        {"k408", "b457", "c501", "TermLife", "Simple", "Stock"},
        {"NonTaxCombat", "Roth401k", "Roth403b", "a409", "HealthCoverage", "HealthSavings"},
        {"MedSav", "Adoption", "Roth457", "QualEquity", "AggDefer", "SmallEmpHealth"},
        {"McaidWaiver", "UncolTips", "Inc409A", "Sec457", "UncolSSLifeIns", "UncolMcareLifeIns"},
        {"RetireFund", "PRTaxWages", "PRComm", "PRAllow", "PRTips", "PRTtlWages"},
        {"PRTax", "ISWages", "ISTax", nullptr, nullptr, nullptr},
    };
    int amounts = 0;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 6 && grid[row][column]; ++column) {
            SCOPED_TRACE(grid[row][column]);
            auto* field = panel.control<TextField>(grid[row][column]);
            ASSERT_NE(field, nullptr);
            // Grid places: x = 20 + 112 * column, y = 269 + 51 * row; HealthSavings at row 3,
            // column 5 sits at (580, 422) and PRTax at row 7, column 0 at (20, 626).
            EXPECT_EQ(field->geometry(), QRect(20 + 112 * column, 269 + 51 * row, 104, 22));
            EXPECT_EQ(field->maxLength(), 14);
            EXPECT_EQ(field->inputMaskText(), "999999999.99");
            EXPECT_EQ(field->displayFormat(), "###,###.00");
            EXPECT_EQ(field->placeholderText(), "");
            ++amounts;
        }
    }
    // Seven full rows of six plus three in the last row make 45.
    EXPECT_EQ(amounts, 45);

    const std::pair<TextField*, const char*> toolTips[] = {
        {panel.UncolSSLifeIns, "Uncollected Tax on SS Term Life Ins"},
        {panel.UncolMcareLifeIns, "Uncollected Tax on Mcare Term Life Ins"},
        {panel.PRTaxWages, "Puerto Rico Tax Wages"},
        {panel.PRComm, "Puerto Rico Commissions"},
        {panel.PRAllow, "Puerto Rico Allowances"},
        {panel.PRTips, "Puerto Rico Tips"},
        {panel.PRTtlWages, "Puerto Rico Total Wages"},
        {panel.PRTax, "Puerto Rico Tax"},
    };
    for (const auto& [field, tip] : toolTips)
        EXPECT_EQ(field->toolTip(), tip) << field->objectName().toStdString();
    // Only the eight fields above carry tooltips; FedWages is a sample of the rest.
    EXPECT_EQ(panel.FedWages->toolTip(), "");
}

TEST_F(PnlEmployeeTest, TheCaptionSetHasItsFiftyTwoMembers)
{
    struct CaptionCase {
        int index;
        const char* text;
        QRect geometry;
    };
    // A sample across the set: the bold pair, the six that depart from the grid rule, the
    // "Country" caption among the amount captions' indices and the ends of grid row 6.
    const CaptionCase cases[] = {
        {0, "Name", {20, 10, 63, 20}},
        {1, "SSN", {306, 136, 100, 20}},
        {14, "Country", {352, 187, 49, 20}},
        {15, "Uncol Tax on Tips", {132, 500, 107, 20}},
        {16, "Income 409a", {248, 500, 104, 20}},
        {17, "Sec457", {356, 500, 104, 20}},
        {49, "Non-Tax Combat", {20, 398, 112, 20}},
        {56, "Smll Emp Health", {579, 449, 110, 20}},
        {59, "Agg Dfrrls", {468, 449, 99, 20}},
        {26, "Retire Fund", {20, 551, 100, 20}},
        {21, "PR Total Wages", {580, 551, 100, 20}},
        {39, "Foreign Post Code", {216, 187, 119, 20}},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.text);
        First* caption = panel.First(c.index);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->index(), c.index);
        EXPECT_EQ(caption->text(), c.text);
        EXPECT_EQ(caption->geometry(), c.geometry);
    }
    int members = 0;
    // Indices 0 to 69 are probed: 30 to 37 and everything above 59 have no member, leaving 0 to 29
    // and 38 to 59, 30 + 22 = 52 members.
    for (int index = 0; index < 70; ++index) {
        SCOPED_TRACE(index);
        First* caption = panel.First(index);
        if (index >= 30 && index <= 37) {
            EXPECT_EQ(caption, nullptr);
            continue;
        }
        if (index > 59) {
            EXPECT_EQ(caption, nullptr);
            continue;
        }
        ASSERT_NE(caption, nullptr);
        ++members;
        EXPECT_EQ(caption->objectName(), "First");
        EXPECT_EQ(caption->height(), 20);
        // Only indices 0 and 1 are bold.
        EXPECT_EQ(caption->font().bold(), index <= 1);
        EXPECT_EQ(caption->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(caption->textInteractionFlags(), Qt::NoTextInteraction);
    }
    EXPECT_EQ(members, 52);
}

TEST_F(PnlEmployeeTest, ACaptionMadeWithoutAnIndexCopiesTheFirstMember)
{
    // Built with only a parent, the caption takes index 0 and so the text, place and bold font of
    // the "Name" caption.
    First copy(&panel);
    EXPECT_EQ(copy.index(), 0);
    EXPECT_EQ(copy.text(), "Name");
    EXPECT_EQ(copy.geometry(), QRect(20, 10, 63, 20));
    EXPECT_TRUE(copy.font().bold());
    EXPECT_EQ(copy.objectName(), "First");
}

TEST_F(PnlEmployeeTest, ButtonsStandInTheirColumnAndAnswerNeitherReturnNorEscape)
{
    const std::tuple<PushButton*, const char*, QRect> buttons[] = {
        {panel.btnSave, "Save", {604, 20, 80, 20}},
        {panel.btnEmpAdd, "Add", {604, 52, 80, 20}},
        {panel.btnEmpDel, "Delete", {604, 84, 80, 20}},
    };
    for (const auto& [button, text, geometry] : buttons) {
        SCOPED_TRACE(text);
        EXPECT_EQ(button->text(), text);
        EXPECT_EQ(button->geometry(), geometry);
        // Neither default nor auto-default, so Return in a field does not press a button.
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

TEST_F(PnlEmployeeTest, TabMovesThroughTheFieldsInTheirOrderAndNeverStopsOnIdOrACaption)
{
    QStringList expected = {"FirstName", "MI", "LastName", "Add1", "Add2", "City", "State",
                            "Zip", "SSN", "ForeignState", "ForeignPostCode", "Country",
                            "RetirePlan", "Statutory", "ThirdParty"};
    expected << "FedWages" << "FedTax" << "SSWages" << "SSTax" << "McareWages" << "McareTax"
             << "SSTips" << "AllocTips" << "DepCare" << "NQPD" << "k401" << "b403" << "k408"
             << "b457" << "c501" << "TermLife" << "Simple" << "Stock" << "NonTaxCombat"
             << "Roth401k" << "Roth403b" << "a409" << "HealthCoverage" << "HealthSavings"
             << "MedSav" << "Adoption" << "Roth457" << "QualEquity" << "AggDefer"
             << "SmallEmpHealth" << "McaidWaiver" << "UncolTips" << "Inc409A" << "Sec457"
             << "UncolSSLifeIns" << "UncolMcareLifeIns" << "RetireFund" << "PRTaxWages"
             << "PRComm" << "PRAllow" << "PRTips" << "PRTtlWages" << "PRTax" << "ISWages"
             << "ISTax" << "btnSave" << "btnEmpAdd" << "btnEmpDel";
    // Starting at FirstName, Tab is pressed once fewer than the expected count, recording the
    // focus after each press; the expected list holds no Id and no caption.
    panel.FirstName->setFocus();
    QStringList visited = {QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(PnlEmployeeTest, AddStartsABlankNewRecord)
{
    // Filled fields, an Id and focus elsewhere give Add something to clear and a focus to move.
    panel.Id->setValue("12");
    type(panel.FirstName, "Ann");
    type(panel.FedWages, "100");
    panel.Statutory->setChecked(true);
    panel.Country->setFocus();

    panel.btnEmpAdd->press();

    EXPECT_EQ(panel.Id->value(), "");
    EXPECT_EQ(panel.FirstName->value(), "");
    EXPECT_EQ(panel.FedWages->text(), "");
    EXPECT_FALSE(panel.Statutory->isChecked());
    EXPECT_EQ(panel.fEditType, "i");
    EXPECT_FALSE(panel.btnEmpAdd->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), panel.FirstName);
    EXPECT_EQ(employeeCount(), "0") << "Add touches no database";
    // Add blanks the fields but leaves the captions' texts.
    EXPECT_EQ(panel.First(0)->text(), "Name");
    EXPECT_EQ(panel.First(29)->text(), "Island Tax");
}

TEST_F(PnlEmployeeTest, ASavedEmployeeReadsBackAsTyped)
{
    panel.btnEmpAdd->press();
    const std::pair<TextField*, const char*> identity[] = {
        {panel.FirstName, "Mary-Jo"},     {panel.MI, "Q"},
        {panel.LastName, "O'Brien"},      {panel.Add1, "12 Harbour Road"},
        {panel.Add2, "Suite 4B"},         {panel.City, "Lakewood"},
        {panel.State, "co"},              {panel.Zip, "80226"},
        {panel.ForeignState, "Ontario"},  {panel.ForeignPostCode, "K1A 0B1"},
        {panel.Country, "CA"},
    };
    for (const auto& [field, typed] : identity)
        type(field, typed);
    // SSN is typed as nine digits; the mask adds the dashes, which are stored too.
    type(panel.SSN, "123456789");
    panel.RetirePlan->setChecked(true);
    panel.ThirdParty->setChecked(true);

    struct AmountCase {
        const char* name; // what the case shows
        TextField* field;
        const char* typed;
        const char* stored; // quote() of the column
        const char* shown;  // the field after the employee is picked again
    };
    // stored is quote() of the column: a whole-dollar entry comes back as the real "1500.0", and
    // an empty field is stored as empty text, not NULL.
    const AmountCase amounts[] = {
        {"grouping_commas_typed", panel.FedWages, "1,234.50", "1234.5", "1,234.50"},
        {"whole_dollars", panel.FedTax, "1500", "1500.0", "1,500.00"},
        {"largest_the_mask_admits", panel.SSWages, "999999999.99", "999999999.99",
         "999,999,999.99"},
        {"empty_stays_empty_text", panel.SSTax, "", "''", ""},
        {"cents_binary_gets_wrong", panel.McareWages, "8.29", "8.29", "8.29"},
        {"millions_with_commas", panel.PRTax, "7,654,321.09", "7654321.09", "7,654,321.09"},
        {"one_decimal", panel.ISTax, "42.5", "42.5", "42.50"},
    };
    for (const AmountCase& c : amounts)
        type(c.field, c.typed);

    panel.btnSave->press();
    const QString id = panel.Id->value();
    ASSERT_EQ(id, "1");
    EXPECT_EQ(panel.fEditType, "u");
    EXPECT_TRUE(panel.btnEmpAdd->isEnabled());
    EXPECT_EQ(employeeCount(), "1");

    for (const AmountCase& c : amounts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scalar(QStringLiteral("SELECT quote(%1) FROM Employee WHERE rowid = ?")
                             .arg(c.field->objectName()),
                         {id}),
                  c.stored);
    }
    EXPECT_EQ(scalar("SELECT SSN FROM Employee"), "123-45-6789");
    EXPECT_EQ(scalar("SELECT concat(RetirePlan, Statutory, ThirdParty) FROM Employee"), "101");

    // Add blanks the panel first, so what is checked next comes from the stored row and not from
    // leftover text.
    panel.btnEmpAdd->press();
    pick(id);

    for (const auto& [field, typed] : identity)
        EXPECT_EQ(field->text(), typed) << field->objectName().toStdString();
    EXPECT_EQ(panel.SSN->text(), "123-45-6789");
    EXPECT_TRUE(panel.RetirePlan->isChecked());
    EXPECT_FALSE(panel.Statutory->isChecked());
    EXPECT_TRUE(panel.ThirdParty->isChecked());
    for (const AmountCase& c : amounts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.field->text(), c.shown);
    }
    EXPECT_EQ(panel.Id->value(), id);
}

TEST_F(PnlEmployeeTest, CheckBoxesStoreOneAndZero)
{
    panel.btnEmpAdd->press();
    panel.Statutory->setChecked(true);
    panel.btnSave->press();
    // Unticked boxes are stored as integer 0, not NULL.
    EXPECT_EQ(scalar("SELECT concat(typeof(RetirePlan), ' ', RetirePlan, ' ', Statutory, ' ', "
                     "ThirdParty) FROM Employee"),
              "integer 0 1 0");

    panel.Statutory->setChecked(false);
    panel.RetirePlan->setChecked(true);
    panel.btnSave->press();
    EXPECT_EQ(scalar("SELECT concat(RetirePlan, Statutory, ThirdParty) FROM Employee"), "100");
    EXPECT_EQ(employeeCount(), "1");
}

TEST_F(PnlEmployeeTest, TwoSavesAfterOneAddInsertThenUpdateTheSameRow)
{
    panel.btnEmpAdd->press();
    // Save right after Add inserts row 1 even with every field blank; the second Save updates that
    // row.
    panel.btnSave->press();
    EXPECT_EQ(panel.Id->value(), "1");
    EXPECT_EQ(scalar("SELECT quote(FirstName) FROM Employee"), "''")
        << "an all-blank record is stored like any other";
    type(panel.FirstName, "Later");
    panel.btnSave->press();
    EXPECT_EQ(employeeCount(), "1");
    EXPECT_EQ(scalar("SELECT FirstName FROM Employee WHERE rowid = 1"), "Later");
}

TEST_F(PnlEmployeeTest, SavingAPickedEmployeeChangesThatRowOnly)
{
    const QString ann = addEmployee("Ann", "Lee");
    const QString bo = addEmployee("Bo", "Ray");
    pick(ann);
    // The name is replaced by selecting all and typing, and focus leaves so the field takes the
    // edit before Save.
    panel.LastName->setFocus();
    panel.LastName->selectAll();
    QTest::keyClicks(panel.LastName, "Lee-Smith");
    panel.LastName->clearFocus();
    panel.btnSave->press();
    // Only Ann's row changes; Bo keeps Ray.
    EXPECT_EQ(scalar("SELECT group_concat(LastName, '/') FROM Employee ORDER BY rowid"),
              "Lee-Smith/Ray");
    EXPECT_EQ(panel.Id->value(), ann);
    EXPECT_EQ(bo, "2");
}

TEST_F(PnlEmployeeTest, CommasAreNotStoredButApostrophesAre)
{
    panel.btnEmpAdd->press();
    type(panel.LastName, "D'Arcy, Jr.");
    type(panel.Add2, "Apt 4, Bldg 2");
    // Save drops commas from text fields but keeps apostrophes.
    panel.btnSave->press();
    EXPECT_EQ(scalar("SELECT LastName || '|' || Add2 FROM Employee"), "D'Arcy Jr.|Apt 4 Bldg 2");
    EXPECT_EQ(panel.Add2->text(), "Apt 4, Bldg 2") << "the panel shows what was typed until loaded";

    // The update writes the apostrophe as typed too.
    panel.btnSave->press();
    EXPECT_EQ(scalar("SELECT LastName FROM Employee"), "D'Arcy Jr.");
    // Picking reloads the stored text, now without the comma.
    pick(panel.Id->value());
    EXPECT_EQ(panel.Add2->text(), "Apt 4 Bldg 2");
}

TEST_F(PnlEmployeeTest, AnAmountImportedWithCommasIsStoredAsANumberOnTheNextSave)
{
    // A row written by another path (an import) may hold an amount as text with commas.
    db().execute("INSERT INTO Employee(FirstName, FedWages) VALUES('Imported', '12,345.67')");
    pick("1");
    // The imported text is shown as it is stored.
    EXPECT_EQ(panel.FedWages->text(), "12,345.67");
    // Saving the picked row turns the text amount into the real 12345.67.
    panel.btnSave->press();
    EXPECT_EQ(scalar("SELECT typeof(FedWages) || ' ' || FedWages FROM Employee"),
              "real 12345.67");
}

TEST_F(PnlEmployeeTest, CancelledDeleteKeepsEverything)
{
    const QString id = addEmployee("Keep", "Me");
    pick(id);
    script->expectConfirm(false);
    panel.btnEmpDel->press();
    // The confirmation offers Delete and Cancel, and its text is recorded in the script's log.
    EXPECT_EQ(script->lastConfirmButtons, "Delete|Cancel");
    EXPECT_EQ(script->shown().last(),
              "confirm: Are you sure you want to delete this record? / The record cannot be "
              "recovered once deleted.");
    EXPECT_EQ(employeeCount(), "1");
    EXPECT_EQ(panel.Id->value(), id);
    EXPECT_EQ(panel.FirstName->value(), "Keep");
    EXPECT_EQ(panel.fEditType, "u");
    EXPECT_TRUE(panel.btnEmpAdd->isEnabled());
}

TEST_F(PnlEmployeeTest, ConfirmedDeleteRemovesTheRowAndStartsANewRecord)
{
    addTwoAndDeleteTheSecond();
    EXPECT_EQ(scalar("SELECT group_concat(FirstName) FROM Employee"), "Ann");
    // The panel no longer shows the deleted employee nor keeps its id.
    EXPECT_EQ(panel.Id->value(), "");
    EXPECT_EQ(panel.FirstName->value(), "");
    EXPECT_EQ(panel.fEditType, "i");
    // After the delete the panel is blank in insert mode with Add disabled, as after pressing Add.
    EXPECT_FALSE(panel.btnEmpAdd->isEnabled());
}

TEST_F(PnlEmployeeTest, ASaveAfterADeleteNeverOverwritesTheEmployeeThatTookTheDeletedId)
{
    const QString bo = addTwoAndDeleteTheSecond();

    // Another part of the program (an import) adds an employee: SQLite gives it the free id.
    db().execute("INSERT INTO Employee(FirstName, LastName) VALUES('Cy', 'Imported')");
    // The import takes Bo's old id 2: SQLite gives a new row one more than the largest rowid,
    // which after the delete is Ann's 1.
    ASSERT_EQ(scalar("SELECT rowid FROM Employee WHERE FirstName = 'Cy'"), bo);

    type(panel.FirstName, "Dee");
    // The panel is in insert mode after the delete, so Save inserts Dee as row 3 and leaves Cy's
    // row 2 alone.
    panel.btnSave->press();
    EXPECT_EQ(scalar("SELECT LastName FROM Employee WHERE rowid = ?", {bo}), "Imported");
    EXPECT_EQ(scalar("SELECT group_concat(FirstName, '/') FROM Employee ORDER BY rowid"),
              "Ann/Cy/Dee");
    EXPECT_EQ(panel.Id->value(), "3");
}

TEST_F(PnlEmployeeTest, DeleteOfANewUnsavedRecordDeletesNothing)
{
    addEmployee("Ann", "Lee");
    panel.btnEmpAdd->press();
    type(panel.FirstName, "Unsaved");
    script->expectConfirm(true);
    // A confirmed delete of a record that was never saved deletes no row but still blanks the
    // panel.
    panel.btnEmpDel->press();
    EXPECT_EQ(employeeCount(), "1");
    EXPECT_EQ(panel.fEditType, "i");
    EXPECT_EQ(panel.FirstName->value(), "");
}

TEST_F(PnlEmployeeTest, AFailedInsertKeepsTheNewRecordSoTheNextSaveInsertsIt)
{
    panel.btnEmpAdd->press();
    type(panel.FirstName, "Eve");
    // Renaming the table makes the insert fail with "no such table".
    db().execute("ALTER TABLE Employee RENAME TO EmployeeAway");
    script->expectMessage("Form Save Error: no such table: Employee");
    panel.btnSave->press();
    // The record stays new with its typed name, and Add is enabled, unlike right after Add.
    EXPECT_EQ(panel.Id->value(), "");
    EXPECT_EQ(panel.fEditType, "i");
    EXPECT_TRUE(panel.btnEmpAdd->isEnabled());
    EXPECT_EQ(panel.FirstName->value(), "Eve");

    db().execute("ALTER TABLE EmployeeAway RENAME TO Employee");
    // With the table back, the same Save inserts the record as row 1 and switches to update mode.
    panel.btnSave->press();
    EXPECT_EQ(panel.Id->value(), "1");
    EXPECT_EQ(panel.fEditType, "u");
    EXPECT_EQ(scalar("SELECT FirstName FROM Employee"), "Eve");
}

TEST_F(PnlEmployeeTest, AFailedUpdateSaysSoAndKeepsTheRow)
{
    const QString id = addEmployee("Fay", "Old");
    // The trigger refuses every update of Employee, so the Save fails after the row exists.
    db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON Employee BEGIN "
                 "SELECT RAISE(ABORT, 'read only'); END");
    type(panel.FirstName, "New");
    script->expectMessage("Form Save Error: read only");
    panel.btnSave->press();
    // The row keeps Fay, and the panel keeps its id and update mode.
    EXPECT_EQ(scalar("SELECT FirstName FROM Employee"), "Fay");
    EXPECT_EQ(panel.Id->value(), id);
    EXPECT_EQ(panel.fEditType, "u");
}

TEST_F(PnlEmployeeTest, WithoutAConnectionSaveStoresNothingAndKeepsTheNewRecord)
{
    panel.btnEmpAdd->press();
    type(panel.FirstName, "Gus");
    // Moving gDB out leaves no shared connection until it is put back after the press.
    auto connection = std::move(App().gDB);
    script->expectMessage("You are not connected to the database!");
    panel.btnSave->press();
    App().gDB = std::move(connection);
    EXPECT_EQ(panel.Id->value(), "");
    EXPECT_EQ(panel.fEditType, "i");
    EXPECT_TRUE(panel.btnEmpAdd->isEnabled());
    EXPECT_EQ(employeeCount(), "0");
}

TEST_F(PnlEmployeeTest, StoredAmountsAreWhatTheWageRecordCarries)
{
    panel.btnEmpAdd->press();
    // Each case in dollars as typed and the 11-character money field of the RW/RO record
    // (whole cents, zeros in front), made by hand.
    const std::tuple<TextField*, const char*, const char*> cases[] = {
        {panel.FedWages, "52,000.10", "00005200010"},
        {panel.FedTax, "999999999.99", "99999999999"},
        {panel.SSWages, "0.29", "00000000029"},
        {panel.SSTax, "1.15", "00000000115"},
        {panel.McareWages, "", "00000000000"},
        {panel.AllocTips, "7", "00000000700"},
    };
    for (const auto& [field, typed, recordField] : cases)
        type(field, typed);
    panel.btnSave->press();
    for (const auto& [field, typed, recordField] : cases) {
        SCOPED_TRACE(typed);
        // The stored column is read as text to check it for grouping commas.
        const QString stored =
            scalar(QStringLiteral("SELECT %1 FROM Employee").arg(field->objectName()));
        EXPECT_FALSE(stored.contains(',')) << stored.toStdString();
        // setFld turns the stored amount into the record's money field: "52,000.10" is stored
        // without commas and becomes 5200010 cents, zero-padded to 00005200010; an empty field
        // gives all zeros.
        EXPECT_EQ(utlData::setFld(stored, "c", 11, true, true), recordField);
    }
}

} // namespace
