#include "platform/FileLock.h"

#include "support/OtherCopy.h"
#include "support/QStringPrinter.h"
#include "support/TestData.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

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

TEST_F(FileLockTest, TheClaimOfAKilledCopyIsTakenOver)
{
    OtherCopy other(path);
    other.kill();
    ASSERT_TRUE(QFile::exists(path + ".lock")) << "the killed copy left its lock file";
    const auto claim = FileLock::take(path);
    EXPECT_NE(claim, nullptr);
    EXPECT_TRUE(claimed());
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
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into any folder";
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_EQ(FileLock::take(path), nullptr);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
