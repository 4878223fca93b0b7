#include <gtest/gtest.h>

#include "panels/PnlEmployee.h"
#include "panels/PnlParam1099.h"
#include "panels/PnlVendor.h"
#include "shell/Ledgerwick.h"
#include "shell/MainWindowFixture.h"

#include <QTest>

namespace {

using PanelsOnMainWindow = MainWindowTest;

void type(TextField* field, const QString& keys)
{
    field->setFocus();
    QTest::keyClicks(field, keys);
    field->clearFocus();
}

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
    EXPECT_EQ(main.lstEmployee->rowTexts(0), (QStringList{panel.Id->value(), "Lee, Ann B"}));

    panel.btnEmpAdd->press();
    type(panel.FirstName, "Bo");
    type(panel.LastName, "Adams, Jr");
    panel.btnSave->press();
    ASSERT_EQ(main.lstEmployee->rowCount(), 2);
    EXPECT_EQ(main.lstEmployee->rowTexts(0).value(1), "Adams Jr, Bo ")
        << "the list shows the stored name, without the typed comma, in name order";

    main.lstEmployee->selectRow(1);
    ASSERT_EQ(panel.FirstName->value(), "Ann");
    script->expectConfirm(true);
    panel.btnEmpDel->press();
    ASSERT_EQ(main.lstEmployee->rowCount(), 1);
    EXPECT_EQ(main.lstEmployee->rowTexts(0).value(1), "Adams Jr, Bo ");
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

    params.n_ReturnType->selectText("1099-NEC");
    EXPECT_EQ(App().g1099Type, "1099-NEC");
    EXPECT_EQ(params.ReturnType->value(), "NE");
    EXPECT_TRUE(payee.isEnabled());
    EXPECT_TRUE(main.lstVendor->isEnabled());
    EXPECT_EQ(payee.lblB1->text(), "Nonemployee Compensation");
    EXPECT_TRUE(payee.Box2->isHidden());
    EXPECT_EQ(payee.Box2->value(), "") << "the shown payee's amounts are blanked";
    EXPECT_EQ(payee.Name1->value(), "Kept");

    // A new payee starts in the layout of the return type shown on the parameter panel.
    params.n_ReturnType->selectText("1099-INT");
    payee.btnAdd->press();
    EXPECT_EQ(payee.lblB4->text(), "Federal income tax withheld");
    EXPECT_TRUE(payee.Box7->isHidden());
    EXPECT_FALSE(payee.CUSIP->isHidden());
    EXPECT_EQ(payee.fEditType, "i");
}

TEST_F(PanelsOnMainWindow, UntickingFederalStateClearsThePayeesCodesOnlyOnClear)
{
    frmMain& main = open();
    pnlParam1099& params = *main.pnlParam10991;
    pnlVendor& payee = *main.pnlVendor1;
    params.n_ReturnType->selectText("1099-MISC");
    App().gDB->execute("INSERT INTO Vendor(Name1, CombineFedStateCd) VALUES('Other', '39')");
    params.s_FedState->click();
    EXPECT_TRUE(payee.i_FedStCd->isEnabledTo(&payee));
    EXPECT_TRUE(payee.lblFedState->isEnabledTo(&payee));

    payee.btnAdd->press();
    type(payee.Name1, "Shown");
    payee.i_FedStCd->selectText("Ohio");
    payee.btnSave->press();
    ASSERT_EQ(scalar("SELECT group_concat(CombineFedStateCd) FROM Vendor"), "39,39");

    script->expectConfirm(false);
    params.s_FedState->click();
    EXPECT_TRUE(params.s_FedState->isChecked());
    EXPECT_TRUE(payee.i_FedStCd->isEnabledTo(&payee));
    EXPECT_EQ(payee.i_FedStCd->selectedText(), "Ohio");
    EXPECT_EQ(scalar("SELECT group_concat(CombineFedStateCd) FROM Vendor"), "39,39");

    script->expectConfirm(true);
    params.s_FedState->click();
    EXPECT_FALSE(payee.i_FedStCd->isEnabledTo(&payee));
    EXPECT_FALSE(payee.lblFedState->isEnabledTo(&payee));
    EXPECT_EQ(scalar("SELECT count(*) FROM Vendor WHERE CombineFedStateCd IS NULL"), "2");
    // The payee on show lost its code as well: saving it does not bring the code back.
    EXPECT_EQ(payee.CombineFedStateCd->value(), "");
    EXPECT_EQ(payee.i_FedStCd->currentIndex(), -1);
    payee.btnSave->press();
    EXPECT_EQ(scalar("SELECT quote(CombineFedStateCd) FROM Vendor WHERE Name1 = 'Shown'"), "''");

    params.s_FedState->click();
    EXPECT_TRUE(payee.i_FedStCd->isEnabledTo(&payee));
    EXPECT_TRUE(payee.lblFedState->isEnabledTo(&payee));
}

} // namespace
