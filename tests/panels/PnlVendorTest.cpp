/*
 * Drives the vendor (payee) panel through a GoogleTest fixture built on PanelTest. It checks the
 * panel's bound controls, the hidden code fields that shadow its drop-down menus, the box layout
 * chosen for each return type, and the add, save and delete cycle against the Vendor table. The
 * fixture holds one pnlVendor per test, shown by SetUp, and the database and scripted dialogs are
 * reached through inherited helpers such as scalar, db and script. Several tests depend on call
 * order: a code must be set before SetLoadPops runs, and vendorLoading must be raised before
 * SetPanel.
 */
#include "panels/PnlVendor.h"

#include "panels/PanelFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSet>

namespace {

// gtest builds a new fixture object for each TEST_F, so each test gets its own panel and no edits
// carry over from one test to the next.
class PnlVendorTest : public PanelTest {
protected:
    // The base SetUp runs before the panel is shown. Showing matters because Qt reports isVisible
    // as false for any widget whose window is not shown, and focus checks need a shown window too.
    void SetUp() override
    {
        PanelTest::SetUp();
        showPanel(panel);
    }

    // Reads the eighteen box labels in screen order, giving "-" for a hidden label, so one list
    // checks captions and visibility together. For example, the 1099-nec layout gives captions at
    // positions 1 and 4 and "-" everywhere else.
    QStringList boxCaptions()
    {
        QStringList captions;
        for (const char* name : {"lblB1", "lblB2", "lblB3", "lblB4", "lblB5", "lblB6", "lblB7",
                                 "lblB8", "lblB9", "lblBA", "lblBB", "lblBC", "lblBD", "lblBE",
                                 "lblBF", "lblBG", "lblBH", "lblBJ"}) {
            Label* label = panel.control<Label>(name);
            captions << (label->isVisible() ? label->text() : QStringLiteral("-"));
        }
        return captions;
    }

    // Gathers every TextField named Box... that is not visible. The list is sorted so the
    // comparison does not depend on findChildren order, and an empty list means every box field
    // shows.
    QStringList hiddenBoxes()
    {
        QStringList hidden;
        for (TextField* field : panel.findChildren<TextField*>())
            if (field->objectName().startsWith("Box") && !field->isVisible())
                hidden << field->objectName();
        hidden.sort();
        return hidden;
    }

    // What the main window does when the user picks a payee in its list.
    void pick(const QString& id) { panel.loadRow(id.toLongLong()); }

    // Adds and saves a payee with the given name; returns its row id.
    QString addPayee(const QString& name)
    {
        // Add puts the form into insert mode before typing. The Save that follows then inserts a
        // row and writes the new rowid into the hidden Id field, which is what this returns.
        panel.btnAdd->press();
        type(panel.Name1, name);
        panel.btnSave->press();
        return panel.Id->value();
    }

    // Joins every stored Name1 with '/' into one string, e.g. "Ann/Bo" after two adds, so a test
    // can see which payees remain.
    QString payeeNames() { return scalar("SELECT group_concat(Name1, '/') FROM Vendor"); }

    pnlVendor panel;
};

TEST_F(PnlVendorTest, EveryColumnOfVendorHasItsBoundControl)
{
    // The fixed count of 37 fails first if a column is added to Vendor or dropped from it.
    const QSet<QString> columns = columnsOf("Vendor");
    ASSERT_EQ(columns.size(), 37);
    // Set equality checks both ways: every column has a control, and no control is bound to a name
    // the table lacks.
    const QSet<QString> bound = boundNames(panel);
    EXPECT_EQ(bound, columns);
    // The corrected-return menu starts with a blank row and ends with "C".
    EXPECT_EQ(panel.CorReturnInd->count(), 3);
    EXPECT_EQ(panel.CorReturnInd->itemText(0), "");
    EXPECT_EQ(panel.CorReturnInd->itemText(2), "C");
    EXPECT_EQ(panel.lblFedState->text(), "Fed/State");
    EXPECT_EQ(panel.size(), QSize(704, 646));
}

TEST_F(PnlVendorTest, OpeningClearsTheChoicesAndTucksTheHiddenFieldsAway)
{
    // Right after showing, every menu has no selection (index -1), even though the menus carry
    // choices.
    EXPECT_EQ(panel.i_FedStCd->currentIndex(), -1);
    EXPECT_EQ(panel.i_TINType->currentIndex(), -1);
    EXPECT_EQ(panel.CorReturnInd->currentIndex(), -1);
    for (TextField* field : {panel.Id, panel.TINType, panel.CombineFedStateCd}) {
        SCOPED_TRACE(field->objectName().toStdString());
        // The three code fields are parked as hidden one-pixel fields at the same spot with no
        // focus, so Tab never lands on them.
        EXPECT_EQ(field->geometry().topLeft(), QPoint(482, 36));
        EXPECT_EQ(field->width(), 1);
        EXPECT_FALSE(field->isVisible());
        EXPECT_EQ(field->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(field->value(), "") << "the handlers ran with no choice and changed nothing";
    }
    // The panel opens in update mode "u"; Add switches it to "i".
    EXPECT_EQ(panel.fEditType, "u");
}

TEST_F(PnlVendorTest, TinTypeChoicesWriteTheirCodes)
{
    // SSN, ITIN and ATIN all write "2", so the row-to-code map is many-to-one, and N/A writes an
    // empty code.
    const std::pair<const char*, const char*> cases[] = {
        {"EIN", "1"}, {"SSN", "2"}, {"ITIN", "2"}, {"ATIN", "2"}, {"N/A", ""}};
    for (const auto& [row, code] : cases) {
        SCOPED_TRACE(row);
        // Presetting "x" proves each pick overwrites the field instead of leaving an old value.
        panel.TINType->setValue("x");
        panel.i_TINType->selectText(row);
        EXPECT_EQ(panel.TINType->value(), code);
    }
    panel.TINType->setValue("2");
    panel.i_TINType->selectNone();
    EXPECT_EQ(panel.TINType->value(), "2") << "no choice changes nothing";
}

TEST_F(PnlVendorTest, LoadedCodesSelectTheirChoices)
{
    struct LoadCase {
        const char* name;
        const char* tinType;
        const char* stateCode;
        const char* tinRow;
        const char* stateRow;
    };
    // The last case shows that codes are matched as whole strings: "3" matches no TIN row, and the
    // one-digit state "1" matches nothing, while "01" is Alabama.
    const LoadCase cases[] = {
        {"ein_and_leading_zero_state", "1", "01", "EIN", "Alabama"},
        {"individual_tin_shows_ssn", "2", "55", "SSN", "Wisconsin"},
        {"empty_code_shows_na", "", "11", "N/A", "District of Columbia"},
        {"unknown_codes_leave_no_choice", "3", "1", "", ""},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        panel.i_TINType->selectNone();
        panel.i_FedStCd->selectNone();
        panel.TINType->setValue(c.tinType);
        panel.CombineFedStateCd->setValue(c.stateCode);
        // The codes are set first because SetLoadPops reads the fields to choose rows. The
        // selection handler then fires and writes the chosen row's code back, which must equal the
        // loaded one; e.g. "2" selects SSN, and SSN writes "2" again.
        panel.SetLoadPops();
        EXPECT_EQ(panel.i_TINType->selectedText(), c.tinRow);
        EXPECT_EQ(panel.i_FedStCd->selectedText(), c.stateRow);
        EXPECT_EQ(panel.TINType->value(), c.tinType) << "the handler maps the row back";
        EXPECT_EQ(panel.CombineFedStateCd->value(), c.stateCode);
    }
}

TEST_F(PnlVendorTest, EveryStateRoundTripsThroughItsCode)
{
    // There are thirty-three state rows, each with a distinct two-character code. Loading a code
    // back selects the same row, so the row-to-code and code-to-row maps are inverses.
    ASSERT_EQ(panel.i_FedStCd->count(), 33);
    QSet<QString> codes;
    for (int row = 0; row < panel.i_FedStCd->count(); ++row) {
        const QString state = panel.i_FedStCd->itemText(row);
        SCOPED_TRACE(state.toStdString());
        panel.i_FedStCd->setCurrentIndex(row);
        const QString code = panel.CombineFedStateCd->value();
        EXPECT_EQ(code.size(), 2);
        codes << code;
        // Clearing the menu before the reload proves that SetLoadPops chose the row, rather than
        // the row being left selected.
        panel.i_FedStCd->selectNone();
        panel.CombineFedStateCd->setValue(code);
        panel.SetLoadPops();
        EXPECT_EQ(panel.i_FedStCd->selectedText(), state);
    }
    EXPECT_EQ(codes.size(), 33);
}

TEST_F(PnlVendorTest, LayoutsFollowTheReturnType)
{
    // An empty return type, like any unrecognised text further on, gives the generic Box 1 to Box
    // J captions with every box shown.
    panel.SetPanel("");
    EXPECT_EQ(boxCaptions(), (QStringList{"Box 1", "Box 2", "Box 3", "Box 4", "Box 5", "Box 6",
                                          "Box 7", "Box 8", "Box 9", "Box A", "Box B", "Box C",
                                          "Box D", "Box E", "Box F", "Box G", "Box H", "Box J"}));
    EXPECT_EQ(hiddenBoxes(), QStringList());

    panel.SetPanel("1099-nec");
    EXPECT_EQ(boxCaptions(), (QStringList{"Nonemployee Compensation", "-", "-",
                                          "Federal Income Tax Withheld", "-", "-", "-", "-", "-",
                                          "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
    // Sixteen box fields hide while only two box labels stay visible. Country, CUSIP and FATCA
    // hide, but direct sales and state tax stay.
    EXPECT_EQ(hiddenBoxes().size(), 16);
    for (QWidget* hidden : std::initializer_list<QWidget*>{panel.lblForCou, panel.ForeignCountry,
                                                           panel.lblCUSIP, panel.CUSIP,
                                                           panel.s_FATCA})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_TRUE(panel.s_DirectSales->isVisible());
    EXPECT_TRUE(panel.StateIncomeTax->isVisible());
    EXPECT_EQ(panel.lblStateTax->text(), "State Tax");

    panel.SetPanel("1099-DIV");
    // Each layout hides its own set of boxes and may recaption a box; e.g. 1099-DIV hides only
    // Box4 and puts the withholding caption on BA.
    EXPECT_EQ(hiddenBoxes(), QStringList{"Box4"});
    EXPECT_EQ(panel.lblBA->text(), "Federal income tax withheld");
    EXPECT_FALSE(panel.CUSIP->isVisible());
    EXPECT_FALSE(panel.s_DirectSales->isVisible());

    panel.SetPanel("1099-INT");
    EXPECT_EQ(hiddenBoxes(),
              (QStringList{"Box7", "BoxC", "BoxF", "BoxG", "BoxH", "BoxJ"}));
    EXPECT_EQ(panel.lblB4->text(), "Federal income tax withheld");
    EXPECT_TRUE(panel.CUSIP->isVisible());
    EXPECT_TRUE(panel.lblCUSIP->isVisible());
    EXPECT_FALSE(panel.s_DirectSales->isVisible());

    panel.SetPanel("1099-MISC");
    // The 1099-MISC caption replaces the label text, but the field's placeholder keeps the generic
    // box name.
    EXPECT_EQ(panel.lblB1->text(), "Rents");
    EXPECT_EQ(panel.Box1->placeholderText(), "Box 1") << "the hint keeps the design caption";
    EXPECT_EQ(hiddenBoxes(), (QStringList{"Box7", "Box9", "BoxH", "BoxJ"}));

    panel.SetPanel("anything else");
    EXPECT_EQ(hiddenBoxes(), QStringList());
    EXPECT_EQ(panel.lblB1->text(), "Box 1");
    EXPECT_TRUE(panel.ForeignCountry->isVisible());
}

TEST_F(PnlVendorTest, LayingOutBlanksThePayeesAmountsButNotWhileARowLoads)
{
    auto fill = [this] {
        panel.Name1->setValue("Payee");
        panel.TIN->setValue("123456789");
        panel.Box1->setValue("10");
        panel.BoxJ->setValue("20");
        panel.StateIncomeTax->setValue("3");
        panel.CUSIP->setValue("C1");
        panel.ForeignCountry->setValue("FR");
        panel.s_FATCA->setChecked(true);
        panel.s_TIN2->setChecked(true);
        panel.s_ForeignInd->setChecked(true);
        panel.i_TINType->selectText("EIN");
        panel.i_FedStCd->selectText("Ohio");
    };

    fill();
    // The flag lives on the application object and stands for a row being loaded; while it is set,
    // SetPanel only changes the layout. It is lowered before the second call so that call blanks
    // the form.
    App().vendorLoading = true;
    panel.SetPanel("1099-NEC");
    App().vendorLoading = false;
    EXPECT_EQ(panel.Box1->value(), "10");
    EXPECT_EQ(panel.BoxJ->value(), "20") << "a hidden box keeps its value";
    // Ohio's code "39" stays in the code field because the guarded layout change left the menu and
    // its code alone.
    EXPECT_EQ(panel.CombineFedStateCd->value(), "39");
    EXPECT_TRUE(panel.s_FATCA->isChecked());

    // Without the flag, SetPanel clears the amounts, the hidden codes, the menus and the
    // return-specific checkboxes. The payee's name, TIN and foreign indicator stay.
    panel.SetPanel("1099-NEC");
    for (TextField* field : {panel.Box1, panel.BoxJ, panel.StateIncomeTax, panel.CUSIP,
                             panel.ForeignCountry, panel.TINType, panel.CombineFedStateCd})
        EXPECT_EQ(field->value(), "") << field->objectName().toStdString();
    EXPECT_FALSE(panel.s_FATCA->isChecked());
    EXPECT_FALSE(panel.s_TIN2->isChecked());
    EXPECT_EQ(panel.i_FedStCd->currentIndex(), -1);
    EXPECT_EQ(panel.i_TINType->currentIndex(), -1) << "the menu never shows a code not kept";
    EXPECT_EQ(panel.Name1->value(), "Payee");
    EXPECT_EQ(panel.TIN->value(), "123456789");
    EXPECT_TRUE(panel.s_ForeignInd->isChecked());
}

TEST_F(PnlVendorTest, AddStartsABlankPayeeInTheGenericLayoutWithoutAReturnType)
{
    // The form is dirtied and set to a specific layout first, so the checks below show that Add
    // resets each of these.
    panel.Name1->setValue("Old");
    panel.Id->setValue("5");
    panel.CorReturnInd->selectText("G");
    panel.i_TINType->selectText("SSN");
    panel.SetPanel("1099-NEC");
    // Add clears the fields and menus and goes back to the generic layout. It enters insert mode,
    // disables itself until a save, and moves focus to Name1.
    panel.btnAdd->press();
    EXPECT_EQ(panel.Name1->value(), "");
    EXPECT_EQ(panel.Id->value(), "");
    EXPECT_EQ(panel.CorReturnInd->currentIndex(), -1);
    EXPECT_EQ(panel.i_TINType->currentIndex(), -1);
    EXPECT_EQ(panel.TINType->value(), "");
    EXPECT_EQ(panel.lblB2->text(), "Box 2");
    EXPECT_TRUE(panel.Box2->isVisible());
    EXPECT_EQ(panel.fEditType, "i");
    EXPECT_FALSE(panel.btnAdd->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), panel.Name1);
}

TEST_F(PnlVendorTest, ChosenCodesAreStoredWithThePayee)
{
    panel.btnAdd->press();
    type(panel.Name1, "Acme, LLC");
    type(panel.Box1, "1,200.00");
    panel.i_TINType->selectText("ITIN");
    panel.i_FedStCd->selectText("Alabama");
    panel.s_TIN2->setChecked(true);
    // Saving straight through utlData::saveDTC with edit type "i" shows how field text becomes
    // stored values. The comma in the name is dropped and "1,200.00" is stored as 1200.0. ITIN
    // gives TIN type 2, Alabama gives "01", and a checked box gives 1. An untouched FATCA box
    // stores an empty string, not NULL.
    const QString id = utlData::saveDTC(App().gDB.get(), panel, "Vendor", "i", "");
    EXPECT_EQ(scalar("SELECT concat(Name1, '|', TINType, '|', CombineFedStateCd, '|', Box1, '|', "
                     "TIN2, '|', quote(FATCA)) FROM Vendor WHERE rowid = ?",
                     {id}),
              "Acme LLC|2|01|1200.0|1|''");
}

TEST_F(PnlVendorTest, SaveButtonsStandAboveAndBelowAddAndFollowTheCheckBoxesInTabOrder)
{
    // Save, Add and Delete stack 32 pixels apart at x 604.
    EXPECT_EQ(panel.btnSave->geometry(), QRect(604, 20, 80, 20));
    EXPECT_EQ(panel.btnAdd->geometry(), QRect(604, 52, 80, 20));
    EXPECT_EQ(panel.btnDelete->geometry(), QRect(604, 84, 80, 20));
    EXPECT_EQ(panel.btnSave->text(), "Save");
    EXPECT_EQ(panel.btnDelete->text(), "Delete");
    // Neither Save nor Delete is a default or auto-default button.
    for (PushButton* button : {panel.btnSave, panel.btnDelete}) {
        EXPECT_FALSE(button->autoDefault());
        EXPECT_FALSE(button->isDefault());
    }
    panel.SetPanel("");
    panel.s_TIN2->setFocus();
    QStringList visited;
    // In the generic layout, four Tab presses from the TIN2 checkbox must visit FATCA and then the
    // three buttons from top to bottom.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, (QStringList{"s_FATCA", "btnSave", "btnAdd", "btnDelete"}));
}

TEST_F(PnlVendorTest, TwoSavesAfterOneAddInsertThenUpdateTheSameRow)
{
    panel.btnAdd->press();
    type(panel.Name1, "Acme");
    type(panel.Box1, "1,500.25");
    // The first Save inserts, writes rowid 1 into Id and switches to update mode, which re-enables
    // Add.
    panel.btnSave->press();
    EXPECT_EQ(panel.Id->value(), "1");
    EXPECT_EQ(panel.fEditType, "u");
    EXPECT_TRUE(panel.btnAdd->isEnabled());

    type(panel.Box2, "99");
    panel.btnSave->press();
    // A count of 1 proves the second Save updated the row instead of inserting another. Typed
    // "1,500.25" is stored as 1500.25 and "99" as 99.0.
    EXPECT_EQ(scalar("SELECT count(*) || '|' || Box1 || '|' || Box2 FROM Vendor"),
              "1|1500.25|99.0");
    EXPECT_EQ(panel.Id->value(), "1");
}

TEST_F(PnlVendorTest, DeleteAsksAndOnlyDeleteRemovesThePayee)
{
    addPayee("Ann");
    const QString bo = addPayee("Bo");
    pick(bo);

    // Scripts a Cancel answer for the confirmation that the press raises.
    script->expectConfirm(false);
    panel.btnDelete->press();
    EXPECT_EQ(script->lastConfirmButtons, "Delete|Cancel");
    EXPECT_EQ(script->shown().last(),
              "confirm: Are you sure you want to delete this record? / The record cannot be "
              "recovered once deleted.");
    // Refusing keeps both rows and leaves the form on the same payee in update mode.
    EXPECT_EQ(payeeNames(), "Ann/Bo");
    EXPECT_EQ(panel.Id->value(), bo);
    EXPECT_EQ(panel.fEditType, "u");

    script->expectConfirm(true);
    // Confirming removes the row and starts a blank record in insert mode, with Add disabled and
    // focus on Name1.
    panel.btnDelete->press();
    EXPECT_EQ(payeeNames(), "Ann");
    // A new record starts: the deleted payee's id must not stay for a later Save to reuse.
    EXPECT_EQ(panel.Id->value(), "");
    EXPECT_EQ(panel.Name1->value(), "");
    EXPECT_EQ(panel.fEditType, "i");
    EXPECT_FALSE(panel.btnAdd->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), panel.Name1);

    type(panel.Name1, "Cy");
    panel.btnSave->press();
    EXPECT_EQ(payeeNames(), "Ann/Cy") << "the Save after a Delete inserts";
}

TEST_F(PnlVendorTest, AnUpdateWhoseRowIsGoneSaysSo)
{
    pick(addPayee("Gone Soon"));
    // Deleting every row behind the loaded payee leaves Id holding a rowid that no longer exists.
    db().execute("DELETE FROM Vendor");
    type(panel.Name1, "Edited");
    // The expected message is scripted before the press. The count check then shows the failed
    // update inserted nothing either.
    script->expectMessage(
        "Form Save Error: the record is no longer in the database file, so nothing was saved.");
    panel.btnSave->press();
    EXPECT_EQ(scalar("SELECT count(*) FROM Vendor"), "0");
}

TEST_F(PnlVendorTest, AnOddCorrectedIndicatorIsOfferedForItsPayeeOnly)
{
    // "Z" came in from another file or an import; the menu offers "", "G" and "C".
    db().execute("INSERT INTO Vendor(Name1, CorReturnInd) VALUES('Odd', 'Z'), ('Plain', 'G')");
    const int designRows = panel.CorReturnInd->count();

    // A stored indicator that matches no menu row is added as one extra row while its payee is
    // loaded, and Save writes it back unchanged.
    pick("1");
    EXPECT_EQ(panel.CorReturnInd->selectedText(), "Z");
    EXPECT_EQ(panel.CorReturnInd->count(), designRows + 1);
    panel.btnSave->press();
    EXPECT_EQ(scalar("SELECT CorReturnInd FROM Vendor WHERE rowid = 1"), "Z");

    // Loading a payee with an ordinary indicator removes the extra row again.
    pick("2");
    EXPECT_EQ(panel.CorReturnInd->selectedText(), "G");
    EXPECT_EQ(panel.CorReturnInd->count(), designRows);

    pick("1");
    // Add also drops the extra row and leaves the menu with no selection.
    panel.btnAdd->press();
    EXPECT_EQ(panel.CorReturnInd->currentIndex(), -1);
    EXPECT_EQ(panel.CorReturnInd->count(), designRows);
    EXPECT_EQ(panel.CorReturnInd->findText("Z"), -1);
}

TEST_F(PnlVendorTest, AHyphenatedTinPastedOrTypedKeepsItsNineDigits)
{
    panel.btnAdd->press();
    panel.TIN->setFocus();
    // The TIN field drops hyphens and holds at most nine digits.
    QGuiApplication::clipboard()->setText("123-45-6789");
    QTest::keyClick(panel.TIN, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(panel.TIN->value(), "123456789");

    panel.TIN->selectAll();
    QTest::keyClicks(panel.TIN, "98-7654321");
    EXPECT_EQ(panel.TIN->value(), "987654321");
    // A typed tenth digit is ignored.
    QTest::keyClick(panel.TIN, Qt::Key_0);
    EXPECT_EQ(panel.TIN->value(), "987654321") << "a tenth digit does not get in";

    panel.TIN->selectAll();
    QGuiApplication::clipboard()->setText("12-3456789-0");
    // A paste whose digits exceed nine is refused whole, leaving the previous value.
    panel.TIN->paste();
    EXPECT_EQ(panel.TIN->value(), "987654321") << "a paste too long even without hyphens is refused";

    type(panel.Name1, "Acme");
    panel.btnSave->press();
    EXPECT_EQ(scalar("SELECT TIN FROM Vendor"), "987654321");
}

TEST_F(PnlVendorTest, AZipPlusFourPastedOrTypedWithItsHyphenKeepsItsNineDigits)
{
    panel.btnAdd->press();
    panel.Zip->setFocus();
    // The hyphen of a ZIP+4 is dropped whether the code is pasted or typed, and only its nine
    // digits are stored.
    QGuiApplication::clipboard()->setText("12345-6789");
    QTest::keyClick(panel.Zip, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(panel.Zip->value(), "123456789");

    panel.Zip->selectAll();
    // Eleven characters without the hyphen still means ten digits, so the whole paste is refused.
    QGuiApplication::clipboard()->setText("12345-67890");
    panel.Zip->paste();
    EXPECT_EQ(panel.Zip->value(), "123456789") << "a paste too long even without its hyphen is refused";

    panel.Zip->selectAll();
    QTest::keyClicks(panel.Zip, "98765-4321");
    EXPECT_EQ(panel.Zip->value(), "987654321");

    type(panel.Name1, "Acme");
    panel.btnSave->press();
    EXPECT_EQ(scalar("SELECT Zip FROM Vendor"), "987654321");
}

} // namespace
