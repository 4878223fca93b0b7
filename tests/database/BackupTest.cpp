#include "database/UtlData.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDb.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class Backup : public ::testing::Test {
protected:
    void SetUp() override
    {
        utlData::createTables(*file.db);
        file.db->execute("INSERT INTO Employee(FirstName, FedWages) VALUES('Ann', 1500.5), ('Bo', 20)");
    }
    QString target(const QString& name) { return file.dir.filePath(name); }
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

TEST_F(Backup, TheOpenFileIsNeverTheTarget)
{
    const QByteArray before = [&] {
        QFile f(file.path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    script->expectSaveFile(file.path);
    script->expectMessageStartingWith("Failed to create backup database. Error: ");
    utlData::backupDb(*file.db);

    QFile f(file.path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(file.scalar("SELECT count(*) FROM Employee"), "2");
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

} // namespace
