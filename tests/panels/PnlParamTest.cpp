/*
 * Tests for the W-2 and 1099 parameter panels, using the PanelTest fixture's App(), db(),
 * scalar(), the scripted dialog stub and the boundNames/columnsOf helpers. Most tests set
 * controls, then pass the panel through utlData::saveDTC, loadDTC or clearDTC and read the stored
 * row back with SQL. The 1099 tests also check shared App() state: g1099Type follows the
 * return-type menu unless param1099Loading is set. They also check that unticking s_FedState asks
 * for confirmation before clearing CombineFedStateCd on every Vendor row. Tests that change gDB or
 * param1099Loading put them back before their checks.
 */
#include "panels/PnlParam1099.h"
#include "panels/PnlParamW2.h"

#include "database/Queries.h"
#include "panels/PanelFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSet>

namespace {

using PnlParamTest = PanelTest;

TEST_F(PnlParamTest, W2ParametersBindEveryColumnAndTheirMenusStartEmpty)
{
    pnlParamW2 panel;
    // The two sets must match exactly: each Params column has a bound control, and no control
    // binds a name outside the table.
    EXPECT_EQ(boundNames(panel), columnsOf("Params"));
    // All five menus open with no rows and no selection (-1), so a caller must add rows before any
    // choice is possible.
    for (PopupMenu* menu : {panel.TerminatingBusiness, panel.EmploymentCode,
                            panel.TaxJurisdictionCode, panel.KindEmployer, panel.PreparerCode}) {
        EXPECT_EQ(menu->count(), 0) << menu->objectName().toStdString();
        EXPECT_EQ(menu->currentIndex(), -1);
    }
    EXPECT_FALSE(panel.Id->isVisibleTo(&panel));
    EXPECT_EQ(panel.Id->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(panel.SubContactName->maxLength(), 27);
    EXPECT_EQ(panel.OtherEIN->maxLength(), 9);
    EXPECT_EQ(panel.Label1[11]->text(), "Preparer Code");
    EXPECT_EQ(panel.Label2->text(), "Tax Year");
}

TEST_F(PnlParamTest, W2ParametersStoreTheChosenRowText)
{
    pnlParamW2 panel;
    panel.EmploymentCode->addItems({"Regular", "Regular (all others)"});
    panel.EmploymentCode->selectText("Regular (all others)");
    panel.TaxYear->setValue("2024");
    // Insert mode ("i") returns the new row's key. Writing it into the hidden Id lets a later "u"
    // save target this row.
    panel.Id->setValue(utlData::saveDTC(App().gDB.get(), panel, "Params", "i", ""));
    // KindEmployer was never chosen, and quote() of an empty string gives '' where NULL would give
    // NULL. So an unchosen menu stores an empty string.
    EXPECT_EQ(scalar("SELECT concat(EmploymentCode, '|', quote(KindEmployer), '|', TaxYear) "
                     "FROM Params"),
              "Regular (all others)|''|2024");
    // Blanking drops the selection but keeps the rows. loadDTC then needs those rows to find
    // "Regular (all others)" again.
    utlData::clearDTC(panel);
    EXPECT_EQ(panel.EmploymentCode->currentIndex(), -1);
    EXPECT_EQ(panel.EmploymentCode->count(), 2) << "blanking keeps the rows";
    utlData::loadDTC(App().gDB.get(), queries::ParamsW2Panel, 0, panel);
    EXPECT_EQ(panel.EmploymentCode->selectedText(), "Regular (all others)");
}

TEST_F(PnlParamTest, TheOtherEinKeepsItsNineDigitsWhenPastedWithItsHyphen)
{
    pnlParamW2 panel;
    // The panel is shown so that setFocus and paste act on a visible field.
    showPanel(panel);
    panel.OtherEIN->setFocus();
    // "12-3456789" has ten characters. The hyphen is dropped on paste, which leaves nine digits
    // within OtherEIN's limit of 9.
    QGuiApplication::clipboard()->setText("12-3456789");
    panel.OtherEIN->paste();
    EXPECT_EQ(panel.OtherEIN->value(), "123456789");
    panel.Id->setValue(utlData::saveDTC(App().gDB.get(), panel, "Params", "i", ""));
    EXPECT_EQ(scalar("SELECT OtherEIN FROM Params"), "123456789");
}

TEST_F(PnlParamTest, The1099ParametersOpenWithoutAReturnType)
{
    pnlParam1099 panel;
    EXPECT_EQ(boundNames(panel), columnsOf("Params1099"));
    // Four return types are offered, DIV first and NEC last, and none is chosen at open.
    EXPECT_EQ(panel.n_ReturnType->count(), 4);
    EXPECT_EQ(panel.n_ReturnType->itemText(0), "1099-DIV");
    EXPECT_EQ(panel.n_ReturnType->itemText(3), "1099-NEC");
    EXPECT_EQ(panel.n_ReturnType->currentIndex(), -1);
    EXPECT_EQ(panel.ReturnType->value(), "");
    EXPECT_FALSE(panel.ReturnType->isVisibleTo(&panel));
    EXPECT_EQ(panel.ReturnType->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(panel.s_FedState->isChecked());
    EXPECT_EQ(App().g1099Type, "");
}

TEST_F(PnlParamTest, ChoosingAReturnTypeKeepsItsCode)
{
    pnlParam1099 panel;
    // Each menu row maps to the code kept in the hidden ReturnType field; for example, 1099-NEC
    // maps to "NE".
    const std::pair<const char*, const char*> cases[] = {
        {"1099-MISC", "A"}, {"1099-NEC", "NE"}, {"1099-DIV", "1"}, {"1099-INT", "6"}};
    for (const auto& [row, code] : cases) {
        SCOPED_TRACE(row);
        panel.n_ReturnType->selectText(row);
        EXPECT_EQ(App().g1099Type, row);
        EXPECT_EQ(panel.ReturnType->value(), code);
    }
    // Choosing only updates g1099Type and the hidden field, so the table stays empty.
    EXPECT_EQ(scalar("SELECT count(*) FROM Params1099"), "0") << "nothing is saved";

    // Clearing the choice empties g1099Type but leaves the last code, "6" from 1099-INT, in
    // ReturnType.
    panel.n_ReturnType->selectNone();
    EXPECT_EQ(App().g1099Type, "");
    EXPECT_EQ(panel.ReturnType->value(), "6") << "no choice leaves the code";
}

TEST_F(PnlParamTest, AChoiceWhileTheParametersLoadChangesNothing)
{
    pnlParam1099 panel;
    App().g1099Type = "6";
    panel.ReturnType->setValue("6");
    // While the flag is set, a menu change leaves both g1099Type and ReturnType alone. The flag is
    // reset before the checks so other tests start without it.
    App().param1099Loading = true;
    panel.n_ReturnType->selectText("1099-NEC");
    App().param1099Loading = false;
    EXPECT_EQ(App().g1099Type, "6");
    EXPECT_EQ(panel.ReturnType->value(), "6");
}

TEST_F(PnlParamTest, UntickingFederalStateAsksAndOnlyClearClearsThePayeesStateCodes)
{
    db().execute("INSERT INTO Vendor(Name1, CombineFedStateCd) VALUES('a', '01'), ('b', '55')");
    pnlParam1099 panel;
    // Going from unticked to ticked shows no prompt and changes no Vendor row.
    panel.s_FedState->click();
    EXPECT_TRUE(panel.s_FedState->isChecked());
    EXPECT_EQ(scalar("SELECT group_concat(CombineFedStateCd) FROM Vendor"), "01,55")
        << "ticking brings nothing back and clears nothing";

    // The stub answers the next confirmation with Cancel, so the box must tick itself again.
    script->expectConfirm(false);
    panel.s_FedState->click();
    EXPECT_EQ(script->shown().last(),
              "confirm: Clear the Federal/State code of every payee? / Every payee in the "
              "database file loses its Fed/State choice at once. This cannot be undone.");
    EXPECT_EQ(script->lastConfirmButtons, "Clear|Cancel");
    EXPECT_TRUE(panel.s_FedState->isChecked()) << "cancel ticks the box again";
    EXPECT_EQ(scalar("SELECT group_concat(CombineFedStateCd) FROM Vendor"), "01,55");

    // Confirming sets CombineFedStateCd to NULL on both rows, so the count is 2.
    script->expectConfirm(true);
    panel.s_FedState->click();
    EXPECT_FALSE(panel.s_FedState->isChecked());
    EXPECT_EQ(scalar("SELECT count(*) FROM Vendor WHERE CombineFedStateCd IS NULL"), "2");
}

TEST_F(PnlParamTest, LoadingOrBlankingUnticksTheBoxWithoutTouchingThePayees)
{
    db().execute("INSERT INTO Vendor(Name1, CombineFedStateCd) VALUES('a', '01')");
    db().execute("INSERT INTO Params1099(FedState, ReturnType) VALUES('', '1')");
    pnlParam1099 panel;
    panel.s_FedState->setChecked(true);
    // Unticking through load or blank does not go through the click path, so no confirmation is
    // scripted and the Vendor code survives.
    utlData::loadDTC(App().gDB.get(), queries::Params1099Panel, 0, panel);
    EXPECT_FALSE(panel.s_FedState->isChecked()) << "the stored empty FedState unticks the box";
    panel.s_FedState->setChecked(true);
    utlData::clearDTC(panel);
    EXPECT_FALSE(panel.s_FedState->isChecked());
    EXPECT_EQ(scalar("SELECT CombineFedStateCd FROM Vendor"), "01");
}

TEST_F(PnlParamTest, AClearingTheDatabaseRefusesIsShownAndTheBoxStaysTicked)
{
    db().execute("INSERT INTO Vendor(Name1, CombineFedStateCd) VALUES('a', '01')");
    // The trigger aborts every UPDATE on Vendor with "read only". The clear then fails and its
    // error is shown as "DBError: read only".
    db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON Vendor BEGIN "
                 "SELECT RAISE(ABORT, 'read only'); END");
    pnlParam1099 panel;
    panel.s_FedState->click();
    script->expectConfirm(true);
    script->expectMessage("DBError: read only");
    panel.s_FedState->click();
    EXPECT_TRUE(panel.s_FedState->isChecked());
    EXPECT_EQ(scalar("SELECT CombineFedStateCd FROM Vendor"), "01");
}

TEST_F(PnlParamTest, WithoutAConnectionUntickingSaysSoAndKeepsTheBoxTicked)
{
    pnlParam1099 panel;
    panel.s_FedState->click();
    // Moving the connection out leaves gDB empty for the click. It is put back before the check.
    auto connection = std::move(App().gDB);
    script->expectConfirm(true);
    script->expectMessage("You are not connected to the database!");
    panel.s_FedState->click();
    App().gDB = std::move(connection);
    EXPECT_TRUE(panel.s_FedState->isChecked());
}

// The boxes store different marks when ticked: FedState 1, TestInd T, LastFilingInd 1, PriorYr P,
// ForeignInd 1, TransAgentInd 1, giving "1T1P11".
TEST_F(PnlParamTest, The1099CheckBoxesStoreTheirMarks)
{
    pnlParam1099 panel;
    for (CheckBox* box : {panel.s_FedState, panel.t_TestInd, panel.s_LastFilingInd,
                          panel.p_PriorYr, panel.s_ForeignInd, panel.s_TransAgentInd})
        box->setChecked(true);
    panel.Id->setValue(utlData::saveDTC(App().gDB.get(), panel, "Params1099", "i", ""));
    EXPECT_EQ(scalar("SELECT concat(FedState, TestInd, LastFilingInd, PriorYr, ForeignInd, "
                     "TransAgentInd) FROM Params1099"),
              "1T1P11");
    panel.p_PriorYr->setChecked(false);
    panel.t_TestInd->setChecked(false);
    // An unticked box is saved as an empty string rather than NULL, so quote() yields '' twice,
    // which is "''''".
    utlData::saveDTC(App().gDB.get(), panel, "Params1099", "u", panel.Id->value());
    EXPECT_EQ(scalar("SELECT quote(PriorYr) || quote(TestInd) FROM Params1099"), "''''");
}

} // namespace
