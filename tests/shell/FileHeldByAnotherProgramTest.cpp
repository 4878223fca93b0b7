#include "import/FrmImport.h"

#include "database/Messages.h"
#include "import/ImportWindowFixture.h"
#include "panels/PnlCompany.h"
#include "panels/PnlEmployee.h"
#include "database/UtlData.h"
#include "panels/PnlParam1099.h"
#include "panels/PnlParamW2.h"
#include "panels/PnlPreparer.h"
#include "panels/PnlVendor.h"
#include "platform/Controls.h"
#include "platform/Ledgerwick.h"
#include "support/OtherProgram.h"
#include "support/TempDb.h"

#include <QAction>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace {

const QString kLocked = QStringLiteral("database is locked");

// Another program (a backup tool, a spreadsheet's link to the file) reads the company file while
// the person works: every write that must commit meets its read.
class FileHeldByAnotherProgram : public ImportWindowTest {
protected:
    void SetUp() override
    {
        open();
        // A failure after a few milliseconds, where the person would wait five seconds.
        App().gDB->setBusyTimeout(std::chrono::milliseconds(20));
    }

    // Runs `act` while the other program holds its read, then checks that the program is out of
    // every transaction and keeps no one else from the file, before the other program lets go.
    void whileHeld(const std::function<void()>& act)
    {
        OtherProgram reader(companyFile());
        reader.holdRead();
        act();
        EXPECT_FALSE(App().gDB->inTransaction());
        EXPECT_TRUE(OtherProgram(companyFile()).canRead()) << "a lock keeps readers out";
        App().gDB->execute("BEGIN");
        App().gDB->execute("ROLLBACK");
        reader.letGo();
        EXPECT_TRUE(OtherProgram(companyFile()).canWrite()) << "a lock keeps writers out";
    }

    // What the company file holds, as another program reads it.
    QString inFile(const QString& sql) { return scalarOf(OtherProgram(companyFile()).db(), sql); }

    void importEmployees(const QByteArray& csv, const QString& message = {})
    {
        const QString path = writeFile("staff.csv", csv);
        withImportWindow("ActionImportW2", [&](frmImport& w) {
            find(w, path);
            if (!message.isEmpty())
                script->expectMessage(message);
            click(w.btnImport);
        });
    }

    void saveEmployee(const QString& lastName)
    {
        window->pnlEmployee1->btnEmpAdd->press();
        window->pnlEmployee1->LastName->setValue(lastName);
        window->pnlEmployee1->btnSave->press();
    }

    // A General page stored earlier ("Old Co", "Old Prep", tax years 2023), then changed on the
    // screen to "New Co", "New Prep" and 2024 without a Save yet.
    void storeAndTypeGeneralPage()
    {
        App().gDB->executeScript("INSERT INTO Company(CompanyName) VALUES('Old Co');"
                                 "INSERT INTO Preparer(Preparer) VALUES('Old Prep');"
                                 "INSERT INTO Params(TaxYear) VALUES('2023');"
                                 "INSERT INTO Params1099(PayYr) VALUES('2023');");
        utlData::reloadScreen(App().gDB.get(), *window);
        window->pnlCompany1->CompanyName->setValue("New Co");
        window->pnlPreparer1->Preparer->setValue("New Prep");
        window->pnlParam1->TaxYear->setValue("2024");
        window->pnlParam10991->PayYr->setValue("2024");
    }
};

// What the four panels of the General page hold in the file, "company|preparer|W-2 year|1099 year".
const QString kGeneralPage = QStringLiteral(
    "SELECT (SELECT group_concat(CompanyName) FROM Company) || '|' || (SELECT "
    "group_concat(Preparer) FROM Preparer) || '|' || (SELECT group_concat(TaxYear) FROM Params) "
    "|| '|' || (SELECT group_concat(PayYr) FROM Params1099)");

// The import fails, and what the person does afterwards reaches the file: nothing of the failed
// transaction lingers for later statements to join.
TEST_F(FileHeldByAnotherProgram, AFailedImportLeavesNoLockAndLaterWorkReachesTheFile)
{
    whileHeld([&] {
        const QString file = QDir::toNativeSeparators(companyFile());
        importEmployees("LastName\nLee\nNg\n", "File Open Error: The company file " + file
                                                    + " could not be written, so nothing was "
                                                      "imported: " + kLocked);
        script->expectMessage("Form Save Error: " + kLocked);
        saveEmployee("Park");
    });
    EXPECT_EQ(inFile("SELECT count(*) FROM Employee"), "0");

    // Park, whose Save failed, is still on the panel: the import waits until it is saved.
    script->expectMessage(msg::SaveRecordBeforeImport.arg("W2", "employee Park"));
    window->menuItem("ActionImportW2")->trigger();
    window->pnlEmployee1->btnSave->press();
    importEmployees("LastName\nLee\nNg\n");
    saveEmployee("Dunn");

    App().gDB->close();
    App().gDB = Database::openExisting(companyFile());
    EXPECT_EQ(scalar("SELECT group_concat(LastName, ',') FROM (SELECT LastName FROM Employee "
                     "ORDER BY rowid)"),
              "Park,Lee,Ng,Dunn");
}

// Every other write shows its own message, stores nothing, and works once the other program
// lets go.
TEST_F(FileHeldByAnotherProgram, EveryWriteFailsAloneAndWorksAfterwards)
{
    const auto asksFirst = [this] { script->expectConfirm(true); };
    const struct {
        const char* name;
        std::function<void()> write;
        QString message;           // the one message the write shows under the lock
        std::function<void()> ask; // the dialogs the write shows before it writes
        const char* stored;        // what the write leaves in the file, as "SELECT ..."
        const char* before;
        const char* after;
    } cases[] = {
        {"an employee's Save", [this] { saveEmployee("Lee"); }, "Form Save Error: " + kLocked,
         [] {}, "SELECT group_concat(LastName) FROM Employee", "Old", "Old,Lee"},
        // The four panels are written, and their commit meets the other program's read.
        {"the general Save",
         [this] {
             window->pnlCompany1->CompanyName->setValue("Acme");
             window->btnGenSave->press();
         },
         "Form Save Error: General page: " + kLocked + ". Nothing on the General page was saved; "
         "its values are still shown, to be saved again.",
         [] {}, "SELECT count(*) || ' ' || coalesce(max(CompanyName), '') FROM Company", "0 ",
         "1 Acme"},
        {"clearing the payees' federal/state codes",
         [this] {
             window->pnlParam10991->s_FedState->setChecked(true);
             window->pnlParam10991->s_FedState->click();
         },
         "DBError: " + kLocked, asksFirst, "SELECT count(CombineFedStateCd) FROM Vendor", "1", "0"},
        {"New Company", [this] { window->menuItem("ActionNewCompany")->trigger(); },
         "New Company Error: " + kLocked, asksFirst,
         "SELECT (SELECT count(*) FROM Employee) + (SELECT count(*) FROM Vendor)", "2", "0"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        App().gDB->executeScript(
            "DELETE FROM Employee; DELETE FROM Vendor; DELETE FROM Company; "
            "INSERT INTO Employee(LastName) VALUES('Old'); "
            "INSERT INTO Vendor(Name1, CombineFedStateCd) VALUES('Acme', '06');");
        whileHeld([&] {
            test.ask();
            script->expectMessage(test.message);
            test.write();
        });
        EXPECT_TRUE(script->allAnswered());
        EXPECT_EQ(inFile(test.stored), test.before);

        test.ask();
        test.write();
        EXPECT_EQ(inFile(test.stored), test.after);
    }
}

// Another program writes the file for longer than the program waits: the general Save stores
// none of its four panels, says so once, naming the panel that met the lock, and keeps what
// was typed for the next Save.
TEST_F(FileHeldByAnotherProgram, AGeneralSaveUnderAWriteLockStoresNothingAndSaysSoOnce)
{
    storeAndTypeGeneralPage();
    {
        OtherProgram writer(companyFile());
        writer.holdWrite();
        script->expectMessage("Form Save Error: Employer: " + kLocked + ". Nothing on the General "
                              "page was saved; its values are still shown, to be saved again.");
        window->btnGenSave->press();
        EXPECT_TRUE(script->allAnswered());
        EXPECT_FALSE(App().gDB->inTransaction());
        writer.letGo();
    }
    EXPECT_EQ(inFile(kGeneralPage), "Old Co|Old Prep|2023|2023");
    EXPECT_EQ(window->pnlCompany1->CompanyName->value(), "New Co");
    EXPECT_EQ(window->pnlParam10991->PayYr->value(), "2024");
    EXPECT_EQ(window->pnlCompany1->Id->value(), "1");

    window->btnGenSave->press();
    EXPECT_EQ(inFile(kGeneralPage), "New Co|New Prep|2024|2024");
}

// The last of the four panels fails, after the other three were written: none of the four is
// stored all the same, and the one message names that panel. A rule that another program put
// into the company file refuses the write of the 1099 parameters.
TEST_F(FileHeldByAnotherProgram, AGeneralSaveWhoseLastPanelFailsStoresNothingAndNamesThatPanel)
{
    App().gDB->execute("CREATE TRIGGER keep_1099_parameters BEFORE UPDATE ON Params1099 BEGIN "
                       "SELECT RAISE(ABORT, 'the 1099 parameters are kept as they are'); END");
    storeAndTypeGeneralPage();
    script->expectMessage("Form Save Error: 1099 Parameters: the 1099 parameters are kept as they "
                          "are. Nothing on the General page was saved; its values are still "
                          "shown, to be saved again.");
    window->btnGenSave->press();
    EXPECT_TRUE(script->allAnswered());
    EXPECT_FALSE(App().gDB->inTransaction());
    EXPECT_EQ(inFile(kGeneralPage), "Old Co|Old Prep|2023|2023");
    EXPECT_EQ(window->pnlCompany1->CompanyName->value(), "New Co");
    EXPECT_EQ(window->pnlParam10991->PayYr->value(), "2024");

    App().gDB->execute("DROP TRIGGER keep_1099_parameters");
    window->btnGenSave->press();
    EXPECT_EQ(inFile(kGeneralPage), "New Co|New Prep|2024|2024");
}

} // namespace
