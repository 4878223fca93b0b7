#pragma once

#include "database/RecordErrors.h"
#include "filing/FilingBuild.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class Database;

// The builds' records in the work tables: FileOutWrk holds them as they are built, FileOut in
// the order of the file.
namespace filing::detail {

// Empties the work tables, as every build begins.
void emptyWorkTables(Database& db);

// Names the employee or payee whose detail record holds an amount the record builder refused;
// nothing where the amount is a total.
using DetailOwner = std::function<std::optional<QString>(const utlData::RecordValueError& error)>;

// Builds the records of one kind ("RW", "B") after its progress line, through the record
// builder with the given layouts, FileName and query values. An amount that the builder refuses
// stops the build with the owner that `detailOwner` names, or as a total of the record where it
// names none or where there is no `detailOwner`.
qint64 buildRecords(Database& db, FilingKind fileKind, BuildProgress& progress,
                    const QString& recordKind, const QString& data, const QStringList& layouts,
                    const QString& mode, qint64 firstSeqNo, const QString& fileName,
                    const QVariantList& values, const DetailOwner& detailOwner);

} // namespace filing::detail
