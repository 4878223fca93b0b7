#pragma once

#include "database/RecordErrors.h"
#include "filing/FilingBuild.h"

#include <QString>

// The texts of a build's refusals.
namespace filing::detail {

// "The W2 file cannot be created: " followed by the reason.
FilingError refusal(FilingKind kind, const QString& reason);

// The build's refusal of an amount the record builder could not write: a detail amount of the
// named owner, or a total of the named record.
FilingError amountRefusal(FilingKind kind, const QString& owner,
                          const utlData::RecordValueError& error);
FilingError totalRefusal(FilingKind kind, const QString& record,
                         const utlData::RecordValueError& error);

} // namespace filing::detail
