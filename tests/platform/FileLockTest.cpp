#include "platform/FileLock.h"

#include "support/FileRights.h"
#include "support/OtherCopy.h"
#include "support/QStringPrinter.h"
#include "support/TestData.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileLockTest : public ::testing::Test {
protected:
    bool claimed() const { return isClaimed(path); }
    QString inUseMessage() const { return takeAndFail(path); }
    static QString takeAndFail(const QString& file)
    {
        try {
            FileLock::take(file);
        } catch (const FileInUseError& error) {
            return error.message();
        }
        return "<claimed>";
    }

    QTemporaryDir dir;
    QString path = writeFile(dir, "Wickbook.db", "");
};

TEST_F(FileLockTest, AFileAnotherCopyHasOpenIsRefusedUntilThatCopyEnds)
{
    {
        OtherCopy other(path);
        EXPECT_EQ(inUseMessage(), path + " is open in another window of Ledgerwick.");
    }
    EXPECT_FALSE(QFile::exists(path + ".lock")) << "an ended copy takes its lock file with it";
    const auto claim = FileLock::take(path);
    EXPECT_NE(claim, nullptr);
    EXPECT_TRUE(claimed());
}

TEST_F(FileLockTest, AClaimIsSeenFromThisCopyAndFromAnother)
{
    EXPECT_FALSE(FileLock::isClaimed(path));
    {
        OtherCopy other(path);
        EXPECT_TRUE(FileLock::isClaimed(path));
    }
    EXPECT_FALSE(FileLock::isClaimed(path));
    const auto claim = FileLock::take(path);
    EXPECT_TRUE(FileLock::isClaimed(path));
}

TEST_F(FileLockTest, TheClaimOfAKilledCopyIsTakenOver)
{
    OtherCopy other(path);
    other.kill();
    ASSERT_TRUE(QFile::exists(path + ".lock")) << "the killed copy left its lock file";
    const auto claim = FileLock::take(path);
    EXPECT_NE(claim, nullptr);
    EXPECT_TRUE(claimed());
}

// A lock file that nobody holds is taken over whatever it says: the advisory lock of a running
// copy, not the process id in the file, tells who holds it. Process ids repeat (a container's
// program is always the same small number), and a power cut can leave the file empty.
TEST_F(FileLockTest, ALockFileThatNobodyHoldsIsTakenOverWhateverItHolds)
{
    const QByteArray computer = QSysInfo::machineHostName().toUtf8();
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"this_process_id", QByteArray::number(QCoreApplication::applicationPid())
                                + "\nledgerwick\n" + computer + "\n"},
        {"a_dead_process", "999999999\nledgerwick\n" + computer + "\n"},
        {"empty", ""},
        {"garbage", QByteArray("\x89\xff\x00\x13 not a lock\n\n", 18)},
        {"no_computer", "4242\nledgerwick\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir, "Wickbook.db.lock", c.content);
        auto claim = FileLock::take(path);
        ASSERT_NE(claim, nullptr);
        EXPECT_TRUE(claimed());
        EXPECT_EQ(bytesOf(path + ".lock").split('\n').value(0),
                  QByteArray::number(QCoreApplication::applicationPid()))
            << "the lock file names its new holder";
        claim.reset();
        EXPECT_FALSE(QFile::exists(path + ".lock"));
    }
}

// A company file on a shared folder: the lock of a copy on another computer need not reach this
// one, so its lock file is respected, and the refusal says where to look and what to delete.
TEST_F(FileLockTest, ALockFileNamingAnotherComputerIsRespectedAndTheRefusalNamesIt)
{
    const QByteArray record = "4242\nledgerwick\nfront-desk-pc\n";
    writeFile(dir, "Wickbook.db.lock", record);
    EXPECT_EQ(inUseMessage(), path + " is open in Ledgerwick on the computer front-desk-pc. If "
                                     "Ledgerwick is not running there, delete the lock file "
                              + path + ".lock, then try again.");
    EXPECT_EQ(bytesOf(path + ".lock"), record);
    EXPECT_TRUE(FileLock::isClaimed(path));

    QFile::remove(path + ".lock");
    EXPECT_FALSE(FileLock::isClaimed(path));
    EXPECT_NE(FileLock::take(path), nullptr) << "deleted by hand, as the refusal says";
}

TEST_F(FileLockTest, ALockFileThatTheDiskHasNoRoomForSaysTheDiskIsFull)
{
    // /dev/full takes the lock file's open and lock, and refuses its bytes as a full disk does.
    ASSERT_TRUE(QFile::link("/dev/full", path + ".lock"));
    QString message = "<claimed>";
    try {
        FileLock::take(path);
    } catch (const FileInUseError&) {
        message = "<in use>";
    } catch (const FileError& error) {
        message = error.message();
    }
    EXPECT_EQ(message, path + " could not be claimed for this window: its lock file " + path
                           + ".lock could not be made: the disk is full (No space left on device).");
}

TEST_F(FileLockTest, ThisCopyClaimsAFileOnceWhateverPathLeadsToIt)
{
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("alias")));
    auto first = FileLock::take(path);
    auto second = FileLock::take(dir.filePath("alias/Wickbook.db"));
    EXPECT_EQ(first, second);
    first.reset();
    EXPECT_TRUE(claimed()) << "held while a holder is left";
    second.reset();
    EXPECT_FALSE(claimed());
    EXPECT_FALSE(QFile::exists(path + ".lock"));
}

TEST_F(FileLockTest, AFolderThatTakesNoNewFileGivesNoClaim)
{
    if (overridesFileRights())
        GTEST_SKIP() << "this process writes into any folder";
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_EQ(FileLock::take(path), nullptr);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
