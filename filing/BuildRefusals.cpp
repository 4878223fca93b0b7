/*
 * Turns the record builder's refusals of an amount into the FilingError a build throws, and names
 * employees and payees for those messages. Every refusal goes through refusal, which puts the
 * kind's cannot-be-created text before the reason. amountRefusal picks the reason from the error's
 * problem and sets it beside the owner, the column and the refused value passed through
 * msg::excerpt. totalRefusal names the totals field and the record instead. employeeName and
 * payeeName build the owner text from trimmed panel values.
 */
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
    // A None problem gets the same too-wide reason as TooWide, with the field size read from the
    // error's place.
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

namespace filing {

QString employeeName(const QString& lastName, const QString& firstName,
                     const QString& middleInitial, const QString& ssn)
{
    QString name = lastName.trimmed();
    // Joining the first name and the initial with a space and trimming again drops that space when
    // either is blank: "Ann" with "" gives "Ann", and "" with "Q" gives "Q".
    const QString given =
        (firstName.trimmed() + QLatin1Char(' ') + middleInitial.trimmed()).trimmed();
    if (!given.isEmpty())
        name += (name.isEmpty() ? QString() : QStringLiteral(", ")) + given;
    // Only a name that is wholly blank reads "without a name". An SSN of only spaces adds no
    // parenthesis.
    name = name.isEmpty() ? QStringLiteral("without a name") : msg::excerpt(name);
    const QString trimmedSsn = ssn.trimmed();
    return QStringLiteral("employee ") + name
           + (trimmedSsn.isEmpty() ? QString()
                                   : QStringLiteral(" (SSN %1)").arg(msg::excerpt(trimmedSsn)));
}

QString payeeName(const QString& name1, const QString& tin)
{
    // Only the first name line is used, trimmed. A blank name or TIN is handled as for employees.
    const QString name = name1.trimmed();
    const QString trimmedTin = tin.trimmed();
    return QStringLiteral("payee ")
           + (name.isEmpty() ? QStringLiteral("without a name") : msg::excerpt(name))
           + (trimmedTin.isEmpty() ? QString()
                                   : QStringLiteral(" (TIN %1)").arg(msg::excerpt(trimmedTin)));
}

} // namespace filing
