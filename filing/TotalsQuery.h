#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <utility>

class Database;

namespace filing::detail {

// The detail records that totals records sum: their FileName in the work table and the positions
// of their fields, read from FileLayout once for every totals query over them.
struct DetailFields {
    DetailFields(Database& db, const QStringList& layouts, const QString& fileName);

    QHash<QString, std::pair<int, int>> positions; // lower-cased field name: start, size
    QString fileName;
};

// The query of a totals record, computed by the database from the amounts that the detail
// records in FileOutWrk carry, so that a total always equals the sum of what the file holds.
// Columns are added in the totals layout's order; each is a sum of a detail field or an SQL
// expression, which may use `n` (the number of detail records of its group) and `grp` (the
// grouping expression's value).
class TotalsQuery {
public:
    explicit TotalsQuery(const DetailFields& details);

    TotalsQuery& sum(const QString& detailField, const QString& column);
    TotalsQuery& value(const QString& expression, const QString& column);
    // Groups the detail records by an expression over `Record`, leaving out those where it is
    // blank; the groups come in the order of that expression.
    TotalsQuery& groupBy(const QString& expression);
    // The text of a detail field, as an SQL expression over `Record`.
    QString field(const QString& detailField) const;

    // The query's text, and the value of its one "?": the detail records' FileName.
    QString text() const;
    QVariantList values() const;

private:
    std::pair<int, int> positionOf(const QString& detailField) const;
    QString fieldBytes(const QString& detailField) const;

    DetailFields details_;
    QStringList amountFields_; // whole cents of each summed detail field, as SQL
    QStringList columns_;
    QString groupBy_;
};

} // namespace filing::detail
