#pragma once

#include "database/RecordErrors.h"
#include "filing/FilingBuild.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Database;

// What the W-2 and the 1099 build share.
namespace filing::detail {

// The data query of the W-2 RW records, one per employee in row id order.
const QString& wageRecordsQuery();

// "The W2 file cannot be created: " followed by the reason.
FilingError refusal(FilingKind kind, const QString& reason);

// What a build reads of the General page: the first saved row of the employer, the preparer and
// the parameters of its kind of file, each value as text by column name (NULL reads as "").
class GeneralPage {
public:
    // With a row missing, the build stops and names what was never saved.
    GeneralPage(Database& db, FilingKind kind);
    QString company(const char* column) const { return company_.value(QLatin1String(column)); }
    QString preparer(const char* column) const { return preparer_.value(QLatin1String(column)); }
    QString params(const char* column) const { return params_.value(QLatin1String(column)); }

private:
    QHash<QString, QString> company_;
    QHash<QString, QString> preparer_;
    QHash<QString, QString> params_;
};

qint64 countRows(Database& db, const QString& table);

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

// Names the employee or payee whose detail record holds an amount the record builder refused;
// nothing where the amount is a total.
using DetailOwner = std::function<std::optional<QString>(const utlData::RecordValueError& error)>;

// Builds the records of one kind ("RW", "B") after its progress line, through the record
// builder with the given layouts, FileName and query values. An amount that the builder refuses
// stops the build with the owner that `detailOwner` names, or as a total of the record where it
// names none (or is empty).
qint64 buildRecords(Database& db, FilingKind fileKind, BuildProgress& progress,
                    const QString& recordKind, const QString& data, const QStringList& layouts,
                    const QString& mode, qint64 firstSeqNo, const QString& fileName,
                    const QVariantList& values, const DetailOwner& detailOwner);

// An SQL test that a stored amount column holds something other than zero: a number other than
// 0, or any text that is not blank. NULL counts as zero.
QString holdsAmount(const QString& column);

// Empties the work tables, as every build begins.
void emptyWorkTables(Database& db);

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

    QString text() const;

private:
    std::pair<int, int> positionOf(const QString& detailField) const;
    QString fieldBytes(const QString& detailField) const;

    DetailFields details_;
    QStringList amountFields_; // whole cents of each summed detail field, as SQL
    QStringList columns_;
    QString groupBy_;
};

} // namespace filing::detail
