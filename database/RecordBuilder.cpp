#include "database/FieldFormatter.h"
#include "database/RecCount.h"
#include "database/RecordErrors.h"
#include "database/UtlData.h"
#include "platform/Database.h"

#include <functional>
#include <vector>

namespace {

using utlData::AmountProblem;
using utlData::RecordValueError;
using utlData::detail::FieldKind;

struct LayoutField {
    QString name;
    int size;
    FieldKind kind;
    // Both publications define their Blank positions as blanks, also where a layout gives
    // such a field a money type (W-2 RT 115-129, 1099 B 271-286).
    bool blank;
};

struct BuiltRecord {
    qint64 seqNo;
    std::string key;
    std::string record;
};

const QString EmpKeyColumn = QStringLiteral("EmpKey");

// The e-mail fields of value-string records keep their points, hyphens and quotes.
bool keepsPunctuation(const QString& fieldName)
{
    return fieldName.compare(QLatin1String("Submitter ContactEmail"), Qt::CaseInsensitive) == 0
           || fieldName.compare(QLatin1String("ContactEmail"), Qt::CaseInsensitive) == 0;
}

// The caller names its layouts as the items of an SQL IN list ("'B-1099','B-1099Misc'"); the
// names are taken out of that text and bound, so the list can never change the query.
QStringList parseLayoutNames(const QString& layoutNames)
{
    QStringList names;
    for (QString name : layoutNames.split(QLatin1Char(','))) {
        name = name.trimmed();
        if (name.size() >= 2 && name.startsWith(QLatin1Char('\'')) && name.endsWith(QLatin1Char('\'')))
            name = name.mid(1, name.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        names << name;
    }
    return names;
}

std::vector<LayoutField> readLayout(Database& db, const QString& layoutNames)
{
    const QStringList names = parseLayoutNames(layoutNames);
    QStringList placeholders;
    QVariantList values;
    for (const QString& name : names) {
        placeholders << QStringLiteral("?");
        values << name;
    }
    Statement query = db.prepare(QStringLiteral("SELECT FieldName, FieldStart, FieldSize, FieldType "
                                                "FROM FileLayout WHERE FileName IN(%1) "
                                                "ORDER BY FieldStart")
                                     .arg(placeholders.join(QLatin1Char(','))),
                                 values);
    std::vector<LayoutField> fields;
    while (query.step()) {
        const QString name = query.text(0);
        fields.push_back({name, static_cast<int>(query.integer(2)),
                          utlData::detail::fieldKindOf(query.text(3)),
                          name.compare(QLatin1String("Blank"), Qt::CaseInsensitive) == 0});
    }
    return fields;
}

// A row is read by position over its distinct column names: a column the select list names
// twice gives one value, at the place where it first stands.
std::vector<int> distinctColumns(const Statement& query)
{
    std::vector<int> columns;
    QStringList seen;
    for (int i = 0; i < query.columnCount(); ++i) {
        const QString name = query.columnName(i).toLower();
        if (!seen.contains(name)) {
            seen << name;
            columns.push_back(i);
        }
    }
    return columns;
}

// Formats one field into the record. An amount the record cannot carry stops the call: it
// would otherwise lose its sign, become zeros or lose its leading digits without a word.
void appendValue(std::string& record, std::string_view value, const LayoutField& field,
                 bool strip, const std::function<RecordValueError::Place()>& place)
{
    if (field.blank) {
        record.append(static_cast<size_t>(std::max(field.size, 0)), ' ');
        return;
    }
    if (field.kind == FieldKind::Money) {
        const AmountProblem problem = utlData::detail::checkAmount(value, field.size);
        if (problem != AmountProblem::None)
            throw RecordValueError(place(),
                                   QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())),
                                   problem);
    }
    utlData::detail::appendField(record, value, field.kind, field.size, strip, true);
}

// All records of one call go in one transaction. Records stored before a failing insert are
// kept, as they would be had each insert stood alone; a caller's own transaction decides in
// the end.
void insertRecords(Database& db, const QString& fileName, const std::vector<BuiltRecord>& records)
{
    Transaction transaction(db);
    try {
        Statement insert = db.prepare(QStringLiteral(
            "INSERT INTO FileOutWrk (SeqNo,FileName,EmpKey,Record) VALUES(?,?,?,?)"));
        const std::string name = fileName.toStdString();
        for (const BuiltRecord& built : records) {
            insert.reset();
            insert.bindValue(1, built.seqNo);
            insert.bindText(2, name);
            insert.bindText(3, built.key);
            insert.bindText(4, built.record);
            insert.run();
        }
    } catch (const DbError&) {
        transaction.commit();
        throw;
    }
    transaction.commit();
}

std::vector<BuiltRecord> buildFromValueString(const std::vector<LayoutField>& fields,
                                              const QString& data, qint64 seqNo)
{
    const QStringList pieces = data.split(utlData::RecValueSeparator);
    if (static_cast<size_t>(pieces.size()) < fields.size())
        throw utlData::RecordBuildError(QStringLiteral("the value string holds %1 values for %2 fields")
                                            .arg(pieces.size())
                                            .arg(fields.size()));
    std::string record;
    for (size_t k = 0; k < fields.size(); ++k) {
        const LayoutField& field = fields[k];
        appendValue(record, pieces.at(static_cast<int>(k)).toStdString(), field,
                    !keepsPunctuation(field.name), [&] {
                        return RecordValueError::Place{field.name, field.name, field.size, 1,
                                                       QStringLiteral("0")};
                    });
    }
    return {{seqNo, "0", record}};
}

std::vector<BuiltRecord> buildFromQuery(Database& db, const std::vector<LayoutField>& fields,
                                        const QString& data, const QVariantList& values,
                                        qint64 seqNo, qint64 seqStep)
{
    Statement query = db.prepare(data, values);
    const std::vector<int> columns = distinctColumns(query);
    const int keyColumn = query.columnIndex(EmpKeyColumn);
    const size_t firstValue = keyColumn >= 0 ? 1 : 0;
    if (columns.size() < firstValue + fields.size())
        throw utlData::RecordBuildError(QStringLiteral("the query gives %1 values for %2 fields")
                                            .arg(columns.size() - firstValue)
                                            .arg(fields.size()));

    std::vector<BuiltRecord> records;
    while (query.step()) {
        const std::string key = keyColumn >= 0 ? std::string(query.utf8(keyColumn)) : "0";
        std::string record;
        record.reserve(1024);
        for (size_t k = 0; k < fields.size(); ++k) {
            const int column = columns[firstValue + k];
            appendValue(record, query.utf8(column), fields[k], true, [&] {
                return RecordValueError::Place{fields[k].name, query.columnName(column),
                                               fields[k].size,
                                               static_cast<qint64>(records.size()) + 1,
                                               QString::fromStdString(key)};
            });
        }
        records.push_back({seqNo, key, std::move(record)});
        seqNo += seqStep;
    }
    if (utlData::RecCountSink* sink = utlData::recCountSink())
        sink->setRecCount(static_cast<qint64>(records.size()));
    return records;
}

QString problemText(AmountProblem problem)
{
    switch (problem) {
    case AmountProblem::Negative:
        return QStringLiteral("is negative");
    case AmountProblem::NotANumber:
        return QStringLiteral("is not an amount");
    case AmountProblem::TooWide:
        return QStringLiteral("is too wide");
    case AmountProblem::None:
        break;
    }
    return QString();
}

} // namespace

namespace utlData {

RecordValueError::RecordValueError(Place place, QString value, AmountProblem problem)
    : place_(std::move(place)), value_(std::move(value)), problem_(problem)
{
    what_ = QStringLiteral("the value \"%1\" of %2 (field %3, %4 digits) in row %5 %6")
                .arg(value_, place_.columnName, place_.fieldName)
                .arg(place_.fieldSize)
                .arg(place_.row)
                .arg(problemText(problem_))
                .toUtf8();
}

QString joinRecValues(const QStringList& values)
{
    QString joined;
    for (QString value : values)
        joined += value.remove(RecValueSeparator) + RecValueSeparator;
    return joined;
}

qint64 addFileRec(Database& db, const QString& data, const QString& layoutNames,
                  const QString& dataMode, qint64 firstSeqNo, qint64 seqStep,
                  const QString& fileName, const QVariantList& values)
{
    const bool fromValues = dataMode.compare(QLatin1String("Str"), Qt::CaseInsensitive) == 0;
    const bool fromQuery = dataMode.compare(QLatin1String("SQL"), Qt::CaseInsensitive) == 0;
    if (!fromValues && !fromQuery)
        return 0;
    try {
        const std::vector<LayoutField> fields = readLayout(db, layoutNames);
        const std::vector<BuiltRecord> records =
            fromValues ? buildFromValueString(fields, data, firstSeqNo)
                       : buildFromQuery(db, fields, data, values, firstSeqNo, seqStep);
        insertRecords(db, fileName, records);
        return static_cast<qint64>(records.size());
    } catch (const RecordBuildError&) {
        throw;
    } catch (const DbError& error) {
        throw RecordBuildError(error.message());
    }
}

} // namespace utlData
