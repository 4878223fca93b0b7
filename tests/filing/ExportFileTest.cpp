/*
 * Tests filing::ExportFile, which writes the rows of the FileOut table in sequence order, each
 * followed by CR LF, to a ReplacementFile with a record width of 4. Each test starts on a fresh
 * TempDb whose tables SetUp creates. It adds rows with addRecord, often leaves an earlier file at
 * the same path with writeOldFile, then calls exportFile and reads the bytes back. The tests cover
 * ordering, owner-only rights and the empty case. They also check that a bad record or a full disk
 * throws FileError and keeps the old file.
 */
#include "filing/FilingBuild.h"

#include "database/UtlData.h"
#include "platform/Files.h"
#include "support/FileSizeLimit.h"
#include "support/TempDb.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class ExportFileTest : public ::testing::Test {
protected:
    void SetUp() override { utlData::createTables(*file.db); }

    void addRecord(qint64 seqNo, const QString& record)
    {
        // Fills FileOut by position: the sequence number, then the constants 'T' and 0, then the
        // record text, so only the first and last columns vary here.
        file.db->execute("INSERT INTO FileOut VALUES(?, 'T', 0, ?)", {seqNo, record});
    }
    QByteArray written() { return bytesOf(path); }
    void exportFile()
    {
        // The ReplacementFile lives only for this call, and the width 4 is the length every record
        // must have.
        ReplacementFile out(path);
        filing::ExportFile(*file.db, out, 4);
    }
    void writeOldFile()
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // One 5-byte line that the failing tests compare against to show the earlier file
        // survived.
        old.write("old\r\n");
    }

    TempDb file;
    // Built from the TempDb's directory, so each test writes into its own temporary folder.
    QString path = file.dir.filePath("out.txt");
};

TEST_F(ExportFileTest, RecordsInSequenceOrderEachFollowedByCrLf)
{
    // Trailing blanks belong to the record; the line delimiter follows its last character.
    addRecord(2, "BB  ");
    // Sequence 10 must come after 2; a text sort would put "10" first, so this row catches
    // ordering by string.
    addRecord(10, "CCCC");
    addRecord(1, "A  A");
    writeOldFile();
    exportFile();
    EXPECT_EQ(written(), QByteArray("A  A\r\nBB  \r\nCCCC\r\n"));
}

TEST_F(ExportFileTest, TheFileIsItsOwnersAloneWhetherNewOrReplacingAReadableOne)
{
    // Qt reports the owner's rights twice, as the owner's and as the user's.
    auto rightsOf = [this] {
        // Removing the User bits leaves only the owner, group and other bits, so the expectations
        // below need name only the Owner flags.
        return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };
    addRecord(1, "AAAA");
    exportFile();
    EXPECT_EQ(rightsOf(), QFile::ReadOwner | QFile::WriteOwner) << "a new file";

    // A file written before, readable by everyone, is replaced by one that is not.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                | QFile::ReadOther));
    // This export replaces a file that group and others could read.
    exportFile();
    EXPECT_EQ(rightsOf(), QFile::ReadOwner | QFile::WriteOwner) << "a replaced file";
    EXPECT_EQ(written(), QByteArray("AAAA\r\n"));
}

TEST_F(ExportFileTest, NoRecordsGiveAnEmptyFile)
{
    writeOldFile();
    exportFile();
    EXPECT_EQ(written(), QByteArray());
}

TEST_F(ExportFileTest, ARecordOfTheWrongShapeWritesNothingAndKeepsTheOldFile)
{
    const struct {
        const char* name;
        QString bad;
    } cases[] = {{"too_short", "BBB"},
                 {"too_long", "BBBBB"},
                 {"line_break_inside", "B\nBB"},
                 {"not_ascii", QStringLiteral("BØBB")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case clears FileOut first so rows from the previous case do not carry over.
        file.db->execute("DELETE FROM FileOut");
        addRecord(1, "AAAA");
        addRecord(2, c.bad);
        addRecord(3, "CCCC");
        writeOldFile();
        try {
            exportFile();
            // Reached only if exportFile returns without throwing FileError.
            ADD_FAILURE() << "written";
        } catch (const FileError& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("Record 2 of %1 is not 4 plain characters long; nothing was "
                                     "written.")
                          .arg(path));
        }
        // Record 1 was valid and came before the bad one, yet the old bytes must remain: no record
        // reaches the file unless all of them pass.
        EXPECT_EQ(written(), QByteArray("old\r\n"));
    }
}

TEST_F(ExportFileTest, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    // 2,000 records of six bytes with their line ends: more than the disk takes.
    {
        Transaction transaction(*file.db);
        for (int seqNo = 1; seqNo <= 2000; ++seqNo)
            addRecord(seqNo, "AAAA");
        transaction.commit();
    }
    writeOldFile();
    QString message = "<written>";
    {
        // The limit holds only inside this block, while exportFile runs; 2000 records of 6 bytes
        // make 12,000 bytes, well past 4096.
        const FileSizeLimit limit(4096);
        try {
            exportFile();
        } catch (const FileError& error) {
            message = error.message();
        }
    }
    // message keeps "<written>" when nothing is thrown, so this check also fails if the export
    // succeeds.
    EXPECT_EQ(message, path + ": File too large");
    EXPECT_EQ(written(), QByteArray("old\r\n"));
    // The pattern "out.txt*" also matches any file whose name begins with the target's name, so a
    // leftover temporary beside it would show here.
    EXPECT_EQ(QDir(file.dir.path()).entryList({"out.txt*"}, QDir::Files), QStringList{"out.txt"})
        << "no part of the new file is left";
}

} // namespace
