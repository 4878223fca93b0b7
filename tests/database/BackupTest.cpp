#include "database/UtlData.h"
#include "shell/MainWindowFixture.h"
#include "support/ChangeBeforeMove.h"
#include "support/FileRights.h"
#include "support/FileSizeLimit.h"
#include "support/FolderSyncs.h"
#include "support/FullDisk.h"
#include "support/OtherCopy.h"
#include "support/OtherProgram.h"
#include "support/RefusedTargets.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDb.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

class Backup : public ::testing::Test {
protected:
    void SetUp() override
    {
        utlData::createTables(*file.db);
        file.db->execute("INSERT INTO Employee(FirstName, FedWages) VALUES('Ann', 1500.5), ('Bo', 20)");
    }
    QString target(const QString& name) { return file.dir.filePath(name); }
    // Backs the file up to the named target and opens the copy.
    std::unique_ptr<Database> backUpTo(Database& db, const QString& name)
    {
        script->expectSaveFile(target(name));
        script->expectMessage("Backup finished!");
        utlData::backupDb(db);
        return Database::openExisting(target(name));
    }
    // 2,000 more employees, committed, each with the last name "Committed".
    void addCommittedRows()
    {
        Transaction transaction(*file.db);
        Statement insert =
            file.db->prepare("INSERT INTO Employee(FirstName, LastName) VALUES(?, 'Committed')");
        for (int row = 0; row < 2000; ++row) {
            insert.reset();
            insert.bind({QStringLiteral("Row %1").arg(row)});
            insert.run();
        }
        transaction.commit();
    }
    // Changes the last name of those 2,000 to "Uncommitd" without committing. The small page
    // cache makes SQLite write changed pages into the file itself, with a journal beside it to
    // undo them, as it does in a large import.
    static void changeRowsWithoutCommitting(Database& writer)
    {
        writer.execute("PRAGMA cache_size = 10");
        writer.execute("BEGIN");
        writer.execute("UPDATE Employee SET LastName = 'Uncommitd' WHERE LastName = 'Committed'");
    }
    // How many employees bear each last name: "Committed 2000".
    QString lastNames(Database& copy)
    {
        return scalarOf(copy, "SELECT group_concat(LastName || ' ' || n) FROM "
                              "(SELECT LastName, count(*) AS n FROM Employee GROUP BY LastName)");
    }
    QStringList leftovers() const
    {
        return QDir(file.dir.path()).entryList({"*.db.*"}, QDir::Files);
    }

    TempDb file;
    DialogScript script;
};

TEST_F(Backup, TheCopyOpensWithTheSameRows)
{
    script->expectSaveFile(target("copy")); // no ".db" ending: taken as typed
    script->expectMessage("Backup finished!");
    utlData::backupDb(*file.db);
    EXPECT_EQ(script->lastSuggestedName, "backup.db");

    auto copy = Database::openExisting(target("copy"));
    Statement rows = copy->prepare("SELECT group_concat(FirstName || '=' || FedWages) FROM Employee");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.text(0), "Ann=1500.5,Bo=20.0");
    // The connection in use still works.
    file.db->execute("INSERT INTO Employee(FirstName) VALUES('Cy')");
}

TEST_F(Backup, CancellingCreatesNothingAndShowsNothing)
{
    script->expectSaveFile("");
    utlData::backupDb(*file.db);
    EXPECT_EQ(script->shown().size(), 1); // only the file picker
}

TEST_F(Backup, TheOpenFileIsNeverTheTargetByWhateverNameItIsReached)
{
    const QString secondName = target("second-name.db");
    ASSERT_EQ(::link(QFile::encodeName(file.path).constData(), QFile::encodeName(secondName).constData()), 0);
    const QString link = target("link.db");
    ASSERT_TRUE(QFile::link(file.path, link));
    const QByteArray before = bytesOf(file.path);
    for (const QString& name : {file.path, secondName, link}) {
        SCOPED_TRACE(name.toStdString());
        script->expectSaveFile(name);
        script->expectMessage("Failed to create backup database. Error: " + name
                              + " is the database file in use and cannot be replaced by its own "
                                "copy.");
        utlData::backupDb(*file.db);
        EXPECT_EQ(bytesOf(file.path), before);
        EXPECT_EQ(file.scalar("SELECT count(*) FROM Employee"), "2");
    }
}

TEST_F(Backup, AFailedCopyIsReportedAndAnExistingBackupIsReplacedWhole)
{
    QFile existing(target("old.db"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("previous backup");
    existing.close();
    // A target inside a folder that does not exist cannot be written.
    script->expectSaveFile(target("missing-folder/new.db"));
    script->expectMessageStartingWith("Failed to create backup database. Error: ");
    utlData::backupDb(*file.db);
    EXPECT_FALSE(QFile::exists(target("missing-folder/new.db")));

    // Replacing an existing backup writes the whole copy.
    script->expectSaveFile(target("old.db"));
    script->expectMessage("Backup finished!");
    utlData::backupDb(*file.db);
    EXPECT_EQ(QFile(target("old.db")).size(), QFile(file.path).size());
}

TEST_F(Backup, TheCopyComesFromTheOpenConnectionEvenWhenItsFileWasRemoved)
{
    ASSERT_TRUE(QFile::remove(file.path));
    auto copy = backUpTo(*file.db, "copy.db");
    EXPECT_EQ(rowCount(*copy, "Employee"), 2);
}

TEST_F(Backup, ACopyTakenWhileAnotherProgramWritesHoldsWhatThatProgramCommitted)
{
    addCommittedRows();
    std::promise<void> writing;
    std::thread other([path = file.path, &writing] {
        auto writer = Database::open(path);
        changeRowsWithoutCommitting(*writer);
        writing.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        writer->execute("COMMIT");
    });
    writing.get_future().wait();
    EXPECT_TRUE(QFile::exists(file.path + "-journal")) << "the write is under way";
    // The copy waits for the write to end: then it holds all of it.
    auto copy = backUpTo(*file.db, "copy.db");
    other.join();
    EXPECT_EQ(scalarOf(*copy, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(lastNames(*copy), "Uncommitd 2000");
}

TEST_F(Backup, ACopyOfAFileThatACrashLeftMidWriteHoldsOnlyWhatWasCommitted)
{
    addCommittedRows();
    // What a crash in the middle of an import leaves: the file holds changed pages that were
    // never committed, and the journal beside it that undoes them.
    const QString crashed = target("crashed.db");
    {
        auto writer = Database::open(file.path);
        changeRowsWithoutCommitting(*writer);
        ASSERT_TRUE(QFile::copy(file.path, crashed));
        ASSERT_TRUE(QFile::copy(file.path + "-journal", crashed + "-journal"));
    }
    // A running program's connection to it, which has not read since the crash.
    auto running = Database::open(crashed);
    auto copy = backUpTo(*running, "copy.db");
    EXPECT_EQ(scalarOf(*copy, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(lastNames(*copy), "Committed 2000");
}

TEST_F(Backup, AFullDiskKeepsTheOldBackupAndSaysWhy)
{
    const QString old = writeFile(file.dir, "old.db", "previous backup");
    script->expectSaveFile(old);
    script->expectMessageStartingWith("Failed to create backup database. Error: ");
    {
        const FileSizeLimit limit(8192); // the company file takes more
        utlData::backupDb(*file.db);
    }
    EXPECT_EQ(script->shown().last(), "message: Failed to create backup database. Error: " + old
                                          + ": disk I/O error (File too large)");
    EXPECT_EQ(bytesOf(old), "previous backup");
    EXPECT_EQ(leftovers(), QStringList()) << "no part of the copy is left";
}

TEST_F(Backup, ADiskTooFullForTheTargetsLockFileSaysTheDiskIsFull)
{
    const QString old = writeFile(file.dir, "old.db", "previous backup");
    script->expectSaveFile(old);
    script->expectMessage("Failed to create backup database. Error: " + old + " could not be "
                          "claimed for this window: its lock file " + old + ".lock could not be "
                          "made: the disk is full (No space left on device).");
    {
        const FullDisk full(old + ".lock");
        utlData::backupDb(*file.db);
    }
    EXPECT_EQ(bytesOf(old), "previous backup");
    EXPECT_EQ(leftovers(), QStringList()) << "no part of the copy is left";
}

// Another program keeps the file locked for its write longer than the connection waits: the
// copy cannot be taken, and an existing backup must not give way to an empty one.
TEST_F(Backup, AFileLockedLongerThanTheWaitGivesNoCopy)
{
    const QString old = writeFile(file.dir, "old.db", "previous backup");
    file.db->setBusyTimeout(std::chrono::milliseconds(20));
    OtherProgram writer(file.path);
    writer.db().execute("BEGIN EXCLUSIVE");
    script->expectSaveFile(old);
    script->expectMessage("Failed to create backup database. Error: " + old
                          + ": database is locked");
    utlData::backupDb(*file.db);
    writer.db().execute("ROLLBACK");
    EXPECT_EQ(bytesOf(old), "previous backup");
    EXPECT_EQ(leftovers(), QStringList()) << "no part of the copy is left";
}

TEST_F(Backup, AFileThatAnotherCopyOfTheProgramHasOpenIsNeverTheTarget)
{
    const QString theirs = writeFile(file.dir, "theirs.db", "their company file");
    OtherCopy other(theirs);
    script->expectSaveFile(theirs);
    script->expectMessage("Failed to create backup database. Error: " + theirs
                          + " is open in another window of Ledgerwick.");
    utlData::backupDb(*file.db);
    EXPECT_EQ(bytesOf(theirs), "their company file");
    EXPECT_EQ(leftovers(), QStringList{"theirs.db.lock"});
}

} // namespace

namespace {

// The Backup command of the main window's Actions menu, on a company file with one employer.
class BackupFromMainWindow : public MainWindowTest {
protected:
    BackupFromMainWindow()
    {
        prepareCompanyFile()->execute("INSERT INTO Company(CompanyName) VALUES('Harbor')");
    }
    // Backs the file in use up to the target, answering the save dialog, and expects the message.
    void backUpTo(const QString& target, const QString& message)
    {
        script->expectSaveFile(target);
        script->expectMessage(message);
        window->menuItem("ActionBackup")->trigger();
    }

    QTemporaryDir outDir;
    const QString backupFailed = QStringLiteral("Failed to create backup database. Error: ");
};

// Whatever name the person picks, what is no file at all and the files that a database needs
// beside it are never replaced by the copy. The same holds while a backup is open, for the
// company file kept meanwhile.
TEST_F(BackupFromMainWindow, ABackupNeverReplacesWhatIsNoFileNorWhatADatabaseKeepsBesideIt)
{
    open();
    RefusedTargets targets(outDir.path(), companyFile());
    const QString backup = makeDatabaseFile("older.db", {});
    const QStringList folders = {outDir.path(), QFileInfo(companyFile()).absolutePath()};
    for (const bool backupOpen : {false, true}) {
        if (backupOpen)
            openBackup(backup);
        for (const RefusedTargets::Case& c : targets.cases()) {
            SCOPED_TRACE((c.name + (backupOpen ? " while a backup is open" : "")).toStdString());
            const QStringList before = contentsOf(folders);
            backUpTo(c.path, backupFailed + c.path + c.whatItIs + ".");
            EXPECT_EQ(contentsOf(folders), before);
        }
        if (backupOpen)
            closeBackup();
    }
    EXPECT_EQ(targets.pipe().drain(), targets.pipe().bytes()) << "nobody read the pipe";
}

// A name that ends as a database's companions do is refused only beside a database: beside what
// is none, the copy is made there and what stands beside it is left as it was.
TEST_F(BackupFromMainWindow, ACompanionsNameBesideWhatIsNoDatabaseTakesTheCopy)
{
    open();
    for (const CompanionName& c : companionNamesOfNoDatabase(outDir.path(), companyFile())) {
        SCOPED_TRACE(c.name.toStdString());
        const QString besideBefore = whatStandsAt(c.beside);
        backUpTo(c.path, "Backup finished!");
        if (QFileInfo(c.path).isFile()) {
            EXPECT_EQ(scalarOf(*Database::openExisting(c.path), "SELECT CompanyName FROM Company"),
                      "Harbor");
        } else {
            ADD_FAILURE() << "no copy was made";
        }
        EXPECT_EQ(whatStandsAt(c.beside), besideBefore);
    }
}

// Once the copy is renamed into place, a failed sync of its folder leaves it there but perhaps
// not on the disk: Backup says so, whatever the system's reason, and not that the folder takes
// no file.
TEST_F(BackupFromMainWindow, AFolderNotSyncedAfterTheCopyIsInPlaceIsSaidSo)
{
    open();
    const QString folder = QFileInfo(outDir.path()).canonicalFilePath();
    const QString target = outDir.filePath("backup.db");
    for (const FolderSyncFailure& c : kFolderSyncFailures) {
        SCOPED_TRACE(c.name);
        QFile::remove(target);
        {
            FolderSyncs syncs;
            syncs.failFor(outDir.path(), c.error);
            backUpTo(target, backupFailed + target + " is in place, but its folder " + folder
                                 + " could not be synced (" + c.reason
                                 + "), so the file may not survive a power cut.");
        }
        EXPECT_EQ(scalarOf(*Database::openExisting(target), "SELECT CompanyName FROM Company"),
                  "Harbor");
        EXPECT_EQ(QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"backup.db"})
            << "no part of the copy is left";
    }
}

// Copying an open backup over the company file, after the save dialog's question whether to
// replace it, is how a person restores a backup; the file in use itself is never the target.
TEST_F(BackupFromMainWindow, AnOpenBackupMayReplaceTheCompanyFileButNotItself)
{
    open();
    const QString backup =
        makeDatabaseFile("older.db", {"INSERT INTO Company(CompanyName) VALUES('Older')"});
    openBackup(backup);
    backUpTo(backup, backupFailed + backup
                         + " is the database file in use and cannot be replaced by its own copy.");
    backUpTo(companyFile(), "Backup finished!");
    closeBackup();
    EXPECT_EQ(scalar("SELECT CompanyName FROM Company"), "Older");
}

// Another program makes a link to the file in use at the chosen name while the copy is taken:
// the last look before the copy is put in place sees it, and the file in use is kept whole.
TEST_F(BackupFromMainWindow, ALinkToTheFileInUseMadeWhileTheCopyIsTakenIsRefused)
{
    open();
    const QString chosen = outDir.filePath("race.db");
    QByteArray companyBefore;
    {
        const ChangeBeforeMove linkMade([&] {
            companyBefore = bytesOf(companyFile());
            ASSERT_TRUE(QFile::link(companyFile(), chosen));
        });
        backUpTo(chosen, backupFailed + chosen
                             + " is the database file in use and cannot be replaced by its own "
                               "copy.");
    }
    EXPECT_EQ(bytesOf(companyFile()), companyBefore);
    EXPECT_EQ(QFileInfo(chosen).symLinkTarget(), companyFile());
    EXPECT_EQ(QDir(outDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"race.db"})
        << "no part of the copy is left";
    EXPECT_EQ(scalar("SELECT CompanyName FROM Company"), "Harbor");
}

// A folder that takes no new file is named as the folder, whether the chosen file exists there
// or not.
TEST_F(BackupFromMainWindow, AReadOnlyFolderIsNamedAsTheFolder)
{
    open();
    const QString folder = outDir.filePath("read-only");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString existing = writeFile(outDir, "read-only/backup.db", "an earlier backup");
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const auto writableAgain = qScopeGuard([&] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    if (overridesFileRights())
        GTEST_SKIP() << "this process writes whatever the rights say";
    const QStringList before = contentsOf({outDir.path()});
    for (const QString& target : {folder + "/new.db", existing}) {
        SCOPED_TRACE(target.toStdString());
        backUpTo(target, backupFailed + "the folder " + folder
                             + " does not let Ledgerwick write in it (Permission denied).");
        EXPECT_EQ(contentsOf({outDir.path()}), before);
    }
}

} // namespace
