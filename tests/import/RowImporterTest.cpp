/*
 * Checks RowImporter, which pairs each column of a loaded CSV file with a destination column of a
 * company table and stores the file's rows in that table. Each case creates the tables in a
 * temporary company file, loads CSV text through load(), builds a RowImporter and calls storeRows.
 * The constructor alone refuses bad destinations or a missing table, while storeRows refuses
 * cells. Refused input arrives as ImportError and database failures as DbError, and the test
 * compares the message each carries. The rollback cases check that a failure leaves the table's
 * earlier rows in place. presetDestination is checked separately against heading texts.
 */
#include "import/RowImporter.h"

#include "database/UtlData.h"
#include "platform/CsvReader.h"
#include "support/OtherProgram.h"
#include "support/TempDb.h"
#include "support/TestData.h"

#include <QDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// A company file with its tables and a CSV file beside it, both in a temporary folder.
class RowImporterTest : public ::testing::Test {
protected:
    // The tables are created in the constructor, which gtest runs afresh for each test, so every
    // test starts with empty Employee and Vendor tables.
    RowImporterTest() { utlData::createTables(*file.db); }

    // Loads the text as a file with a heading line.
    const CsvReader& load(const QByteArray& text)
    {
        // Every call overwrites the same import.csv and reloads the same reader, so a test can
        // load several files one after another. EXPECT rather than ASSERT lets the test continue
        // and shows the reader's error text.
        const QString path = writeFile(file.dir, QStringLiteral("import.csv"), text);
        EXPECT_TRUE(csv.LoadFile(path)) << csv.LastErrorText().toStdString();
        return csv;
    }

    // Imports a one-row file whose second column holds `cell`, into the destination given;
    // returns the refusal, or "" when the row was stored.
    QString importCell(const QString& table, const QString& destination, const QByteArray& cell)
    {
        // Doubling the quotes keeps the cell one quoted field whatever it holds. For example,
        // $1,234.50 becomes the line Ann,"$1,234.50"; unquoted, its comma would split it into two
        // fields.
        QByteArray quoted = cell;
        quoted.replace('"', "\"\"");
        load("Name,Value\nAnn,\"" + quoted + "\"\n");
        // The first file column goes to the table's name column, so each stored row has a name.
        // That column is LastName for Employee and Name1 for any other table.
        const QString nameColumn = table == QLatin1String("Employee") ? QStringLiteral("LastName")
                                                                      : QStringLiteral("Name1");
        try {
            // The two destinations pair with the file's two columns in order. Only ImportError is
            // caught here, so a DbError escapes and fails the calling test.
            RowImporter(*file.db, table, csv, {nameColumn, destination}).storeRows(false);
        } catch (const ImportError& error) {
            // The refusal text itself is returned so the caller can compare it whole.
            return error.message();
        }
        // An empty string is the sign that the row was stored.
        return QString();
    }

    // The stored value of a column of the last row and its SQLite type, as "type:value".
    QString stored(const QString& table, const QString& column)
    {
        // ORDER BY rowid DESC picks the newest row, because the cases of one call keep adding rows
        // to the same table. typeof tells NULL from empty text and integer from real. coalesce is
        // needed because concatenating a NULL would make the whole result NULL instead of "null:".
        return file.scalar(QStringLiteral("SELECT typeof(%1) || ':' || coalesce(%1, '') FROM %2 "
                                          "ORDER BY rowid DESC LIMIT 1")
                               .arg(column, table));
    }

    // A cell the column takes, and what it stores as "type:value".
    struct StoredCase {
        const char* name;
        const char* table;
        const char* column;
        // Raw bytes, so a case can carry control or non-ASCII bytes exactly as a file would.
        QByteArray cell;
        // The expected "type:value" text, for example "real:1234.5" or "null:".
        const char* stored;
    };
    // The cases run in order against whatever rows earlier cases stored; stored() reads only the
    // newest row, so those earlier rows do not disturb the comparison.
    void expectStored(std::initializer_list<StoredCase> cases)
    {
        for (const StoredCase& test : cases) {
            SCOPED_TRACE(test.name);
            // The cell must be accepted before its stored value means anything, so the refusal is
            // checked first.
            EXPECT_EQ(importCell(test.table, test.column, test.cell), "");
            EXPECT_EQ(stored(test.table, test.column), test.stored);
        }
    }

    // A cell the column refuses, and why: nothing is stored.
    struct RefusedCase {
        const char* name;
        const char* table;
        const char* column;
        QByteArray cell;
        // Only the tail of the refusal; expectRefused builds the line, column and cell part in
        // front of it.
        QString why;
    };
    void expectRefused(std::initializer_list<RefusedCase> cases)
    {
        for (const RefusedCase& test : cases) {
            SCOPED_TRACE(test.name);
            EXPECT_EQ(importCell(test.table, test.column, test.cell),
                      QStringLiteral("line 2, column \"Value\" (%1): \"%2\" %3")
                          .arg(QLatin1String(test.column), QString::fromUtf8(test.cell), test.why));
            // Every case here is refused, so the table must still be empty after each one; this
            // holds only if no stored case has run before it in the same test.
            EXPECT_EQ(rowCount(*file.db, test.table), 0);
        }
    }

    // Owns the company file's connection and the temporary folder that load() writes into.
    TempDb file;
    // Shared by every load() and handed by reference to each RowImporter.
    CsvReader csv;
};

TEST_F(RowImporterTest, AmountsAreReadAsASpreadsheetWritesThemAndStoredAsNumbers)
{
    // Amounts land as SQLite reals, which read back with a trailing .0 when whole. An empty or
    // blank cell becomes NULL rather than zero, and "$1,234.50" loses its sign and commas to
    // become 1234.5.
    expectStored({
        {"dollar sign and grouping commas", "Employee", "FedWages", "$1,234.50", "real:1234.5"},
        {"plain decimal", "Employee", "FedWages", "1234.5", "real:1234.5"},
        {"grouped millions", "Employee", "FedWages", "$1,234,567.89", "real:1234567.89"},
        {"whole dollars with a point", "Employee", "FedTax", "12.", "real:12.0"},
        {"blanks around", "Employee", "FedTax", "  17.25 ", "real:17.25"},
        {"empty cell is no amount", "Employee", "FedWages", "", "null:"},
        {"blank cell is no amount", "Employee", "SSTax", "   ", "null:"},
        {"zero", "Employee", "Simple", "0", "real:0.0"},
        {"minus zero is zero", "Employee", "Simple", "-0.00", "real:0.0"},
        {"cents without dollars", "Vendor", "BoxA", ".75", "real:0.75"},
        {"zeros beyond the cents", "Vendor", "Box1", "12.500", "real:12.5"},
        // 0.29 is 0.28999... in binary: the stored number is the one nearest to the written text.
        {"binary floating point's trap", "Vendor", "Box1", "0.29", "real:0.29"},
        {"largest of an employee's field", "Employee", "ISTax", "999,999,999.99",
         "real:999999999.99"},
        {"largest of a payee's field", "Vendor", "StateIncomeTax", "$9999999999.99",
         "real:9999999999.99"},
    });
}

// Each refusal is either not an amount at all, or an amount that breaks a rule: negative, finer
// than a cent, or wider than the field. For example, 1,000,000,000.00 is one cent above an
// employee field's 999,999,999.99.
TEST_F(RowImporterTest, AnAmountThatIsNoAmountOrDoesNotFitStopsTheImport)
{
    expectRefused({
        {"letters", "Employee", "FedWages", "abc", "is not an amount."},
        {"decimal comma", "Employee", "FedWages", "12,34", "is not an amount."},
        {"commas not in threes", "Employee", "FedWages", "1,2345.00", "is not an amount."},
        {"parentheses", "Vendor", "Box7", "(5.00)", "is not an amount."},
        {"currency after the number", "Vendor", "Box7", "5.00 USD", "is not an amount."},
        {"a lone dollar sign", "Vendor", "Box7", "$", "is not an amount."},
        {"a lone point", "Vendor", "Box7", ".", "is not an amount."},
        {"two points", "Vendor", "Box7", "1.2.3", "is not an amount."},
        {"negative", "Employee", "FedTax", "-5.00", "is a negative amount."},
        {"negative after the dollar sign", "Employee", "FedTax", "$-5", "is a negative amount."},
        {"fractions of a cent", "Employee", "FedTax", "1.005", "has more than two decimal places."},
        {"too wide for an employee's field", "Employee", "FedWages", "1,000,000,000.00",
         "is more than the submission file can hold in this field (999,999,999.99)."},
        {"too wide for a payee's field", "Vendor", "BoxJ", "10000000000",
         "is more than the submission file can hold in this field (9,999,999,999.99)."},
    });
}

// A grouping comma follows a digit other than zero: before one, "0,123" is a decimal comma
// (0.123) and must not be read as 123 dollars.
TEST_F(RowImporterTest, ACommaAfterZerosAloneIsNoGroupingComma)
{
    // expectRefused runs first because it requires the table to be empty, and the stored cases
    // below add rows.
    expectRefused({
        {"decimal comma after a zero", "Employee", "FedWages", "0,123", "is not an amount."},
        {"grouping after zeros alone", "Vendor", "Box1", "$00,123.00", "is not an amount."},
        {"zero with a decimal comma", "Employee", "FedTax", "0,000", "is not an amount."},
    });
    // The refusal of "0,123" depends on the leading zero alone: "1,000" and a zero inside the
    // groups of "$10,001.00" are still grouping commas.
    expectStored({
        {"a thousand", "Employee", "FedWages", "1,000", "real:1000.0"},
        {"a zero within the groups", "Vendor", "Box1", "$10,001.00", "real:10001.0"},
        {"zero dollars without a comma", "Employee", "FedWages", "0.12", "real:0.12"},
    });
}

// Employee tick boxes store the integers 1 and 0, while payee tick boxes store the text "1" or
// empty text. A one-digit state code gains its leading zero, so "6" is stored as "06", and
// correction letters are trimmed and upper-cased, so " c " becomes "C".
TEST_F(RowImporterTest, TickBoxesAndCodesTakeOnlyWhatTheirControlsStore)
{
    expectStored({
        {"employee box: yes", "Employee", "RetirePlan", "yes", "integer:1"},
        {"employee box: X", "Employee", "Statutory", "X", "integer:1"},
        {"employee box: TRUE", "Employee", "ThirdParty", "TRUE", "integer:1"},
        {"employee box: empty is unticked", "Employee", "RetirePlan", "", "integer:0"},
        {"employee box: No", "Employee", "RetirePlan", "No", "integer:0"},
        {"employee box: its own 0", "Employee", "RetirePlan", "0", "integer:0"},
        {"payee box: 1", "Vendor", "TIN2", "1", "text:1"},
        {"payee box: x", "Vendor", "FATCA", " x ", "text:1"},
        {"payee box: false is its empty mark", "Vendor", "DirectSales", "false", "text:"},
        {"payee box: 0 is its empty mark", "Vendor", "ForeignInd", "0", "text:"},
        {"TIN type of an EIN", "Vendor", "TINType", "1", "integer:1"},
        {"TIN type of an SSN", "Vendor", "TINType", "2", "integer:2"},
        {"no TIN type", "Vendor", "TINType", "", "text:"},
        {"state code", "Vendor", "CombineFedStateCd", "06", "text:06"},
        {"state code without its leading zero", "Vendor", "CombineFedStateCd", "6", "text:06"},
        {"Alabama without its zero", "Vendor", "CombineFedStateCd", "1", "text:01"},
        {"last state code", "Vendor", "CombineFedStateCd", "55", "text:55"},
        {"no state code", "Vendor", "CombineFedStateCd", "", "text:"},
        {"corrected in one step", "Vendor", "CorReturnInd", "G", "text:G"},
        {"second step of a correction", "Vendor", "CorReturnInd", " c ", "text:C"},
        {"no correction", "Vendor", "CorReturnInd", "", "text:"},
    });
}

// Each refusal lists the values its kind of column takes, and the same text serves every column of
// that kind.
TEST_F(RowImporterTest, AnyOtherCodeStopsTheImport)
{
    const QString tickBox = QStringLiteral(
        "cannot be stored: a tick box takes 1 or 0, yes or no, true or false, x or nothing.");
    const QString tinType = QStringLiteral(
        "cannot be stored: the TIN type is 1 for an EIN, 2 for an SSN, ITIN or ATIN, or nothing.");
    const QString state = QStringLiteral(
        "cannot be stored: the state is the two-digit code of a state of the Combined "
        "Federal/State Filing Program, or nothing.");
    const QString corrected = QStringLiteral(
        "cannot be stored: a corrected return is marked G or C, as the payee panel's Corrected "
        "menu offers, or not at all.");
    expectRefused({
        {"employee box: maybe", "Employee", "RetirePlan", "maybe", tickBox},
        {"employee box: 2", "Employee", "Statutory", "2", tickBox},
        {"payee box: Y", "Vendor", "TIN2", "Y", tickBox},
        {"TIN type by name", "Vendor", "TINType", "EIN", tinType},
        {"unknown TIN type", "Vendor", "TINType", "3", tinType},
        {"state outside the program", "Vendor", "CombineFedStateCd", "12", state},
        {"one digit of no state", "Vendor", "CombineFedStateCd", "2", state},
        {"state by its name", "Vendor", "CombineFedStateCd", "Ohio", state},
        {"corrected with another letter", "Vendor", "CorReturnInd", "X", corrected},
        {"corrected twice", "Vendor", "CorReturnInd", "GC", corrected},
    });
}

TEST_F(RowImporterTest, DestinationsAreTheTablesOwnColumnsEachChosenOnce)
{
    // The file has four columns, and each case below gives its own list of destinations in
    // file-column order.
    load("First,Last,Wages,Gross\nAnn,Lee,1,2\n");
    // Every refusal here comes from the constructor alone, before any row is read.
    const struct {
        const char* name;
        QStringList destinations;
        const char* refusal;
    } cases[] = {
        {"no destination", {"", "", "", ""},
         "no column of the file has a destination. Choose the table column that receives each "
         "file column in the grid's Destination column."},
        {"a column the table lacks", {"FirstName", "Surname"},
         "the table Employee has no column \"Surname\" (the destination of column \"Last\")."},
        {"a name that would end a quoted identifier", {"FirstName\" TEXT, \"x"},
         "the table Employee has no column \"FirstName\" TEXT, \"x\" (the destination of column "
         "\"First\")."},
        {"two columns to one", {"", "LastName", "FedWages", "fedwages"},
         "FedWages is the destination of both column \"Wages\" and column \"Gross\"; choose it "
         "for one column only."},
    };
    // A constructor that returns instead of throwing is reported as accepted.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        try {
            RowImporter(*file.db, QStringLiteral("Employee"), csv, test.destinations);
            ADD_FAILURE() << "accepted";
        } catch (const ImportError& error) {
            EXPECT_EQ(error.message(), test.refusal);
        }
    }
    // The refused constructions left no row behind.
    EXPECT_EQ(rowCount(*file.db, "Employee"), 0);

    // Names match without regard to case or blanks around them, and are stored under the
    // table's own spelling.
    EXPECT_EQ(RowImporter(*file.db, QStringLiteral("Employee"), csv,
                          {" firstname", "LASTNAME\n", "", "fedwages"})
                  .storeRows(false),
              1);
    // "Gross" was mapped to fedwages, so FedWages holds its 2 while the unmapped "Wages" value 1
    // is dropped. storeRows returned 1, the number of rows stored.
    EXPECT_EQ(file.scalar("SELECT FirstName || '|' || LastName || '|' || FedWages FROM Employee"),
              "Ann|Lee|2.0");
}

TEST_F(RowImporterTest, AFileWithoutTheTableIsRefused)
{
    // After Vendor is dropped, the constructor must notice the table is missing before reading any
    // row.
    load("Name\nAnn\n");
    file.db->execute("DROP TABLE Vendor");
    try {
        RowImporter(*file.db, QStringLiteral("Vendor"), csv, {"Name1"});
        ADD_FAILURE() << "accepted";
    } catch (const ImportError& error) {
        EXPECT_EQ(error.message(), "the database file in use has no table Vendor.");
    }
}

TEST_F(RowImporterTest, TextIsStoredExactlyAndNeverBecomesPartOfTheStatement)
{
    // The second line's cells hold a quote, semicolons, parentheses, SQL-like text and a CRLF
    // inside a quoted field; each must come back byte for byte. The third line has a non-ASCII
    // name and two empty cells.
    load("Last,First,Addr\n"
         "\"O'Neil; Jr. (Sr)\",\"x'); DROP TABLE Employee; --\",\"  two\r\nlines \"\n"
         "\u00c9lise,,\n");
    RowImporter(*file.db, QStringLiteral("Employee"), csv, {"LastName", "FirstName", "Add1"})
        .storeRows(false);
    // typeof(FirstName) is read as the fourth column to show the empty cell's storage type.
    Statement rows = file.db->prepare("SELECT LastName, FirstName, Add1, typeof(FirstName) FROM "
                                      "Employee ORDER BY rowid");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.text(0), "O'Neil; Jr. (Sr)");
    EXPECT_EQ(rows.text(1), "x'); DROP TABLE Employee; --");
    EXPECT_EQ(rows.text(2), "  two\r\nlines ");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.text(0), QString::fromUtf8("\u00c9lise"));
    EXPECT_EQ(rows.text(1), "") << "an empty text cell stays an empty text";
    // Empty text rather than NULL, unlike an empty amount.
    EXPECT_EQ(rows.text(3), "text");
    EXPECT_FALSE(rows.step());
}

// The reader reads the fields that a short line lacks as empty cells, so they are stored as
// empty cells are: empty text in a text column, no amount (NULL) in an amount column.
TEST_F(RowImporterTest, EmptyCellsAreStoredAsEmptyText)
{
    // Lee's cells are there and empty; Cole's line ends in a delimiter beyond the last column.
    load("Last,First,Wages\nLee,,\nCole,,,\n");
    // Cole's extra trailing field lies beyond the last heading and has no destination, so it does
    // not stop the import.
    RowImporter(*file.db, QStringLiteral("Employee"), csv, {"LastName", "FirstName", "FedWages"})
        .storeRows(false);
    // The ordered subquery keeps Lee before Cole in the concatenation. FirstName adds nothing
    // after the colon because it is empty text, and FedWages reports null.
    EXPECT_EQ(file.scalar("SELECT group_concat(LastName || '=' || typeof(FirstName) || ':' || "
                          "FirstName || '/' || typeof(FedWages), ' ') "
                          "FROM (SELECT * FROM Employee ORDER BY rowid)"),
              "Lee=text:/null Cole=text:/null");
}

TEST_F(RowImporterTest, AFailureLeavesTheTableAsItWasAndNamesTheLine)
{
    // These rows must survive the failed imports below.
    file.db->execute("INSERT INTO Employee(LastName) VALUES('Old 1'), ('Old 2')");
    // The database refuses the last line of the file, after the delete and two inserts.
    file.db->execute("CREATE TRIGGER refuse BEFORE INSERT ON Employee WHEN NEW.LastName = 'Bad' "
                     "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    load("Last,Wages\nNew 1,1\nNew 2,2\n\nBad,3\n");
    RowImporter importer(*file.db, QStringLiteral("Employee"), csv, {"LastName", "FedWages"});
    try {
        // storeRows(true) is the mode whose failure is checked against the rows that existed
        // before it.
        importer.storeRows(true);
        ADD_FAILURE() << "stored";
    } catch (const DbError& error) {
        // The DbError names the file line where the database refused the row, not its row index.
        EXPECT_EQ(error.message(), "Line 5 could not be stored, so nothing was imported: refused "
                                   "by the test");
    }
    // Both old rows are still there and no New row is, so the delete and the two inserts were all
    // undone.
    EXPECT_EQ(file.scalar("SELECT group_concat(LastName, ',') FROM Employee"), "Old 1,Old 2");

    // A refused cell on the last line is no different.
    load("Last,Wages\nNew 1,1\nNew 2,lots\n");
    try {
        RowImporter(*file.db, QStringLiteral("Employee"), csv, {"LastName", "FedWages"})
            .storeRows(true);
        ADD_FAILURE() << "stored";
    } catch (const ImportError& error) {
        EXPECT_EQ(error.message(),
                  "line 3, column \"Wages\" (FedWages): \"lots\" is not an amount.");
    }
    // The table is again exactly as it was before.
    EXPECT_EQ(file.scalar("SELECT group_concat(LastName, ',') FROM Employee"), "Old 1,Old 2");
}

// A control character (a NUL byte is refused by the reader already) is no part of a name or an
// amount: the cell is refused, naming the line that holds the character and its column.
TEST_F(RowImporterTest, AControlCharacterInACellStopsTheImport)
{
    // The literal "A\x1b" "B" is split in two because a hex escape keeps consuming hex digits:
    // "\x1bB" would read as a single escape.
    const struct {
        const char* name;
        QByteArray line; // the data lines of a file headed "Last,Wages,Notes"
        const char* refusal;
    } cases[] = {
        {"escape in a name", "A\x1b" "B,1,x\n",
         "line 2, column \"Last\" (LastName): the cell holds the control character U+001B"},
        {"bell in an amount", "Lee,12\x07,x\n",
         "line 2, column \"Wages\" (FedWages): the cell holds the control character U+0007"},
        {"delete", "Lee\x7f,1,x\n",
         "line 2, column \"Last\" (LastName): the cell holds the control character U+007F"},
        {"a C1 control (next line)", "Lee\xc2\x85,1,x\n",
         "line 2, column \"Last\" (LastName): the cell holds the control character U+0085"},
        // The row begins on line 2; the escape stands on the third line of its quoted name.
        {"on a later line of a quoted field", "\"Lee\r\nJr\r\n\x1b\",1,x\n",
         "line 4, column \"Last\" (LastName): the cell holds the control character U+001B"},
        {"on a later row", "Lee,1,x\nNg,2,x\nOk\x01,3,x\n",
         "line 4, column \"Last\" (LastName): the cell holds the control character U+0001"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case's data lines follow the same three-column heading.
        load("Last,Wages,Notes\n" + test.line);
        try {
            // The empty third destination leaves Notes unimported.
            RowImporter(*file.db, QStringLiteral("Employee"), csv, {"LastName", "FedWages", ""})
                .storeRows(false);
            ADD_FAILURE() << "stored";
        } catch (const ImportError& error) {
            // Every refusal ends with the same note on which control characters a cell may hold.
            EXPECT_EQ(error.message(),
                      QString::fromUtf8(test.refusal)
                          + "; a cell may hold tabs and, within quotes, line breaks, but no other "
                            "control character.");
        }
        // Even the case whose first two rows are clean stores nothing.
        EXPECT_EQ(rowCount(*file.db, "Employee"), 0);
    }

    // Tabs and the line breaks of a quoted field go in; so does a control character in a
    // column that is not imported.
    load("Last,Wages,Notes\n\"Lee\tAnn\r\nJr\",1,\x1b\n");
    // The Notes cell holds an escape character, but with no destination it is never checked.
    RowImporter(*file.db, QStringLiteral("Employee"), csv, {"LastName", "FedWages", ""})
        .storeRows(false);
    // The tab and the quoted field's CRLF are stored unchanged.
    EXPECT_EQ(file.scalar("SELECT LastName FROM Employee"), "Lee\tAnn\r\nJr");
}

namespace {

// Lowers the largest value that SQLite takes to 10,000 bytes on every connection opened while it
// is registered.
int limitValueLength(sqlite3* db, char**, const sqlite3_api_routines*)
{
    // Caps the length of any string or blob on this connection at 10,000 bytes.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 10000);
    // Returning SQLITE_OK lets the connection finish opening.
    return SQLITE_OK;
}

} // namespace

// A cell that SQLite cannot take as a value fails while it is bound, before its row is stored.
TEST_F(RowImporterTest, ACellTooLargeForTheDatabaseIsRefusedWithItsLineAndColumn)
{
    // The function is registered only around opening `limited` and cancelled at once, so
    // connections opened later keep SQLite's usual limit.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(limitValueLength));
    auto limited = Database::open(file.path);
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(limitValueLength));

    load("Name,Notes\nAnn,short\nBo,\"" + QByteArray(10001, 'x') + "\"\n");
    try {
        RowImporter(*limited, QStringLiteral("Vendor"), csv, {"Name1", "Addr"}).storeRows(false);
        ADD_FAILURE() << "stored";
    } catch (const ImportError& error) {
        // The failure surfaces when the cell is bound, so the message can still name its line and
        // column.
        EXPECT_EQ(error.message(), "line 3, column \"Notes\" (Addr): the cell cannot be stored: "
                                   "string or blob too big.");
    }
    // This count uses the unlimited connection, and it shows that not even Ann's row, which fit,
    // was committed.
    EXPECT_EQ(rowCount(*file.db, "Vendor"), 0);
}

// When the file as a whole cannot be written, no line is to blame: the refusal names the file.
TEST_F(RowImporterTest, AFileThatCannotBeWrittenIsNamedAndNoLine)
{
    // The one row that every case must leave in place.
    file.db->execute("INSERT INTO Employee(LastName) VALUES('Old')");
    // A short busy timeout makes a lock fail within 10 ms instead of waiting.
    file.db->setBusyTimeout(std::chrono::milliseconds(10));
    // The expected message shows the path with the platform's own separators.
    const QString fileName = QDir::toNativeSeparators(file.path);
    const struct {
        const char* name;
        std::function<void(OtherProgram&)> prepare;
        QString message;
    } cases[] = {
        {"another program reads it across the commit", [](OtherProgram& other) { other.holdRead(); },
         "The company file " + fileName + " could not be written, so nothing was imported: "
         "database is locked"},
        {"read-only", [this](OtherProgram&) { file.db->execute("PRAGMA query_only = 1"); },
         "The company file " + fileName + " could not be written, so nothing was imported: "
         "attempt to write a readonly database"},
    };
    // The same two-line file serves both cases.
    load("Last\nNew 1\nNew 2\n");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh second connection for each case, released when the iteration ends.
        OtherProgram other(file.path);
        // Sets up the state in which writing the file fails: another connection holding a read, or
        // this connection made query-only.
        test.prepare(other);
        try {
            RowImporter(*file.db, QStringLiteral("Employee"), csv, {"LastName"}).storeRows(true);
            ADD_FAILURE() << "stored";
        } catch (const DbError& error) {
            EXPECT_EQ(error.message(), test.message);
        }
        // The failure must not leave a transaction open on the importer's connection.
        EXPECT_FALSE(file.db->inTransaction());
        file.db->execute("PRAGMA query_only = 0");
        // Read through the other connection, only Old is there, so no New row reached the file.
        EXPECT_EQ(scalarOf(other.db(), "SELECT group_concat(LastName) FROM Employee"), "Old");
    }
}

// For example, "ForeignStateCode" contains both ForeignState and State, and State comes later in
// the employee list, so State wins. "Foreign State" contains only State because of its space.
// "Address" gets Addr because it contains that option.
TEST_F(RowImporterTest, ThePresetIsTheColumnNamedOrElseTheLastNameThatOccursInTheHeading)
{
    const QStringList employee = {"", "Add1", "City", "FirstName", "ForeignState", "LastName",
                                  "SSN", "State"};
    const QStringList vendor = {"", "Addr", "Name1", "Name2", "StateIncomeTax", "TIN", "TIN2"};
    const struct {
        const char* source;
        const QStringList& options;
        const char* preset;
    } cases[] = {
        {"FirstName", employee, "FirstName"}, {"ssn", employee, "SSN"},
        {"First Name", employee, ""},         {"Home City", employee, "City"},
        {"", employee, ""},
        // A heading that is a column's own name presets that column; any other heading gets the
        // last name of the list that occurs in it.
        {"ForeignState", employee, "ForeignState"}, {"foreignstate", employee, "ForeignState"},
        {"Foreign State", employee, "State"},       {"ForeignStateCode", employee, "State"},
        {"TIN2", vendor, "TIN2"},             {"StateIncomeTax", vendor, "StateIncomeTax"},
        {"Vendor Name1", vendor, "Name1"},    {"Address", vendor, "Addr"},
        {"Name", vendor, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.source);
        // The expected preset is the option's own spelling, such as SSN for the heading ssn.
        EXPECT_EQ(presetDestination(QString::fromUtf8(test.source), test.options), test.preset);
    }
}

} // namespace
