#include "database/FieldFormatter.h"
#include "database/Messages.h"
#include "database/RecCount.h"
#include "database/UtlData.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"

#include <vector>

namespace {

using utlData::detail::FieldKind;

struct LayoutField {
    QString name;
    int size;
    FieldKind kind;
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
    while (query.step())
        fields.push_back({query.text(0), static_cast<int>(query.integer(2)),
                          utlData::detail::fieldKindOf(query.text(3))});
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

// All records of one call go in one transaction. Records stored before a failing insert are
// kept, as they would be had each insert stood alone.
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
        throw DbError(QStringLiteral("the value string holds %1 values for %2 fields")
                          .arg(pieces.size())
                          .arg(fields.size()));
    std::string record;
    for (size_t k = 0; k < fields.size(); ++k) {
        const LayoutField& field = fields[k];
        utlData::detail::appendField(record, pieces.at(static_cast<int>(k)).toStdString(),
                                     field.kind, field.size, !keepsPunctuation(field.name), true);
    }
    return {{seqNo, "0", record}};
}

std::vector<BuiltRecord> buildFromQuery(Database& db, const std::vector<LayoutField>& fields,
                                        const QString& data, qint64 seqNo, qint64 seqStep)
{
    Statement query = db.prepare(data);
    const std::vector<int> columns = distinctColumns(query);
    const int keyColumn = query.columnIndex(EmpKeyColumn);
    const size_t firstValue = keyColumn >= 0 ? 1 : 0;
    if (columns.size() < firstValue + fields.size())
        throw DbError(QStringLiteral("the query gives %1 values for %2 fields")
                          .arg(columns.size() - firstValue)
                          .arg(fields.size()));

    std::vector<BuiltRecord> records;
    while (query.step()) {
        std::string record;
        record.reserve(1024);
        for (size_t k = 0; k < fields.size(); ++k) {
            const LayoutField& field = fields[k];
            utlData::detail::appendField(record, query.utf8(columns[firstValue + k]), field.kind,
                                         field.size, true, true);
        }
        records.push_back({seqNo, keyColumn >= 0 ? std::string(query.utf8(keyColumn)) : "0",
                           std::move(record)});
        seqNo += seqStep;
    }
    if (utlData::RecCountSink* sink = utlData::recCountSink())
        sink->setRecCount(static_cast<qint64>(records.size()));
    return records;
}

} // namespace

namespace utlData {

QString joinRecValues(const QStringList& values)
{
    QString joined;
    for (QString value : values)
        joined += value.remove(RecValueSeparator) + RecValueSeparator;
    return joined;
}

void addFileRec(Database& db, const QString& data, const QString& layoutNames,
                const QString& dataMode, qint64 firstSeqNo, qint64 seqStep, const QString& fileName)
{
    const bool fromValues = dataMode.compare(QLatin1String("Str"), Qt::CaseInsensitive) == 0;
    const bool fromQuery = dataMode.compare(QLatin1String("SQL"), Qt::CaseInsensitive) == 0;
    if (!fromValues && !fromQuery)
        return;
    try {
        const std::vector<LayoutField> fields = readLayout(db, layoutNames);
        insertRecords(db, fileName,
                      fromValues ? buildFromValueString(fields, data, firstSeqNo)
                                 : buildFromQuery(db, fields, data, firstSeqNo, seqStep));
    } catch (const DbError& error) {
        dialogs().showMessage(msg::AddFileRecError + error.message());
    }
}

} // namespace utlData
