#include "platform/FileLock.h"

#include "support/FileRights.h"
#include "support/FullDisk.h"
#include "support/OtherCopy.h"
#include "support/QStringPrinter.h"
#include "support/TestData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What this process writes into a lock file it holds.
QByteArray recordOfThisCopy()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n'
           + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n'
           + QSysInfo::machineHostName().toUtf8() + '\n';
}

class FileLockTest : public ::testing::Test {
protected:
    void TearDown() override { fileLockAfterLocking = nullptr; }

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
    // The message of a claim refused for any reason other than another copy's.
    QString refusal() const
    {
        try {
            FileLock::take(path);
        } catch (const FileInUseError&) {
            return "<in use>";
        } catch (const FileError& error) {
            return error.message();
        }
        return "<claimed>";
    }

    QTemporaryDir dir;
    QString path = writeFile(dir, "Wickbook.db", "");
    QString lockFile = path + ".lock";
};

// Runs `act` on a thread of its own and says whether it ended within two seconds. A thread
// still waiting then is let go by opening the named pipe at `pipe` for writing, as a thread
// waiting to read it would be, so that no thread outlives the test.
bool endsInTime(const std::function<void()>& act, const QString& pipe)
{
    std::promise<void> ended;
    std::future<void> end = ended.get_future();
    std::thread acting([&] {
        act();
        ended.set_value();
    });
    const bool inTime = end.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    while (end.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    acting.join();
    return inTime;
}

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
    QString message;
    {
        const FullDisk full(lockFile);
        message = refusal();
    }
    EXPECT_EQ(message, path + " could not be claimed for this window: its lock file " + path
                           + ".lock could not be made: the disk is full (No space left on device).");
    EXPECT_FALSE(QFile::exists(lockFile)) << "a lock file without its record is not left behind";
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

// Only a plain file of one name is a lock file. Whatever else stands at its path is refused,
// named, and left as it is: never written through (a link's target, or the file of which it is a
// second name, would get the lock's three lines), never waited on (a named pipe would hold the
// start until some writer came), never counted as held.
TEST_F(FileLockTest, ALockPathThatIsNoPlainFileIsRefusedAndLeftAsItIs)
{
    const QString precious = writeFile(dir, "precious.txt", "the person's own notes\n");
    const QString nowhere = dir.filePath("nowhere");
    const struct {
        const char* name;
        std::function<bool()> make;
        const char* kind;
    } cases[] = {
        {"link_to_a_file", [&] { return QFile::link(precious, lockFile); }, "a symbolic link"},
        {"link_to_nothing", [&] { return QFile::link(nowhere, lockFile); }, "a symbolic link"},
        {"link_to_a_device", [&] { return QFile::link("/dev/full", lockFile); }, "a symbolic link"},
        {"second_name_of_a_file",
         [&] {
             return ::link(QFile::encodeName(precious).constData(),
                           QFile::encodeName(lockFile).constData())
                    == 0;
         },
         "a hard link to another file"},
        {"folder", [&] { return QDir().mkdir(lockFile); }, "a folder"},
        {"named_pipe", [&] { return ::mkfifo(QFile::encodeName(lockFile).constData(), 0600) == 0; },
         "a named pipe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make());
        const QString target = QFileInfo(lockFile).symLinkTarget();
        const mode_t kind = [&] {
            struct stat there {};
            ::lstat(QFile::encodeName(lockFile).constData(), &there);
            return there.st_mode & S_IFMT;
        }();

        bool held = true;
        QString message;
        EXPECT_TRUE(endsInTime(
            [&] {
                held = FileLock::isClaimed(path);
                message = refusal();
            },
            lockFile));
        EXPECT_FALSE(held);
        EXPECT_EQ(message, path + " could not be claimed for this window: " + lockFile + " is "
                               + c.kind + ", not a lock file of Ledgerwick. Delete it, then try "
                                          "again.");

        struct stat after {};
        EXPECT_EQ(::lstat(QFile::encodeName(lockFile).constData(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, kind) << "left where it was";
        EXPECT_EQ(QFileInfo(lockFile).symLinkTarget(), target);
        EXPECT_EQ(bytesOf(precious), "the person's own notes\n");
        EXPECT_FALSE(QFileInfo::exists(nowhere)) << "a link's missing target is not made";

        if (!QFile::remove(lockFile))
            QDir().rmdir(lockFile);
    }
}

// A lock file held by a copy that some other program has given a second name is still held: a
// start is told that the file is in use, not to delete the lock file of a running copy.
TEST_F(FileLockTest, ALockFileGivenASecondNameWhileHeldStaysInUse)
{
    OtherCopy other(path);
    const QByteArray record = bytesOf(lockFile);
    const QString secondName = dir.filePath("second-name");
    ASSERT_EQ(::link(QFile::encodeName(lockFile).constData(),
                     QFile::encodeName(secondName).constData()),
              0);
    EXPECT_EQ(inUseMessage(), path + " is open in another window of Ledgerwick.");
    EXPECT_TRUE(FileLock::isClaimed(path));
    EXPECT_EQ(bytesOf(lockFile), record);
}

// A copy of the release before this one claims the file with an flock() lock of the lock file,
// which the lock of this release does not meet: the claim holds both, and either kind held by
// another open of the file, in another process or in this one, keeps a new copy out and counts
// as a claim.
TEST_F(FileLockTest, AnFlockLockOfTheLockFileKeepsANewCopyOut)
{
    const struct {
        const char* name;
        std::function<std::shared_ptr<void>()> hold;
    } holders[] = {
        {"a_copy_of_the_earlier_release",
         [&] { return std::shared_ptr<void>(std::make_shared<OtherCopy>(path, Release::Earlier)); }},
        {"another_open_of_the_lock_file",
         [&]() -> std::shared_ptr<void> {
             const int handle =
                 ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
             EXPECT_EQ(::flock(handle, LOCK_EX | LOCK_NB), 0);
             return std::shared_ptr<void>(nullptr, [handle](void*) { ::close(handle); });
         }},
    };
    for (const auto& holder : holders) {
        SCOPED_TRACE(holder.name);
        {
            const std::shared_ptr<void> held = holder.hold();
            const QByteArray before = bytesOf(lockFile);
            EXPECT_TRUE(FileLock::isClaimed(path));
            EXPECT_EQ(inUseMessage(), path + " is open in another window of Ledgerwick.");
            EXPECT_EQ(bytesOf(lockFile), before) << "the holder's lock file is left as it is";
        }
        auto claim = FileLock::take(path);
        EXPECT_NE(claim, nullptr) << "taken once the holder let go";
    }
}

// The other way round: while this release holds the file, a copy of the earlier release, or an
// flock() of another open of the lock file, finds it locked.
TEST_F(FileLockTest, ARunningCopyKeepsOutAnFlockTaker)
{
    const auto claim = FileLock::take(path);
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claimInAnotherCopy(path, Release::Earlier), kEarlierReleaseRefused);
    const int handle = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(handle, 0);
    EXPECT_NE(::flock(handle, LOCK_EX | LOCK_NB), 0);
    ::close(handle);
    EXPECT_EQ(bytesOf(lockFile), recordOfThisCopy());
}

// Another program wrote a file over the lock file while this copy held it, and a copy started
// since holds that new file: the release of this copy leaves it, so that a third copy stays out.
TEST_F(FileLockTest, TheReleaseLeavesAFileThatHasTakenTheLockFilesPlace)
{
    auto claim = FileLock::take(path);
    ASSERT_NE(claim, nullptr);
    const QString writtenOver = writeFile(dir, "written-over", "another program's bytes\n");
    ASSERT_EQ(std::rename(QFile::encodeName(writtenOver).constData(),
                          QFile::encodeName(lockFile).constData()),
              0);
    OtherCopy second(path);
    const QByteArray secondRecord = bytesOf(lockFile);
    ASSERT_NE(secondRecord, "another program's bytes\n") << "the second copy holds it now";

    claim.reset();
    EXPECT_EQ(bytesOf(lockFile), secondRecord);
    EXPECT_TRUE(claimed());
    EXPECT_EQ(claimInAnotherCopy(path), path + " is open in another window of Ledgerwick.");
}

// The holder of the lock file lets go of it, which removes it, between this copy's open of it
// and its lock, and a third copy makes the file anew: the lock that this copy took is on a file
// that no one else will find. The claim starts again and ends on the file now at the path.
TEST_F(FileLockTest, AClaimWhoseLockFileWasReplacedWhileLockingEndsOnTheFileNowThere)
{
    int locked = 0;
    fileLockAfterLocking = [&](const QString& lockPath) {
        if (++locked == 1) {
            ASSERT_TRUE(QFile::remove(lockPath));
            writeFile(dir, QFileInfo(lockPath).fileName(), "");
        }
    };
    const auto claim = FileLock::take(path);
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(locked, 2) << "locked again, the file now at the path";
    EXPECT_EQ(bytesOf(lockFile), recordOfThisCopy());
    EXPECT_TRUE(claimed());

    // Another claim of its own, from a second open of the file: the lock is on this file.
    const int secondOpen = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(secondOpen, 0);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    EXPECT_NE(::fcntl(secondOpen, F_OFD_SETLK, &whole), 0) << "a second claim got the file";
    ::close(secondOpen);
    EXPECT_EQ(claimInAnotherCopy(path), path + " is open in another window of Ledgerwick.");
}

// A build or a backup asks whether its target is a company file in use while a copy of the
// program starts on that file: the look takes no lock, so the start is never refused.
TEST_F(FileLockTest, LookingAtTheClaimNeverRefusesACopyThatStartsMeanwhile)
{
    std::atomic<bool> starting{true};
    std::thread looking([&] {
        while (starting.load())
            FileLock::isClaimed(path);
    });
    int refused = 0;
    QString firstRefusal;
    for (int start = 0; start < 5000; ++start) {
        try {
            FileLock::take(path); // and let go at once, as a start that fails later does
        } catch (const FileError& error) {
            if (refused++ == 0)
                firstRefusal = error.message();
        }
    }
    starting.store(false);
    looking.join();
    EXPECT_EQ(refused, 0) << firstRefusal.toStdString();
}

} // namespace
