#include "database/UtlData.h"
#include "filing/FrmFile.h"
#include "import/FrmImport.h"
#include "panels/PnlCompany.h"
#include "panels/PnlEmployee.h"
#include "panels/PnlParam1099.h"
#include "panels/PnlParamW2.h"
#include "panels/PnlPreparer.h"
#include "panels/PnlVendor.h"
#include "platform/Controls.h"
#include "platform/Ledgerwick.h"
#include "platform/ScrollingDesign.h"
#include "shell/FrmAbout.h"
#include "shell/FrmHelp.h"
#include "shell/MainWindowFixture.h"
#include "shell/MnuBar.h"
#include "shell/TbMain.h"
#include "support/DuringWork.h"
#include "support/RectPrinter.h"
#include "support/WindowSystemInput.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace {

using FrmMain = MainWindowTest;

TEST_F(FrmMain, AFirstStartCreatesTheCompanyFileAndOpensOnNewRecords)
{
    frmMain& w = open();
    ASSERT_TRUE(QFile::exists(companyFile()));
    EXPECT_EQ(scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "10");
    EXPECT_EQ(scalar("SELECT count(*) FROM FileLayout"), "438");
    EXPECT_EQ(w.windowTitle(), "Ledgerwick");
    EXPECT_EQ(w.tpW2->currentIndex(), 0);
    EXPECT_EQ(w.tpParam->currentIndex(), 0);
    EXPECT_EQ(w.lstEmployee->rowCount(), 0);
    EXPECT_EQ(w.pnlCompany1->Id->value(), "");
    EXPECT_EQ(w.pnlParam1->TerminatingBusiness->count(), 2);
    EXPECT_EQ(w.pnlParam1->EmploymentCode->itemText(6), "Regular (all others)");
    EXPECT_EQ(w.pnlParam1->PreparerCode->count(), 5);
    for (PopupMenu* menu : w.pnlParam1->findChildren<PopupMenu*>())
        EXPECT_EQ(menu->currentIndex(), -1) << menu->objectName().toStdString();
    EXPECT_EQ(w.pnlParam10991->n_ReturnType->currentIndex(), -1);
    EXPECT_FALSE(w.pnlVendor1->isEnabled());
    EXPECT_FALSE(w.lstVendor->isEnabled());
    EXPECT_EQ(w.pnlEmployee1->fEditType, "i");
    EXPECT_FALSE(w.pnlEmployee1->btnEmpAdd->isEnabled());
    EXPECT_EQ(w.pnlVendor1->fEditType, "i");
    EXPECT_FALSE(w.pnlVendor1->btnAdd->isEnabled());
    EXPECT_EQ(App().g1099Type, "");
    EXPECT_FALSE(App().param1099Loading);
}

TEST_F(FrmMain, AStartWithStoredDataRestoresItAndTheReturnType)
{
    {
        auto db = prepareCompanyFile();
        db->execute("INSERT INTO Company(CompanyName) VALUES('Acme Tools')");
        db->execute("INSERT INTO Params(TerminatingBusiness, EmploymentCode) VALUES('No', 'Regular')");
        db->execute("INSERT INTO Params1099(ReturnType, FedState) VALUES('6', '1')");
        db->execute("INSERT INTO Employee(FirstName, MI, LastName) VALUES('Ann', 'B', 'Cole'), "
                    "('Al', NULL, 'Baker')");
        db->execute("INSERT INTO FileLayout(FileName) VALUES('stale')");
    }
    frmMain& w = open();
    EXPECT_EQ(w.pnlCompany1->CompanyName->value(), "Acme Tools");
    EXPECT_EQ(w.pnlCompany1->Id->value(), "1");
    EXPECT_EQ(w.pnlParam1->TerminatingBusiness->selectedText(), "No");
    EXPECT_EQ(w.pnlParam1->EmploymentCode->selectedText(), "Regular");
    EXPECT_EQ(w.pnlParam10991->n_ReturnType->selectedText(), "1099-INT");
    EXPECT_EQ(w.pnlParam10991->ReturnType->value(), "6");
    EXPECT_EQ(App().g1099Type, "6");
    EXPECT_TRUE(w.pnlVendor1->isEnabled());
    EXPECT_TRUE(w.lstVendor->isEnabled());
    EXPECT_TRUE(w.pnlParam10991->s_FedState->isChecked());
    EXPECT_EQ(scalar("SELECT count(*) FROM FileLayout"), "438");
    ASSERT_EQ(w.lstEmployee->rowCount(), 2);
    EXPECT_EQ(w.lstEmployee->rowTexts(0), (QStringList{"2", "Baker, Al "}));
    EXPECT_EQ(w.lstEmployee->rowTexts(1), (QStringList{"1", "Cole, Ann B"}));
}

TEST_F(FrmMain, PickingAnEmployeeLoadsItInUpdateMode)
{
    frmMain& w = open();
    App().gDB->execute("INSERT INTO Employee(FirstName, LastName, FedWages, RetirePlan) "
                       "VALUES('Ann', 'Cole', 1500.5, 1), ('Bo', 'Dale', NULL, 0)");
    utlData::loadList(App().gDB.get(), "SELECT rowid AS Id, FirstName AS Name FROM Employee", 0,
                      *w.lstEmployee);
    w.lstEmployee->selectRow(1);
    EXPECT_EQ(w.pnlEmployee1->FirstName->value(), "Bo");
    EXPECT_EQ(w.pnlEmployee1->Id->value(), "2");
    EXPECT_EQ(w.pnlEmployee1->fEditType, "u");
    EXPECT_TRUE(w.pnlEmployee1->btnEmpAdd->isEnabled());
    w.lstEmployee->selectRow(0);
    EXPECT_EQ(w.pnlEmployee1->FirstName->value(), "Ann");
    EXPECT_EQ(w.pnlEmployee1->FedWages->value(), "1500.5");
    EXPECT_TRUE(w.pnlEmployee1->RetirePlan->isChecked());
}

TEST_F(FrmMain, TheGeneralSaveInsertsThenUpdates)
{
    frmMain& w = open();
    w.pnlCompany1->CompanyName->setValue("Acme, Inc.");
    w.pnlPreparer1->Preparer->setValue("Pat Doe");
    w.pnlParam1->KindEmployer->selectText("None Apply");
    w.pnlParam10991->PayYr->setValue("2026");
    w.btnGenSave->press();
    EXPECT_EQ(w.pnlCompany1->Id->value(), "1");
    EXPECT_EQ(w.pnlParam10991->Id->value(), "1");
    EXPECT_EQ(scalar("SELECT CompanyName FROM Company"), "Acme Inc.");
    EXPECT_EQ(scalar("SELECT KindEmployer FROM Params"), "None Apply");

    w.pnlCompany1->CompanyName->setValue("Acme Tools");
    w.btnGenSave->press();
    EXPECT_EQ(scalar("SELECT count(*) || CompanyName FROM Company"), "1Acme Tools");
    EXPECT_EQ(scalar("SELECT count(*) FROM Preparer"), "1");
    EXPECT_EQ(scalar("SELECT PayYr FROM Params1099"), "2026");
}

// The company, preparer and parameter tables hold one row each, which every reader takes. A
// panel that shows no row (another program wrote the file after the start, or the start could
// not load it) stores into the row that is there, and adds one only to an empty table.
TEST_F(FrmMain, TheGeneralSaveNeverAddsASecondRowToASingleRowTable)
{
    frmMain& w = open();
    ASSERT_EQ(w.pnlCompany1->Id->value(), "");
    {
        auto other = Database::open(companyFile());
        other->executeScript("INSERT INTO Company(CompanyName) VALUES('Theirs');"
                             "INSERT INTO Company(CompanyName) VALUES('Second, from an older fault');"
                             "INSERT INTO Preparer(Preparer) VALUES('Theirs');"
                             "INSERT INTO Params(TaxYear) VALUES('2023');");
    }
    w.pnlCompany1->CompanyName->setValue("Mine");
    w.pnlPreparer1->Preparer->setValue("Mine");
    w.pnlParam1->TaxYear->setValue("2025");
    w.pnlParam10991->PayYr->setValue("2025");
    w.btnGenSave->press();
    EXPECT_EQ(scalar("SELECT group_concat(rowid || ' ' || CompanyName, '; ') FROM Company"),
              "1 Mine; 2 Second, from an older fault")
        << "the first row, which every reader takes";
    EXPECT_EQ(scalar("SELECT group_concat(Preparer) FROM Preparer"), "Mine");
    EXPECT_EQ(scalar("SELECT group_concat(TaxYear) FROM Params"), "2025");
    EXPECT_EQ(scalar("SELECT group_concat(PayYr) FROM Params1099"), "2025") << "added to an empty table";
    EXPECT_EQ(w.pnlCompany1->Id->value(), "1");
    EXPECT_EQ(w.pnlParam10991->Id->value(), "1");
}

TEST_F(FrmMain, NewCompanyAsksAndDoesNothingOnCancel)
{
    frmMain& w = open();
    w.pnlCompany1->CompanyName->setValue("Acme");
    w.btnGenSave->press();
    script->expectConfirm(false);
    w.tbMain1->pressItem("tiNew");
    EXPECT_EQ(scalar("SELECT count(*) FROM Company"), "1");
    EXPECT_EQ(w.pnlCompany1->CompanyName->value(), "Acme");
    EXPECT_EQ(script->lastConfirmButtons, "Create|Cancel");
}

TEST_F(FrmMain, NewCompanyEmptiesTheFileAndTheScreen)
{
    frmMain& w = open();
    w.pnlCompany1->CompanyName->setValue("Acme");
    w.pnlParam10991->n_ReturnType->selectText("1099-NEC");
    w.btnGenSave->press();
    App().gDB->execute("INSERT INTO Employee(FirstName) VALUES('Ann')");
    // What the last build left: the payees' names, TINs and amounts.
    App().gDB->execute("INSERT INTO FileOutWrk(SeqNo, Record) VALUES(1, 'B2026 ACME 361234567')");
    utlData::loadList(App().gDB.get(), "SELECT rowid AS Id, FirstName AS Name FROM Employee", 0,
                      *w.lstEmployee);
    script->expectConfirm(true);
    w.menuItem("ActionNewCompany")->trigger();
    EXPECT_EQ(scalar("SELECT count(*) FROM Company"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM Employee"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM FileOutWrk"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM FileLayout"), "438");
    EXPECT_EQ(w.pnlCompany1->CompanyName->value(), "");
    EXPECT_EQ(w.pnlCompany1->Id->value(), "");
    EXPECT_EQ(w.lstEmployee->rowCount(), 0);
    EXPECT_EQ(w.pnlParam10991->n_ReturnType->currentIndex(), -1);
    EXPECT_EQ(App().g1099Type, "");
    EXPECT_EQ(w.pnlEmployee1->fEditType, "i");
    EXPECT_EQ(w.pnlVendor1->fEditType, "i");
    // The next general Save inserts afresh.
    w.btnGenSave->press();
    EXPECT_EQ(scalar("SELECT count(*) FROM Company"), "1");
}

TEST_F(FrmMain, NewCompanyFailingOnItsLastTableLeavesEveryRowAndTheScreen)
{
    frmMain& w = open();
    w.pnlCompany1->CompanyName->setValue("Acme");
    w.pnlParam10991->n_ReturnType->selectText("1099-NEC");
    w.btnGenSave->press();
    w.pnlEmployee1->FirstName->setValue("Ann");
    w.pnlEmployee1->btnSave->press();
    w.pnlVendor1->Name1->setValue("Payee");
    w.pnlVendor1->btnSave->press();
    // The payees' table is emptied last; refusing its delete fails the command at its end.
    App().gDB->execute("CREATE TRIGGER keep BEFORE DELETE ON Vendor BEGIN "
                       "SELECT RAISE(ABORT, 'the file is read-only'); END");
    const QString counts = "SELECT (SELECT count(*) FROM Company) || (SELECT count(*) FROM "
                           "Employee) || (SELECT count(*) FROM Params1099) || (SELECT count(*) "
                           "FROM Vendor)";
    ASSERT_EQ(scalar(counts), "1111");

    script->expectConfirm(true);
    script->expectMessage("New Company Error: the file is read-only");
    w.tbMain1->pressItem("tiNew");

    EXPECT_EQ(scalar(counts), "1111");
    EXPECT_EQ(w.pnlCompany1->CompanyName->value(), "Acme");
    EXPECT_EQ(w.pnlCompany1->Id->value(), "1");
    EXPECT_EQ(w.pnlVendor1->Id->value(), "1");
    EXPECT_EQ(w.lstEmployee->rowCount(), 1);
    EXPECT_EQ(w.pnlParam10991->n_ReturnType->selectedText(), "1099-NEC");
    // What the screen shows is still in the file: the next Save finds its row.
    w.pnlCompany1->CompanyName->setValue("Acme Tools");
    w.btnGenSave->press();
    EXPECT_EQ(scalar("SELECT CompanyName FROM Company"), "Acme Tools");
}

TEST_F(FrmMain, ThePageGuardLeadsToTheReturnTypeChoice)
{
    frmMain& w = open();
    script->expectConfirm(true);
    w.tpW2->setCurrentIndex(2);
    EXPECT_EQ(w.tpW2->currentIndex(), 0);
    EXPECT_EQ(w.tpParam->currentIndex(), 1);
    EXPECT_EQ(script->lastConfirmButtons, "OK|");
    // The W2 page never asks; a chosen return type lets the 1099 page open.
    w.tpW2->setCurrentIndex(1);
    w.pnlParam10991->n_ReturnType->selectText("1099-MISC");
    EXPECT_EQ(App().g1099Type, "1099-MISC");
    w.tpW2->setCurrentIndex(2);
    EXPECT_EQ(w.tpW2->currentIndex(), 2);
}

TEST_F(FrmMain, BackupOpenBackupAndCloseBackupRoundTrip)
{
    frmMain& w = open();
    w.pnlCompany1->CompanyName->setValue("Company File Co");
    w.pnlParam10991->n_ReturnType->selectText("1099-DIV");
    w.btnGenSave->press();
    App().gDB->execute("INSERT INTO Employee(FirstName, LastName) VALUES('Ann', 'Cole')");

    const QString backup = dataHome.filePath("copy.db");
    script->expectSaveFile(backup);
    script->expectMessage("Backup finished!");
    w.tbMain1->pressItem("tiBackup");

    // The company file moves on; the backup keeps the state of the copy.
    App().gDB->execute("UPDATE Company SET CompanyName = 'Changed Co'");
    App().gDB->execute("DELETE FROM Employee");
    App().gDB->execute("UPDATE Params1099 SET ReturnType = ''");

    openBackup(backup);
    EXPECT_EQ(w.FileOpenBackup()->text(), "Close Backup");
    EXPECT_EQ(w.pnlCompany1->CompanyName->value(), "Company File Co");
    EXPECT_EQ(w.lstEmployee->rowCount(), 1);
    EXPECT_EQ(w.pnlParam10991->n_ReturnType->selectedText(), "1099-DIV");
    EXPECT_TRUE(w.lstVendor->isEnabled());
    EXPECT_EQ(w.pnlEmployee1->fEditType, "i");

    // Saving now writes into the backup, not the company file.
    w.pnlCompany1->CompanyName->setValue("Edited In Backup");
    w.btnGenSave->press();

    closeBackup();
    EXPECT_EQ(w.FileOpenBackup()->text(), "Open Backup");
    EXPECT_EQ(w.pnlCompany1->CompanyName->value(), "Changed Co");
    EXPECT_EQ(w.lstEmployee->rowCount(), 0);
    EXPECT_FALSE(w.lstVendor->isEnabled()) << "the company file stores no return type now";

    auto copy = Database::openExisting(backup);
    Statement name = copy->prepare("SELECT CompanyName FROM Company");
    ASSERT_TRUE(name.step());
    EXPECT_EQ(name.text(0), "Edited In Backup");
}

TEST_F(FrmMain, OpeningAndClosingABackupNeverWritesToIt)
{
    // The company file takes part in the combined federal/state program; the backup does not,
    // and its payee still holds a state code.
    {
        auto db = prepareCompanyFile();
        db->execute("INSERT INTO Params1099(FedState, ReturnType) VALUES('1', 'A')");
    }
    const QString backup = makeDatabaseFile(
        "older.db", {"INSERT INTO Params1099(FedState, ReturnType) VALUES('', 'A')",
                     "INSERT INTO Vendor(Name1, CombineFedStateCd) VALUES('Kept', '39')"});
    auto bytesOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytesOf(backup);
    ASSERT_FALSE(before.isEmpty());

    frmMain& w = open();
    ASSERT_TRUE(w.pnlParam10991->s_FedState->isChecked());
    openBackup(backup);
    EXPECT_FALSE(w.pnlParam10991->s_FedState->isChecked()) << "the screen follows the backup";
    EXPECT_FALSE(w.pnlVendor1->i_FedStCd->isEnabledTo(w.pnlVendor1));
    closeBackup();
    EXPECT_TRUE(w.pnlParam10991->s_FedState->isChecked());
    EXPECT_TRUE(w.pnlVendor1->i_FedStCd->isEnabledTo(w.pnlVendor1));

    EXPECT_EQ(bytesOf(backup), before);
    auto copy = Database::openExisting(backup);
    Statement code = copy->prepare("SELECT CombineFedStateCd FROM Vendor");
    ASSERT_TRUE(code.step());
    EXPECT_EQ(code.text(0), "39");
}

TEST_F(FrmMain, TheCompanyFolderFileAndBackupsAreTheOwnersAlone)
{
    const auto ownerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const auto ownerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
    // Qt reports the owner's rights twice, as the owner's and as the user's.
    auto rightsOf = [](const QString& path) {
        return QFile::permissions(path)
               & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };
    const QString folder = dataHome.filePath("Ledgerwick");

    frmMain& w = open();
    EXPECT_EQ(rightsOf(folder), ownerOnlyFolder);
    EXPECT_EQ(rightsOf(companyFile()), ownerOnlyFile);

    const QString backup = dataHome.filePath("backup.db");
    script->expectSaveFile(backup);
    script->expectMessage("Backup finished!");
    w.tbMain1->pressItem("tiBackup");
    EXPECT_EQ(rightsOf(backup), ownerOnlyFile);

    // A folder and file made before (by an earlier version, or by hand) are narrowed when the
    // program opens them again.
    delete window;
    window = nullptr;
    App().gDB.reset();
    const auto everyoneReads = QFile::ReadOther | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(folder, ownerOnlyFolder | everyoneReads | QFile::ExeOther
                                                  | QFile::ExeGroup));
    ASSERT_TRUE(QFile::setPermissions(companyFile(), ownerOnlyFile | everyoneReads));
    open();
    EXPECT_EQ(rightsOf(folder), ownerOnlyFolder);
    EXPECT_EQ(rightsOf(companyFile()), ownerOnlyFile);
}

TEST_F(FrmMain, AStartWaitsOutAWriteThatAnotherConnectionHoldsForASecond)
{
    prepareCompanyFile();
    // Another program (a second window starting, a backup tool) holds a write on the company
    // file for a second while this one starts.
    std::promise<void> holding;
    std::thread other([file = companyFile(), &holding] {
        auto db = Database::open(file);
        db->execute("BEGIN EXCLUSIVE");
        db->execute("INSERT INTO Company(CompanyName) VALUES('Written Meanwhile')");
        holding.set_value();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        db->execute("COMMIT");
    });
    holding.get_future().wait();
    frmMain& w = open(); // any message here would fail the test
    other.join();
    EXPECT_EQ(scalar("SELECT count(*) FROM FileLayout"), "438");
    EXPECT_EQ(w.pnlCompany1->CompanyName->value(), "Written Meanwhile");
}

TEST_F(FrmMain, OpenBackupCancelledOrFailedStaysOnTheFileInUse)
{
    frmMain& w = open();
    w.pnlCompany1->CompanyName->setValue("Mine");
    w.btnGenSave->press();
    script->expectOpenFile("");
    w.FileOpenBackup()->trigger();

    QFile junk(dataHome.filePath("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(2048, 'x'));
    junk.close();
    script->expectOpenFile(junk.fileName());
    script->expectMessage("The backup file could not be opened: file is not a database");
    w.FileOpenBackup()->trigger();

    EXPECT_EQ(w.FileOpenBackup()->text(), "Open Backup");
    EXPECT_EQ(scalar("SELECT CompanyName FROM Company"), "Mine");
    w.pnlCompany1->CompanyName->setValue("Still mine");
    w.btnGenSave->press();
    EXPECT_EQ(scalar("SELECT CompanyName FROM Company"), "Still mine");
}

TEST_F(FrmMain, AFileWithoutASingleRowPanelsRowBlanksThatPanelSoSaveInserts)
{
    frmMain& w = open();
    w.pnlCompany1->CompanyName->setValue("Old Co");
    w.pnlPreparer1->Preparer->setValue("Old Preparer");
    w.btnGenSave->press();
    const QString other =
        makeDatabaseFile("other.db", {"INSERT INTO Preparer(Preparer) VALUES('Other Preparer')"});
    openBackup(other);
    EXPECT_EQ(w.pnlCompany1->CompanyName->value(), "");
    EXPECT_EQ(w.pnlCompany1->Id->value(), "");
    EXPECT_EQ(w.pnlPreparer1->Preparer->value(), "Other Preparer");

    w.pnlCompany1->CompanyName->setValue("New In Other");
    w.btnGenSave->press();
    EXPECT_EQ(scalar("SELECT group_concat(CompanyName) FROM Company"), "New In Other");
}

TEST_F(FrmMain, AFileThatStoresNoW2ChoiceShowsNoneAndSaveKeepsItSo)
{
    {
        auto db = prepareCompanyFile();
        db->execute("INSERT INTO Params(EmploymentCode, KindEmployer, TaxYear) "
                    "VALUES('Regular', 'None Apply', '2025')");
    }
    const QString other = makeDatabaseFile(
        "other.db", {"INSERT INTO Params(EmploymentCode, TaxYear) VALUES(NULL, '2024')"});
    frmMain& w = open();
    ASSERT_EQ(w.pnlParam1->EmploymentCode->selectedText(), "Regular");

    openBackup(other);
    EXPECT_EQ(w.pnlParam1->TaxYear->value(), "2024");
    EXPECT_EQ(w.pnlParam1->EmploymentCode->currentIndex(), -1);
    EXPECT_EQ(w.pnlParam1->KindEmployer->currentIndex(), -1);
    EXPECT_EQ(w.pnlParam1->EmploymentCode->count(), 7) << "the menus keep their rows";
    w.btnGenSave->press();
    EXPECT_EQ(scalar("SELECT concat(EmploymentCode, '|', KindEmployer, '|', TaxYear) FROM Params"),
              "||2024");

    closeBackup();
    EXPECT_EQ(w.pnlParam1->EmploymentCode->selectedText(), "Regular");
    EXPECT_EQ(w.pnlParam1->KindEmployer->selectedText(), "None Apply");
}

TEST_F(FrmMain, AW2ChoiceNoRowOffersIsOfferedOnlyWhileItsFileIsOpen)
{
    {
        auto db = prepareCompanyFile();
        db->execute("INSERT INTO Params(EmploymentCode) VALUES('Regular')");
    }
    const QString other =
        makeDatabaseFile("other.db", {"INSERT INTO Params(EmploymentCode) VALUES('Seasonal')"});
    frmMain& w = open();
    const int designRows = w.pnlParam1->EmploymentCode->count();

    openBackup(other);
    EXPECT_EQ(w.pnlParam1->EmploymentCode->selectedText(), "Seasonal");
    EXPECT_EQ(w.pnlParam1->EmploymentCode->count(), designRows + 1);

    closeBackup();
    EXPECT_EQ(w.pnlParam1->EmploymentCode->selectedText(), "Regular");
    EXPECT_EQ(w.pnlParam1->EmploymentCode->count(), designRows);
    EXPECT_EQ(w.pnlParam1->EmploymentCode->findText("Seasonal"), -1);
}

TEST_F(FrmMain, AFileThatStoresNoReturnTypeLeavesNoneChosenAsANewCompanyDoes)
{
    {
        auto db = prepareCompanyFile();
        db->execute("INSERT INTO Params1099(ReturnType) VALUES('A')");
    }
    // No 1099 parameters at all, and a code that no row of the menu stands for.
    const QString noParameters = makeDatabaseFile("noparams.db", {});
    const QString oddCode =
        makeDatabaseFile("oddcode.db", {"INSERT INTO Params1099(ReturnType) VALUES('Q')"});
    frmMain& w = open();
    ASSERT_EQ(w.pnlParam10991->n_ReturnType->selectedText(), "1099-MISC");

    openBackup(noParameters);
    EXPECT_EQ(w.pnlParam10991->n_ReturnType->currentIndex(), -1);
    EXPECT_EQ(w.pnlParam10991->ReturnType->value(), "");
    EXPECT_EQ(App().g1099Type, "");
    EXPECT_FALSE(App().param1099Loading);
    EXPECT_FALSE(w.lstVendor->isEnabled());
    EXPECT_FALSE(w.pnlVendor1->isEnabled());
    EXPECT_EQ(w.pnlVendor1->lblB1->text(), "Box 1") << "the payee panel left the 1099-MISC layout";
    // The "1099" page waits for a choice.
    script->expectConfirm(true);
    w.tpW2->setCurrentIndex(2);
    EXPECT_EQ(w.tpW2->currentIndex(), 0);
    // Saving stores no return type, as the menu shows none.
    w.btnGenSave->press();
    EXPECT_EQ(scalar("SELECT quote(ReturnType) FROM Params1099"), "''");
    // Choosing the type the company file has now takes effect.
    w.pnlParam10991->n_ReturnType->selectText("1099-MISC");
    EXPECT_EQ(App().g1099Type, "1099-MISC");
    EXPECT_EQ(w.pnlParam10991->ReturnType->value(), "A");
    EXPECT_TRUE(w.pnlVendor1->isEnabled());
    EXPECT_EQ(w.pnlVendor1->lblB1->text(), "Rents");

    closeBackup();
    EXPECT_EQ(w.pnlParam10991->n_ReturnType->selectedText(), "1099-MISC");
    EXPECT_EQ(App().g1099Type, "A");

    openBackup(oddCode);
    EXPECT_EQ(w.pnlParam10991->n_ReturnType->currentIndex(), -1);
    EXPECT_EQ(App().g1099Type, "Q");
    EXPECT_TRUE(w.lstVendor->isEnabled());
    EXPECT_EQ(w.pnlVendor1->lblB1->text(), "Box 1");
    w.btnGenSave->press();
    EXPECT_EQ(scalar("SELECT ReturnType FROM Params1099"), "Q");
}

TEST_F(FrmMain, AfterAFailedStartTheW2MenusStillOfferTheirRowsForABackup)
{
    // A folder where the company file should be: SQLite cannot open it.
    ASSERT_TRUE(QDir(dataHome.path()).mkpath("Ledgerwick/Wickbook.db"));
    script->expectMessageStartingWith("DB Connection Error: ");
    frmMain& w = open();
    EXPECT_EQ(w.pnlParam1->EmploymentCode->count(), 7);
    EXPECT_EQ(w.pnlParam1->EmploymentCode->currentIndex(), -1);
    EXPECT_EQ(w.pnlParam1->TerminatingBusiness->count(), 2);
    EXPECT_EQ(w.pnlParam1->KindEmployer->count(), 5);
    EXPECT_EQ(w.pnlParam1->TaxJurisdictionCode->count(), 6);
    EXPECT_EQ(w.pnlParam1->PreparerCode->count(), 5);

    const QString backup =
        makeDatabaseFile("backup.db", {"INSERT INTO Params(EmploymentCode) VALUES('Regular')"});
    openBackup(backup);
    EXPECT_EQ(w.pnlParam1->EmploymentCode->selectedText(), "Regular");
    EXPECT_EQ(w.pnlParam1->EmploymentCode->count(), 7) << "every choice stays on offer";
}

TEST_F(FrmMain, MenusHoldTheirItemsWithTextsAndShortcuts)
{
    frmMain& w = open();
    QStringList menus;
    for (QAction* menu : w.menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "Actions", "&Help"}));

    struct ItemCase {
        const char* name;
        const char* text;
        const char* shortcut;
    };
    const ItemCase items[] = {
        {"FileAbout", "About", ""},
        {"FileOpenBackup", "Open Backup", ""},
        {"FileQuit", "&Quit", "Ctrl+Q"},
        {"EditUndo", "&Undo", "Ctrl+Z"},
        {"EditCut", "Cu&t", "Ctrl+X"},
        {"EditCopy", "&Copy", "Ctrl+C"},
        {"EditPaste", "&Paste", "Ctrl+V"},
        {"EditClear", "&Delete", ""},
        {"EditSelectAll", "Select &All", "Ctrl+A"},
        {"ActionImportW2", "Import W2", ""},
        {"ActionImport1099", "Import 1099", ""},
        {"ActionFileW2", "File W2", ""},
        {"ActionFile1099", "File 1099", ""},
        {"ActionBackup", "Backup", ""},
        {"ActionNewCompany", "New Company", ""},
        {"HelpLedgerwick", "Ledgerwick Help", ""},
    };
    for (const ItemCase& item : items) {
        SCOPED_TRACE(item.name);
        QAction* action = w.menuItem(item.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), item.text);
        EXPECT_EQ(action->shortcut().toString(), item.shortcut);
    }
    for (const char* separator : {"EditSeparator1", "EditSeparator2", "UntitledSeparator",
                                  "UntitledSeparator0"})
        EXPECT_TRUE(w.menuItem(separator)->isSeparator()) << separator;
    EXPECT_EQ(w.menuItem("FileMenu")->menu()->actions().size(), 3);
    EXPECT_EQ(w.menuBar(), mnuBar::instance());
}

TEST_F(FrmMain, FilingAndImportCommandsSetTheKindAndShowTheirWindow)
{
    frmMain& w = open();
    struct CommandCase {
        const char* item;
        bool toolbar;
        const char* type;
        const char* title;
    };
    const CommandCase cases[] = {
        {"ActionImport1099", false, "1099", "Import 1099"},
        {"ActionFileW2", false, "W2", "File W2"},
        {"tiFile1099", true, "1099", "File 1099"},
        {"tiImportW2", true, "W2", "Import W2"},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.item);
        QString shownTitle;
        script->expectModal([&](QDialog& window) { shownTitle = window.windowTitle(); });
        if (c.toolbar)
            w.tbMain1->pressItem(c.item);
        else
            w.menuItem(c.item)->trigger();
        EXPECT_EQ(App().gType, c.type);
        EXPECT_EQ(shownTitle, c.title);
    }
}

TEST_F(FrmMain, TheToolbarShowsItsItemsInOrderAndSeparatorsDoNothing)
{
    frmMain& w = open();
    QStringList names;
    for (QAction* item : w.tbMain1->items())
        names << item->objectName();
    EXPECT_EQ(names, (QStringList{"tiImportW2", "tiImport1099", "ToolItem1", "tiFileW2",
                                  "tiFile1099", "ToolItem2", "tiBackup", "tiNew"}));
    EXPECT_EQ(w.tbMain1->tiNew->text(), "New Company");
    EXPECT_FALSE(w.tbMain1->tiBackup->icon().isNull());
    w.tbMain1->pressItem("ToolItem1");
    w.tbMain1->pressItem("ToolItem2");
    EXPECT_TRUE(script->shown().isEmpty());
}

TEST_F(FrmMain, AboutShowsTheBuild)
{
    frmMain& w = open();
    QString build;
    script->expectModal([&](QDialog& about) {
        build = about.findChild<QLabel*>("lblBuild")->text();
    });
    w.menuItem("FileAbout")->trigger();
    EXPECT_EQ(build, "Build 1.0.4.16");
}

TEST_F(FrmMain, ABackupWithoutAConnectionSaysSoInsteadOfFailing)
{
    frmMain& w = open();
    App().gDB.reset();
    script->expectMessage("You are not connected to the database!");
    w.menuItem("ActionBackup")->trigger();
}

TEST_F(FrmMain, WhatWasKeyedInIsFoundAgainAfterARestart)
{
    frmMain& first = open();
    first.pnlCompany1->CompanyName->setValue("Acme Tools");
    first.pnlPreparer1->Preparer->setValue("Pat Doe");
    first.btnGenSave->press();
    first.pnlEmployee1->btnEmpAdd->press();
    first.pnlEmployee1->FirstName->setValue("Ann");
    first.pnlEmployee1->LastName->setValue("Cole");
    first.pnlEmployee1->FedWages->setValue("52,000.25");
    first.pnlEmployee1->btnSave->press();

    // The program ends and starts again on the same company file.
    delete window;
    window = nullptr;
    App().gDB.reset();
    frmMain& again = open();
    EXPECT_EQ(again.pnlCompany1->CompanyName->value(), "Acme Tools");
    EXPECT_EQ(again.pnlPreparer1->Preparer->value(), "Pat Doe");
    ASSERT_EQ(again.lstEmployee->rowCount(), 1);
    again.lstEmployee->selectRow(0);
    EXPECT_EQ(again.pnlEmployee1->FirstName->value(), "Ann");
    EXPECT_EQ(again.pnlEmployee1->FedWages->value(), "52000.25");
}

TEST_F(FrmMain, HelpShowsOneHelpWindowBesideTheMainWindow)
{
    frmMain& w = open();
    frmHelp* help = frmHelp::instance();
    // A local page keeps the test off the network.
    help->setPageAddress(QUrl::fromLocalFile(dataHome.filePath("help.html")));
    w.menuItem("HelpLedgerwick")->trigger();
    EXPECT_TRUE(help->isVisible());
    w.menuItem("HelpLedgerwick")->trigger();
    EXPECT_EQ(frmHelp::instance(), help);
    EXPECT_TRUE(w.isEnabled());
    help->close();
}

TEST_F(FrmMain, TabMovesFromThePreparerToTheEmployerToSaveToTheParameters)
{
    frmMain& w = open();
    QApplication::setActiveWindow(&w);
    // The first field after a given one in the window's focus chain that can take the focus.
    auto next = [](QWidget* from) {
        QWidget* widget = from->nextInFocusChain();
        while (widget != from
               && !(widget->isVisibleTo(widget->window()) && widget->isEnabled()
                    && (widget->focusPolicy() & Qt::TabFocus)))
            widget = widget->nextInFocusChain();
        return widget;
    };
    EXPECT_EQ(next(w.pnlPreparer1->PIN)->objectName(), "CompanyName");
    EXPECT_EQ(next(w.pnlCompany1->SSN)->objectName(), "btnGenSave");
    QWidget* afterSave = next(w.btnGenSave);
    EXPECT_TRUE(afterSave == w.tpParam || afterSave == w.tpParam->tabBar())
        << afterSave->metaObject()->className() << " " << afterSave->objectName().toStdString();
}

TEST_F(FrmMain, TheWindowCanGrowAndShrinkWithoutMovingItsControls)
{
    frmMain& w = open();
    const QRect listPlace = w.lstEmployee->geometry();
    w.resize(1400, 1000);
    EXPECT_EQ(w.lstEmployee->geometry(), listPlace);
    w.resize(300, 200);
    EXPECT_EQ(w.size(), QSize(300, 200));
    EXPECT_EQ(w.lstEmployee->geometry(), listPlace);
}

// The window fitted to a screen's free area smaller than its design, and active, so that its
// controls take the focus: returns the scroll area of its pages.
QScrollArea* fitToSmallScreen(frmMain& w, const QRect& area)
{
    QApplication::setActiveWindow(&w);
    fitWindowToArea(w, area);
    QApplication::processEvents(); // the new size reaches the scroll area
    return qobject_cast<QScrollArea*>(w.centralWidget());
}

// Where a control lies in the view of the pages.
QRect viewed(const QScrollArea& pages, const QWidget* control)
{
    return QRect(control->mapTo(pages.viewport(), QPoint(0, 0)), control->size());
}

// Where a control lies in the design that the pages scroll.
QRect inDesign(const QScrollArea& pages, const QWidget* control)
{
    return QRect(control->mapTo(pages.widget(), QPoint(0, 0)), control->size());
}

// The focus given as an accessibility client gives it (a screen reader, voice control).
void focusAccessibly(QWidget* field)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
}

// Shows a page of the main window and, unless -1, a page of its parameters.
void showPage(frmMain& w, int page, int parameterPage = -1)
{
    w.tpW2->setCurrentIndex(page);
    if (parameterPage >= 0)
        w.tpParam->setCurrentIndex(parameterPage);
}

// A 1366 x 768 laptop screen whose task bar takes the bottom 40 points: the window's design is
// taller than the room, and the employer's State ID and SSN and the W-2 page's bottom row lay
// below the screen's edge. Fitted to it, the window scrolls its pages, and a field that takes the
// focus, however it takes it, is scrolled into view.
TEST_F(FrmMain, OnASmallScreenThePagesScrollAndAFocusedFieldIsScrolledIntoView)
{
    const QRect area(0, 0, 1366, 728);
    frmMain& w = open();
    QScrollArea* pages = fitToSmallScreen(w, area);
    EXPECT_TRUE(area.contains(w.frameGeometry())) << shown(w.frameGeometry());
    ASSERT_NE(pages, nullptr);
    QScrollBar* scroll = pages->verticalScrollBar();
    EXPECT_TRUE(scroll->isVisible());
    EXPECT_FALSE(pages->horizontalScrollBar()->isVisible()) << "the width has room for the bar";
    EXPECT_EQ(w.tpW2->pos(), QPoint(20, 20)) << "the design keeps its places";
    // Tab reaches the design's controls only, never the area that scrolls them.
    for (QWidget* widget = w.nextInFocusChain(); widget != &w; widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible()) {
            EXPECT_TRUE(pages->widget()->isAncestorOf(widget))
                << widget->metaObject()->className() << " " << widget->objectName().toStdString();
        }
    }

    const auto focusByTab = [&](QWidget* field) {
        QWidget* before = field->previousInFocusChain();
        while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible())
            before = before->previousInFocusChain();
        before->setFocus();
        scroll->setValue(0); // the person scrolls back up with the wheel
        ASSERT_FALSE(pages->viewport()->rect().contains(viewed(*pages, field)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    // A click on the half of the field that shows at the bottom edge.
    const auto focusByClick = [&](QWidget* field) {
        scroll->setValue(inDesign(*pages, field).y() + field->height() / 2
                         - pages->viewport()->height());
        ASSERT_TRUE(pages->viewport()->rect().intersects(viewed(*pages, field)));
        ASSERT_FALSE(pages->viewport()->rect().contains(viewed(*pages, field)));
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, 2));
    };
    const auto scrollUpAndFocusAccessibly = [&](QWidget* field) {
        scroll->setValue(0);
        ASSERT_FALSE(pages->viewport()->rect().contains(viewed(*pages, field)));
        focusAccessibly(field);
    };
    const struct {
        const char* way;
        std::function<void(QWidget*)> focus;
    } ways[] = {{"Tab", focusByTab},
                {"click", focusByClick},
                {"accessibility", scrollUpAndFocusAccessibly}};
    const struct {
        const char* name;
        int page;
        QWidget* field;
        QWidget* firstField; // where the person is before
    } fields[] = {{"employer's SSN", 0, w.pnlCompany1->SSN, w.pnlPreparer1->Preparer},
                  {"Island Tax", 1, w.pnlEmployee1->ISTax, w.pnlEmployee1->FirstName}};
    for (const auto& target : fields) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(target.name) + " by " + way.way);
            QTabBar* tabs = w.tpW2->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(target.page).center());
            ASSERT_EQ(w.tpW2->currentIndex(), target.page);
            target.firstField->setFocus();
            way.focus(target.field);
            ASSERT_EQ(QApplication::focusWidget(), target.field);
            EXPECT_TRUE(pages->viewport()->rect().contains(viewed(*pages, target.field)))
                << shown(viewed(*pages, target.field));
            const QRect onScreen(target.field->mapToGlobal(QPoint(0, 0)), target.field->size());
            EXPECT_TRUE(area.contains(onScreen)) << shown(onScreen);
        }
    }
}

// An 800 x 600 screen, narrower than the design as well as shorter: a field given the focus is
// scrolled wholly into view, across as well as down, on every panel, from wherever the page was.
// Qt's own scrolling to a line edit shows only its text cursor, and left fields at the right of
// the design cut off at the screen's edge.
TEST_F(FrmMain, OnAnEightHundredBySixHundredScreenAFocusedFieldIsScrolledWhollyIntoView)
{
    const QRect area(0, 0, 800, 600);
    frmMain& w = open();
    QScrollArea* pages = fitToSmallScreen(w, area);
    ASSERT_NE(pages, nullptr);
    QScrollBar* across = pages->horizontalScrollBar();
    QScrollBar* down = pages->verticalScrollBar();
    ASSERT_TRUE(across->isVisible());
    ASSERT_TRUE(down->isVisible());
    const QRect design = pages->widget()->rect();
    const struct {
        const char* name;
        Panel* panel;
        int page;
        int parameterPage;
        const char* returnType; // chosen first, for the payee's boxes
    } panels[] = {
        {"employer", w.pnlCompany1, 0, -1, nullptr},
        {"preparer", w.pnlPreparer1, 0, -1, nullptr},
        {"W2 Parameters", w.pnlParam1, 0, 0, nullptr},
        {"1099 Parameters", w.pnlParam10991, 0, 1, nullptr},
        {"employee", w.pnlEmployee1, 1, -1, nullptr},
        {"payee of 1099-DIV", w.pnlVendor1, 2, -1, "1099-DIV"},
        {"payee of 1099-INT", w.pnlVendor1, 2, -1, "1099-INT"},
        {"payee of 1099-MISC", w.pnlVendor1, 2, -1, "1099-MISC"},
        {"payee of 1099-NEC", w.pnlVendor1, 2, -1, "1099-NEC"},
    };
    for (const auto& panel : panels) {
        if (panel.returnType)
            w.pnlParam10991->n_ReturnType->selectText(panel.returnType);
        showPage(w, panel.page, panel.parameterPage);
        QStringList focused;
        for (TextField* field : panel.panel->findChildren<TextField*>()) {
            // The hidden fields (Id, codes) never take the focus.
            if (!field->isVisible() || field->focusPolicy() == Qt::NoFocus)
                continue;
            SCOPED_TRACE(std::string(panel.name) + ": " + field->objectName().toStdString());
            // Showing a page gives its first field the focus, which it then would not take anew.
            if (field->hasFocus())
                field->clearFocus();
            // The page scrolled as far from the field as it goes.
            const QPoint middle = inDesign(*pages, field).center();
            across->setValue(middle.x() < design.center().x() ? across->maximum() : 0);
            down->setValue(middle.y() < design.center().y() ? down->maximum() : 0);
            focusAccessibly(field);
            ASSERT_EQ(QApplication::focusWidget(), field);
            EXPECT_TRUE(pages->viewport()->rect().contains(viewed(*pages, field)))
                << shown(viewed(*pages, field)) << " in a view of "
                << shown(pages->viewport()->rect());
            const QRect onScreen(field->mapToGlobal(QPoint(0, 0)), field->size());
            EXPECT_TRUE(area.contains(onScreen)) << shown(onScreen);
            focused << field->objectName();
        }
        EXPECT_FALSE(focused.isEmpty()) << panel.name << " shows no field";
    }
}

// A company file whose pop-up menus show a choice with a row below it, and Terminating Business
// none: a turn of the wheel down over a menu that took it would change every one of them. The
// 1099 parameters tick Federal / State, so that the payee's state menu is enabled.
void storeMenuChoices(Database& db)
{
    db.executeScript(
        "INSERT INTO Params(EmploymentCode, TaxJurisdictionCode, KindEmployer, PreparerCode) "
        "VALUES('Regular', '50 States', 'Federal govt', 'Self-Prepared');"
        "INSERT INTO Params1099(ReturnType, FedState) VALUES('A', '1');"
        "INSERT INTO Vendor(Name1, TIN, TINType, CorReturnInd, CombineFedStateCd) "
        "VALUES('Misc Payee', '123456789', 2, 'G', '39');");
}

// Scrolls the pages so that the control shows whole, with room left to scroll down.
void scrollToWithRoomBelow(QScrollArea& pages, QWidget* control)
{
    const QRect place = inDesign(pages, control);
    pages.horizontalScrollBar()->setValue(place.x() - 20);
    QScrollBar* down = pages.verticalScrollBar();
    down->setValue(qMin(place.y() - 20, down->maximum() - 1));
    ASSERT_TRUE(pages.viewport()->rect().contains(viewed(pages, control)))
        << shown(viewed(pages, control));
}

// Nothing on the General page and the payee panel differs from what is stored.
void expectNothingUnsaved(frmMain& w)
{
    Database& db = *App().gDB;
    EXPECT_EQ(w.unsavedGeneralPanels(db, filing::FilingKind::W2), QStringList());
    EXPECT_EQ(w.unsavedGeneralPanels(db, filing::FilingKind::Form1099), QStringList());
    EXPECT_EQ(w.unsavedRecord(db, filing::FilingKind::Form1099), "");
}

// In a page that scrolls, the wheel scrolls the page: turned over a pop-up menu that the person is
// not in, it leaves the menu's choice as it is (a later Save would store the other row), and
// the page moves on. A menu with the focus takes the wheel as it always has.
TEST_F(FrmMain, TheWheelOverAPopupMenuWithoutTheFocusScrollsThePageAndLeavesTheChoice)
{
    storeMenuChoices(*prepareCompanyFile());
    frmMain& w = open();
    QScrollArea* pages = fitToSmallScreen(w, QRect(0, 0, 800, 600));
    ASSERT_NE(pages, nullptr);
    QScrollBar* down = pages->verticalScrollBar();
    ASSERT_EQ(w.lstVendor->rowCount(), 1);
    w.lstVendor->selectRow(0);
    pnlParamW2& params = *w.pnlParam1;
    pnlVendor& payee = *w.pnlVendor1;
    const struct {
        const char* name;
        PopupMenu* menu;
        int page;
        int parameterPage;
        QString choice; // the stored one it shows
    } menus[] = {
        {"Terminating Business", params.TerminatingBusiness, 0, 0, ""},
        {"Employment Code", params.EmploymentCode, 0, 0, "Regular"},
        {"Tax Jurisdiction Code", params.TaxJurisdictionCode, 0, 0, "50 States"},
        {"Kind of Employer", params.KindEmployer, 0, 0, "Federal govt"},
        {"Preparer Code", params.PreparerCode, 0, 0, "Self-Prepared"},
        {"Return Type", w.pnlParam10991->n_ReturnType, 0, 1, "1099-MISC"},
        {"payee's Corrected", payee.CorReturnInd, 2, -1, "G"},
        {"payee's TIN Type", payee.i_TINType, 2, -1, "SSN"},
        {"payee's Fed/State", payee.i_FedStCd, 2, -1, "Ohio"},
    };
    for (PopupMenu* menu : w.findChildren<PopupMenu*>()) {
        EXPECT_TRUE(std::any_of(std::begin(menus), std::end(menus),
                                [&](const auto& listed) { return listed.menu == menu; }))
            << menu->objectName().toStdString() << " is missing from the table";
    }
    expectNothingUnsaved(w);

    for (const auto& listed : menus) {
        SCOPED_TRACE(listed.name);
        showPage(w, listed.page, listed.parameterPage);
        // The person is in a field of the page and scrolls past the menu.
        QWidget* field = listed.page == 0 ? static_cast<QWidget*>(w.pnlPreparer1->Preparer)
                                          : static_cast<QWidget*>(payee.Name1);
        field->setFocus(Qt::TabFocusReason);
        scrollToWithRoomBelow(*pages, listed.menu);
        ASSERT_TRUE(listed.menu->isEnabled());
        ASSERT_EQ(listed.menu->selectedText(), listed.choice);
        const int row = listed.menu->currentIndex();
        const int scrolled = down->value();

        turnWheel(listed.menu, -1);
        EXPECT_EQ(listed.menu->selectedText(), listed.choice);
        EXPECT_EQ(listed.menu->currentIndex(), row);
        EXPECT_GT(down->value(), scrolled) << "the page scrolls down";
        EXPECT_EQ(QApplication::focusWidget(), field) << "the wheel gives the menu no focus";
        expectNothingUnsaved(w);
    }

    // The person in the menu: the wheel chooses the next row, and the page stays.
    SCOPED_TRACE("Tax Jurisdiction Code with the focus");
    showPage(w, 0, 0);
    params.TaxJurisdictionCode->setFocus(Qt::TabFocusReason);
    scrollToWithRoomBelow(*pages, params.TaxJurisdictionCode);
    const int scrolled = down->value();
    turnWheel(params.TaxJurisdictionCode, -1);
    EXPECT_EQ(params.TaxJurisdictionCode->selectedText(), "Virgin Islands");
    EXPECT_EQ(down->value(), scrolled);
    EXPECT_EQ(w.unsavedGeneralPanels(*App().gDB, filing::FilingKind::W2),
              QStringList{"W2 Parameters"});
}

// The tabs of the pages and of the parameters: the wheel over them scrolls the page and leaves
// the tab shown, unless the person has moved into the tabs with the keyboard.
TEST_F(FrmMain, TheWheelOverTabsWithoutTheFocusScrollsThePageAndKeepsTheTab)
{
    frmMain& w = open();
    QScrollArea* pages = fitToSmallScreen(w, QRect(0, 0, 800, 600));
    ASSERT_NE(pages, nullptr);
    QScrollBar* down = pages->verticalScrollBar();
    const struct {
        const char* name;
        QTabWidget* tabs;
    } tabPanels[] = {{"pages", w.tpW2}, {"parameters", w.tpParam}};
    for (const auto& panel : tabPanels) {
        SCOPED_TRACE(panel.name);
        QTabBar* tabs = panel.tabs->tabBar();
        showPage(w, 0, 0);
        w.pnlPreparer1->Preparer->setFocus(Qt::TabFocusReason);
        scrollToWithRoomBelow(*pages, tabs);
        int scrolled = down->value();
        turnWheel(tabs, -1);
        EXPECT_EQ(panel.tabs->currentIndex(), 0);
        EXPECT_GT(down->value(), scrolled) << "the page scrolls down";
        EXPECT_EQ(QApplication::focusWidget(), w.pnlPreparer1->Preparer);

        tabs->setFocus(Qt::TabFocusReason);
        scrollToWithRoomBelow(*pages, tabs);
        scrolled = down->value();
        turnWheel(tabs, -1);
        EXPECT_EQ(panel.tabs->currentIndex(), 1) << "the tabs with the focus take the wheel";
        EXPECT_EQ(down->value(), scrolled);
    }
}

// A list scrolls its own rows under the wheel, also without the focus, and the page stays.
TEST_F(FrmMain, TheWheelOverAListScrollsItsRows)
{
    {
        auto db = prepareCompanyFile();
        for (int i = 0; i < 60; ++i)
            db->execute(QStringLiteral("INSERT INTO Employee(FirstName, LastName) "
                                       "VALUES('Ann', 'Cole %1')")
                            .arg(i));
    }
    frmMain& w = open();
    QScrollArea* pages = fitToSmallScreen(w, QRect(0, 0, 800, 600));
    ASSERT_NE(pages, nullptr);
    showPage(w, 1);
    ASSERT_EQ(w.lstEmployee->rowCount(), 60);
    w.pnlEmployee1->FirstName->setFocus(Qt::TabFocusReason);
    pages->verticalScrollBar()->setValue(0);
    QScrollBar* rows = w.lstEmployee->verticalScrollBar();
    ASSERT_EQ(rows->value(), 0);
    turnWheel(w.lstEmployee, -1);
    EXPECT_GT(rows->value(), 0);
    EXPECT_EQ(pages->verticalScrollBar()->value(), 0) << "the page stays";
}

// On the tests' 1920 x 1080 screen, and on any area with room for it, the window is as designed.
TEST_F(FrmMain, OnAScreenWithRoomTheWindowKeepsItsDesignWithoutScrollBars)
{
    frmMain& w = open();
    QApplication::processEvents();
    const QRect frame = w.frameGeometry();
    auto* pages = qobject_cast<QScrollArea*>(w.centralWidget());
    ASSERT_NE(pages, nullptr);
    for (const QRect& area : {w.screen()->availableGeometry(), frame}) {
        SCOPED_TRACE(shown(area));
        fitWindowToArea(w, area);
        QApplication::processEvents();
        EXPECT_EQ(w.frameGeometry(), frame);
        EXPECT_EQ(pages->viewport()->size(), QSize(998, 762));
        EXPECT_FALSE(pages->verticalScrollBar()->isVisible());
        EXPECT_FALSE(pages->horizontalScrollBar()->isVisible());
    }
}

TEST_F(FrmMain, EditItemsActOnTheFocusedField)
{
    frmMain& w = open();
    QApplication::setActiveWindow(&w);
    TextField* name = w.pnlCompany1->CompanyName;
    name->setFocus();
    QTest::keyClicks(name, "Acme");
    w.menuItem("EditSelectAll")->trigger();
    w.menuItem("EditClear")->trigger();
    EXPECT_EQ(name->text(), "");
    w.menuItem("EditUndo")->trigger();
    EXPECT_EQ(name->text(), "Acme");
}

// Quit ends the program's own event loop: run inside one, so that no later loop of the test
// program takes it for its own end.
TEST_F(FrmMain, QuitClosesTheConnection)
{
    frmMain& w = open();
    EXPECT_EQ(runUntilQuit([&] { w.menuItem("FileQuit")->trigger(); }), 0);
    EXPECT_EQ(App().gDB, nullptr);
}

} // namespace
