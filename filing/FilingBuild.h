#pragma once

#include "platform/MessageError.h"

#include <QByteArray>
#include <QString>

#include <exception>

class Database;
class ReplacementFile;

// Building the W-2 (EFW2) and 1099 (Publication 1220) submission files from the saved company
// data. No widgets: the filing window shows what these report, and tests and timings run them
// without it.
namespace filing {

enum class FilingKind { W2, Form1099 };

// "W2" or "1099", as messages name the file.
QString kindName(FilingKind kind);
// 512 for a W-2 record, 748 for a 1099 record; each is followed by CR LF in the file.
int recordLength(FilingKind kind);
// The fixed beginning of a message about a failed step of the build: "Create W2 Error: " or
// "Create 1099 Error: ".
QString createErrorPrefix(FilingKind kind);

// An employee or a payee as a refusal names them, by the values their panel shows: "employee
// Lee, Ann Q (SSN 123-45-6789)", "payee Acme Tool (TIN 36-1234567)".
QString employeeName(const QString& lastName, const QString& firstName,
                     const QString& middleInitial, const QString& ssn);
QString payeeName(const QString& name1, const QString& tin);

// What a build shows while it runs: one line per record kind ("Building RA record..."), and
// notices about the data that do not stop the build.
class BuildProgress {
public:
    virtual ~BuildProgress() = default;
    virtual void showLine(const QString& line) = 0;
};

// The saved data or the parameters cannot make a valid file, or a step of the run failed. The
// message is the whole text the person sees, prefix included.
class FilingError : public MessageError {
public:
    using MessageError::MessageError;
};

// One build run: refuses a chosen file that the written one may not replace (a database, the
// file in use, one that a copy of the program has open or any other; a database's lock file or
// companions; no file at all; a read-only file or folder), checks the saved parameters and
// data, builds the records into FileOutWrk, puts them in file order into FileOut (both in one
// transaction, committed before the file is written) and writes the file at `path` through a
// temporary file that replaces it only when complete, after the chosen file is checked once
// more. Every failure comes out as a FilingError and leaves the file as it was. A failure
// before the commit leaves the work tables as before the run; a failure to write the file comes
// after it, so the work tables then hold the new build.
void buildSubmissionFile(Database& db, FilingKind kind, const QString& path,
                         BuildProgress& progress);

// The steps of a run, each on its own. The builds fail with FilingError when the saved data
// cannot make a valid file, utlData::RecordBuildError when the record builder fails and DbError
// for their own statements; the exports and the writer with DbError, the writer also with
// FileError. No step opens a transaction around the whole of its work, but the record builder
// commits each kind of record it stores, those stored before a failure included: a build that
// fails outside a transaction of its caller leaves the records built so far in FileOutWrk.
void buildW2(Database& db, BuildProgress& progress);
void buildW2Export(Database& db);
void build1099(Database& db, BuildProgress& progress);
void build1099Export(Database& db);
// Writes FileOut in sequence order into the file, each record followed by CR LF, and puts it in
// its target's place. Every record must be exactly `recordLength` printable ASCII characters.
void ExportFile(Database& db, ReplacementFile& file, int recordLength);

} // namespace filing
