#include "filing/BuildRefusals.h"

#include "database/Messages.h"

namespace filing::detail {

FilingError refusal(FilingKind kind, const QString& reason)
{
    return FilingError(msg::FileCannotBeCreated.arg(kindName(kind)) + reason);
}

FilingError amountRefusal(FilingKind kind, const QString& owner,
                          const utlData::RecordValueError& error)
{
    QString reason;
    switch (error.problem()) {
    case utlData::AmountProblem::Negative:
        reason = msg::AmountNegative;
        break;
    case utlData::AmountProblem::NotANumber:
        reason = msg::AmountNotANumber;
        break;
    case utlData::AmountProblem::TooWide:
    case utlData::AmountProblem::None:
        reason = msg::AmountTooWide.arg(error.place().fieldSize);
        break;
    }
    return refusal(kind, msg::AmountRefused.arg(owner, error.place().columnName,
                                                msg::excerpt(error.value()), reason));
}

FilingError totalRefusal(FilingKind kind, const QString& record,
                         const utlData::RecordValueError& error)
{
    return refusal(kind, msg::TotalTooWide.arg(error.place().fieldName, record,
                                               msg::excerpt(error.value()),
                                               QString::number(error.place().fieldSize)));
}

} // namespace filing::detail
