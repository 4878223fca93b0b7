/*
 * Tests of how the main window claims its company file, at start and through Open Backup, and what
 * the person sees when a claim or a connection is refused. Each test first arranges the data
 * folder (a company file, a lock file, rights, another copy or program holding the file), then
 * queues the expected dialogs on `script`, and only then builds the window with `open()`. The
 * checks read the window, `App().gDB`, the lock files through `isClaimed`, and the file's bytes
 * and rights. Tests that loop over cases delete the window, drop the connection and remove the
 * files at the end of each pass, so the next case starts from an empty folder.
 */
#include "database/UtlData.h"
#include "panels/PnlCompany.h"
#include "panels/PnlEmployee.h"
#include "platform/Controls.h"
#include "platform/Ledgerwick.h"
#include "platform/TextField.h"
#include "shell/MainWindowFixture.h"
#include "support/FileRights.h"
#include "support/FullDisk.h"
#include "support/OtherCopy.h"
#include "support/OtherProgram.h"
#include "support/TempDb.h"
#include "support/TestData.h"
#include "support/UserInput.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using CompanyFileTest = MainWindowTest;

// Ends every refusal caused by a claim that another copy holds. At start it follows "DB Connection
// Error: " and the path; in Open Backup it follows "The backup file could not be opened: " and the
// path; and it is the whole text `claimInAnotherCopy` returns after the path.
const QString kInOtherWindow = QStringLiteral(" is open in another window of Ledgerwick.");

// The rights as the file system keeps them: Qt also reports the owner's as the user's.
QFileDevice::Permissions rightsOf(const QString& path)
{
    // Clears the User bits so the result can be compared with sets built only from Owner and Group
    // flags. For example, ReadOwner | WriteOwner | ReadGroup comes back from Qt with ReadUser and
    // WriteUser as well; masking leaves exactly the set that was applied.
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// The start is refused and the window closes, with no connection. The file's bytes and the
// folder's and file's rights must match what they were before the start.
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

    // Lives until the end of the test, so the other copy holds its claim through the whole of
    // `open()`.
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

// The killed copy leaves its claim behind with no process holding it, and this start takes the
// file over.
TEST_F(CompanyFileTest, AStartAfterACopyWasKilledTakesTheFileOver)
{
    prepareCompanyFile()->execute("INSERT INTO Company(CompanyName) VALUES('Kept')");
    OtherCopy killed(companyFile());
    killed.kill();
    frmMain& w = open();
    EXPECT_TRUE(w.isVisible());
    // The row inserted before the start shows that the existing file was opened and not replaced
    // by a new one.
    EXPECT_EQ(w.pnlCompany1->CompanyName->value(), "Kept");
    EXPECT_TRUE(isClaimed(companyFile()));
}

// A lock file that no running copy holds, whatever it says: this very process's id (a copy
// killed in a container whose program always gets the same small id), nothing at all (a power
// cut right after it was made), or garbage.
TEST_F(CompanyFileTest, AStartTakesOverALockFileThatNoRunningCopyHolds)
{
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"this_process_id", QByteArray::number(QCoreApplication::applicationPid()) + "\nledgerwick\n"
                                + QSysInfo::machineHostName().toUtf8() + "\n"},
        {"empty", ""},
        {"garbage", "\x7f\x45\x4c\x46\x02 -- not a lock file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prepareCompanyFile()->execute("INSERT INTO Company(CompanyName) VALUES('Kept')");
        writeFile(dataHome, "Ledgerwick/Wickbook.db.lock", c.content);
        frmMain& w = open();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.pnlCompany1->CompanyName->value(), "Kept");
        EXPECT_TRUE(isClaimed(companyFile()));
        delete window;
        window = nullptr;
        App().gDB.reset();
        QFile::remove(companyFile());
    }
}

// The company file on a shared folder, open in a copy on another computer, whose lock need not
// reach this one: the start respects the lock file and says where to look.
TEST_F(CompanyFileTest, AStartRespectsALockFileOfAnotherComputerAndNamesIt)
{
    prepareCompanyFile();
    const QString lockFile = companyFile() + ".lock";
    // Written before the start, with a host name other than this machine's, so the start must
    // respect a lock whose holder it cannot see.
    writeFile(dataHome, "Ledgerwick/Wickbook.db.lock", "4242\nledgerwick\nfront-desk-pc\n");
    script->expectMessage("DB Connection Error: " + companyFile()
                          + " is open in Ledgerwick on the computer front-desk-pc. If Ledgerwick "
                            "is not running there, delete the lock file "
                          + lockFile + ", then try again. This window closes.");
    frmMain& w = open();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(App().gDB, nullptr);
    EXPECT_EQ(bytesOf(lockFile), "4242\nledgerwick\nfront-desk-pc\n");
}

// Every refusal at start is the program's own message; the window stays open without a file,
// as after a company file that cannot be connected.
TEST_F(CompanyFileTest, EveryRefusalAtStartIsShownAndLeavesTheWindowWithoutAFile)
{
    std::optional<FullDisk> fullDisk;
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::function<QString()> message;
    } cases[] = {
        {"a_folder_that_cannot_be_made",
         [this] { writeFile(dataHome, "Ledgerwick", "a file where the folder should be"); },
         [this] {
             return "DB Connection Error: The folder " + dataHome.filePath("Ledgerwick")
                    + " could not be created.";
         }},
        {"a_disk_too_full_for_the_lock_file",
         [this, &fullDisk] {
             prepareCompanyFile();
             // Only the lock file's path is made to fail for lack of space; the company file was
             // prepared before, so the failure meets the claim and not the database.
             fullDisk.emplace(companyFile() + ".lock");
         },
         [this] {
             return "DB Connection Error: " + companyFile()
                    + " could not be claimed for this window: its lock file " + companyFile()
                    + ".lock could not be made: the disk is full (No space left on device).";
         }},
        // Left by some other program, or by a person who tried to share the lock file.
        {"a_lock_file_that_is_a_link",
         [this] {
             prepareCompanyFile();
             ASSERT_TRUE(QFile::link(writeFile(dataHome, "notes.txt", "notes\n"),
                                     companyFile() + ".lock"));
         },
         [this] {
             return "DB Connection Error: " + companyFile()
                    + " could not be claimed for this window: " + companyFile()
                    + ".lock is a symbolic link, not a lock file of Ledgerwick. Delete it, then "
                      "try again.";
         }},
        {"a_file_that_is_no_database",
         [this] {
             QDir(dataHome.path()).mkpath("Ledgerwick");
             writeFile(dataHome, "Ledgerwick/Wickbook.db", QByteArray(4096, 'x'));
         },
         [] { return QString("DB Connection Error: file is not a database"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // Queued after `arrange()` so the message can name paths that the arranging step made.
        script->expectMessage(c.message());
        frmMain& w = open();
        EXPECT_TRUE(script->allAnswered());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(App().gDB, nullptr);
        EXPECT_EQ(w.lstEmployee->rowCount(), 0);
        // A Save with no connection gets its own refusal, which proves the window kept working
        // without a file.
        script->expectMessage("You are not connected to the database!");
        w.btnGenSave->press();
        delete window;
        window = nullptr;
        fullDisk.reset();
        QDir(dataHome.filePath("Ledgerwick")).removeRecursively();
        QFile::remove(dataHome.filePath("Ledgerwick"));
    }
    EXPECT_EQ(bytesOf(dataHome.filePath("notes.txt")), "notes\n") << "the link's target is left";
}

// Another program keeps the company file locked for longer than the start waits: one message
// says so, instead of one per table and panel, and nothing that is typed afterwards can add a
// second row to the General page's tables.
TEST_F(CompanyFileTest, AStartUnderAnotherProgramsLockSaysSoOnceAndAddsNoRow)
{
    {
        // Ends the preparing handle before the other program opens the file and takes its lock.
        auto db = prepareCompanyFile();
        db->executeScript("INSERT INTO Company(CompanyName) VALUES('Theirs');"
                          "INSERT INTO Preparer(Preparer) VALUES('Theirs');"
                          "INSERT INTO Params(TaxYear) VALUES('2025');"
                          "INSERT INTO Params1099(PayYr) VALUES('2025');");
    }
    OtherProgram other(companyFile());
    other.db().execute("BEGIN EXCLUSIVE");
    script->expectMessage("DB Connection Error: The company file " + companyFile()
                          + " is held by another program, which has kept it locked for longer "
                            "than Ledgerwick waits (database is locked). Close that program, then "
                            "quit Ledgerwick and start it again.");
    frmMain& w = open();
    EXPECT_TRUE(script->allAnswered());
    EXPECT_TRUE(w.isVisible());
    // Empty because the start read nothing while the lock was held.
    EXPECT_EQ(w.pnlCompany1->CompanyName->value(), "");
    other.db().execute("COMMIT");

    w.pnlCompany1->CompanyName->setValue("Typed");
    script->expectMessage("You are not connected to the database!");
    w.btnGenSave->press();
    // Joins the four row counts into one text, so "1111" means exactly one row in each table; a
    // second Company row added by the Save would give "2111".
    EXPECT_EQ(scalarOf(other.db(), "SELECT (SELECT count(*) FROM Company) || (SELECT count(*) FROM "
                                   "Preparer) || (SELECT count(*) FROM Params) || (SELECT count(*) "
                                   "FROM Params1099)"),
              "1111");
    // Checked after the other program committed: the start that failed to connect did not keep the
    // company file claimed.
    EXPECT_FALSE(isClaimed(companyFile())) << "a copy that has no file keeps no claim";
}

TEST_F(CompanyFileTest, TheClaimGoesWithTheFileInUseAndEndsWithItsConnection)
{
    frmMain& w = open();
    EXPECT_TRUE(isClaimed(companyFile()));
    // A new database file with no rows added, opened as a backup while the company file stays in
    // use.
    const QString backup = makeDatabaseFile("older.db", {});
    openBackup(backup);
    EXPECT_TRUE(isClaimed(backup));
    EXPECT_TRUE(isClaimed(companyFile())) << "kept for Close Backup";
    // While the backup is open, another copy is refused both files: the company file waits for
    // Close Backup, and the backup is in use.
    EXPECT_EQ(claimInAnotherCopy(companyFile()), companyFile() + kInOtherWindow);
    EXPECT_EQ(claimInAnotherCopy(backup), backup + kInOtherWindow);

    // Confirms the New Company command; while a backup is open the backup stays claimed after it.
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

// Opened as its own backup, the company file would be edited while the menu offered to close a
// backup: it is refused under any of its names.
TEST_F(CompanyFileTest, OpenBackupRefusesTheFileInUseUnderAnyName)
{
    prepareCompanyFile()->execute("INSERT INTO Company(CompanyName) VALUES('Mine')");
    frmMain& w = open();
    const QString symbolicLink = dataHome.filePath("link.db");
    ASSERT_TRUE(QFile::link(companyFile(), symbolicLink));
    const QString hardLink = dataHome.filePath("second name.db");
    ASSERT_EQ(::link(QFile::encodeName(companyFile()).constData(),
                     QFile::encodeName(hardLink).constData()),
              0);
    const Database* inUse = App().gDB.get();
    const QByteArray before = bytesOf(companyFile());
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"its_own_path", companyFile()},
        {"a_symbolic_link", symbolicLink},
        {"a_second_name", hardLink},
        {"a_roundabout_path", dataHome.filePath("Ledgerwick/../Ledgerwick/Wickbook.db")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script->expectOpenFile(c.path);
        script->expectMessage("The backup file could not be opened: " + c.path
                              + " is the database file in use, not a backup of it.");
        w.FileOpenBackup()->trigger();
        EXPECT_TRUE(script->allAnswered());
        // The menu still offers to open a backup, so no switch took place.
        EXPECT_EQ(w.FileOpenBackup()->text(), "Open Backup");
        EXPECT_EQ(App().gDB.get(), inUse);
        EXPECT_EQ(w.pnlCompany1->CompanyName->value(), "Mine");
        EXPECT_EQ(bytesOf(companyFile()), before);
        // Lists only the top of the data folder, where the link and the second name lie; the
        // company file's own lock is in the Ledgerwick subfolder and is not listed.
        EXPECT_EQ(QDir(dataHome.path()).entryList({"*.lock"}), QStringList())
            << "no claim under another name";
    }
    EXPECT_TRUE(isClaimed(companyFile()));
}

TEST_F(CompanyFileTest, OpenBackupRefusesAFileThatAnotherCopyHasOpen)
{
    frmMain& w = open();
    App().gDB->execute("INSERT INTO Company(CompanyName) VALUES('Mine')");
    const QString theirs = makeDatabaseFile("theirs.db", {});
    // Another copy claims the would-be backup, so opening it would take a file that copy is using.
    OtherCopy other(theirs);
    script->expectOpenFile(theirs);
    script->expectMessage("The backup file could not be opened: " + theirs + kInOtherWindow);
    w.FileOpenBackup()->trigger();
    EXPECT_EQ(w.FileOpenBackup()->text(), "Open Backup");
    // Read through the connection in use, which is still the company file with its row.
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
    // A valid SQLite file that holds only an unrelated table.
    Database::open(notes)->execute("CREATE TABLE Notes(Text text)");
    const QString partial = dataHome.filePath("partial.db");
    Database::open(partial)->executeScript("CREATE TABLE Company(CompanyName text);"
                                           "CREATE TABLE Employee(FirstName text);");
    // The ten tables, but with columns of some other program's.
    const QString foreign = makeDatabaseFile("foreign.db", {});
    // Keeps all ten tables but replaces Company and Vendor with columns that the program does not
    // use.
    Database::open(foreign)->executeScript(
        "DROP TABLE Company; CREATE TABLE Company(CompanyName text, Add1 text, Add2 text, City "
        "text, State text, zip text, Phone text, FederalId text, StateTaxId text);"
        "DROP TABLE Vendor; CREATE TABLE Vendor(Payee text, Amount real);");
    // Each message names missing tables in a fixed order, then at most ten missing columns and a
    // count of the rest: "some_tables_only" names ten and "58 more", so 68 columns are missing;
    // "foreign_columns" names ten and "28 more", so 38.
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

// Files with the company tables and columns that a Save still could not use: a Company that is a
// view takes no change, a table without rowid has no row id for a panel to name, and a trigger
// changes rows that nobody saved. Everything wrong is named at once.
TEST_F(CompanyFileTest, OpenBackupRefusesViewsTablesWithoutRowidAndTriggersBeforeSwitching)
{
    prepareCompanyFile()->execute("INSERT INTO Company(CompanyName) VALUES('Mine')");
    frmMain& w = open();
    const QString viewOfCompany = "ALTER TABLE Company RENAME TO CompanyRows;"
                                  "CREATE VIEW Company AS SELECT * FROM CompanyRows";
    const QString preparerWithoutRowid =
        "DROP TABLE Preparer; CREATE TABLE Preparer(Preparer text PRIMARY KEY, Add1 text, Add2 "
        "text, City text, State text, Zip text, Phone text, EIN text, PIN text, Email text) "
        "WITHOUT ROWID";
    const QString wipingTrigger = "CREATE TRIGGER wipe_employees AFTER UPDATE ON Company BEGIN "
                                  "DELETE FROM Employee; END";
    // `arg(i, 2, 10, '0')` pads to two digits, so i = 1 gives t01 and i = 12 gives t12. The
    // message names the first ten and counts the remaining 2.
    QString twelveTriggers;
    for (int i = 1; i <= 12; ++i)
        twelveTriggers += QStringLiteral("CREATE TRIGGER t%1 AFTER INSERT ON Vendor BEGIN SELECT "
                                         "1; END;")
                              .arg(i, 2, 10, QLatin1Char('0'));
    const struct {
        const char* name;
        QString script;
        const char* findings;
    } cases[] = {
        {"company_is_a_view", viewOfCompany, "it holds the tables Company as views"},
        {"preparer_without_rowid", preparerWithoutRowid,
         "it holds the tables Preparer as WITHOUT ROWID tables"},
        {"a_trigger", wipingTrigger,
         "it carries the triggers wipe_employees, which a Ledgerwick database never has"},
        {"everything_at_once",
         "DROP TABLE SysParam;" + viewOfCompany + ";" + preparerWithoutRowid + ";" + twelveTriggers,
         "it lacks the tables SysParam; it holds the tables Company as views; it holds the tables "
         "Preparer as WITHOUT ROWID tables; it carries the triggers t01, t02, t03, t04, t05, t06, "
         "t07, t08, t09, t10 and 2 more, which a Ledgerwick database never has"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh complete database, named after the case, which its script then
        // damages in only one way.
        const QString path = makeDatabaseFile(QString::fromLatin1(c.name) + ".db", {});
        Database::open(path)->executeScript(c.script);
        const QByteArray before = bytesOf(path);
        // The check refuses before switching, so the connection in use must be the same object
        // afterwards.
        const Database* inUse = App().gDB.get();
        script->expectOpenFile(path);
        script->expectMessage("The backup file could not be opened: " + path
                              + " is not a Ledgerwick database: " + QString::fromLatin1(c.findings)
                              + ".");
        w.FileOpenBackup()->trigger();
        EXPECT_TRUE(script->allAnswered());
        EXPECT_EQ(w.FileOpenBackup()->text(), "Open Backup");
        EXPECT_EQ(App().gDB.get(), inUse);
        EXPECT_EQ(w.pnlCompany1->CompanyName->value(), "Mine");
        EXPECT_EQ(scalar("SELECT CompanyName FROM Company"), "Mine");
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_FALSE(isClaimed(path));
    }
}

// A backup that was deleted or moved while open cannot take a Save; SQLite calls it "a readonly
// database", which would send the person to the file's rights.
TEST_F(CompanyFileTest, ASaveIntoABackupDeletedOrMovedWhileOpenSaysTheFileIsGone)
{
    frmMain& w = open();
    const struct {
        const char* name;
        std::function<void(const QString&)> takeAway;
    } cases[] = {
        {"deleted", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }},
        {"moved", [](const QString& path) { ASSERT_TRUE(QFile::rename(path, path + ".moved")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString backup = makeDatabaseFile(QString::fromLatin1(c.name) + ".db", {});
        openBackup(backup);
        c.takeAway(backup);
        // Both Saves must give this reason instead of SQLite's text about a readonly database.
        const QString gone = "The database file " + backup
                             + " is gone: it was deleted or moved while Ledgerwick had it open";

        type(w.pnlEmployee1->FirstName, "Ann");
        script->expectMessage("Form Save Error: " + gone);
        w.pnlEmployee1->btnSave->press();
        EXPECT_TRUE(script->allAnswered());

        w.pnlCompany1->CompanyName->setValue("Acme");
        script->expectMessage("Form Save Error: Employer: " + gone
                              + ". Nothing on the General page was saved; its values are still "
                                "shown, to be saved again.");
        w.btnGenSave->press();
        EXPECT_TRUE(script->allAnswered());
        // Each pass returns to the company file, so the next backup is opened from the same state.
        closeBackup();
    }
}

// A company file that cannot be written opens with one clear message and shows what it holds;
// its layouts stay whole, and a Save says why it cannot store.
TEST_F(CompanyFileTest, AReadOnlyCompanyFileOrFolderOpensWithOneMessageAndItsLayoutsWhole)
{
    // Where rights do not bind this process, a read-only file or folder cannot arise.
    if (overridesFileRights())
        GTEST_SKIP() << "this process writes whatever the rights say";
    const QString folder = dataHome.filePath("Ledgerwick");
    const auto readOnlyFolder = QFile::ReadOwner | QFile::ExeOwner;
    const auto writableFolder = readOnlyFolder | QFile::WriteOwner;
    const struct {
        const char* name;
        QFileDevice::Permissions file;
        QFileDevice::Permissions folder;
        const char* saveReason;
    } cases[] = {
        {"read_only_file", QFile::ReadOwner, writableFolder, "attempt to write a readonly database"},
        {"read_only_folder", QFile::ReadOwner | QFile::WriteOwner, readOnlyFolder,
         "attempt to write a readonly database"},
        {"both", QFile::ReadOwner, readOnlyFolder, "attempt to write a readonly database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            auto db = prepareCompanyFile();
            utlData::loadFileDef(*db);
            db->execute("UPDATE FileLayout SET FieldType = 'kept' WHERE FileName = 'W2-RA'");
            db->execute("INSERT INTO Company(CompanyName) VALUES('Read Only Co')");
        }
        ASSERT_TRUE(QFile::setPermissions(companyFile(), c.file));
        ASSERT_TRUE(QFile::setPermissions(folder, c.folder));
        script->expectMessage("The company file " + companyFile()
                              + " is read-only: Ledgerwick shows what it holds, but changes "
                                "cannot be saved. To work on it, make the file and its folder "
                                "writable, then start Ledgerwick again.");
        frmMain& w = open();
        EXPECT_TRUE(script->allAnswered()) << "nothing else is shown at start";
        EXPECT_EQ(rightsOf(companyFile()), c.file);
        EXPECT_EQ(rightsOf(folder), c.folder);
        EXPECT_EQ(w.pnlCompany1->CompanyName->value(), "Read Only Co");
        // The full layout set is still there after a start that could not write.
        EXPECT_EQ(scalar("SELECT count(*) FROM FileLayout"), "438");
        EXPECT_EQ(scalar("SELECT count(*) FROM FileLayout WHERE FileName = 'W2-RA' AND FieldType "
                         "<> 'kept'"),
                  "0")
            << "the layouts of the last start";

        w.pnlCompany1->CompanyName->setValue("Changed");
        script->expectMessage("Form Save Error: Employer: " + QString(c.saveReason)
                              + ". Nothing on the General page was saved; its values are still "
                                "shown, to be saved again.");
        w.btnGenSave->press();
        EXPECT_TRUE(script->allAnswered());

        delete window;
        window = nullptr;
        App().gDB.reset();
        // The folder must be writable again before the file in it can be removed; the file's own
        // rights are restored as well, and the next case sets them afresh.
        QFile::setPermissions(folder, writableFolder | QFile::ExeOwner);
        QFile::setPermissions(companyFile(), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(companyFile());
    }
}

} // namespace
