#include "platform/Files.h"

#include "support/FileSizeLimit.h"
#include "support/QStringPrinter.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ReplacementFileTest : public ::testing::Test {
protected:
    QByteArray bytesOf(const QString& name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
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
