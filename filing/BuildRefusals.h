#pragma once

#include "database/RecordErrors.h"
#include "filing/FilingBuild.h"

#include <QString>

#include <functional>

class Database;

// The checks that stop a build and the texts of its refusals.
namespace filing::detail {

// "The W2 file cannot be created: " followed by the reason.
FilingError refusal(FilingKind kind, const QString& reason);

// Social Security numbers, EINs and TINs: empty, or nine digits once the hyphens are gone.
bool isEmptyOrNineDigits(const QString& value);
// Stops the build when the value is neither; `owner` names whose value it is ("the employer").
void requireNineDigits(FilingKind kind, const QString& owner, const QString& field,
                       const QString& value);
// Checks one column of every row of a table the same way. `ownerOf` names the row's owner from
// its row id when a value is refused.
void requireNineDigitsInTable(Database& db, FilingKind kind, const QString& table,
                              const QString& column,
                              const std::function<QString(qint64 rowId)>& ownerOf);

// The build's refusal of an amount the record builder could not write: a detail amount of the
// named owner, or a total of the named record.
FilingError amountRefusal(FilingKind kind, const QString& owner,
                          const utlData::RecordValueError& error);
FilingError totalRefusal(FilingKind kind, const QString& record,
                         const utlData::RecordValueError& error);

} // namespace filing::detail
