/*
 * Builds the SQL of a totals record from the positions of the detail records' fields, as
 * FileLayout gives them. DetailFields maps each lower-cased field name to its start and size, and
 * TotalsQuery cuts fields out of Record at those positions. sum() and value() add output columns
 * in call order; sum() also adds a cents expression. text() wraps an inner query that yields n,
 * each s<i> and, when grouped, grp, inside an outer select that formats them. Its one parameter,
 * given by values(), is the detail FileName.
 */
#include "filing/TotalsQuery.h"

#include "platform/Database.h"

namespace filing::detail {

DetailFields::DetailFields(Database& db, const QStringList& layouts, const QString& fileName)
    : fileName(fileName)
{
    // All the given layouts share one map, so a field name that a later layout repeats replaces
    // the earlier position.
    for (const QString& layout : layouts) {
        Statement fields = db.prepare(
            QStringLiteral("SELECT FieldName, FieldStart, FieldSize FROM FileLayout WHERE FileName = ?"),
            {layout});
        while (fields.step())
            positions.insert(fields.text(0).toLower(),
                             {static_cast<int>(fields.integer(1)), static_cast<int>(fields.integer(2))});
    }
}

TotalsQuery::TotalsQuery(const DetailFields& details) : details_(details) {}

std::pair<int, int> TotalsQuery::positionOf(const QString& detailField) const
{
    // Both sides are lower-cased, so the lookup ignores case. An unknown field stops with a
    // DbError that names the layout's FileName.
    const auto position = details_.positions.constFind(detailField.toLower());
    if (position == details_.positions.constEnd())
        throw DbError(
            QStringLiteral("The layout of %1 has no field %2.").arg(details_.fileName, detailField));
    return *position;
}

// The records are plain ASCII, so a field's positions count bytes: cut from the record as a
// blob, SQLite finds them at once instead of counting characters from the start.
QString TotalsQuery::fieldBytes(const QString& detailField) const
{
    const auto [start, size] = positionOf(detailField);
    // For a start of 10 and a size of 9, this gives substr(CAST(Record AS BLOB),10,9).
    return QStringLiteral("substr(CAST(Record AS BLOB),") + QString::number(start)
           + QLatin1Char(',') + QString::number(size) + QLatin1Char(')');
}

QString TotalsQuery::field(const QString& detailField) const
{
    return QStringLiteral("CAST(") + fieldBytes(detailField) + QStringLiteral(" AS TEXT)");
}

TotalsQuery& TotalsQuery::sum(const QString& detailField, const QString& column)
{
    // Whole cents in the inner query; written as a decimal text for the money field.
    const QString cents = QLatin1Char('s') + QString::number(amountFields_.size());
    amountFields_ << QStringLiteral("CAST(") + fieldBytes(detailField) + QStringLiteral(" AS INTEGER)");
    // A total of 12345 cents prints as 123.45: the integer division gives 123, and the remainder
    // 45 is padded to two digits.
    columns_ << QStringLiteral("printf('%d.%02d', ") + cents + QStringLiteral(" / 100, ") + cents
                    + QStringLiteral(" % 100) ") + column;
    return *this;
}

TotalsQuery& TotalsQuery::value(const QString& expression, const QString& column)
{
    columns_ << expression + QLatin1Char(' ') + column;
    return *this;
}

TotalsQuery& TotalsQuery::groupBy(const QString& expression)
{
    groupBy_ = expression;
    return *this;
}

QString TotalsQuery::text() const
{
    const QString details = QStringLiteral("FROM FileOutWrk WHERE FileName = ?");
    const bool grouped = !groupBy_.isEmpty();
    QString totals = QStringLiteral("SELECT COUNT(*) n");
    for (int i = 0; i < amountFields_.size(); ++i)
        totals += QStringLiteral(", SUM(")
                  + (grouped ? QStringLiteral("a") + QString::number(i) : amountFields_.at(i))
                  + QStringLiteral(") s") + QString::number(i);
    if (!grouped) {
        totals += QLatin1Char(' ') + details;
    } else {
        // The fields are cut from the records first, so that grouping sorts these small values
        // instead of whole records.
        QStringList amounts = {groupBy_ + QStringLiteral(" grp")};
        for (int i = 0; i < amountFields_.size(); ++i)
            amounts << amountFields_.at(i) + QStringLiteral(" a") + QString::number(i);
        totals = QStringLiteral("WITH detail AS MATERIALIZED (SELECT ") + amounts.join(QStringLiteral(", "))
                 + QLatin1Char(' ') + details + QStringLiteral(") ") + totals
                 + QStringLiteral(", grp FROM detail WHERE trim(grp) <> '' GROUP BY grp");
    }
    QString outer = QStringLiteral("SELECT ") + columns_.join(QStringLiteral(", "))
                    + QStringLiteral(" FROM (") + totals + QLatin1Char(')');
    if (grouped)
        outer += QStringLiteral(" ORDER BY grp");
    return outer;
}

QVariantList TotalsQuery::values() const
{
    return {details_.fileName};
}

} // namespace filing::detail
