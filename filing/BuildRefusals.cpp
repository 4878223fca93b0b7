#include "filing/BuildRefusals.h"

#include "database/Messages.h"
#include "platform/Database.h"

#include <algorithm>

namespace filing::detail {

FilingError refusal(FilingKind kind, const QString& reason)
{
    return FilingError(msg::FileCannotBeCreated.arg(kindName(kind)) + reason);
}

bool isEmptyOrNineDigits(const QString& value)
{
    const QString digits = value.trimmed().remove(QLatin1Char('-'));
    if (digits.isEmpty())
        return true;
    return digits.size() == 9
           && std::all_of(digits.begin(), digits.end(),
                          [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

void requireNineDigits(FilingKind kind, const QString& owner, const QString& field,
                       const QString& value)
{
    if (!isEmptyOrNineDigits(value))
        throw refusal(kind, msg::NotNineDigits.arg(owner, field, value));
}

void requireNineDigitsInTable(Database& db, FilingKind kind, const QString& table,
                              const QString& column,
                              const std::function<QString(qint64 rowId)>& ownerOf)
{
    // A quoted name that is no column would read as a text constant, so the column must exist.
    if (!tableColumns(db, table).contains(column, Qt::CaseInsensitive))
        throw DbError(QStringLiteral("The table %1 has no column %2.").arg(table, column));
    Statement rows = db.prepare(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                                    .arg(quotedIdentifier(column), quotedIdentifier(table)));
    while (rows.step()) {
        const QString value = rows.text(1);
        if (!isEmptyOrNineDigits(value))
            throw refusal(kind, msg::NotNineDigits.arg(ownerOf(rows.integer(0)), column, value));
    }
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
