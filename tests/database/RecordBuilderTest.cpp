/*
 * Tests utlData::addFileRec, which builds fixed-width records and stores them in the work table
 * FileOutWrk with a sequence number, file name and employee key. Its input is either one bar-ended
 * value string (mode Str) or every row of a query (mode SQL), and the field layout comes from the
 * FileLayout rows named in a quoted, comma-separated list. Each test starts from the tables made
 * by createTables and loadFileDef, two hand-written layouts, and a CountingSink registered to
 * catch the row count and progress reports. Failures come as RecordBuildError, or as
 * RecordValueError for an amount its field cannot carry.
 */
#include "database/RecCount.h"
#include "database/RecordErrors.h"
#include "database/UtlData.h"
#include "support/OtherProgram.h"
#include "support/TempDb.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct CountingSink : utlData::RecCountSink {
    // recCount starts at -1 so a test can tell a count that was never reported from a count of
    // zero; progress keeps each report in order.
    void setRecCount(qint64 count) override { recCount = count; }
    void recordsBuilt(qint64 count) override { progress.push_back(count); }
    qint64 recCount = -1;
    std::vector<qint64> progress;
};

// One FileOutWrk row read back as text.
struct WorkRow {
    QString seqNo;
    QString fileName;
    QString empKey;
    QString record;
};

class RecordBuilder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // createTables comes first: loadFileDef and the layouts below write into its tables, and
        // the tests also use the Employee and FileOutWrk tables it makes.
        utlData::createTables(*file.db);
        utlData::loadFileDef(*file.db);
        // Two small layouts whose expected records are easy to write by hand.
        addLayout("TEST-STR", {{"RecId", 2, "s"}, {"Name", 10, "s"}, {"Amount", 8, "c"},
                               {"Ssn", 9, "n"}, {"ContactEmail", 12, "s"}});
        addLayout("TEST-SQL", {{"RecId", 2, "s"}, {"Name", 6, "s"}, {"State", 2, "s"},
                               {"Wages", 10, "c"}, {"Ssn", 9, "n"}});
        utlData::setRecCountSink(&sink);
    }
    // Unregistering keeps later code from reporting into a sink that is destroyed with this
    // fixture.
    void TearDown() override { utlData::setRecCountSink(nullptr); }

    struct Field {
        const char* name;
        int size;
        const char* type;
    };
    void addLayout(const QString& name, std::initializer_list<Field> fields)
    {
        // Each field takes the next positions, from start to start + size - 1; TEST-STR's Name, 10
        // wide after the 2-wide RecId, runs from 3 to 12.
        int start = 1;
        for (const Field& f : fields) {
            file.db->execute("INSERT INTO FileLayout VALUES(?,?,?,?,?,?)",
                             {name, QString::fromLatin1(f.name), start, start + f.size - 1, f.size,
                              QString::fromLatin1(f.type)});
            start += f.size;
        }
    }

    std::vector<WorkRow> workRows()
    {
        std::vector<WorkRow> rows;
        // rowid order is the order in which the records were stored.
        Statement query = file.db->prepare(
            "SELECT SeqNo, FileName, EmpKey, Record FROM FileOutWrk ORDER BY rowid");
        while (query.step())
            rows.push_back({query.text(0), query.text(1), query.text(2), query.text(3)});
        return rows;
    }

    TempDb file;
    CountingSink sink;
};

// Compares records position by position so a failure names the first wrong column.
void expectRecord(const QString& actual, const QString& expected)
{
    // An ASSERT in a void helper only returns from the helper; it stops the scan before it could
    // read past the shorter string.
    ASSERT_EQ(actual.size(), expected.size()) << "record length";
    for (int i = 0; i < expected.size(); ++i) {
        if (actual[i] != expected[i]) {
            // Only the first differing position is reported, counted from 1, with up to 12
            // characters from there on each side.
            ADD_FAILURE() << "position " << i + 1 << ": got '" << actual.mid(i, 12).toStdString()
                          << "', expected '" << expected.mid(i, 12).toStdString() << "'";
            return;
        }
    }
}

TEST_F(RecordBuilder, ValueStringRecordIsFormattedFieldByField)
{
    const QString values = utlData::joinRecValues(
        {"rw", "O'Neil & Co", "1,234.5", "123-45-6789", "pat.o'neil@x.com"});
    // Every value, the last one included, is followed by a bar.
    EXPECT_EQ(values, "rw|O'Neil & Co|1,234.5|123-45-6789|pat.o'neil@x.com|");
    // Sequence number 7 with step 99: a single record uses only 7, and a value string has no
    // EmpKey, so the key is 0.
    utlData::addFileRec(*file.db, values, "'TEST-STR'", "Str", 7, 99, "TEST-STR");

    const auto rows = workRows();
    ASSERT_EQ(rows.size(), 1u);
    // Traced: Amount 1,234.5 is 123450 cents, zero-padded to the 8-wide field as 00123450; Ssn
    // 123-45-6789 keeps its nine digits, and the apostrophe and ampersand in the name are dropped.
    EXPECT_EQ(rows[0].seqNo, "7");
    EXPECT_EQ(rows[0].fileName, "TEST-STR");
    EXPECT_EQ(rows[0].empKey, "0");
    // The e-mail field keeps its point and quote, is upper-cased and cut to its width.
    expectRecord(rows[0].record, "RW" "ONEIL  CO " "00123450" "123456789" "PAT.O'NEIL@X");
    EXPECT_EQ(sink.recCount, -1) << "a value string leaves recCount alone";
}

TEST_F(RecordBuilder, ABarTypedIntoAValueNeverMovesAField)
{
    // If the bar inside Smith|Jones were read as a separator there would be six values for five
    // fields; instead the value stays whole and the bar is dropped from the record.
    utlData::addFileRec(*file.db,
                        utlData::joinRecValues({"RW", "Smith|Jones", "10", "123456789", "a@b.c"}),
                        "'TEST-STR'", "Str", 1, 1, "TEST-STR");
    const auto rows = workRows();
    ASSERT_EQ(rows.size(), 1u);
    expectRecord(rows[0].record, "RW" "SMITHJONES" "00001000" "123456789" "A@B.C       ");
}

TEST_F(RecordBuilder, QueryRowsBecomeRecordsWithKeysSequenceNumbersAndRecCount)
{
    // Traced against TEST-SQL: 1500.5 becomes 150050 cents in the 10-wide Wages field, NULL wages
    // become zeros, ny is upper-cased, and Bartholomew is cut to 6 characters.
    file.db->execute("INSERT INTO Employee(FirstName, State, FedWages, SSN) VALUES"
                     "('Ann', 'ny', 1500.5, '123-45-6789'),"
                     "('Bartholomew', 'CA', NULL, '987654321')");
    // State stands twice in the select list and gives one field.
    utlData::addFileRec(*file.db,
                        "SELECT rowid AS EmpKey, 'RW' AS RecId, FirstName, State, State, "
                        "FedWages, SSN FROM Employee ORDER BY rowid",
                        "'TEST-SQL'", "SQL", 10, 5, "TEST-SQL");

    const auto rows = workRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(sink.recCount, 2);
    // Sequence numbers start at 10 and step by 5; the EmpKey column gives the key and fills no
    // field, so the other six columns, with State twice, fill five fields.
    EXPECT_EQ(rows[0].seqNo, "10");
    EXPECT_EQ(rows[1].seqNo, "15");
    EXPECT_EQ(rows[0].empKey, "1");
    EXPECT_EQ(rows[1].empKey, "2");
    expectRecord(rows[0].record, "RW" "ANN   " "NY" "0000150050" "123456789");
    expectRecord(rows[1].record, "RW" "BARTHO" "CA" "0000000000" "987654321");
}

TEST_F(RecordBuilder, AQueryWithoutEmpKeyWritesKeyZero)
{
    // Without an EmpKey column all five columns are fields: 42.1 becomes 0000004210 and 7 becomes
    // 000000007; the mode word sql is read without regard to case.
    utlData::addFileRec(*file.db, "SELECT 'RT', 'Total', 'US', 42.1, 7", "'TEST-SQL'", "sql", 3, 1,
                        "TEST-SQL");
    const auto rows = workRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].empKey, "0");
    expectRecord(rows[0].record, "RT" "TOTAL " "US" "0000004210" "000000007");
}

TEST_F(RecordBuilder, NoRowsWriteNothingAndSetRecCountToZero)
{
    utlData::addFileRec(*file.db, "SELECT rowid AS EmpKey, 'RW', FirstName, State, FedWages, SSN "
                                  "FROM Employee",
                        "'TEST-SQL'", "SQL", 1, 1, "TEST-SQL");
    EXPECT_TRUE(workRows().empty());
    // A query with no rows still reports a count of 0, unlike the untouched -1 left by a value
    // string.
    EXPECT_EQ(sink.recCount, 0);
}

TEST_F(RecordBuilder, ModeWordIgnoresCaseAndAnUnknownWordDoesNothing)
{
    // The preset 5 shows that the unknown mode xml reports nothing at all.
    sink.recCount = 5;
    utlData::addFileRec(*file.db, "SELECT 1", "'TEST-SQL'", "xml", 1, 1, "TEST-SQL");
    EXPECT_TRUE(workRows().empty());
    EXPECT_EQ(sink.recCount, 5);
    utlData::addFileRec(*file.db, utlData::joinRecValues({"A", "B", "1", "2", "e"}), "'TEST-STR'",
                        "str", 1, 1, "TEST-STR");
    EXPECT_EQ(workRows().size(), 1u);
}

TEST_F(RecordBuilder, ALayoutListMatchingNothingGivesEmptyRecords)
{
    // A list naming no layout gives zero fields, so there is no count error: the value string
    // stores one empty record and the query stores one per row, three in all.
    utlData::addFileRec(*file.db, "x|y|", "'NO-SUCH'", "Str", 1, 1, "NO-SUCH");
    utlData::addFileRec(*file.db, "SELECT 1 UNION ALL SELECT 2", "'NO-SUCH'", "SQL", 2, 1, "NO-SUCH");
    const auto rows = workRows();
    ASSERT_EQ(rows.size(), 3u);
    for (const WorkRow& row : rows)
        EXPECT_EQ(row.record, "");
}

// Expects a call to fail with the builder's own error and that message.
template <class Call>
void expectBuildError(Call call, const QString& message)
{
    // Only RecordBuildError is caught; any other exception escapes and fails the test through
    // gtest.
    try {
        call();
        ADD_FAILURE() << "no error; expected: " << message.toStdString();
    } catch (const utlData::RecordBuildError& error) {
        EXPECT_EQ(error.message(), message);
    }
}

TEST_F(RecordBuilder, FewerValuesThanFieldsFailAndWriteNothing)
{
    expectBuildError(
        [&] { utlData::addFileRec(*file.db, "RW|Ann|10", "'TEST-STR'", "Str", 1, 1, "TEST-STR"); },
        "the value string holds 3 values for 5 fields");
    expectBuildError(
        [&] {
            // The EmpKey column is not counted, so three columns give two values.
            utlData::addFileRec(*file.db, "SELECT 1 AS EmpKey, 'RW', 'Ann'", "'TEST-SQL'", "SQL",
                                1, 1, "TEST-SQL");
        },
        "the query gives 2 values for 5 fields");
    EXPECT_TRUE(workRows().empty());
}

TEST_F(RecordBuilder, AFailingQueryFailsWithTheDatabaseMessage)
{
    expectBuildError(
        [&] {
            utlData::addFileRec(*file.db, "SELECT * FROM Nowhere", "'TEST-SQL'", "SQL", 1, 1,
                                "TEST-SQL");
        },
        "no such table: Nowhere");
    EXPECT_TRUE(workRows().empty());
}

TEST_F(RecordBuilder, RecordsStoredBeforeAFailingInsertStayUnlessTheCallerRollsBack)
{
    // The trigger aborts only the insert of the record with sequence number 2.
    file.db->execute("CREATE TRIGGER refuse BEFORE INSERT ON FileOutWrk WHEN NEW.SeqNo = 2 "
                     "BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    const QString threeRows = "SELECT 'A' a,'B' b,'C' c,1 d,1 e UNION ALL SELECT 'D','E','F',2,2 "
                              "UNION ALL SELECT 'G','H','I',3,3";
    const auto build = [&] {
        utlData::addFileRec(*file.db, threeRows, "'TEST-SQL'", "SQL", 1, 1, "TEST-SQL");
    };
    // The first record stays in the table, and no row count is reported for the failed call.
    expectBuildError(build, "disk says no");
    auto rows = workRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].seqNo, "1");
    EXPECT_EQ(sink.recCount, -1) << "a failed call leaves no row count behind";

    // Inside a caller's transaction the call's records go with the caller's decision.
    file.db->execute("DELETE FROM FileOutWrk");
    {
        // The Transaction is left without commit, so leaving the scope undoes the caller's
        // transaction, including the record stored before the failure.
        Transaction build(*file.db);
        expectBuildError([&] { utlData::addFileRec(*file.db, threeRows, "'TEST-SQL'", "SQL", 1, 1,
                                                   "TEST-SQL"); },
                         "disk says no");
    }
    EXPECT_TRUE(workRows().empty());
}

// Another program reads the file across the call's commit: nothing of the call stays.
TEST_F(RecordBuilder, ACallThatCannotCommitStoresNothingAndLeavesNoTransaction)
{
    // A short busy timeout makes the blocked commit fail at once instead of waiting.
    file.db->setBusyTimeout(std::chrono::milliseconds(10));
    OtherProgram reader(file.path);
    // The other program holds a read on the file across the call's commit, so the commit cannot go
    // through.
    reader.holdRead();
    expectBuildError(
        [&] {
            utlData::addFileRec(*file.db,
                                "SELECT 'A' a,'B' b,'C' c,1 d,1 e UNION ALL SELECT 'D','E','F',2,2",
                                "'TEST-SQL'", "SQL", 1, 1, "TEST-SQL");
        },
        "database is locked");
    EXPECT_FALSE(file.db->inTransaction());
    reader.letGo();
    // Even after the reader lets go, no record of the failed call is there.
    EXPECT_TRUE(workRows().empty());
}

TEST_F(RecordBuilder, QueryValuesAreBoundNotSpliced)
{
    file.db->execute("INSERT INTO Employee(FirstName, State, FedWages, SSN) VALUES('Ann', 'NY', 1, '1')");
    const qint64 stored = utlData::addFileRec(
        *file.db, "SELECT 'RW', ? AS Name, State, ? AS Wages, SSN FROM Employee WHERE FirstName = ?", "'TEST-SQL'",
        "SQL", 1, 1, "TEST-SQL", {"x' OR '1'='1", 12.5, "Ann"});
    EXPECT_EQ(stored, 1);
    const auto rows = workRows();
    ASSERT_EQ(rows.size(), 1u);
    // The bound name becomes X OR 1 once its quotes and = are dropped and it is cut to 6; 12.5
    // becomes 1250 cents.
    expectRecord(rows[0].record, "RW" "X OR 1" "NY" "0000001250" "000000001");
}

TEST_F(RecordBuilder, FieldsNamedBlankAreBlankWhateverTheirType)
{
    // Both publications define these positions as blanks, also where a layout types them money.
    addLayout("TEST-BLANK", {{"RecId", 2, "s"}, {"Blank", 6, "c"}, {"blank", 3, "n"},
                             {"Amount", 4, "c"}});
    // Traced: a blank in the c-typed Blank and 7 in the n-typed blank both become spaces, while
    // 1.5 in the 4-wide Amount becomes 0150.
    utlData::addFileRec(*file.db, "SELECT 'RT', ' ', 7, 1.5", "'TEST-BLANK'", "SQL", 1, 1,
                        "TEST-BLANK");
    const auto rows = workRows();
    ASSERT_EQ(rows.size(), 1u);
    expectRecord(rows[0].record, "RT" "      " "   " "0150");
}

TEST_F(RecordBuilder, AnAmountNoRecordCanCarryStopsTheCallAndNamesItsPlace)
{
    struct Case {
        const char* name;
        QVariant wages;
        utlData::AmountProblem problem;
        const char* shown;
    };
    const Case cases[] = {
        {"negative_amount", -75.25, utlData::AmountProblem::Negative, "-75.25"},
        {"text_that_is_no_number", "12 dollars", utlData::AmountProblem::NotANumber, "12 dollars"},
        // Ten digits of cents: one more than the field's nine (TEST-SQL's Wages has ten).
        {"amount_wider_than_its_field", 123456789.01, utlData::AmountProblem::TooWide,
         "123456789.01"},
    };
    addLayout("TEST-NARROW", {{"RecId", 2, "s"}, {"Wages", 10, "c"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        file.db->execute("DELETE FROM Employee");
        file.db->execute("DELETE FROM FileOutWrk");
        // Rowid 4 holds a good amount, so the bad one is on query row 2, whose key is the EmpKey
        // text 9.
        file.db->execute("INSERT INTO Employee(rowid, FedWages) VALUES(4, 10), (9, ?)", {c.wages});
        try {
            utlData::addFileRec(*file.db, "SELECT rowid EmpKey, 'RW', FedWages FROM Employee "
                                          "ORDER BY rowid",
                                "'TEST-NARROW'", "SQL", 1, 1, "TEST-NARROW");
            // Reached only if no RecordValueError was thrown.
            ADD_FAILURE() << "the amount was written";
        } catch (const utlData::RecordValueError& error) {
            EXPECT_EQ(error.problem(), c.problem);
            EXPECT_EQ(error.value(), c.shown);
            EXPECT_EQ(error.place().fieldName, "Wages");
            EXPECT_EQ(error.place().columnName, "FedWages");
            EXPECT_EQ(error.place().fieldSize, 10);
            EXPECT_EQ(error.place().row, 2);
            EXPECT_EQ(error.place().key, "9");
        }
    }
}

TEST_F(RecordBuilder, AmountsThatFitAreWrittenWhateverTheirForm)
{
    addLayout("TEST-NARROW", {{"RecId", 2, "s"}, {"Wages", 10, "c"}});
    // The widest amount, grouping commas, more decimals than cents, NULL, empty and blank text.
    file.db->execute("INSERT INTO Employee(FedWages) VALUES(99999999.99), ('1,234.50'), (1.005), "
                     "(NULL), (''), ('  '), ('-0')");
    // No EmpKey column here, so every column is a field.
    utlData::addFileRec(*file.db, "SELECT 'RW', FedWages FROM Employee ORDER BY rowid",
                        "'TEST-NARROW'", "SQL", 1, 1, "TEST-NARROW");
    QStringList records;
    for (const WorkRow& row : workRows())
        records << row.record;
    // 99999999.99 fills all ten digits, 1,234.50 gives 123450, 1.005 gives 101 cents, and NULL,
    // empty text, blanks and -0 all give zeros.
    EXPECT_EQ(records, QStringList({"RW9999999999", "RW0000123450", "RW0000000101", "RW0000000000",
                                    "RW0000000000", "RW0000000000", "RW0000000000"}));
}

// Amounts stored as numbers go into money fields without a detour through text; each record
// must still be exactly what the general rules make of the cell's text.
TEST_F(RecordBuilder, NumbersInMoneyFieldsAreWrittenAsTheGeneralRulesWriteTheirText)
{
    addLayout("TEST-MONEY", {{"Amount", 15, "c"}});
    // A fixed seed makes the same 3000 values on every run.
    std::mt19937_64 random(99);
    std::uniform_int_distribution<qint64> cents(0, 999999999999);
    std::uniform_int_distribution<int> kind(0, 5);
    {
        // One transaction wraps the 3000 inserts and is committed before the build reads them.
        Transaction fill(*file.db);
        for (int i = 0; i < 3000; ++i) {
            const qint64 amount = cents(random);
            QVariant value;
            switch (kind(random)) {
            case 0: value = amount; break;                                    // integer
            case 1: value = static_cast<double>(amount) / 100.0; break;        // whole cents
            case 2: value = static_cast<double>(amount) / 1000.0; break;       // a tenth of a cent
            // An amount under 1000.00 plus half a cent, which puts the cent rounding to work.
            case 3: value = static_cast<double>(amount % 100000) / 100.0 + 0.005; break;
            case 4: value = QString::number(amount) + ",5"; break;             // text
            default: value = QVariant(); break;                                // NULL
            }
            // The rowid is set so that each record's EmpKey joins back to its own Employee row
            // below.
            file.db->execute("INSERT INTO Employee(rowid, FedWages) VALUES(?, ?)", {i + 1, value});
        }
        fill.commit();
    }
    utlData::addFileRec(*file.db, "SELECT rowid EmpKey, FedWages FROM Employee ORDER BY rowid",
                        "'TEST-MONEY'", "SQL", 1, 1, "TEST-MONEY");
    Statement check = file.db->prepare(
        "SELECT e.FedWages, w.Record FROM Employee e JOIN FileOutWrk w ON w.EmpKey = e.rowid "
        "ORDER BY e.rowid");
    int compared = 0;
    while (check.step()) {
        ++compared;
        // setFld, applied to the cell's text, gives the reference record; the ASSERT stops at the
        // first mismatch and shows the stored value.
        ASSERT_EQ(check.text(1), utlData::setFld(check.text(0), "c", 15, true, true))
            << "stored " << check.text(0).toStdString();
    }
    // Every one of the 3000 rows has to be found by the join and checked.
    EXPECT_EQ(compared, 3000);
}

TEST_F(RecordBuilder, AQueryOverTheWorkTableSeesNoneOfItsOwnRecords)
{
    addLayout("TEST-COPY", {{"RecId", 2, "s"}, {"Copy", 6, "s"}});
    // Records with sequence numbers 1 and 2, holding AAONE and AATWO.
    utlData::addFileRec(*file.db, "SELECT 'AA', 'one' UNION ALL SELECT 'AA', 'two'", "'TEST-COPY'",
                        "SQL", 1, 1, "TEST-COPY");
    // Row by row, a streaming build would read the copies it has just stored, without end.
    const qint64 copies = utlData::addFileRec(
        *file.db, "SELECT 'CC', substr(Record, 3) FROM FileOutWrk ORDER BY SeqNo", "'TEST-COPY'",
        "SQL", 10, 1, "TEST-COPY");
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(sink.recCount, 2);
    QStringList records;
    for (const WorkRow& row : workRows())
        records << row.seqNo + ":" + row.record;
    EXPECT_EQ(records, QStringList({"1:AAONE   ", "2:AATWO   ", "10:CCONE   ", "11:CCTWO   "}));
}

TEST_F(RecordBuilder, ALongBuildReportsHowFarItHasCome)
{
    // A recursive CTE inserts 9000 Employee rows with rowids 1 to 9000.
    file.db->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9000) "
                     "INSERT INTO Employee(rowid, FirstName) SELECT i, 'A' FROM n");
    utlData::addFileRec(*file.db, "SELECT 'RW', FirstName, 'NY', 1, 2 FROM Employee", "'TEST-SQL'",
                        "SQL", 1, 1, "TEST-SQL");
    // A report comes at each full 4096 records, so 9000 gives two and none for the last 808.
    EXPECT_EQ(sink.progress, (std::vector<qint64>{4096, 8192}));
    EXPECT_EQ(sink.recCount, 9000);
}

TEST_F(RecordBuilder, AMiscBRecordJoinsTheCommonPartAndItsTail)
{
    // 48 distinct columns: 39 for the common part, then 9 for the 1099-MISC tail.
    QStringList columns;
    for (int i = 0; i < 48; ++i)
        columns << QStringLiteral("'' AS v%1").arg(i);
    columns[0] = "'B' AS v0";
    columns[39] = "'2' AS v39";  // TIN2 at 544
    columns[41] = "'1' AS v41";  // DirectSalesInd at 547
    columns[47] = "'06' AS v47"; // CombineFedStateCd at 747
    // Both layouts named in the list are joined in order into one record; FileName is the last
    // argument alone, not the list.
    utlData::addFileRec(*file.db, "SELECT " + columns.join(','), "'B-1099','B-1099Misc'", "SQL",
                        3, 1, "B-1099Misc");
    const auto rows = workRows();
    ASSERT_EQ(rows.size(), 1u);
    const QString record = rows[0].record;
    // mid() counts from 0, so 1-based position 544 is index 543.
    ASSERT_EQ(record.size(), 748);
    EXPECT_EQ(record.mid(0, 1), "B");
    EXPECT_EQ(record.mid(543, 1), "2");
    EXPECT_EQ(record.mid(546, 1), "1");
    EXPECT_EQ(record.mid(746, 2), "06");
    // An empty text in a money field still gives zero-padded digits.
    EXPECT_EQ(record.mid(722, 12), "000000000000") << "StateIncomeTax is money";
    EXPECT_EQ(rows[0].fileName, "B-1099Misc");
}

} // namespace
