/*
 * Tests check the Database wrapper around SQLite. They cover concat where the library lacks it,
 * reading Statement columns by position and by name, reals read back as SQLite's own text, and
 * scripts, error messages and openExisting refusals. They also cover nested Transactions, failures
 * against a read held by OtherProgram, exactCents and tablesReadBy. TempDb provides a database
 * file with db, path, dir and scalar. OtherProgram opens the same file on another connection to
 * hold or test locks. The lock tests set a 10 ms busy timeout so a blocked write fails quickly,
 * and they check inTransaction afterwards so no failure leaves a transaction open.
 */
#include "platform/Database.h"
#include "support/OtherProgram.h"
#include "support/TempDb.h"

#include <QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

TEST(Database, ConcatTreatsNullAsEmptyOnEveryConnection)
{
    TempDb file;
    // NULL arguments count as empty and numbers as their text; the result is text even when every
    // argument is NULL.
    EXPECT_EQ(file.scalar("SELECT concat('a', NULL, 1, 2.5, '')"), "a12.5");
    EXPECT_EQ(file.scalar("SELECT concat(NULL)"), "");
    EXPECT_EQ(file.scalar("SELECT typeof(concat(NULL, NULL))"), "text");
    // With no arguments, concat must fail.
    EXPECT_THROW(file.db->execute("SELECT concat()"), DbError);
    // The wrapper's own concat is in use exactly when the linked library's version number is below
    // 3044000.
    EXPECT_EQ(file.db->usesOwnConcat(), sqlite3_libversion_number() < 3044000);
    // A second connection to the same file must also have concat, so it is set up per connection.
    auto second = Database::open(file.path);
    Statement again = second->prepare("SELECT concat('x', NULL)");
    ASSERT_TRUE(again.step());
    EXPECT_EQ(again.text(0), "x");
}

TEST(Database, RowsAreReadByPositionAndByNameTheFirstPlaceWinning)
{
    TempDb file;
    // The values bind in order to the three placeholders. The name lookup ignores case and the
    // first matching column wins, so "A" reads column 0, "first", and column 2 is only reachable
    // by position.
    Statement row = file.db->prepare("SELECT ? AS a, ? AS b, ? AS A, NULL AS n, 3.25 AS r, 1e20 AS big",
                                     {"first", 2, "second"});
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.text("a"), "first");
    EXPECT_EQ(row.text("A"), "first");
    EXPECT_EQ(row.text(2), "second");
    EXPECT_EQ(row.text("b"), "2");
    // NULL reads as "" through text(); only isNull tells it apart from an empty string.
    EXPECT_EQ(row.text("n"), "");
    EXPECT_TRUE(row.isNull(3));
    EXPECT_EQ(row.text("r"), "3.25");
    // A large real reads as all its digits, not in exponent form.
    EXPECT_EQ(row.text("big"), "100000000000000000000");
    EXPECT_EQ(row.columnIndex("missing"), -1);
    // columnIndex reports an unknown name as -1, while text() throws on it.
    EXPECT_THROW(row.text("missing"), DbError);
    EXPECT_FALSE(row.step());
}

// Reals read as the text SQLite itself writes for them, which the record builder relies on.
TEST(Database, RealsReadAsSqliteWritesThem)
{
    TempDb file;
    file.db->execute("CREATE TABLE r(x real)");
    const double values[] = {1500.5, 20, -0.05, 0.1 + 0.2, 52000.25, 0.01, 123456789012.34,
                             1e-3, 2.675, -7, 0, 99999999999.99, 1.0 / 3};
    // The values include ones with no exact binary form, such as 0.1 + 0.2 and 1.0 / 3. Each must
    // read through text() the same as SQLite's CAST to text.
    for (const double value : values)
        file.db->execute("INSERT INTO r VALUES(?)", {value});
    Statement rows = file.db->prepare("SELECT x, CAST(x AS TEXT) FROM r");
    while (rows.step())
        EXPECT_EQ(rows.text(0), rows.text(1));
}

TEST(Database, AScriptRunsInOrderAndKeepsWhatRanBeforeAFailure)
{
    TempDb file;
    file.db->executeScript("CREATE TABLE t(x); INSERT INTO t VALUES(1); INSERT INTO t VALUES(2);");
    try {
        // Statements run one by one with no wrapping transaction: 3 is kept, the insert into
        // nowhere fails, and 5 never runs.
        file.db->executeScript("INSERT INTO t VALUES(3); INSERT INTO nowhere VALUES(4); "
                               "INSERT INTO t VALUES(5);");
        FAIL() << "the script should fail";
    } catch (const DbError& error) {
        EXPECT_EQ(error.message(), "no such table: nowhere");
    }
    EXPECT_EQ(file.scalar("SELECT group_concat(x) FROM t"), "1,2,3");
}

TEST(Database, FailuresCarrySqlitesMessage)
{
    TempDb file;
    try {
        file.db->execute("SELEKT 1");
        FAIL();
    } catch (const DbError& error) {
        // message() is SQLite's error text unchanged.
        EXPECT_EQ(error.message(), "near \"SELEKT\": syntax error");
    }
}

TEST(Database, OpenExistingRefusesMissingFilesAndFilesThatAreNoDatabase)
{
    TempDb file;
    // A missing file throws and must not be created as a side effect.
    EXPECT_THROW(Database::openExisting(file.dir.filePath("missing.db")), DbError);
    EXPECT_FALSE(QFile::exists(file.dir.filePath("missing.db")));
    QFile junk(file.dir.filePath("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' have no SQLite header, so opening them must fail.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_THROW(Database::openExisting(junk.fileName()), DbError);
}

TEST(Database, TransactionRollsBackUnlessCommitted)
{
    TempDb file;
    file.db->execute("CREATE TABLE t(x)");
    {
        // Leaving the scope without commit() rolls the insert back.
        Transaction transaction(*file.db);
        file.db->execute("INSERT INTO t VALUES(1)");
    }
    EXPECT_EQ(file.scalar("SELECT count(*) FROM t"), "0");
    {
        Transaction transaction(*file.db);
        file.db->execute("INSERT INTO t VALUES(1)");
        transaction.commit();
    }
    EXPECT_EQ(file.scalar("SELECT count(*) FROM t"), "1");
}

TEST(Database, AnInnerTransactionCommitsIntoTheOuterOne)
{
    TempDb file;
    file.db->execute("CREATE TABLE t(x)");
    {
        Transaction outer(*file.db);
        {
            // An inner commit only hands its row to the outer transaction.
            Transaction inner(*file.db);
            file.db->execute("INSERT INTO t VALUES(1)");
            inner.commit();
        }
        {
            // An inner transaction left without commit drops only its own row; row 1 stays.
            Transaction rolledBack(*file.db);
            file.db->execute("INSERT INTO t VALUES(2)");
        }
        EXPECT_EQ(file.scalar("SELECT group_concat(x) FROM t"), "1");
    } // the outer one decides: nothing stays
    EXPECT_EQ(file.scalar("SELECT count(*) FROM t"), "0");
}

// Another program reads the file across the commit for longer than the busy timeout: the
// commit fails, and everything written in the transaction is gone, the lock with it.
TEST(Database, ACommitThatMeetsAnotherProgramsReadEndsRolledBack)
{
    TempDb file;
    file.db->execute("CREATE TABLE t(x)");
    // A 10 ms busy timeout makes the blocked commit fail at once rather than wait.
    file.db->setBusyTimeout(std::chrono::milliseconds(10));
    OtherProgram reader(file.path);
    reader.holdRead();
    try {
        Transaction transaction(*file.db);
        file.db->execute("INSERT INTO t VALUES(1)");
        transaction.commit();
        ADD_FAILURE() << "committed";
    } catch (const DbError& error) {
        EXPECT_EQ(error.message(), "database is locked");
        // A lock counts as a failure of the file, not of the statement.
        EXPECT_TRUE(error.isFileFailure());
    }
    // After the failed commit, no transaction is left open on this connection.
    EXPECT_FALSE(file.db->inTransaction());
    OtherProgram third(file.path);
    EXPECT_TRUE(third.canRead()) << "the failed commit left a lock that keeps readers out";
    // A new BEGIN must work, which it would not if a transaction were still open.
    file.db->execute("BEGIN");
    file.db->execute("ROLLBACK");

    reader.letGo();
    // Once the first reader lets go, nothing of the failed commit holds the file, and the row it
    // wrote is gone.
    EXPECT_TRUE(third.canWrite());
    EXPECT_EQ(scalarOf(third.db(), "SELECT count(*) FROM t"), "0");
    {
        Transaction transaction(*file.db);
        file.db->execute("INSERT INTO t VALUES(2)");
        transaction.commit();
    }
    EXPECT_EQ(scalarOf(third.db(), "SELECT group_concat(x) FROM t"), "2");
}

// Work that fails before its commit, under the same lock, leaves no transaction either.
TEST(Database, ATransactionLeftWithoutItsCommitEndsRolledBack)
{
    // The lock is held but never reached: the statement fails first, and the Transaction's
    // destructor rolls back.
    TempDb file;
    file.db->execute("CREATE TABLE t(x)");
    file.db->setBusyTimeout(std::chrono::milliseconds(10));
    OtherProgram reader(file.path);
    reader.holdRead();
    try {
        Transaction transaction(*file.db);
        file.db->execute("INSERT INTO t VALUES(1)");
        file.db->execute("INSERT INTO nowhere VALUES(1)");
        ADD_FAILURE() << "stored";
    } catch (const DbError& error) {
        EXPECT_EQ(error.message(), "no such table: nowhere");
        EXPECT_FALSE(error.isFileFailure());
    }
    EXPECT_FALSE(file.db->inTransaction());
    EXPECT_TRUE(OtherProgram(file.path).canRead());
    reader.letGo();
    EXPECT_EQ(file.scalar("SELECT count(*) FROM t"), "0");
}

// Failures of the file as a whole are told apart from failures of a statement or its values.
TEST(Database, AFailureOfTheWholeFileIsToldApart)
{
    const struct {
        const char* name;
        const char* statement;
        const char* message;
        bool fileFailure;
    } cases[] = {
        {"held by another program", "INSERT INTO t VALUES(1)", "database is locked", true},
        {"read-only", "PRAGMA query_only = 1; INSERT INTO t VALUES(1)",
         "attempt to write a readonly database", true},
        {"refused by a constraint", "INSERT INTO t VALUES(NULL)", "NOT NULL constraint failed: t.x",
         false},
        {"no such table", "INSERT INTO nowhere VALUES(1)", "no such table: nowhere", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TempDb file;
        file.db->execute("CREATE TABLE t(x NOT NULL)");
        file.db->setBusyTimeout(std::chrono::milliseconds(10));
        OtherProgram other(file.path);
        other.holdRead();
        // Only the locked case keeps the other program's read; the others release it so their own
        // failure is the one that shows.
        if (QByteArray(test.name) != "held by another program")
            other.letGo();
        try {
            file.db->executeScript(test.statement);
            ADD_FAILURE() << "ran";
        } catch (const DbError& error) {
            EXPECT_EQ(error.message(), test.message);
            EXPECT_EQ(error.isFileFailure(), test.fileFailure);
        }
        EXPECT_FALSE(file.db->inTransaction());
    }
}

// exactCents gives whole cents only where the stored value has them exactly. NULL is 0, integers
// are multiplied by 100, and 52000.25 gives 5200025. 0.125, an integer that would overflow when
// multiplied by 100, text and blobs give no value.
TEST(Database, AmountsAreReadAsWholeCentsWhereTheyAreExact)
{
    TempDb file;
    const struct {
        const char* name;
        const char* value;
        std::optional<qint64> cents;
    } cases[] = {
        {"null_is_zero", "NULL", 0},
        {"integer", "12", 1200},
        {"negative_integer", "-3", -300},
        {"real_of_whole_cents", "52000.25", 5200025},
        {"real_between_cents", "0.125", std::nullopt},
        {"integer_too_large_for_cents", "9223372036854775807", std::nullopt},
        {"text", "'12.50'", std::nullopt},
        {"blob", "x'3132'", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Statement row = file.db->prepare(QStringLiteral("SELECT %1").arg(QLatin1String(c.value)));
        ASSERT_TRUE(row.step());
        EXPECT_EQ(row.exactCents(0), c.cents);
    }
}

// Table names come back in lower case. Views and subqueries are looked through, a query with no
// table gives an empty list, and an unknown table throws.
TEST(Database, TheTablesAStatementReadsAreKnownBeforeItRuns)
{
    TempDb file;
    file.db->executeScript(
        "CREATE TABLE Work(x); CREATE TABLE Other(y); CREATE VIEW Seen AS SELECT x FROM Work");
    EXPECT_EQ(file.db->tablesReadBy("SELECT y FROM Other"), QStringList{"other"});
    EXPECT_TRUE(file.db->tablesReadBy("SELECT * FROM Seen").contains("work"))
        << "a view is looked through";
    EXPECT_TRUE(file.db->tablesReadBy("SELECT (SELECT count(*) FROM work), y FROM Other")
                    .contains("work"));
    EXPECT_EQ(file.db->tablesReadBy("SELECT 1"), QStringList{});
    EXPECT_THROW(file.db->tablesReadBy("SELECT * FROM Nowhere"), DbError);
    EXPECT_EQ(file.scalar("SELECT count(*) FROM Work"), "0") << "the authorizer is gone again";
}

} // namespace
