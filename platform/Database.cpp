#include "platform/Database.h"

#include "platform/FileLock.h"
#include "platform/Files.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QScopeGuard>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The concat() of SQLite 3.44: the text of every argument joined, NULL counting as empty.
void concatFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc == 0) {
        sqlite3_result_error(context, "wrong number of arguments to function concat()", -1);
        return;
    }
    std::string joined;
    for (int i = 0; i < argc; ++i) {
        const unsigned char* text = sqlite3_value_text(argv[i]);
        if (text)
            joined.append(reinterpret_cast<const char*>(text),
                          static_cast<size_t>(sqlite3_value_bytes(argv[i])));
    }
    sqlite3_result_text(context, joined.data(), static_cast<int>(joined.size()), SQLITE_TRANSIENT);
}

constexpr int kFirstVersionWithConcat = 3044000;

// How long a statement waits for another connection's write (a second window of the program, a
// backup tool) before it fails with "database is locked".
constexpr std::chrono::milliseconds kBusyTimeout{5000};

QString errorMessage(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// The failure that SQLite reported with the result code `rc`, with its message.
DbError sqliteError(sqlite3* db, int rc)
{
    // SQLite calls a file that was deleted or moved under the connection "a readonly database",
    // which sends the person to the file's rights instead.
    if (rc == SQLITE_READONLY_DBMOVED) {
        const char* path = sqlite3_db_filename(db, "main");
        return DbError(QStringLiteral("The database file %1 is gone: it was deleted or moved "
                                      "while Ledgerwick had it open")
                           .arg(QString::fromUtf8(path ? path : "")),
                       DbError::Cause::File);
    }
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError(errorMessage(db), DbError::Cause::Locked);
    case SQLITE_READONLY:
        return DbError(errorMessage(db), DbError::Cause::ReadOnly);
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
    case SQLITE_NOTADB:
        return DbError(errorMessage(db), DbError::Cause::File);
    default:
        return DbError(errorMessage(db));
    }
}

// SQLite writes a large or small real in exponent form ("1.0e+20"); callers want plain decimal
// text, which this gives for those values.
std::string plainRealText(double value)
{
    if (!std::isfinite(value))
        return std::to_string(value);
    std::string text = QString::number(value, 'f', 15).toStdString();
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

// Amounts are mostly whole cents: the double is exactly the one nearest to a number of cents
// (and small enough for 15 digits). Returns false otherwise.
bool realCents(double value, long long& cents)
{
    constexpr double kLimit = 1e13; // cents of up to 15 digits
    if (!(value > -kLimit && value < kLimit))
        return false;
    // Rounded to the nearest whole number without a call into the maths library: the test
    // below keeps only amounts that are exact, so ties never count.
    const double scaled = value * 100.0;
    cents = static_cast<long long>(scaled + (scaled < 0 ? -0.5 : 0.5));
    return static_cast<double>(cents) / 100.0 == value;
}

// For such an amount that number of cents written with its trailing zeros dropped is what
// "%.15g" gives, and integer arithmetic writes it much faster. Returns false otherwise.
bool writeCents(double value, std::string& out)
{
    long long cents = 0;
    if (!realCents(value, cents))
        return false;
    const unsigned long long magnitude =
        cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    char buffer[32];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, magnitude / 100).ptr;
    *end++ = '.';
    const unsigned fraction = static_cast<unsigned>(magnitude % 100);
    *end++ = static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0)
        *end++ = static_cast<char>('0' + fraction % 10);
    out.clear();
    if (cents < 0)
        out += '-';
    out.append(buffer, end);
    return true;
}

// A real as SQLite itself writes it ("%!.15g": 15 significant digits, "20.0" for a whole
// number), but in plain decimal text where SQLite would use exponent form. Formatting it here is
// several times faster than asking SQLite for the column's text.
void writeRealText(double value, std::string& out)
{
    if (writeCents(value, out))
        return;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, 15);
    out.assign(buffer, result.ptr);
    if (out.find_first_of("en") != std::string::npos) { // exponent form, inf or nan
        out = plainRealText(value);
        return;
    }
    if (out.find('.') == std::string::npos)
        out += ".0";
}

} // namespace

Statement::Statement(sqlite3* db, const QString& sql) : db_(db)
{
    const QByteArray utf8 = sql.toUtf8();
    // Reading the schema takes a lock on the file, so a prepare can fail like a statement.
    if (const int rc = sqlite3_prepare_v2(db_, utf8.constData(), utf8.size(), &stmt_, nullptr);
        rc != SQLITE_OK) {
        DbError error = sqliteError(db_, rc);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw error;
    }
    if (!stmt_)
        throw DbError(QStringLiteral("The statement is empty."));
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), scratch_(std::move(other.scratch_))
{
    other.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

void Statement::bind(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        bindValue(i + 1, values.at(i));
}

void Statement::bindValue(int position, const QVariant& value)
{
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(stmt_, position, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt_, position, value.toDouble());
            break;
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, position, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        throw sqliteError(db_, rc);
}

void Statement::bindText(int position, std::string_view utf8)
{
    if (const int rc = sqlite3_bind_text(stmt_, position, utf8.data(),
                                         static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        rc != SQLITE_OK)
        throw sqliteError(db_, rc);
}

void Statement::bindStaticText(int position, std::string_view utf8)
{
    if (const int rc = sqlite3_bind_text(stmt_, position, utf8.data(),
                                         static_cast<int>(utf8.size()), SQLITE_STATIC);
        rc != SQLITE_OK)
        throw sqliteError(db_, rc);
}

void Statement::bindInteger(int position, qint64 value)
{
    if (const int rc = sqlite3_bind_int64(stmt_, position, value); rc != SQLITE_OK)
        throw sqliteError(db_, rc);
}

void Statement::rewind()
{
    sqlite3_reset(stmt_);
}

void Statement::reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    DbError error = sqliteError(db_, rc);
    sqlite3_reset(stmt_);
    throw error;
}

void Statement::run()
{
    while (step()) {
    }
}

int Statement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

int Statement::columnIndex(const QString& name) const
{
    const int count = columnCount();
    for (int i = 0; i < count; ++i) {
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Statement::ColumnType Statement::type(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return ColumnType::Integer;
    case SQLITE_FLOAT:
        return ColumnType::Real;
    case SQLITE_TEXT:
        return ColumnType::Text;
    case SQLITE_BLOB:
        return ColumnType::Blob;
    default:
        return ColumnType::Null;
    }
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

// The cells of the row being read go through the value object, fetched once per read: each
// sqlite3_column_...() call looks the column up again. Safe here, since a statement is only
// ever used from one thread.
std::string_view Statement::utf8(int column) const
{
    sqlite3_value* value = sqlite3_column_value(stmt_, column);
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL)
        return {};
    if (type == SQLITE_FLOAT) {
        writeRealText(sqlite3_value_double(value), scratch_);
        return scratch_;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(value)));
}

QString Statement::text(int column) const
{
    const std::string_view view = utf8(column);
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

QString Statement::text(const QString& name) const
{
    const int column = columnIndex(name);
    if (column < 0)
        throw DbError(QStringLiteral("No column named %1 in the result.").arg(name));
    return text(column);
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

std::optional<qint64> Statement::exactCents(int column) const
{
    sqlite3_value* value = sqlite3_column_value(stmt_, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER: {
        const qint64 number = sqlite3_value_int64(value);
        constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 100;
        if (number > kLimit || number < -kLimit)
            return std::nullopt;
        return number * 100;
    }
    case SQLITE_FLOAT: {
        long long cents = 0;
        if (realCents(sqlite3_value_double(value), cents))
            return cents;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::unique_ptr<Database> Database::open(const QString& path)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                       // the program uses each connection from one thread only
                                       | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        DbError error = db ? sqliteError(db, rc)
                           : DbError(QString::fromUtf8(sqlite3_errstr(rc)), DbError::Cause::File);
        sqlite3_close(db);
        throw error;
    }
    sqlite3_busy_timeout(db, static_cast<int>(kBusyTimeout.count()));
    // Result codes with their detail, so that a file moved away is told from a read-only one.
    sqlite3_extended_result_codes(db, 1);
    bool ownConcat = false;
    if (sqlite3_libversion_number() < kFirstVersionWithConcat) {
        ownConcat = true;
        sqlite3_create_function(db, "concat", -1,
                                SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                concatFunction, nullptr, nullptr);
    }
    return std::unique_ptr<Database>(new Database(db, ownConcat));
}

std::unique_ptr<Database> Database::openExisting(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw DbError(QStringLiteral("The file %1 does not exist.").arg(path));
    auto db = open(path);
    // Opening is lazy in SQLite: read the schema now so that a file that is no database fails here.
    db->prepare(QStringLiteral("SELECT count(*) FROM sqlite_master")).run();
    return db;
}

Database::Database(sqlite3* db, bool ownConcat) : db_(db), ownConcat_(ownConcat) {}

Database::~Database()
{
    close();
}

void Database::close()
{
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

sqlite3* Database::handle() const
{
    if (!db_)
        throw DbError(QStringLiteral("The database connection is closed."));
    return db_;
}

QString Database::filePath() const
{
    const char* name = sqlite3_db_filename(handle(), "main");
    return name ? QString::fromUtf8(name) : QString();
}

Statement Database::prepare(const QString& sql, const QVariantList& values)
{
    Statement statement(handle(), sql);
    statement.bind(values);
    return statement;
}

void Database::execute(const QString& sql, const QVariantList& values)
{
    prepare(sql, values).run();
}

void Database::executeScript(const QString& sql)
{
    const QByteArray utf8 = sql.toUtf8();
    const char* rest = utf8.constData();
    const char* end = rest + utf8.size();
    while (rest < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        if (const int rc = sqlite3_prepare_v2(handle(), rest, static_cast<int>(end - rest), &raw, &tail);
            rc != SQLITE_OK) {
            DbError error = sqliteError(db_, rc);
            sqlite3_finalize(raw);
            throw error;
        }
        rest = tail;
        if (!raw) // only white space or a comment was left
            continue;
        int rc;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            DbError error = sqliteError(db_, rc);
            sqlite3_finalize(raw);
            throw error;
        }
        sqlite3_finalize(raw);
    }
}

namespace {

int noteTableRead(void* tables, int action, const char* table, const char*, const char*, const char*)
{
    if (action == SQLITE_READ && table)
        static_cast<QStringList*>(tables)->append(QString::fromUtf8(table).toLower());
    return SQLITE_OK;
}

} // namespace

Statement Database::prepareNotingReads(const QString& sql, const QVariantList& values,
                                       QStringList& tablesRead)
{
    sqlite3* db = handle();
    sqlite3_set_authorizer(db, noteTableRead, &tablesRead);
    const auto unset = qScopeGuard([db] { sqlite3_set_authorizer(db, nullptr, nullptr); });
    Statement statement(db, sql);
    tablesRead.removeDuplicates();
    statement.bind(values);
    return statement;
}

QStringList Database::tablesReadBy(const QString& sql)
{
    QStringList tables;
    prepareNotingReads(sql, {}, tables);
    return tables;
}

qint64 Database::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(handle());
}

int Database::changes() const
{
    return sqlite3_changes(handle());
}

void Database::holdLock(std::shared_ptr<FileLock> lock)
{
    if (lock)
        locks_.push_back(std::move(lock));
}

void Database::holdLocksOf(const Database& other)
{
    locks_.insert(locks_.end(), other.locks_.begin(), other.locks_.end());
    otherKeptFiles_ << other.keptFiles();
}

QStringList Database::keptFiles() const
{
    return QStringList{filePath()} + otherKeptFiles_;
}

namespace {

// What went wrong on a copy's connection: SQLite's message, and the system's reason where a
// write to the file failed ("disk I/O error (File too large)").
QString copyErrorMessage(sqlite3* copy)
{
    QString message = errorMessage(copy);
    int systemError = 0;
    sqlite3_file_control(copy, "main", SQLITE_FCNTL_LAST_ERRNO, &systemError);
    if (systemError != 0)
        message += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(systemError)));
    return message;
}

// "ok", or what SQLite's quick check finds wrong with the file.
QString quickCheck(sqlite3* db)
{
    sqlite3_stmt* check = nullptr;
    const auto finalize = qScopeGuard([&check] { sqlite3_finalize(check); });
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
        return errorMessage(db);
    QStringList findings;
    int rc;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW)
        findings << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
    if (rc != SQLITE_DONE)
        return errorMessage(db);
    return findings.join(QStringLiteral("; "));
}

} // namespace

void Database::backupTo(const QString& target)
{
    TargetRules rules;
    rules.databases = keptFiles();
    rules.keptDatabasesReplaceable = true;
    TemporarySibling copyFile(target, rules);
    // Held until the copy is in place: no other copy of the program opens the target meanwhile.
    const std::shared_ptr<FileLock> targetLock = FileLock::take(copyFile.target());
    auto fail = [&target](const QString& reason) {
        throw FileError(QStringLiteral("%1: %2").arg(target, reason));
    };

    sqlite3* copy = nullptr;
    const int opened = sqlite3_open_v2(copyFile.path().toUtf8().constData(), &copy,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto closeCopy = qScopeGuard([&copy] { sqlite3_close_v2(copy); });
    if (opened != SQLITE_OK)
        fail(copy ? copyErrorMessage(copy) : QString::fromUtf8(sqlite3_errstr(opened)));
    // Every page of the copy is synced to the disk before it counts as written.
    sqlite3_exec(copy, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);

    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", handle(), "main");
    if (!backup)
        fail(copyErrorMessage(copy));
    // All pages in one step, under one read lock on the source: the copy is the database as it
    // was committed at one moment.
    sqlite3_backup_step(backup, -1);
    if (sqlite3_backup_finish(backup) != SQLITE_OK)
        fail(copyErrorMessage(copy));

    const QString check = quickCheck(copy);
    if (check != QLatin1String("ok"))
        fail(QStringLiteral("the copy does not read back whole: %1").arg(check));
    // Closed before it takes the target's place: nothing of the copy is left open.
    closeCopy.dismiss();
    sqlite3_close_v2(copy);
    copyFile.moveIntoPlace();
}

void Database::setBusyTimeout(std::chrono::milliseconds wait)
{
    sqlite3_busy_timeout(handle(), static_cast<int>(wait.count()));
}

bool Database::inTransaction() const
{
    return sqlite3_get_autocommit(handle()) == 0;
}

// The outermost level is the connection's own transaction, so that it can always end with
// ROLLBACK; a level inside it is a savepoint, which gives its work to the level around it.
Transaction::Transaction(Database& db) : db_(db), outermost_(!db.inTransaction())
{
    db_.execute(outermost_ ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT work"));
}

Transaction::~Transaction()
{
    if (open_)
        rollBack();
}

void Transaction::commit()
{
    try {
        db_.execute(outermost_ ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE work"));
    } catch (const DbError&) {
        // A COMMIT that another program's read outlasts leaves the transaction open, with the
        // file locked against new readers; every later statement would join it and be lost.
        rollBack();
        open_ = false;
        throw;
    }
    open_ = false;
}

void Transaction::keepWhatWasStored() noexcept
{
    try {
        commit();
    } catch (const DbError&) {
        // commit() has rolled back; the caller reports its own failure.
    }
}

void Transaction::rollBack() noexcept
{
    sqlite3* db = db_.db_;
    if (!db) // closing the connection rolled back what was open
        return;
    if (outermost_) {
        // ROLLBACK needs no lock, so it ends the transaction even while another program holds
        // the file. After some failures (a full disk, an I/O error) SQLite has rolled back
        // already, and there is nothing left to end.
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    // Fails only when SQLite has already rolled back the whole transaction, savepoint included;
    // the outermost level then finds the connection out of its transaction.
    sqlite3_exec(db, "ROLLBACK TO work; RELEASE work", nullptr, nullptr, nullptr);
}

QString quotedIdentifier(const QString& identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\""))
           + QLatin1Char('"');
}

QString insertSql(const QString& quotedTable, const QStringList& quotedColumns)
{
    if (quotedColumns.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable);
    QStringList placeholders;
    for (qsizetype i = 0; i < quotedColumns.size(); ++i)
        placeholders << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quotedTable, quotedColumns.join(QLatin1Char(',')), placeholders.join(QLatin1Char(',')));
}

QStringList tableColumns(Database& db, const QString& table)
{
    QStringList columns;
    Statement info = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (info.step())
        columns << info.text(0);
    return columns;
}
