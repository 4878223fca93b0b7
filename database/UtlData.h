#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

class BindableList;
class BindablePanel;
class CompanyScreen;
class Database;
class FolderNotSynced;
class TargetRefusal;

// The company database: the tables of the company file, the record layouts, the field formatter,
// the record builder and the backup copy. Free functions that keep no state; the connection is
// always the first argument.
namespace utlData {

// Creates each of the ten company tables the file lacks; a failure passes on.
void createMissingTables(Database& db);
// The same, with a failure shown.
void createTables(Database& db);
// The tables of the company file that the database lacks, in the order they are created.
QStringList missingTables(Database& db);
// The columns that the program reads and the tables of the database lack, as "Employee.SSN", in
// the order the tables are created; a missing table counts in missingTables() alone.
QStringList missingColumns(Database& db);
// The company tables that the database holds as views, which take no change, and as WITHOUT
// ROWID tables, whose rows have no row id for a panel or a list to name; in the order the tables
// are created.
QStringList viewTables(Database& db);
QStringList tablesWithoutRowid(Database& db);
// The triggers of the database, in the order they were made. The company file has none: a
// trigger would change rows behind the panels' backs.
QStringList triggerNames(Database& db);
// Empties the tables of the company's people and amounts for a new company, the build's work
// tables included, in one transaction: on a failure nothing is deleted and the error passes on.
// FileLayout and SysParam stay.
void clearDb(Database& db);
// Takes the combined federal/state code from every payee; a failure passes on.
void clearFedStateCodes(Database& db);
QString getSysParam(Database& db, const QString& name);
void savSysParam(Database& db, const QString& name, const QString& value);

// One field of a fixed-width record: see FieldFormatter.cpp for the rules of each type code.
QString setFld(const QString& value, const QString& fieldType, qint64 fieldSize, bool strip,
               bool upperCase);

// Empties FileLayout and writes every built-in record layout into it again, in one
// transaction: on a failure the layouts stay as they were and the error passes on.
void writeFileLayouts(Database& db);
// The same, with a failure shown.
void loadFileDef(Database& db);

// Whether the record builder writes a field's value with its punctuation, which it strips from
// every other field: the e-mail fields keep their points, hyphens and quotes.
bool keepsPunctuation(const QString& fieldName);

// Separates the values of one "Str" record. Never build that text by hand: a "|" inside a value
// would split it and move every later field, so joinRecValues drops it.
inline const QString RecValueSeparator = QStringLiteral("|");
QString joinRecValues(const QStringList& values);

// Builds records of one kind, whose fields are those of the named layouts in the order of their
// positions, from a value string ("Str") or from each row of a query ("SQL", with `values` bound
// to its "?") and adds them to FileOutWrk; returns how many it stored. A field named Blank is
// always written as blanks. Fails with RecordBuildError on a database error and with
// RecordValueError on an amount that no record can carry (negative, not a number, wider than its
// field); the records stored before the failure stay unless the caller's transaction rolls them
// back. Any other mode word does nothing and returns 0.
qint64 addFileRec(Database& db, const QString& data, const QStringList& layouts,
                  const QString& dataMode, qint64 firstSeqNo, qint64 seqStep,
                  const QString& fileName, const QVariantList& values = {});
// The same with the layouts named as the items of an SQL IN list ("'B-1099','B-1099Misc'").
qint64 addFileRec(Database& db, const QString& data, const QString& layoutNames,
                  const QString& dataMode, qint64 firstSeqNo, qint64 seqStep,
                  const QString& fileName, const QVariantList& values = {});

// Asks for a file name and copies the database file of the connection there.
void backupDb(Database& db);
// What a refused target is, as Backup and the builds both say it, their own ending left out:
// "/home/ann/Wickbook.db.lock is the lock file of the database file ..., which could be spoiled
// without it".
QString whatTargetIs(const TargetRefusal& refusal);
// What a written file whose folder could not be synced is, as Backup and the builds both say it.
QString whatWasNotSynced(const FolderNotSynced& error);
// Fills both lists and the single-row panels of the screen from the file, each panel blanked
// before its load, restores the stored 1099 return type and starts both many-row panels on a
// new record: the screen then shows that file alone. Each list and panel reports its own
// database error, and the rest goes on.
void reloadScreen(Database* db, CompanyScreen& screen);
// The screen reloaded from the file just connected, then a notice that it is done.
void openBackupDb(Database* db, CompanyScreen& screen);

// The panel binder and the list filler. A connection may be missing (null): they then say so
// and do nothing.
bool IsDbOpen(const Database* db);
// Loads the first row of a query into the panel's controls by their names. A row id other than
// 0 is the query's one "?" value.
void loadDTC(Database* db, const QString& query, qint64 rowId, BindablePanel& panel);
void loadList(Database* db, const QString& query, qint64 id, BindableList& list);
void clearList(BindableList& list);
// Writes the panel into one row of the table: "i" inserts and returns the new row id, "u"
// updates and "d" deletes the row with the given id. Returns "" otherwise or on failure. An
// update that finds no row to change is a failure and says so.
QString saveDTC(Database* db, BindablePanel& panel, const QString& table, const QString& editType,
                const QString& rowId);
// A single-row panel of the General page and the table whose one row it edits.
struct SingleRowPanel {
    BindablePanel* panel;
    QString table;
    QString caption; // the panel as the person knows it: "Employer"
    QString rowId;   // the row it shows; empty when it shows none
};
// The General page's Save: stores every panel into the one row of its table, all in one
// transaction. A panel's row is the one it shows, else the table's first row; a row is added
// only to an empty table. Returns the ids of the rows stored into, in the panels' order. On a
// failure nothing is stored, and the DbError names the panel that failed.
QStringList saveSingleRowPanels(Database& db, const std::vector<SingleRowPanel>& panels);
// Blanks the panel so that it shows no row: Id empty, texts empty, boxes unticked, pop-up menus
// without choice except the return-type choice (n_).
void clearDTC(BindablePanel& panel);
void visibleDTC(BindablePanel& panel, bool visible);
// The bound columns whose value on the panel differs from the table's first row (a missing row
// counts as a row of empty values): what the next save would change.
QStringList unsavedColumns(Database& db, BindablePanel& panel, const QString& table);
// The same against the row of that id, for a panel that edits one row of many; an empty id (a
// new record) or one of no row counts as a row of empty values.
QStringList unsavedColumnsOfRow(Database& db, BindablePanel& panel, const QString& table,
                                const QString& rowId);

} // namespace utlData
