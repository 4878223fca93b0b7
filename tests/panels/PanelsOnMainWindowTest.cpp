/*
 * Exercises the employee, payee, company and 1099 parameter panels as the main window wires them
 * together; every test calls open() from the MainWindowTest fixture to get a main window on a
 * fresh company file. Tests drive the panels through button presses, typing, list selection, menu
 * choices and accessibility calls, then check panel state, list rows and what SQL reads back from
 * the shared connection. Scripted dialogs answer confirmations and capture messages, so each
 * expected message or answer is registered on script before the press that shows it. Several tests
 * delete rows, take the connection away or add refusing triggers to see how a Save reports and
 * recovers.
 */
#include <gtest/gtest.h>

#include "database/Messages.h"
#include "database/Queries.h"
#include "database/ReturnTypes.h"
#include "database/UtlData.h"
#include "filing/FrmFile.h"
#include "panels/PnlCompany.h"
#include "panels/PnlEmployee.h"
#include "panels/PnlParam1099.h"
#include "panels/PnlParamW2.h"
#include "panels/PnlPreparer.h"
#include "panels/PnlVendor.h"
#include "platform/Ledgerwick.h"
#include "shell/MainWindowFixture.h"
#include "support/Accessibility.h"
#include "support/UserInput.h"

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>

namespace {

using PanelsOnMainWindow = MainWindowTest;

TEST_F(PanelsOnMainWindow, SaveAndDeleteKeepTheEmployeeListInStep)
{
    frmMain& main = open();
    pnlEmployee& panel = *main.pnlEmployee1;
    ASSERT_EQ(panel.fEditType, "i") << "the main window starts the panel on a new record";

    type(panel.FirstName, "Ann");
    type(panel.MI, "B");
    type(panel.LastName, "Lee");
    panel.btnSave->press();
    ASSERT_EQ(main.lstEmployee->rowCount(), 1);
    // One row after the first Save: its first text is the new Id, its second the "Last, First MI"
    // display name built from the stored columns.
    EXPECT_EQ(main.lstEmployee->rowTexts(0), (QStringList{panel.Id->value(), "Lee, Ann B"}));

    panel.btnEmpAdd->press();
    type(panel.FirstName, "Bo");
    type(panel.LastName, "Adams, Jr");
    panel.btnSave->press();
    // The list is kept in name order, so Adams moves to row 0 ahead of Lee; the trailing space in
    // "Adams Jr, Bo " is where the empty middle initial goes.
    ASSERT_EQ(main.lstEmployee->rowCount(), 2);
    EXPECT_EQ(main.lstEmployee->rowTexts(0).value(1), "Adams Jr, Bo ")
        << "the list shows the stored name, without the typed comma, in name order";

    // Row 1 is Ann now because of the name order, which the next assertion confirms before the
    // delete.
    main.lstEmployee->selectRow(1);
    ASSERT_EQ(panel.FirstName->value(), "Ann");
    // The delete asks first, so the Yes answer must be scripted before the press.
    script->expectConfirm(true);
    panel.btnEmpDel->press();
    ASSERT_EQ(main.lstEmployee->rowCount(), 1);
    EXPECT_EQ(main.lstEmployee->rowTexts(0).value(1), "Adams Jr, Bo ");
    // After a delete the panel drops the id and returns to insert mode, so a later Save adds a row
    // instead of updating the one that is gone.
    EXPECT_EQ(panel.Id->value(), "");
    EXPECT_EQ(panel.fEditType, "i");
}

TEST_F(PanelsOnMainWindow, ChoosingAReturnTypeEnablesAndLaysOutThePayeePanel)
{
    frmMain& main = open();
    pnlVendor& payee = *main.pnlVendor1;
    pnlParam1099& params = *main.pnlParam10991;
    payee.Name1->setValue("Kept");
    payee.Box2->setValue("12");

    // Choosing the menu text sets the shared g1099Type to that text and the hidden ReturnType
    // field to its code ("1099-NEC" gives "NE"), and enables the payee panel and its list.
    params.n_ReturnType->selectText("1099-NEC");
    EXPECT_EQ(App().g1099Type, "1099-NEC");
    EXPECT_EQ(params.ReturnType->value(), "NE");
    EXPECT_TRUE(payee.isEnabled());
    EXPECT_TRUE(main.lstVendor->isEnabled());
    EXPECT_EQ(payee.lblB1->text(), "Nonemployee Compensation");
    EXPECT_TRUE(payee.Box2->isHidden());
    // Hiding Box2 does not clear it; a later return type that shows the box shows the same value.
    EXPECT_EQ(payee.Box2->value(), "12") << "a box the return type hides keeps its value";
    EXPECT_EQ(payee.Name1->value(), "Kept");

    // A new payee starts in the layout of the return type shown on the parameter panel.
    params.n_ReturnType->selectText("1099-INT");
    // Add after the switch to 1099-INT starts a blank payee laid out for 1099-INT: box 4 captioned
    // for withholding, box 7 hidden and CUSIP shown.
    payee.btnAdd->press();
    EXPECT_EQ(payee.lblB4->text(), "Federal income tax withheld");
    EXPECT_TRUE(payee.Box7->isHidden());
    EXPECT_FALSE(payee.CUSIP->isHidden());
    EXPECT_EQ(payee.fEditType, "i");
}

// A company that files 1099-NEC, with one payee: Box 1 and Box 4 show under 1099-NEC and
// 1099-INT alike, Box G under neither; the TIN type and the Fed/State code are set.
void storeNecPayee(Database& db)
{
    // The Params1099 row stores the code NE, which the parameter panel shows as 1099-NEC when the
    // main window opens.
    db.executeScript(
        "INSERT INTO Params1099(ReturnType, FedState) VALUES('NE', '1');"
        "INSERT INTO Vendor(Name1, TIN, TINType, Box1, Box4, BoxG, CombineFedStateCd) "
        "VALUES('Nec Payee', '123456789', 2, 12500.00, 1250.00, 40.25, '39');");
}

TEST_F(PanelsOnMainWindow, AReturnTypeChosenWithAPayeeOnScreenShowsAndSavesItsStoredValues)
{
    // The rows go in before open(), so the main window loads the payee into its list as it starts.
    storeNecPayee(*prepareCompanyFile());
    frmMain& main = open();
    pnlVendor& payee = *main.pnlVendor1;
    ASSERT_EQ(main.lstVendor->rowCount(), 1);
    main.lstVendor->selectRow(0);
    const QString id = payee.Id->value();
    // Box1 shows "12500.0", the text of the stored real, not the form it was written in.
    ASSERT_EQ(payee.Box1->value(), "12500.0");

    // The switch happens with the payee on screen; page 2 of tpW2 is the payee page.
    main.pnlParam10991->n_ReturnType->selectText("1099-INT");
    main.tpW2->setCurrentIndex(2);
    EXPECT_EQ(payee.lblB1->text(), "Interest income");
    EXPECT_EQ(payee.lblB4->text(), "Federal income tax withheld");
    EXPECT_TRUE(payee.BoxG->isHidden());
    // The switch relabels and hides boxes but neither reloads nor blanks the payee: same Id, still
    // update mode, every stored value kept.
    EXPECT_EQ(payee.Id->value(), id);
    EXPECT_EQ(payee.fEditType, "u");
    EXPECT_EQ(payee.Name1->value(), "Nec Payee");
    EXPECT_EQ(payee.Box1->value(), "12500.0");
    EXPECT_EQ(payee.Box4->value(), "1250.0");
    EXPECT_EQ(payee.BoxG->value(), "40.25") << "a hidden box keeps its stored amount";
    EXPECT_EQ(payee.TINType->value(), "2");
    // The stored TINType 2 selects SSN and the stored code '39' selects Ohio in the pop-up menus.
    EXPECT_EQ(payee.i_TINType->selectedText(), "SSN");
    EXPECT_EQ(payee.i_FedStCd->selectedText(), "Ohio");
    EXPECT_EQ(main.lstVendor->selectedRowId(), id);

    // quote() shows each storage class, so this checks that Save after the switch writes the
    // amounts back as reals, TINType as an integer and the state code as text, unchanged.
    payee.btnSave->press();
    EXPECT_EQ(scalar("SELECT quote(Box1) || '|' || quote(Box4) || '|' || quote(BoxG) || '|' || "
                     "quote(TINType) || '|' || quote(CombineFedStateCd) FROM Vendor"),
              "12500.0|1250.0|40.25|2|'39'");
}

// A return type chosen while a payee is typed in changes captions and boxes only: what the panel
// holds, typed or stored, stays, and a typed change is still one that a build names.
TEST_F(PanelsOnMainWindow, AReturnTypeChosenKeepsWhatThePayeePanelHolds)
{
    storeNecPayee(*prepareCompanyFile());
    frmMain& main = open();
    // The window is made active so that the focus changes inside retype happen as on screen.
    QApplication::setActiveWindow(&main);
    pnlVendor& payee = *main.pnlVendor1;
    pnlParam1099& params = *main.pnlParam10991;
    main.tpW2->setCurrentIndex(2);
    main.lstVendor->selectRow(0);
    // retype changes City and Box1 without saving, leaving pending edits on the panel.
    retype(payee.City, "Dayton");
    retype(payee.Box1, "13000.25");

    // The test leaves the payee page for page 0, tab 1 of tpParam, where it picks the return type,
    // and comes back to the payee page after each choice.
    main.tpW2->setCurrentIndex(0);
    main.tpParam->setCurrentIndex(1);
    params.n_ReturnType->selectText("1099-INT");
    main.tpW2->setCurrentIndex(2);
    EXPECT_EQ(payee.lblB1->text(), "Interest income");
    EXPECT_TRUE(payee.BoxG->isHidden());
    main.tpW2->setCurrentIndex(0);
    params.n_ReturnType->selectText("1099-NEC");
    main.tpW2->setCurrentIndex(2);
    EXPECT_EQ(payee.lblB1->text(), "Nonemployee Compensation");
    EXPECT_EQ(payee.City->text(), "Dayton");
    // text() shows the display format, so the typed 13000.25 reads "13,000.25" with the grouping
    // comma.
    EXPECT_EQ(payee.Box1->text(), "13,000.25");
    EXPECT_EQ(payee.Box4->value(), "1250.0");
    EXPECT_EQ(payee.BoxG->value(), "40.25") << "a hidden box keeps its stored amount";
    EXPECT_EQ(payee.i_TINType->selectedText(), "SSN");
    EXPECT_EQ(payee.i_FedStCd->selectedText(), "Ohio");
    EXPECT_EQ(payee.fEditType, "u");

    // The typed change is named by the build, which refuses until it is saved.
    QTemporaryDir outDir;
    // The filing dialog is modal, so its steps run inside the expectModal callback: Find chooses
    // the output file through the scripted save dialog, then Build must refuse with
    // SaveRecordFirst naming the payee, because City and Box1 still hold unsaved edits.
    script->expectModal([&](QDialog& shown) {
        auto& filing = static_cast<frmFile&>(shown);
        script->expectSaveFile(outDir.filePath("IRSTax.txt"));
        filing.btnFind->press();
        script->expectMessage(msg::SaveRecordFirst.arg("1099", "payee Nec Payee (TIN 123456789)"));
        filing.btnBuild->press();
    });
    // The menu action runs the dialog; posted deferred deletes are then delivered so the closed
    // dialog is really destroyed before the output file is checked.
    main.menuItem("ActionFile1099")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(outDir.filePath("IRSTax.txt")));
    payee.btnSave->press();
    // Save stores the typed City and Box1 along with the untouched BoxG, TINType and state code;
    // concatenation turns the real 13000.25 into "13000.25".
    EXPECT_EQ(scalar("SELECT City || '|' || Box1 || '|' || BoxG || '|' || TINType || '|' || "
                     "CombineFedStateCd FROM Vendor"),
              "Dayton|13000.25|40.25|2|39");

    // A new payee being keyed keeps its amounts and its TIN type too.
    payee.btnAdd->press();
    // A new payee in insert mode, keyed before the switch to 1099-MISC, keeps its name, amount and
    // EIN choice, whose hidden TINType code is "1".
    retype(payee.Name1, "New Payee");
    retype(payee.Box1, "75");
    payee.i_TINType->selectText("EIN");
    params.n_ReturnType->selectText("1099-MISC");
    EXPECT_EQ(payee.Name1->value(), "New Payee");
    EXPECT_EQ(payee.Box1->value(), "75");
    EXPECT_EQ(payee.i_TINType->selectedText(), "EIN");
    EXPECT_EQ(payee.TINType->value(), "1");
    EXPECT_EQ(payee.fEditType, "i");
}

// The payee on screen was deleted meanwhile (by another window on a shared file, say): the switch
// keeps what the panel shows, and its next Save says that the record is gone.
TEST_F(PanelsOnMainWindow, AReturnTypeChosenWhenThePayeeOnScreenIsGoneKeepsItAndSaveSaysSo)
{
    storeNecPayee(*prepareCompanyFile());
    frmMain& main = open();
    pnlVendor& payee = *main.pnlVendor1;
    main.lstVendor->selectRow(0);
    ASSERT_EQ(payee.Name1->value(), "Nec Payee");
    // Deleting through the shared connection, not the panel, leaves the panel showing a record
    // whose row no longer exists.
    App().gDB->execute("DELETE FROM Vendor");

    main.pnlParam10991->n_ReturnType->selectText("1099-INT");
    EXPECT_EQ(payee.lblB1->text(), "Interest income");
    EXPECT_EQ(payee.Name1->value(), "Nec Payee");
    EXPECT_EQ(payee.Box1->value(), "12500.0");
    // Save reports the missing record instead of inserting it again, so the table stays empty.
    script->expectMessage(
        "Form Save Error: the record is no longer in the database file, so nothing was saved.");
    payee.btnSave->press();
    EXPECT_EQ(scalar("SELECT count(*) FROM Vendor"), "0");
}

TEST_F(PanelsOnMainWindow, EachReturnTypeShowsExactlyTheBoxesItsFileDeclares)
{
    frmMain& main = open();
    pnlVendor& payee = *main.pnlVendor1;
    PopupMenu& menu = *main.pnlParam10991->n_ReturnType;
    // The menu has one row per entry of returnTypes(), so the loop below reaches every return
    // type.
    ASSERT_EQ(menu.count(), static_cast<int>(returnTypes().size()));
    for (int row = 0; row < menu.count(); ++row) {
        const QString rowText = menu.itemText(row);
        SCOPED_TRACE(rowText.toStdString());
        menu.selectText(rowText);
        // The code written to the hidden ReturnType field must find its ReturnType, whose menuText
        // must equal the row text, so menu and table agree both ways.
        const ReturnType* type = returnTypeWithCode(main.pnlParam10991->ReturnType->value());
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(rowText, type->menuText);

        QString shown;
        // For each letter in kBoxLetters the box and its lblB caption are looked up by name;
        // isVisibleTo judges against the payee panel, so the page on screen does not matter.
        for (const char* letter = kBoxLetters; *letter; ++letter) {
            const TextField* box = payee.control<TextField>(QStringLiteral("Box") + QLatin1Char(*letter));
            const Label* caption = payee.control<Label>(QStringLiteral("lblB") + QLatin1Char(*letter));
            EXPECT_EQ(caption->isVisibleTo(&payee), box->isVisibleTo(&payee)) << *letter;
            if (box->isVisibleTo(&payee))
                shown += QLatin1Char(*letter);
        }
        // 1099-MISC always shows box G, the prior year's nonemployee compensation, which its
        // file declares only with the prior-year mark.
        const QString priorYearOnly = rowText == "1099-MISC" ? "G" : "";
        // The shown letters must equal the declared amount codes counted with the prior-year mark,
        // and without it once G is added for 1099-MISC.
        EXPECT_EQ(shown, declaredAmountCodes(*type, true));
        EXPECT_EQ(shown, declaredAmountCodes(*type, false) + priorYearOnly);
    }
}

TEST_F(PanelsOnMainWindow, UntickingFederalStateClearsThePayeesCodesOnlyOnClear)
{
    frmMain& main = open();
    pnlParam1099& params = *main.pnlParam10991;
    pnlVendor& payee = *main.pnlVendor1;
    params.n_ReturnType->selectText("1099-MISC");
    // A payee stored straight into the table, never on the panel, shows whether clearing reaches
    // rows other than the one on screen.
    App().gDB->execute("INSERT INTO Vendor(Name1, CombineFedStateCd) VALUES('Other', '39')");
    // The first click ticks the box and asks nothing; it enables the payee's state menu and its
    // caption.
    params.s_FedState->click();
    EXPECT_TRUE(payee.i_FedStCd->isEnabledTo(&payee));
    EXPECT_TRUE(payee.lblFedState->isEnabledTo(&payee));

    payee.btnAdd->press();
    type(payee.Name1, "Shown");
    payee.i_FedStCd->selectText("Ohio");
    payee.btnSave->press();
    // Both rows hold '39': the one inserted directly and the one saved with Ohio chosen.
    ASSERT_EQ(scalar("SELECT group_concat(CombineFedStateCd) FROM Vendor"), "39,39");

    // A refused confirm leaves the box ticked, the menu enabled with Ohio and both stored codes.
    script->expectConfirm(false);
    params.s_FedState->click();
    EXPECT_TRUE(params.s_FedState->isChecked());
    EXPECT_TRUE(payee.i_FedStCd->isEnabledTo(&payee));
    EXPECT_EQ(payee.i_FedStCd->selectedText(), "Ohio");
    EXPECT_EQ(scalar("SELECT group_concat(CombineFedStateCd) FROM Vendor"), "39,39");

    // An accepted confirm unticks, disables menu and caption and sets CombineFedStateCd to NULL in
    // both rows.
    script->expectConfirm(true);
    params.s_FedState->click();
    EXPECT_FALSE(payee.i_FedStCd->isEnabledTo(&payee));
    EXPECT_FALSE(payee.lblFedState->isEnabledTo(&payee));
    EXPECT_EQ(scalar("SELECT count(*) FROM Vendor WHERE CombineFedStateCd IS NULL"), "2");
    // The payee on show lost its code as well: saving it does not bring the code back.
    EXPECT_EQ(payee.CombineFedStateCd->value(), "");
    EXPECT_EQ(payee.i_FedStCd->currentIndex(), -1);
    payee.btnSave->press();
    // quote() gives '' here: the shown payee is saved with an empty code, not NULL and not '39'.
    EXPECT_EQ(scalar("SELECT quote(CombineFedStateCd) FROM Vendor WHERE Name1 = 'Shown'"), "''");

    // Ticking again asks nothing and only enables the controls.
    params.s_FedState->click();
    EXPECT_TRUE(payee.i_FedStCd->isEnabledTo(&payee));
    EXPECT_TRUE(payee.lblFedState->isEnabledTo(&payee));
}

// The box asks and clears alike however the person changes it: an accessibility client toggles
// a check box without a click.
TEST_F(PanelsOnMainWindow, FederalStateToggledAccessiblyAsksAndClearsAsAClickDoes)
{
    frmMain& main = open();
    pnlParam1099& params = *main.pnlParam10991;
    pnlVendor& payee = *main.pnlVendor1;
    params.n_ReturnType->selectText("1099-MISC");
    App().gDB->execute("INSERT INTO Vendor(Name1, CombineFedStateCd) VALUES('Other', '39')");
    // pressAccessibly toggles the box through its accessibility interface instead of a mouse
    // click.
    pressAccessibly(params.s_FedState);
    ASSERT_TRUE(params.s_FedState->isChecked()) << "ticking asks nothing";

    script->expectConfirm(false);
    pressAccessibly(params.s_FedState);
    EXPECT_TRUE(params.s_FedState->isChecked());
    // count(column) counts non-NULL values, so 1 means 'Other' kept its code after the refused
    // confirm.
    EXPECT_EQ(scalar("SELECT count(CombineFedStateCd) FROM Vendor"), "1");

    script->expectConfirm(true);
    pressAccessibly(params.s_FedState);
    EXPECT_FALSE(params.s_FedState->isChecked());
    EXPECT_FALSE(payee.i_FedStCd->isEnabledTo(&payee));
    EXPECT_EQ(scalar("SELECT count(CombineFedStateCd) FROM Vendor"), "0");
    // Both scripted confirms were used, so each accessible untick asked.
    EXPECT_TRUE(script->allAnswered());
}

// What an accessibility client writes into a field (as dictation and screen readers do) is the
// field's value: shown, kept when the field is entered and left, named by a build and stored by
// Save, whether the field shows its display format or not.
TEST_F(PanelsOnMainWindow, TextSetThroughAFieldsAccessibleInterfaceIsWhatSaveStores)
{
    // The employee is stored before open(), with FedWages 1250, so the list holds it at start.
    prepareCompanyFile()->execute(
        "INSERT INTO Employee(FirstName, LastName, City, FedWages) VALUES('Ann', 'Lee', 'Old', 1250)");
    frmMain& main = open();
    QApplication::setActiveWindow(&main);
    // Page 1 of tpW2 is the employee page.
    main.tpW2->setCurrentIndex(1);
    pnlEmployee& panel = *main.pnlEmployee1;

    struct Way {
        const char* name;
        void (*write)(QAccessibleInterface& field, const QString& text);
    };
    const Way ways[] = {
        // AT-SPI's EditableText.SetTextContents.
        {"the editable text replaced whole",
         [](QAccessibleInterface& field, const QString& text) {
             // Replacing from 0 over characterCount() replaces the field's whole text.
             field.editableTextInterface()->replaceText(0, field.textInterface()->characterCount(),
                                                        text);
         }},
        {"the accessible value set",
         [](QAccessibleInterface& field, const QString& text) { field.setText(QAccessible::Value, text); }},
    };
    // round makes each pass write different text, so one pass cannot succeed on the values left by
    // the pass before.
    int round = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ++round;
        // Picking row 0 reloads the employee from the file before each pass.
        main.lstEmployee->selectRow(0);
        const QString city = QStringLiteral("Dayton %1").arg(round);
        const QString wages = QStringLiteral("2000.%1").arg(round);
        for (const auto& [field, text] : {std::pair{panel.City, city}, std::pair{panel.FedWages, wages}}) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
            ASSERT_NE(accessible, nullptr);
            way.write(*accessible, text);
            EXPECT_EQ(field->value(), text);
            // Taking and losing focus runs the field's enter and leave handling, which switches
            // between the display format and the raw value; the written value must survive both.
            field->setFocus(Qt::TabFocusReason);
            field->clearFocus();
            EXPECT_EQ(field->value(), text) << "leaving the field keeps it";
        }
        // FedWages shows its display format: round 1 writes "2000.1", shown as "2,000.10"; round 2
        // writes "2000.2", shown as "2,000.20", hence round * 10.
        EXPECT_EQ(panel.FedWages->text(), QStringLiteral("2,000.%1").arg(round * 10));
        // unsavedRecord names the employee for a W-2 filing, so an accessible write counts as an
        // unsaved edit like typing.
        EXPECT_EQ(main.unsavedRecord(*App().gDB, filing::FilingKind::W2), "employee Lee, Ann");
        panel.btnSave->press();
        // Save stores exactly what was written, in both ways.
        EXPECT_EQ(scalar("SELECT City || '|' || FedWages FROM Employee"), city + "|" + wages);
    }
}

// The list row that shows a name, or -1.
int rowOf(ListBox& list, const QString& name)
{
    for (int row = 0; row < list.rowCount(); ++row)
        if (list.rowTexts(row).value(1) == name)
            return row;
    return -1;
}

// Each case gives a box as typed and as read back; for example "250" reads back "250.0" and
// "5,000" reads back "5000.0".
struct PayeeCase {
    const char* returnType;
    const char* name;
    const char* tinType;
    const char* state;
    // Two boxes that the return type shows, with what is typed and what is stored.
    const char* firstBox;
    const char* firstTyped;
    const char* firstStored;
    const char* secondBox;
    const char* secondTyped;
    const char* secondStored;
};

// One payee of each return type, each with two of the boxes that its form carries.
const PayeeCase kPayees[] = {
    {"1099-DIV", "Dividend Payer", "EIN", "Ohio", "Box1", "1,234.56", "1234.56", "BoxG",
     "10.05", "10.05"},
    {"1099-INT", "Interest Payer", "SSN", "Alabama", "Box1", "250", "250.0", "BoxE", "0.99",
     "0.99"},
    {"1099-MISC", "Misc Payer", "ITIN", "Wisconsin", "Box1", "9,999,999,999.99",
     "9999999999.99", "BoxG", "7.5", "7.5"},
    {"1099-NEC", "Nec Payer", "N/A", "Georgia", "Box1", "5,000", "5000.0", "Box4", "1.15",
     "1.15"},
};

TEST_F(PanelsOnMainWindow, APayeeOfEachReturnTypeIsKeptCorrectedDeletedAndFoundAfterARestart)
{
    frmMain& main = open();
    pnlVendor& payee = *main.pnlVendor1;
    pnlParam1099& params = *main.pnlParam10991;
    // Ticks the federal/state box once, so the state menu is enabled for every payee below.
    params.s_FedState->click();
    for (const PayeeCase& c : kPayees) {
        SCOPED_TRACE(c.returnType);
        // Each payee is added under its own return type, so the boxes it fills are shown.
        params.n_ReturnType->selectText(c.returnType);
        payee.btnAdd->press();
        type(payee.Name1, c.name);
        // The TIN is typed with a hyphen and reads back "123456789" after the restart.
        type(payee.TIN, "12-3456789");
        payee.i_TINType->selectText(c.tinType);
        payee.i_FedStCd->selectText(c.state);
        type(payee.control<TextField>(c.firstBox), c.firstTyped);
        payee.btnSave->press();
        ASSERT_NE(rowOf(*main.lstVendor, c.name), -1);

        // Pick it again, correct the second box and save: the same row changes.
        main.lstVendor->selectRow(rowOf(*main.lstVendor, c.name));
        EXPECT_EQ(payee.Name1->value(), c.name);
        EXPECT_EQ(payee.fEditType, "u");
        type(payee.control<TextField>(c.secondBox), c.secondTyped);
        payee.btnSave->press();
        EXPECT_EQ(scalar("SELECT count(*) FROM Vendor WHERE Name1 = ?", {c.name}), "1");
    }
    // A payee entered by mistake goes again.
    payee.btnAdd->press();
    type(payee.Name1, "Mistake");
    payee.btnSave->press();
    main.lstVendor->selectRow(rowOf(*main.lstVendor, "Mistake"));
    script->expectConfirm(true);
    payee.btnDelete->press();
    EXPECT_EQ(rowOf(*main.lstVendor, "Mistake"), -1);
    EXPECT_EQ(payee.fEditType, "i");
    main.btnGenSave->press(); // keeps the return type for the next start

    // The program ends and starts again on the same company file.
    delete window;
    window = nullptr;
    App().gDB.reset();
    frmMain& again = open();
    pnlVendor& reloaded = *again.pnlVendor1;
    // Four rows: one per case, with Mistake deleted.
    ASSERT_EQ(again.lstVendor->rowCount(), 4);
    // The list is enabled again because the return type saved with the General Save came back.
    ASSERT_TRUE(again.lstVendor->isEnabled());
    for (const PayeeCase& c : kPayees) {
        SCOPED_TRACE(c.returnType);
        again.lstVendor->selectRow(rowOf(*again.lstVendor, c.name));
        EXPECT_EQ(reloaded.Name1->value(), c.name);
        EXPECT_EQ(reloaded.TIN->value(), "123456789");
        // An ITIN payee is expected to read back with SSN selected; the other TIN types come back
        // as chosen.
        EXPECT_EQ(reloaded.i_TINType->selectedText(),
                  QString(c.tinType) == "ITIN" ? "SSN" : c.tinType);
        EXPECT_EQ(reloaded.i_FedStCd->selectedText(), c.state);
        EXPECT_EQ(reloaded.control<TextField>(c.firstBox)->value(), c.firstStored);
        EXPECT_EQ(reloaded.control<TextField>(c.secondBox)->value(), c.secondStored);
        // typeof gives "real", so the corrected box was stored as a number, not as the typed text.
        EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(%1) FROM Vendor WHERE Name1 = ?")
                             .arg(c.secondBox),
                         {c.name}),
                  "real");
    }
}

TEST_F(PanelsOnMainWindow, AFailedPayeeInsertFollowedByASaveInsertsExactlyOneRow)
{
    frmMain& main = open();
    pnlVendor& payee = *main.pnlVendor1;
    main.pnlParam10991->n_ReturnType->selectText("1099-NEC");
    payee.btnAdd->press();
    type(payee.Name1, "Once");
    // The trigger aborts every insert into Vendor with "disk full", so the first Save fails at its
    // insert.
    App().gDB->execute("CREATE TRIGGER refuse BEFORE INSERT ON Vendor BEGIN "
                       "SELECT RAISE(ABORT, 'disk full'); END");
    script->expectMessage("Form Save Error: disk full");
    payee.btnSave->press();
    // Still a new record: as "u" with an empty Id the next Save would update no row.
    EXPECT_EQ(payee.fEditType, "i");
    EXPECT_EQ(payee.Id->value(), "");
    EXPECT_EQ(payee.Name1->value(), "Once");
    // Add stays enabled after the failure.
    EXPECT_TRUE(payee.btnAdd->isEnabled());

    App().gDB->execute("DROP TRIGGER refuse");
    // With the trigger gone, Save inserts, the panel takes Id 1 and switches to update mode, so
    // the next Save updates that row; the count of 1 proves it.
    payee.btnSave->press();
    EXPECT_EQ(payee.Id->value(), "1");
    EXPECT_EQ(payee.fEditType, "u");
    payee.btnSave->press();
    EXPECT_EQ(scalar("SELECT count(*) || '|' || Name1 FROM Vendor"), "1|Once");
    EXPECT_EQ(main.lstVendor->rowCount(), 1);
}

// An employee's or payee's row that is gone is reported; the General page's panels each edit
// the one row of their table, so their Save stores it again.
TEST_F(PanelsOnMainWindow, AnUpdateWhoseRowIsGoneIsReportedOrStoredAgain)
{
    frmMain& main = open();
    main.pnlParam10991->n_ReturnType->selectText("1099-MISC");
    main.pnlCompany1->CompanyName->setValue("Acme");
    // The General Save stores the company row; the employee and payee Saves give their records
    // ids, so every later Save is an update.
    main.btnGenSave->press();
    type(main.pnlEmployee1->FirstName, "Ann");
    main.pnlEmployee1->btnSave->press();
    type(main.pnlVendor1->Name1, "Payee");
    main.pnlVendor1->btnSave->press();

    // Another part of the program (an import replacing the records) removes the rows.
    for (const char* table : {"Company", "Employee", "Vendor"})
        App().gDB->execute(QStringLiteral("DELETE FROM %1").arg(table));
    const QString gone = QStringLiteral(
        "Form Save Error: the record is no longer in the database file, so nothing was saved.");
    // No message is scripted for the General Save: it stores the company again, as rowid 1 with
    // the name Acme, and keeps Id 1 on the panel.
    main.btnGenSave->press();
    script->expectMessage(gone);
    main.pnlEmployee1->btnSave->press();
    script->expectMessage(gone);
    main.pnlVendor1->btnSave->press();
    // The employee and payee Saves reported the missing rows and inserted nothing.
    EXPECT_EQ(scalar("SELECT (SELECT count(*) FROM Employee) + (SELECT count(*) FROM Vendor)"), "0");
    EXPECT_EQ(scalar("SELECT group_concat(rowid || ' ' || CompanyName) FROM Company"), "1 Acme");
    EXPECT_EQ(main.pnlCompany1->Id->value(), "1");
}

TEST_F(PanelsOnMainWindow, TabLeavesTheListsAndTheArrowKeysMoveWithinThem)
{
    frmMain& main = open();
    QApplication::setActiveWindow(&main);
    main.pnlParam10991->n_ReturnType->selectText("1099-NEC");
    App().gDB->execute("INSERT INTO Employee(FirstName, LastName) VALUES('Ann', 'A'), ('Bo', 'B')");
    App().gDB->execute("INSERT INTO Vendor(Name1) VALUES('First Payee'), ('Second Payee')");
    // The direct inserts bypass the panels, so the lists are refilled by hand.
    utlData::loadList(App().gDB.get(), queries::EmployeeList, 0, *main.lstEmployee);
    utlData::loadList(App().gDB.get(), queries::VendorList, 0, *main.lstVendor);

    struct ListCase {
        int page;
        ListBox* list;
        TextField* firstField;
        TextField* loadedName;
    };
    const ListCase cases[] = {
        {1, main.lstEmployee, main.pnlEmployee1->FirstName, main.pnlEmployee1->FirstName},
        {2, main.lstVendor, main.pnlVendor1->Name1, main.pnlVendor1->Name1},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.list->objectName().toStdString());
        main.tpW2->setCurrentIndex(c.page);
        c.list->selectRow(0);
        const QString picked = c.loadedName->value();
        c.list->setFocus();
        // Tab leaves the list for the panel's first field without moving the current row or
        // reloading the record.
        QTest::keyClick(c.list, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), c.firstField);
        EXPECT_EQ(c.list->currentRow(), 0);
        EXPECT_EQ(c.loadedName->value(), picked) << "the record shown stays";

        c.list->setFocus();
        // Shift+Tab leaves the list too, in the other direction.
        QTest::keyClick(c.list, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(QApplication::focusWidget(), c.list);
        EXPECT_EQ(c.list->currentRow(), 0);

        c.list->setFocus();
        // Down stays in the list, moves to row 1 and loads that record into the panel.
        QTest::keyClick(c.list, Qt::Key_Down);
        EXPECT_EQ(c.list->currentRow(), 1);
        EXPECT_NE(c.loadedName->value(), picked) << "the next record loads";
    }
}

TEST_F(PanelsOnMainWindow, WithoutAConnectionEverySaveSaysSoOnce)
{
    frmMain& main = open();
    type(main.pnlEmployee1->FirstName, "Ann");
    main.pnlCompany1->CompanyName->setValue("Acme");
    // Moving gDB out leaves the shared pointer empty, which the Saves treat as no connection; it
    // is put back after the loop.
    auto connection = std::move(App().gDB);
    const struct {
        const char* name;
        PushButton* save;
    } cases[] = {
        {"employee Save", main.pnlEmployee1->btnSave},
        {"payee Save", main.pnlVendor1->btnSave},
        {"general Save", main.btnGenSave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counting shown messages checks that each press shows exactly one message, the expected
        // one.
        const qsizetype before = script->shown().size();
        script->expectMessage("You are not connected to the database!");
        c.save->press();
        EXPECT_EQ(script->shown().size(), before + 1);
    }
    App().gDB = std::move(connection);
    // Nothing changed: the employee is still new, the company has no Id and the list is empty.
    EXPECT_EQ(main.pnlEmployee1->fEditType, "i") << "the record stays new";
    EXPECT_TRUE(main.pnlEmployee1->btnEmpAdd->isEnabled());
    EXPECT_EQ(main.pnlCompany1->Id->value(), "");
    EXPECT_EQ(main.lstEmployee->rowCount(), 0);
}

TEST_F(PanelsOnMainWindow, NoHiddenIdOrCodeTakesADrop)
{
    frmMain& main = open();
    main.pnlParam10991->n_ReturnType->selectText("1099-INT"); // shows the payee's hidden strip
    int checked = 0;
    for (Panel* panel : std::initializer_list<Panel*>{
             main.pnlCompany1, main.pnlPreparer1, main.pnlParam1, main.pnlParam10991,
             main.pnlEmployee1, main.pnlVendor1}) {
        for (TextField* field : panel->findChildren<TextField*>()) {
            // Only fields that never take focus are checked.
            if (field->focusPolicy() != Qt::NoFocus)
                continue;
            SCOPED_TRACE((panel->objectName() + "." + field->objectName()).toStdString());
            ++checked;
            // A known value of 5 shows whether the drop of 7 changes it.
            field->setValue("5");
            // A drag enters the field, which takes it or not, and the drop goes where it was
            // taken.
            QMimeData dragged;
            dragged.setText("7");
            QDragEnterEvent enter(QPoint(0, 5), Qt::CopyAction, &dragged, Qt::LeftButton,
                                  Qt::NoModifier);
            // The drag enter and the drop are sent straight to the field; the field either takes
            // the drag or not, and its value must stay 5.
            QCoreApplication::sendEvent(field, &enter);
            QDropEvent drop(QPointF(0, 5), Qt::CopyAction, &dragged, Qt::LeftButton,
                            Qt::NoModifier);
            QCoreApplication::sendEvent(field, &drop);
            EXPECT_EQ(field->value(), "5");
        }
    }
    // The lower bound keeps the test from passing when no field matches the focus filter.
    EXPECT_GE(checked, 9) << "every panel's Id, the return type and the payee's two codes";
}

} // namespace
