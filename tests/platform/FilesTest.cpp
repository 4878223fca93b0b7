#include "platform/Files.h"

#include "support/FileSizeLimit.h"
#include "support/QStringPrinter.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Rights = QFileDevice::Permissions;

// The rights as the file system keeps them: Qt also reports the owner's as the user's.
Rights rightsOf(const QString& path)
{
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

constexpr Rights kRead = QFile::ReadOwner;
constexpr Rights kReadWrite = QFile::ReadOwner | QFile::WriteOwner;
constexpr Rights kReadExe = QFile::ReadOwner | QFile::ExeOwner;
constexpr Rights kAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr Rights kGroupRead = QFile::ReadGroup | QFile::ExeGroup;
constexpr Rights kOtherRead = QFile::ReadOther | QFile::ExeOther;

TEST(Files, NarrowingTakesOnlyWhatGroupAndOthersHave)
{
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
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        if (c.folder)
            ASSERT_TRUE(QDir().mkdir(path));
        else
            writeFile(dir, QString::fromLatin1(c.name), "data");
        ASSERT_TRUE(QFile::setPermissions(path, c.before));
        narrowToOwner(path);
        EXPECT_EQ(rightsOf(path), c.after);
        QFile::setPermissions(path, kAll); // so that the folder can be removed
    }
    narrowToOwner(dir.filePath("missing")); // left alone, no error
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

    ASSERT_TRUE(QFile::setPermissions(file, kRead | QFile::ReadOther));
    createPrivateFile(file);
    EXPECT_EQ(rightsOf(file), kRead | QFile::ReadOther);
}

class ReplacementFileTest : public ::testing::Test {
protected:
    QByteArray bytesOf(const QString& name) const { return ::bytesOf(dir.filePath(name)); }
    QStringList filesInDir() const { return QDir(dir.path()).entryList(QDir::Files); }

    QTemporaryDir dir;
    QString target = dir.filePath("out.txt");
};

TEST_F(ReplacementFileTest, TheTargetIsReplacedOnlyOnCommit)
{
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

TEST_F(ReplacementFileTest, AWriteThatTheDiskRefusesKeepsTheOldFileAndSaysWhy)
{
    writeFile(dir, "out.txt", "old");
    QString message = "<no error>";
    {
        // The bytes fit in one of Qt's buffers: a buffered write would fail only in the flush.
        const FileSizeLimit limit(4096);
        try {
            ReplacementFile file(target);
            file.write(QByteArray(8000, 'x'));
            file.commit();
        } catch (const FileError& error) {
            message = error.message();
        }
    }
    EXPECT_EQ(message, target + ": File too large");
    EXPECT_EQ(bytesOf("out.txt"), "old");
    EXPECT_EQ(filesInDir(), QStringList{"out.txt"});
}

TEST_F(ReplacementFileTest, AFolderThatCannotBeWrittenIsAFileErrorNamingTheTarget)
{
    const QString missing = dir.filePath("missing/out.txt");
    try {
        ReplacementFile file(missing);
        ADD_FAILURE() << "opened";
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().startsWith(missing + ": ")) << error.message().toStdString();
    }
}

} // namespace
