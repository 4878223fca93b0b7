#pragma once

#include "platform/MessageError.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class FileLock;

// Every failure of the database layer: SQLite's own message, or ours where SQLite has none.
class DbError : public MessageError {
public:
    // What failed: the statement with its values, or the database file as a whole, whatever the
    // statement was: locked by another program for longer than the wait, read-only (the file or
    // its folder), or otherwise (full, damaged, not a database).
    enum class Cause { Statement, File, Locked, ReadOnly };

    explicit DbError(QString message, Cause cause = Cause::Statement)
        : MessageError(std::move(message)), cause_(cause)
    {
    }
    bool isFileFailure() const { return cause_ != Cause::Statement; }
    bool isLocked() const { return cause_ == Cause::Locked; }
    bool isReadOnly() const { return cause_ == Cause::ReadOnly; }
    // The same failure told in other words.
    DbError rephrased(QString message) const { return DbError(std::move(message), cause_); }

private:
    Cause cause_;
};

// One prepared statement. Values are bound by position ("?"); a row is read by position or by
// column name, where a name that stands twice in the select list is read from its first place.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    ~Statement();

    void bind(const QVariantList& values);
    void bindValue(int position, const QVariant& value); // position counts from 1
    void bindText(int position, std::string_view utf8);
    // Binds text without copying it: it must stay unchanged until the statement has run.
    void bindStaticText(int position, std::string_view utf8);
    void bindInteger(int position, qint64 value);
    void reset();                                         // ready to run again, bindings cleared
    void rewind();                                        // ready to run again, bindings kept

    bool step(); // true while a row is ready; false when done; throws on error
    void run();  // step to the end, for statements that return no rows

    int columnCount() const;
    QString columnName(int column) const;
    int columnIndex(const QString& name) const; // -1 when the row has no such column
    enum class ColumnType { Null, Integer, Real, Text, Blob };
    ColumnType type(int column) const;
    bool isNull(int column) const;
    QString text(int column) const; // NULL reads as ""; a real as plain decimal text
    QString text(const QString& name) const;
    // The same text as UTF-8, valid until the next step or the next call for this statement.
    std::string_view utf8(int column) const;
    qint64 integer(int column) const;
    // An amount as whole cents: NULL as 0, an integer, or a real that is the double nearest to
    // a number of cents; nothing for texts, blobs, other reals and integers too large for cents.
    std::optional<qint64> exactCents(int column) const;

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    mutable std::string scratch_; // plain text of a real that SQLite writes in exponent form
};

// A connection to one SQLite file. Every connection gets the same set-up, the concat()
// function included on libraries that lack it.
class Database {
public:
    // Opens the file, creating it when it is missing.
    static std::unique_ptr<Database> open(const QString& path);
    // Opens an existing file only; a missing file is an error.
    static std::unique_ptr<Database> openExisting(const QString& path);
    ~Database();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void close();
    bool isOpen() const { return db_ != nullptr; }
    QString filePath() const;

    Statement prepare(const QString& sql, const QVariantList& values = {});
    void execute(const QString& sql, const QVariantList& values = {});
    // Runs every statement of a text in order; the ones before a failing one stay in effect.
    void executeScript(const QString& sql);
    // Prepares a statement as prepare() does and adds the tables it reads, lower-cased and each
    // once, to `tablesRead`: SQLite names them while it compiles the statement.
    Statement prepareNotingReads(const QString& sql, const QVariantList& values,
                                 QStringList& tablesRead);
    // The tables a statement would read, lower-cased, found while preparing it (nothing is run).
    QStringList tablesReadBy(const QString& sql);
    qint64 lastInsertRowId() const;
    int changes() const;

    // Whether concat() comes from our own registration rather than from SQLite.
    bool usesOwnConcat() const { return ownConcat_; }

    // How long a statement waits for another connection to let go of the file before it fails
    // with "database is locked"; 5 seconds unless set.
    void setBusyTimeout(std::chrono::milliseconds wait);
    // Whether a transaction is open on the connection (false: every statement commits itself).
    bool inTransaction() const;

    // Keeps this copy of the program's claim on the file (FileLock) for as long as the
    // connection lives, so that the claim ends only after the connection has closed.
    void holdLock(std::shared_ptr<FileLock> lock);
    // Keeps the claims of another connection as well, for as long as this one lives: the
    // company file's, while a backup is open in its place.
    void holdLocksOf(const Database& other);
    // The database files this connection keeps: its own first, then those of the connections
    // whose claims it keeps.
    QStringList keptFiles() const;

    // Copies the database, as committed, to the target file through SQLite's online backup: it
    // reads the connection's own view under one read lock, so another program's write, a
    // journal left by a crash, or the file having been moved since it was opened cannot spoil
    // the copy. The copy is written beside the target, read back whole, and only then put in the
    // target's place, owner-only. Refuses, as a TargetRefusal, the file in use itself and what
    // TargetRules refuse of any file put in place, the lock files and companions of the kept
    // files among them; the company file kept while a backup is open may be replaced. A file that
    // another copy of the program has open is refused by its claim. Every failure is a file error
    // naming the target; the target is then as it was.
    void backupTo(const QString& target);

private:
    friend class Transaction;
    Database(sqlite3* db, bool ownConcat);
    sqlite3* handle() const;

    sqlite3* db_ = nullptr;
    bool ownConcat_ = false;
    std::vector<std::shared_ptr<FileLock>> locks_;
    QStringList otherKeptFiles_;
};

// Rolls back unless committed. Work that must keep the rows written before a failure commits
// them itself (keepWhatWasStored()) before it reports the failure. Transactions nest: one opened
// inside another is a savepoint of it, so the outer one still decides what stays.
//
// Whatever fails, a transaction that is not committed ends rolled back: once the outermost one
// is over, the connection is back to committing each statement by itself and holds no lock.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws when the commit fails (the outermost one when another program still reads the
    // file after the busy timeout); the work is then rolled back before the error leaves.
    void commit();
    // For work that keeps what it stored before a failure: commits, and when the commit fails as
    // well, leaves the work rolled back without a word, as the failure that brought the caller
    // here is the one to report.
    void keepWhatWasStored() noexcept;

private:
    void rollBack() noexcept;

    Database& db_;
    const bool outermost_;
    bool open_ = true;
};

// An identifier (a table or column name) that comes from outside, quoted so that it can only
// ever be read as a name. Check it against the table's real columns first (tableColumns).
QString quotedIdentifier(const QString& identifier);
// The INSERT of one row with a "?" for each column, or with the table's defaults when no column
// is given. Table and columns come already quoted (quotedIdentifier), as the callers' other
// statements use them.
QString insertSql(const QString& quotedTable, const QStringList& quotedColumns);
// The columns of a table as the database spells them, in the table's order; none when the file
// has no such table.
QStringList tableColumns(Database& db, const QString& table);
