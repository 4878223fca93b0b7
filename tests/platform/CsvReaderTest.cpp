/*
 * Tests check how CsvReader loads files written into a temporary folder: the heading line,
 * separators, quoting, line ends, the byte-order mark, blank lines and trailing empty fields. They
 * also check which files it refuses and with which message. Each test writes bytes with write()
 * and calls LoadFile. On success it compares whole files through namesOf and rowsOf. On failure it
 * checks LastErrorText and that the reader holds no columns and no rows. lineOfRow maps a data row
 * to the file line on which the row begins, counting the heading, blank lines and quoted line
 * breaks. The last test lays a file out around CsvParser::kPieceSize so a CRLF falls across two
 * reads.
 */
#include "platform/CsvReader.h"
#include "platform/CsvParser.h"
#include "support/QStringPrinter.h"
#include "support/TestData.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder, which QTemporaryDir removes when the fixture is
// destroyed.
class CsvReaderTest : public ::testing::Test {
protected:
    // Writes the bytes to a file of the temporary folder and returns its path.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("input.csv"))
    {
        return writeFile(dir, name, bytes);
    }

    // Every data row as its cells, for comparing a whole file at once.
    static std::vector<QStringList> rowsOf(const CsvReader& reader)
    {
        // Reads up to NumColumns for every row. An out-of-range cell reads as "", so a row stored
        // short would show up as empty cells rather than a crash.
        std::vector<QStringList> rows;
        for (int row = 0; row < reader.NumRows(); ++row) {
            QStringList cells;
            for (int column = 0; column < reader.NumColumns(); ++column)
                cells << reader.GetCell(row, column);
            rows.push_back(cells);
        }
        return rows;
    }

    static QStringList namesOf(const CsvReader& reader)
    {
        QStringList names;
        for (int column = 0; column < reader.NumColumns(); ++column)
            names << reader.GetColumnName(column);
        return names;
    }

    QTemporaryDir dir;
};

TEST_F(CsvReaderTest, TheHeadingLineNamesTheColumnsAndIsNoDataRow)
{
    CsvReader reader;
    // The failure message carries LastErrorText, so a refused file explains itself in the test
    // output.
    ASSERT_TRUE(reader.LoadFile(write("FirstName,LastName,FedWages\nAnn,Lee,100\nBo,Ng,200\n")))
        << reader.LastErrorText().toStdString();
    EXPECT_EQ(namesOf(reader), QStringList({"FirstName", "LastName", "FedWages"}));
    EXPECT_EQ(rowsOf(reader), (std::vector<QStringList>{{"Ann", "Lee", "100"}, {"Bo", "Ng", "200"}}));
    EXPECT_EQ(reader.lineOfRow(0), 2);
    EXPECT_EQ(reader.lineOfRow(1), 3);
    EXPECT_EQ(reader.LastErrorText(), "");
}

TEST_F(CsvReaderTest, WithoutAHeadingEveryLineIsARowAndColumnsAreNumbered)
{
    CsvReader reader;
    reader.HasColumnNames = false;
    ASSERT_TRUE(reader.LoadFile(write("FirstName,LastName,City\nAnn,Lee,Rome\n")));
    EXPECT_EQ(namesOf(reader), QStringList({"Column 1", "Column 2", "Column 3"}));
    EXPECT_EQ(rowsOf(reader),
              (std::vector<QStringList>{{"FirstName", "LastName", "City"},
                                        {"Ann", "Lee", "Rome"}}));
    EXPECT_EQ(reader.lineOfRow(0), 1);
}

TEST_F(CsvReaderTest, TheSeparatorIsTheFirstCharacterOfItsText)
{
    const struct {
        const char* name;
        QString separator;
        QByteArray file;
    } cases[] = {
        {"semicolon", ";", "a;b\n1,5;x\n"},
        {"typed tab", "\t", "a\tb\n1,5\tx\n"},
        {"backslash t", "\\t", "a\tb\n1,5\tx\n"},
        {"only its first character", ";,", "a;b\n1,5;x\n"},
        {"empty means comma", "", "a,b\n\"1,5\",x\n"},
        {"pipe", "|", "a|b\n1,5|x\n"},
    };
    // Only the first character of Delimiter counts, the two characters backslash and t stand for a
    // tab, and an empty text means comma. "1,5" stays one cell under any other separator but needs
    // quotes under a comma.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CsvReader reader;
        reader.Delimiter = test.separator;
        ASSERT_TRUE(reader.LoadFile(write(test.file))) << reader.LastErrorText().toStdString();
        EXPECT_EQ(namesOf(reader), QStringList({"a", "b"}));
        EXPECT_EQ(rowsOf(reader), (std::vector<QStringList>{{"1,5", "x"}}));
    }
}

TEST_F(CsvReaderTest, QuotedFieldsKeepDelimitersQuotesAndLineBreaks)
{
    CsvReader reader;
    ASSERT_TRUE(reader.LoadFile(write("Name,Addr,Note\n"
                                      "\"O'Neil, Pat\",\"12 \"\"Main\"\" St\",\"two\nlines\"\n"
                                      "  padded  ,\"  kept  \",\n"
                                      "last,row,x\n")))
        << reader.LastErrorText().toStdString();
    // A doubled quote becomes one quote, and a quoted line break is kept. Spaces around an
    // unquoted field are trimmed, but inside quotes they stay. A trailing delimiter gives an empty
    // third cell.
    EXPECT_EQ(rowsOf(reader), (std::vector<QStringList>{{"O'Neil, Pat", "12 \"Main\" St", "two\nlines"},
                                                        {"padded", "  kept  ", ""},
                                                        {"last", "row", "x"}}));
    // The quoted line break makes the second row begin two lines further down.
    EXPECT_EQ(reader.lineOfRow(0), 2);
    EXPECT_EQ(reader.lineOfRow(1), 4);
    EXPECT_EQ(reader.lineOfRow(2), 5);
}

TEST_F(CsvReaderTest, LineEndsByteOrderMarkAndBlankLines)
{
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"LF", "Name,City\nAnn,Rome\n\nBo,Oslo"},
        {"CRLF", "Name,City\r\nAnn,Rome\r\n\r\nBo,Oslo\r\n"},
        {"CR", "Name,City\rAnn,Rome\r\rBo,Oslo\r"},
        {"byte-order mark", "\xEF\xBB\xBFName,City\nAnn,Rome\n   \nBo,Oslo\n"},
    };
    // LF, CRLF and a lone CR all end a line. Empty or space-only lines give no row, the byte-order
    // mark does not reach the first name, and the LF file's last line needs no line end.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CsvReader reader;
        ASSERT_TRUE(reader.LoadFile(write(test.file))) << reader.LastErrorText().toStdString();
        EXPECT_EQ(namesOf(reader), QStringList({"Name", "City"}));
        EXPECT_EQ(rowsOf(reader), (std::vector<QStringList>{{"Ann", "Rome"}, {"Bo", "Oslo"}}));
        EXPECT_EQ(reader.lineOfRow(1), 4) << "the blank line counts as a line of the file";
    }
}

// A delimiter at the end of a line, as some programs write one, adds only empty fields: the
// line still matches the heading, or without one the first line.
TEST_F(CsvReaderTest, EmptyFieldsBeyondTheColumnsAreDropped)
{
    const struct {
        const char* name;
        bool heading;
        QByteArray file;
        QStringList names;
        std::vector<QStringList> rows;
    } cases[] = {
        {"under a heading", true, "a,b,c\n1,,\n1,2,3,,\n\n4,5,6\n", {"a", "b", "c"},
         {{"1", "", ""}, {"1", "2", "3"}, {"4", "5", "6"}}},
        {"after the first line", false, "1,2,3\n4,5,6,\n7,8,9,,  ,\n",
         {"Column 1", "Column 2", "Column 3"}, {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}}},
        // The first line's own empty fields are columns: later lines must have them too.
        {"on the first line", false, "1,2,\n4,5,\n", {"Column 1", "Column 2", "Column 3"},
         {{"1", "2", ""}, {"4", "5", ""}}},
        // An empty heading at the end names nothing that a value could go to.
        {"a heading ending in a delimiter", true, "a,b,c,\n1,2,3\n4,5,6,\n", {"a", "b", "c"},
         {{"1", "2", "3"}, {"4", "5", "6"}}},
        {"a heading ending in several empty headings", true, "a,b,,\n1,2\n3,4,,\n", {"a", "b"},
         {{"1", "2"}, {"3", "4"}}},
        // Between names an empty heading stands for a column of the lines.
        {"an empty heading between names", true, "a,,c,\n1,2,3\n", {"a", "", "c"},
         {{"1", "2", "3"}}},
        {"a heading of empty fields only", true, ",,\n1,2,3\n", {"", "", ""},
         {{"1", "2", "3"}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CsvReader reader;
        reader.HasColumnNames = test.heading;
        ASSERT_TRUE(reader.LoadFile(write(test.file))) << reader.LastErrorText().toStdString();
        EXPECT_EQ(namesOf(reader), test.names);
        EXPECT_EQ(rowsOf(reader), test.rows);
        // An out-of-range column or row reads as "" rather than failing.
        EXPECT_EQ(reader.GetCell(0, 7), "");
        EXPECT_EQ(reader.GetCell(9, 0), "");
    }
}

// A line short of fields would store the missing ones as blank (an employee without SSN or
// amounts); one with a value beyond the columns would lose it.
TEST_F(CsvReaderTest, ALineWhoseFieldsDoNotMatchTheColumnsIsRefusedWithItsLine)
{
    const struct {
        const char* name;
        bool heading;
        QByteArray file;
        const char* error;
    } cases[] = {
        {"four of the heading's nine fields", true,
         "FirstName,LastName,SSN,Add1,City,State,Zip,FedWages,FedTax\n"
         "Ann,Lee,123456789,1 Main St,Rome,GA,30161,50000.00,4000.00\n"
         "Bo,Ng,987654321,2 Oak St\n"
         "Cy,Park,111223333,3 Elm St,Rome,GA,30161,1.00,0.10\n",
         "Line 3 has only 4 fields, but the heading line names 9 columns."},
        {"one field", true, "a,b,c\n1,2,3\n\nCole\n",
         "Line 4 has only 1 field, but the heading line names 3 columns."},
        {"the last line, without a line end", true, "a,b,c\n1,2,3\n4,5",
         "Line 3 has only 2 fields, but the heading line names 3 columns."},
        // Named by the line on which it begins.
        {"a line with a quoted line break", true, "a,b,c\n\"two\nlines\",2\n",
         "Line 2 has only 2 fields, but the heading line names 3 columns."},
        {"a value beyond a single column", true, "a\n1\n1,2\n",
         "Line 3 has 2 fields, but the heading line names only 1 column."},
        {"a value beyond empty fields", true, "a,b\n1,2,,x\n",
         "Line 2 has 4 fields, but the heading line names only 2 columns."},
        // The empty heading at the end names no column for the value to go to.
        {"a value under a heading's empty end", true, "a,b,c,\n1,2,3\n4,5,6,7\n",
         "Line 3 has 4 fields, but the heading line names only 3 columns."},
        {"short of a heading that ends in a delimiter", true, "a,b,c,\n1,2\n",
         "Line 2 has only 2 fields, but the heading line names 3 columns."},
        {"without a heading, short", false, "1,2,3\n4,5\n",
         "Line 2 has only 2 fields, but the first line has 3 fields."},
        {"without a heading, long", false, "\n1,2\n3,4\n5,6,7\n",
         "Line 4 has 3 fields, but the first line has only 2 fields."},
        {"without a heading, short of the first line's empty field", false, "1,\n2\n",
         "Line 2 has only 1 field, but the first line has 2 fields."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CsvReader reader;
        reader.HasColumnNames = test.heading;
        EXPECT_FALSE(reader.LoadFile(write(test.file)));
        EXPECT_EQ(reader.LastErrorText(), test.error);
        // A refused file leaves nothing loaded, even the lines read before the bad one.
        EXPECT_EQ(reader.NumColumns(), 0);
        EXPECT_EQ(reader.NumRows(), 0);
    }
}

TEST_F(CsvReaderTest, AHeadingWithoutDataGivesColumnsAndNoRows)
{
    CsvReader reader;
    // A heading alone loads: two columns, no rows.
    ASSERT_TRUE(reader.LoadFile(write("FirstName,LastName\r\n")));
    EXPECT_EQ(reader.NumColumns(), 2);
    EXPECT_EQ(reader.NumRows(), 0);
}

TEST_F(CsvReaderTest, FilesThatWouldLoseOrMoveValuesAreRefusedWithTheirLine)
{
    const struct {
        const char* name;
        // The NUL cases pass an explicit length to QByteArray, because without it the constructor
        // would stop at the first NUL and the byte would never reach the file.
        QByteArray file;
        const char* separator;
        const char* error; // %1 stands for the file's path
    } cases[] = {
        {"empty file", "", ",", "%1 holds no data."},
        {"only blank lines and a byte-order mark", "\xEF\xBB\xBF\r\n  \n", ",", "%1 holds no data."},
        {"a value beyond the heading's columns", "a,b\n1,2\n1,2,3\n", ",",
         "Line 3 has 3 fields, but the heading line names only 2 columns."},
        {"quote inside an unquoted field", "a,b\n1,2\n3,4 \"inch\"\n", ",",
         "Line 3: a quote stands inside a field that does not begin with one, or text follows "
         "the closing quote of a field."},
        {"text after a closing quote", "a,b\n\"1\"x,2\n", ",",
         "Line 2: a quote stands inside a field that does not begin with one, or text follows "
         "the closing quote of a field."},
        {"quoted field never closed", "a,b\n1,2\n\"3,4\n5,6\n", ",",
         "Line 3: a quoted field is never closed."},
        {"not UTF-8 (Latin-1 \xFC)", "a,b\nM\xFCller,2\n", ",",
         "Line 2 is not UTF-8 text. Save the file with the encoding UTF-8 and load it again."},
        // The bad byte stands on the first line of a field that ends two lines further down.
        {"not UTF-8 within a quoted field", "a,b\n1,2\n\"M\xFCller\nStr. 1\n\",2\n", ",",
         "Line 3 is not UTF-8 text. Save the file with the encoding UTF-8 and load it again."},
        {"not UTF-8 on a later line of a quoted field", "a,b\n\"x\r\ny\r\nM\xFCller\",2\n", ",",
         "Line 4 is not UTF-8 text. Save the file with the encoding UTF-8 and load it again."},
        {"a NUL character", QByteArray("a,b\n1,2\nA\0B,3\n", 14), ",",
         "Line 3 holds a NUL character, so the file is not text (a file saved as UTF-16 looks "
         "like this). Save the file with the encoding UTF-8 and load it again."},
        // "Name\nAnn\n" in UTF-16 without a byte-order mark: a NUL after every letter.
        {"UTF-16 without a byte-order mark", QByteArray("N\0a\0m\0e\0\n\0A\0n\0n\0\n\0", 18), ",",
         "Line 1 holds a NUL character, so the file is not text (a file saved as UTF-16 looks "
         "like this). Save the file with the encoding UTF-8 and load it again."},
        {"non-ASCII separator", "a,b\n", "\xC2\xA7",
         "The separator \"\xC2\xA7\" cannot be used: it must begin with a character of the ASCII set "
         "other than a quote, such as , ; | or \\t for a tab."},
        {"quote as separator", "a,b\n", "\"",
         "The separator \"\"\" cannot be used: it must begin with a character of the ASCII set "
         "other than a quote, such as , ; | or \\t for a tab."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = write(test.file);
        CsvReader reader;
        // The separator is decoded from UTF-8, so the two-byte case reaches the reader as one
        // non-ASCII character. The quote case shows a quote is refused too.
        reader.Delimiter = QString::fromUtf8(test.separator);
        EXPECT_FALSE(reader.LoadFile(path));
        // The expected text has %1 replaced by the actual path, since the no-data message names
        // the file.
        EXPECT_EQ(reader.LastErrorText(), QString::fromUtf8(test.error).replace("%1", path));
        EXPECT_EQ(reader.NumColumns(), 0);
        EXPECT_EQ(reader.NumRows(), 0);
    }
}

TEST_F(CsvReaderTest, AMissingFileIsRefusedByName)
{
    CsvReader reader;
    const QString path = dir.filePath(QStringLiteral("missing.csv"));
    EXPECT_FALSE(reader.LoadFile(path));
    // Only the start of the message is fixed; the reason after the colon comes from the system and
    // is not compared.
    EXPECT_TRUE(reader.LastErrorText().startsWith(path + QStringLiteral(" could not be opened: ")))
        << reader.LastErrorText().toStdString();
}

TEST_F(CsvReaderTest, AFailedLoadDropsTheFileLoadedBefore)
{
    CsvReader reader;
    ASSERT_TRUE(reader.LoadFile(write("a\n1\n")));
    // The second file's quote is never closed. Once it is refused, the first file's data is gone
    // too.
    EXPECT_FALSE(reader.LoadFile(write("a\n\"1\n", QStringLiteral("bad.csv"))));
    EXPECT_EQ(reader.NumRows(), 0);
    EXPECT_EQ(reader.GetCell(0, 0), "");
}

// A file larger than one read of the reader: line numbers and a CRLF split across two reads.
TEST_F(CsvReaderTest, LinesAcrossReadBoundariesKeepTheirNumbers)
{
    // read is the number of bytes one read takes, the same piece size the parser is fed with.
    const auto read = static_cast<qsizetype>(CsvParser::kPieceSize);
    QByteArray file = "Name,Note\r\n";
    const QByteArray filler(100, 'x');
    int lines = 1;
    // Appends 104-byte rows of "x"*100 + ",n\r\n" until the file is within 121 bytes of read - 1.
    // lines counts the heading plus these rows.
    while (file.size() < read - 1 - 120) {
        file += filler + ",n\r\n";
        ++lines;
    }
    // Pad so that the CR of the next line end is the last byte of the first read.
    file += QByteArray(read - 3 - file.size(), 'y') + ",z\r\nlast,\"a\r\nb\"\r\nend,e\r\n";
    // Guards the layout: if the arithmetic above changes, the test stops rather than testing no
    // split.
    ASSERT_EQ(file.at(read - 1), '\r');
    CsvReader reader;
    ASSERT_TRUE(reader.LoadFile(write(file))) << reader.LastErrorText().toStdString();
    const int rows = reader.NumRows();
    // The rows are the lines - 1 filler rows plus the padded, "last" and "end" rows.
    ASSERT_EQ(rows, lines + 2);
    EXPECT_EQ(reader.GetCell(rows - 2, 0), "last");
    EXPECT_EQ(reader.GetCell(rows - 2, 1), "a\r\nb");
    EXPECT_EQ(reader.lineOfRow(rows - 2), lines + 2);
    // The quoted CRLF counts as a line, so "end" begins two lines after "last".
    EXPECT_EQ(reader.lineOfRow(rows - 1), lines + 4);
}

} // namespace
