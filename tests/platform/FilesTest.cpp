/*
 * Tests the file helpers of platform/Files. narrowToOwner strips group and other rights.
 * createPrivateFolder and createPrivateFile make owner-only entries and accept ones already there.
 * ReplacementFile and TemporarySibling write beside a target and rename over it, then sync the
 * folder. Two support fixtures stand between this code and the system: FolderSyncs records folder
 * syncs or makes them fail, and FileSizeLimit makes writes past a size fail. Each test builds its
 * entries in a QTemporaryDir that goes away with it.
 */
#include "platform/Files.h"

#include "support/FileSizeLimit.h"
#include "support/FolderSyncs.h"
#include "support/QStringPrinter.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Rights = QFileDevice::Permissions;

// The rights as the file system keeps them: Qt also reports the owner's as the user's.
Rights rightsOf(const QString& path)
{
    // A file at 0600 comes back from Qt as ReadOwner|WriteOwner|ReadUser|WriteUser. After this
    // mask it is just kReadWrite, so the expectations below can be written with Owner bits only.
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// The owner's right sets without the User bits that rightsOf removes: kRead is 0400, kReadWrite
// 0600, kReadExe 0500 and kAll 0700.
constexpr Rights kRead = QFile::ReadOwner;
constexpr Rights kReadWrite = QFile::ReadOwner | QFile::WriteOwner;
constexpr Rights kReadExe = QFile::ReadOwner | QFile::ExeOwner;
constexpr Rights kAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
// Read plus search for group and for others. On a folder, search is what lets them enter it.
constexpr Rights kGroupRead = QFile::ReadGroup | QFile::ExeGroup;
constexpr Rights kOtherRead = QFile::ReadOther | QFile::ExeOther;

TEST(Files, NarrowingTakesOnlyWhatGroupAndOthersHave)
{
    // Each case gives the rights before narrowing and the rights expected after. The expected
    // rights are exactly the owner's bits of the rights before, so an owner right that was missing
    // stays missing.
    const struct {
        const char* name;
        bool folder;
        Rights before;
        Rights after;
    } cases[] = {
        {"file_readable_by_all", false, kReadWrite | QFile::ReadGroup | QFile::ReadOther,
         kReadWrite},
        {"file_written_by_group", false, kReadWrite | QFile::WriteGroup, kReadWrite},
        {"read_only_file_stays_read_only", false, kRead | QFile::ReadGroup, kRead},
        {"owner_only_file_unchanged", false, kReadWrite, kReadWrite},
        {"folder_open_to_all", true, kAll | kGroupRead | kOtherRead, kAll},
        {"read_only_folder_stays_read_only", true, kReadExe | kGroupRead, kReadExe},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as the entry's name, so each case has its own entry in the one
        // temporary folder.
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        if (c.folder)
            ASSERT_TRUE(QDir().mkdir(path));
        else
            writeFile(dir, QString::fromLatin1(c.name), "data");
        ASSERT_TRUE(QFile::setPermissions(path, c.before));
        // Traced for the first case: 0644 must come back as 0600.
        narrowToOwner(path);
        EXPECT_EQ(rightsOf(path), c.after);
        QFile::setPermissions(path, kAll); // so that the folder can be removed
    }
    narrowToOwner(dir.filePath("missing")); // left alone, no error
}

// Copies started at the same moment on a machine without the folder: each may look before any
// has made it, and all but one then find it made by another. Raced for real, round after round
// on a folder not made yet, by threads let go at the same moment.
TEST(Files, AFolderThatAnotherCopyMadeMeanwhileCountsAsMade)
{
    QTemporaryDir dir;
    // Six threads race in each of 300 rounds. The loop stops after the first round that gathers a
    // refusal, so a failure is reported once rather than round after round.
    constexpr int kRounds = 300;
    constexpr int kCopies = 6;
    std::mutex guard;
    QStringList refusals;
    for (int round = 0; round < kRounds && refusals.isEmpty(); ++round) {
        // A new name each round, so that every round races on a folder that does not exist yet.
        const QString racedFor = dir.filePath(QStringLiteral("Ledgerwick-%1").arg(round));
        std::atomic<int> ready{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> copies;
        for (int copy = 0; copy < kCopies; ++copy)
            copies.emplace_back([&] {
                // Each thread counts itself ready, then spins until go. This way all six reach
                // createPrivateFolder as nearly together as the scheduler allows, not in the order
                // they were started.
                ++ready;
                while (!go.load())
                    std::this_thread::yield();
                try {
                    createPrivateFolder(racedFor);
                } catch (const FileError& error) {
                    // The threads share refusals, so appends to it are serialized.
                    const std::lock_guard<std::mutex> lock(guard);
                    refusals << error.message();
                }
            });
        // go is set only once every thread is spinning. Setting it sooner would let early threads
        // finish before late ones even start, and then there would be no race.
        while (ready.load() < kCopies)
            std::this_thread::yield();
        go.store(true);
        for (std::thread& copy : copies)
            copy.join();
        // Whichever thread made the folder, it must end up at 0700.
        EXPECT_EQ(rightsOf(racedFor), kAll);
    }
    // Joining the messages makes a failure print each refusal on its own line.
    EXPECT_EQ(refusals.join(QLatin1Char('\n')), QString());

    const QString folder = dir.filePath("Ledgerwick");
    // The plain case, without a race: a second call on a folder already there neither throws nor
    // changes its rights.
    createPrivateFolder(folder);
    createPrivateFolder(folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(rightsOf(folder), kAll);

    // A plain file at the path is not a folder: createPrivateFolder must throw and name the path.
    writeFile(dir, "plain", "a file where the folder should be");
    try {
        createPrivateFolder(dir.filePath("plain"));
        ADD_FAILURE() << "a file counted as the folder";
    } catch (const FileError& error) {
        EXPECT_EQ(error.message(), "The folder " + dir.filePath("plain") + " could not be created.");
    }
}

TEST(Files, NewFoldersAndFilesAreTheOwnersAloneAndExistingOnesAreLeftAsTheyAre)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("a/b");
    createPrivateFolder(folder);
    EXPECT_EQ(rightsOf(folder), kAll);
    const QString file = dir.filePath("a/b/f");
    createPrivateFile(file);
    EXPECT_EQ(rightsOf(file), kReadWrite);

    // 0404 is not what createPrivateFile would set. If the rights come back unchanged, the
    // existing file was left as it was.
    ASSERT_TRUE(QFile::setPermissions(file, kRead | QFile::ReadOther));
    createPrivateFile(file);
    EXPECT_EQ(rightsOf(file), kRead | QFile::ReadOther);
}

// The target is out.txt in a fresh temporary folder. bytesOf and filesInDir take names relative to
// that folder, and filesInDir lists its non-hidden files.
class ReplacementFileTest : public ::testing::Test {
protected:
    // The member hides the global bytesOf, so the global one is named explicitly.
    QByteArray bytesOf(const QString& name) const { return ::bytesOf(dir.filePath(name)); }
    QStringList filesInDir() const { return QDir(dir.path()).entryList(QDir::Files); }

    QTemporaryDir dir;
    QString target = dir.filePath("out.txt");
};

TEST_F(ReplacementFileTest, TheTargetIsReplacedOnlyOnCommit)
{
    // The first block commits and the second ends without a commit. Ending without a commit must
    // leave the target as the last commit made it.
    writeFile(dir, "out.txt", "old");
    {
        ReplacementFile file(target);
        file.write("new");
        EXPECT_EQ(bytesOf("out.txt"), "old");
        file.commit();
    }
    EXPECT_EQ(bytesOf("out.txt"), "new");

    {
        ReplacementFile file(target);
        file.write("never committed");
    }
    EXPECT_EQ(bytesOf("out.txt"), "new");
    EXPECT_EQ(filesInDir(), QStringList{"out.txt"}) << "no temporary file is left";
}

// A file put in place by a rename is on the disk only once its folder is: each way of putting
// one in place syncs the folder, and a sync that fails is reported as such, with the file in
// place.
TEST_F(ReplacementFileTest, PuttingAFileInPlaceSyncsItsFolderAndAFailedSyncIsReported)
{
    // The sync expectation compares against the canonical form of the folder, which dir.path()
    // need not be.
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const struct {
        const char* name;
        std::function<void()> putInPlace;
    } ways[] = {
        {"replacement_file",
         [this] {
             ReplacementFile file(target);
             file.write("new");
             file.commit();
         }},
        {"temporary_sibling",
         [this] {
             // The sibling's file is written by hand here, then moveIntoPlace renames it over the
             // target.
             TemporarySibling sibling(target);
             writeFile(dir, QFileInfo(sibling.path()).fileName(), "new");
             sibling.moveIntoPlace();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        writeFile(dir, "out.txt", "old");
        {
            FolderSyncs syncs;
            way.putInPlace();
            // Exactly one sync, of the target's folder, each time a file is put in place.
            EXPECT_EQ(syncs.synced(), QStringList{folder});
        }
        EXPECT_EQ(bytesOf("out.txt"), "new");

        writeFile(dir, "out.txt", "old");
        QString notSynced = "<no error>";
        {
            FolderSyncs syncs;
            // The folder sync fails with EIO after the rename. The error is FolderNotSynced,
            // carrying the target, the folder and the system's text for EIO, and out.txt already
            // holds the new bytes.
            syncs.failFor(dir.path(), EIO);
            try {
                way.putInPlace();
            } catch (const FolderNotSynced& error) {
                notSynced = error.target() + " | " + error.folder() + " | " + error.reason();
            }
        }
        EXPECT_EQ(notSynced, target + " | " + folder + " | Input/output error");
        EXPECT_EQ(bytesOf("out.txt"), "new");
        EXPECT_EQ(filesInDir(), QStringList{"out.txt"}) << "no temporary file is left";
    }
}

// A target reached through a link is resolved once: the file is written beside the file that the
// link leads to and renamed there, the link stays, and the folder synced is the one the file was
// renamed in, not the link's.
TEST_F(ReplacementFileTest, ATargetReachedThroughALinkIsReplacedWhereTheLinkLeads)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("real"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("links"));
    // The sync must name the folder the link leads to, in canonical form.
    const QString realFolder = QFileInfo(dir.filePath("real")).canonicalFilePath();
    const QString link = dir.filePath("links/out.txt");
    ASSERT_TRUE(QFile::link(dir.filePath("real/out.txt"), link));
    const struct {
        const char* name;
        std::function<void()> putInPlace;
    } ways[] = {
        {"replacement_file",
         [&] {
             ReplacementFile file(link);
             file.write("new");
             file.commit();
         }},
        {"temporary_sibling",
         [&] {
             TemporarySibling sibling(link);
             // The sibling is placed beside the file the link leads to, not beside the link in
             // links/.
             EXPECT_EQ(QFileInfo(sibling.path()).absolutePath(), realFolder);
             writeFile(dir, "real/" + QFileInfo(sibling.path()).fileName(), "new");
             sibling.moveIntoPlace();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        writeFile(dir, "real/out.txt", "old");
        {
            FolderSyncs syncs;
            way.putInPlace();
            EXPECT_EQ(syncs.synced(), QStringList{realFolder});
        }
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(bytesOf("real/out.txt"), "new");
        // Hidden entries are listed too, so a dot-named temporary file left in real/ would show
        // up.
        EXPECT_EQ(QDir(dir.filePath("real")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"out.txt"});
    }
}

TEST_F(ReplacementFileTest, AWriteThatTheDiskRefusesKeepsTheOldFileAndSaysWhy)
{
    writeFile(dir, "out.txt", "old");
    QString message = "<no error>";
    {
        // The bytes fit in one of Qt's buffers: a buffered write would fail only in the flush.
        const FileSizeLimit limit(4096);
        try {
            ReplacementFile file(target);
            // 8000 bytes pass the 4096-byte limit. The write must fail with EFBIG, whose system
            // text is "File too large", and the error must name the target.
            file.write(QByteArray(8000, 'x'));
            file.commit();
        } catch (const FileError& error) {
            message = error.message();
        }
    }
    EXPECT_EQ(message, target + ": File too large");
    // The old content and the lone file show that the failed write left neither a half-written
    // target nor its temporary file.
    EXPECT_EQ(bytesOf("out.txt"), "old");
    EXPECT_EQ(filesInDir(), QStringList{"out.txt"});
}

TEST_F(ReplacementFileTest, AFolderThatCannotBeWrittenIsAFileErrorNamingTheTarget)
{
    // The folder "missing" is never made, so nothing can be opened beside the target. Only the
    // prefix is checked, because the reason comes from the system.
    const QString missing = dir.filePath("missing/out.txt");
    try {
        ReplacementFile file(missing);
        ADD_FAILURE() << "opened";
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().startsWith(missing + ": ")) << error.message().toStdString();
    }
}

} // namespace
