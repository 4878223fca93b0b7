#include "database/UtlData.h"
#include "panels/PnlCompany.h"
#include "platform/Controls.h"
#include "platform/Ledgerwick.h"
#include "platform/TextField.h"
#include "shell/MainWindowFixture.h"
#include "support/OtherCopy.h"
#include "support/TestData.h"

#include <QAction>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using CompanyFileTest = MainWindowTest;

const QString kInOtherWindow = QStringLiteral(" is open in another window of Ledgerwick.");

// The rights as the file system keeps them: Qt also reports the owner's as the user's.
QFileDevice::Permissions rightsOf(const QString& path)
{
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

TEST_F(CompanyFileTest, AStartOnAFileThatAnotherCopyHasOpenLeavesItAsItIsAndCloses)
{
    prepareCompanyFile()->execute("INSERT INTO Company(CompanyName) VALUES('Theirs')");
    // Rights that a start narrows: they stay as well.
    const QString folder = dataHome.filePath("Ledgerwick");
    const auto openFolder =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
    const auto openFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(folder, openFolder));
    ASSERT_TRUE(QFile::setPermissions(companyFile(), openFile));
    const QByteArray before = bytesOf(companyFile());

    OtherCopy other(companyFile());
    script->expectMessage("DB Connection Error: " + companyFile() + kInOtherWindow
                          + " This window closes; go on working in the other one.");
    frmMain& w = open();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(App().gDB, nullptr);
    EXPECT_EQ(bytesOf(companyFile()), before);
    EXPECT_EQ(rightsOf(folder), openFolder);
    EXPECT_EQ(rightsOf(companyFile()), openFile);
}

TEST_F(CompanyFileTest, AStartAfterACopyWasKilledTakesTheFileOver)
{
    prepareCompanyFile()->execute("INSERT INTO Company(CompanyName) VALUES('Kept')");
    OtherCopy killed(companyFile());
    killed.kill();
    frmMain& w = open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.pnlCompany1->CompanyName->value(), "Kept");
    EXPECT_TRUE(isClaimed(companyFile()));
}

TEST_F(CompanyFileTest, TheClaimGoesWithTheFileInUseAndEndsWithItsConnection)
{
    frmMain& w = open();
    EXPECT_TRUE(isClaimed(companyFile()));
    const QString backup = makeDatabaseFile("older.db", {});
    openBackup(backup);
    EXPECT_TRUE(isClaimed(backup));
    EXPECT_TRUE(isClaimed(companyFile())) << "kept for Close Backup";
    EXPECT_EQ(claimInAnotherCopy(companyFile()), companyFile() + kInOtherWindow);
    EXPECT_EQ(claimInAnotherCopy(backup), backup + kInOtherWindow);

    script->expectConfirm(true);
    w.menuItem("ActionNewCompany")->trigger();
    EXPECT_TRUE(isClaimed(backup));

    closeBackup();
    EXPECT_TRUE(isClaimed(companyFile()));
    EXPECT_FALSE(isClaimed(backup));

    // What "Quit" does (which a test cannot do: it would end every event loop after it).
    App().gDB.reset();
    EXPECT_FALSE(isClaimed(companyFile()));
    EXPECT_FALSE(QFile::exists(companyFile() + ".lock"));
}

TEST_F(CompanyFileTest, TheCompanyFileItselfOpensAsABackupUnderTheSameClaim)
{
    frmMain& w = open();
    openBackup(companyFile());
    EXPECT_EQ(w.FileOpenBackup()->text(), "Close Backup");
    EXPECT_TRUE(isClaimed(companyFile()));
    closeBackup();
    EXPECT_EQ(w.FileOpenBackup()->text(), "Open Backup");
    EXPECT_TRUE(isClaimed(companyFile()));
}

TEST_F(CompanyFileTest, OpenBackupRefusesAFileThatAnotherCopyHasOpen)
{
    frmMain& w = open();
    App().gDB->execute("INSERT INTO Company(CompanyName) VALUES('Mine')");
    const QString theirs = makeDatabaseFile("theirs.db", {});
    OtherCopy other(theirs);
    script->expectOpenFile(theirs);
    script->expectMessage("The backup file could not be opened: " + theirs + kInOtherWindow);
    w.FileOpenBackup()->trigger();
    EXPECT_EQ(w.FileOpenBackup()->text(), "Open Backup");
    EXPECT_EQ(scalar("SELECT CompanyName FROM Company"), "Mine");
    EXPECT_TRUE(isClaimed(companyFile()));
}

// A second copy started while a backup is open would take the company file, and the first
// copy's "Close Backup" would then be refused until it quit.
TEST_F(CompanyFileTest, ASecondCopyIsRefusedWhileABackupIsOpenAndCloseBackupWorks)
{
    prepareCompanyFile()->execute("INSERT INTO Company(CompanyName) VALUES('Mine')");
    frmMain& w = open();
    openBackup(makeDatabaseFile("older.db", {"INSERT INTO Company(CompanyName) VALUES('Older')"}));
    EXPECT_EQ(claimInAnotherCopy(companyFile()), companyFile() + kInOtherWindow);
    closeBackup();
    EXPECT_EQ(w.FileOpenBackup()->text(), "Open Backup");
    EXPECT_EQ(w.pnlCompany1->CompanyName->value(), "Mine");
    EXPECT_TRUE(isClaimed(companyFile()));
}

TEST_F(CompanyFileTest, OpenBackupRefusesAFileWithoutTheCompanyTablesOrColumnsBeforeSwitching)
{
    frmMain& w = open();
    App().gDB->execute("INSERT INTO Company(CompanyName) VALUES('Mine')");
    const QString notes = dataHome.filePath("notes.db");
    Database::open(notes)->execute("CREATE TABLE Notes(Text text)");
    const QString partial = dataHome.filePath("partial.db");
    Database::open(partial)->executeScript("CREATE TABLE Company(CompanyName text);"
                                           "CREATE TABLE Employee(FirstName text);");
    // The ten tables, but with columns of some other program's.
    const QString foreign = makeDatabaseFile("foreign.db", {});
    Database::open(foreign)->executeScript(
        "DROP TABLE Company; CREATE TABLE Company(CompanyName text, Add1 text, Add2 text, City "
        "text, State text, zip text, Phone text, FederalId text, StateTaxId text);"
        "DROP TABLE Vendor; CREATE TABLE Vendor(Payee text, Amount real);");
    const struct {
        const char* name;
        QString path;
        const char* missing;
    } cases[] = {
        {"empty_file", writeFile(dataHome, "empty.db", ""),
         "the tables Company, Employee, FileLayout, FileOut, FileOutWrk, Params, Params1099, "
         "Preparer, Vendor, SysParam"},
        {"other_database", notes,
         "the tables Company, Employee, FileLayout, FileOut, FileOutWrk, Params, Params1099, "
         "Preparer, Vendor, SysParam"},
        {"some_tables_only", partial,
         "the tables FileLayout, FileOut, FileOutWrk, Params, Params1099, Preparer, Vendor, "
         "SysParam and the columns Company.Add1, Company.Add2, Company.City, Company.State, "
         "Company.Zip, Company.Phone, Company.FederalId, Company.StateTaxId, Company.SSN, "
         "Employee.MI and 58 more"},
        {"foreign_columns", foreign,
         "the columns Company.SSN, Vendor.CorReturnInd, Vendor.TINType, Vendor.TIN, "
         "Vendor.AccountNo, Vendor.Box1, Vendor.Box2, Vendor.Box3, Vendor.Box4, Vendor.Box5 and "
         "28 more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = bytesOf(c.path);
        script->expectOpenFile(c.path);
        script->expectMessage("The backup file could not be opened: " + c.path
                              + " is not a Ledgerwick database: it lacks "
                              + QString::fromLatin1(c.missing) + ".");
        w.FileOpenBackup()->trigger();
        EXPECT_EQ(w.FileOpenBackup()->text(), "Open Backup");
        EXPECT_EQ(scalar("SELECT CompanyName FROM Company"), "Mine");
        EXPECT_EQ(bytesOf(c.path), before);
        EXPECT_FALSE(isClaimed(c.path));
    }
}

TEST_F(CompanyFileTest, ACompanyFileAndFolderMadeReadOnlyStaySoAndSavesSayWhy)
{
    {
        auto db = prepareCompanyFile();
        utlData::loadFileDef(*db);
        db->execute("INSERT INTO Company(CompanyName) VALUES('Read Only Co')");
    }
    const QString folder = dataHome.filePath("Ledgerwick");
    const auto readOnlyFolder = QFile::ReadOwner | QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(companyFile(), QFile::ReadOwner));
    ASSERT_TRUE(QFile::setPermissions(folder, readOnlyFolder));
    // The superuser writes whatever the rights say; for anyone else they hold.
    const bool rightsHold = geteuid() != 0;
    if (rightsHold)
        script->expectMessage("File Def Load Error: attempt to write a readonly database");
    frmMain& w = open();
    EXPECT_EQ(rightsOf(companyFile()), QFile::ReadOwner);
    EXPECT_EQ(rightsOf(folder), readOnlyFolder);
    EXPECT_EQ(w.pnlCompany1->CompanyName->value(), "Read Only Co");
    if (rightsHold) {
        w.pnlCompany1->CompanyName->setValue("Changed");
        for (int panel = 0; panel < 4; ++panel)
            script->expectMessage("Form Save Error: attempt to write a readonly database");
        w.btnGenSave->press();
    }
    QFile::setPermissions(folder, readOnlyFolder | QFile::WriteOwner); // so that it can be removed
}

} // namespace
