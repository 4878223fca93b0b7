#include "database/FieldFormatter.h"
#include "database/RecCount.h"
#include "database/RecordErrors.h"
#include "database/UtlData.h"
#include "platform/Database.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using utlData::AmountProblem;
using utlData::RecordValueError;
using utlData::detail::FieldKind;

// One field of the layouts of a call, planned once: how each record writes it.
struct PlannedField {
    QString name;
    size_t width;
    FieldKind kind;
    // Both publications define their Blank positions as blanks, also where a layout gives such a
    // field a money type (W-2 RT 115-129, 1099 B 271-286).
    bool blank;
    bool keepsPunctuation;
};

const QString EmpKeyColumn = QStringLiteral("EmpKey");
const QString WorkTable = QStringLiteral("fileoutwrk");
// How often a long call tells the filing window how far it has come.
constexpr qint64 kProgressEvery = 4096;

bool isNamed(const QString& name, const char* wanted)
{
    return name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

// Callers of the text form name their layouts as the items of an SQL IN list
// ("'B-1099','B-1099Misc'"); the names are taken out of that text and bound, so the list can
// never change the query.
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

std::vector<PlannedField> planFields(Database& db, const QStringList& layouts)
{
    QStringList placeholders;
    QVariantList values;
    for (const QString& layout : layouts) {
        placeholders << QStringLiteral("?");
        values << layout;
    }
    Statement query = db.prepare(QStringLiteral("SELECT FieldName, FieldSize, FieldType "
                                                "FROM FileLayout WHERE FileName IN(%1) "
                                                "ORDER BY FieldStart")
                                     .arg(placeholders.join(QLatin1Char(','))),
                                 values);
    std::vector<PlannedField> fields;
    while (query.step()) {
        const QString name = query.text(0);
        fields.push_back({name, static_cast<size_t>(std::max<qint64>(query.integer(1), 0)),
                          utlData::detail::fieldKindOf(query.text(2)), isNamed(name, "Blank"),
                          utlData::keepsPunctuation(name)});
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

// One record, written field by field into the same memory for every record of a call.
class RecordBuffer {
public:
    void clear() { used_ = 0; }
    // Room for the next `size` bytes of the record.
    char* extend(size_t size)
    {
        if (used_ + size > bytes_.size())
            bytes_.resize(std::max(bytes_.size() * 2, used_ + size));
        char* at = bytes_.data() + used_;
        used_ += size;
        return at;
    }
    void drop(size_t size) { used_ -= size; }
    // Passes over `size` bytes that hold what they held in the record before.
    void keep(size_t size) { extend(size); }
    void append(const std::string& text) { std::memcpy(extend(text.size()), text.data(), text.size()); }
    std::string_view text() const { return {bytes_.data(), used_}; }

private:
    std::vector<char> bytes_;
    size_t used_ = 0;
};

// Formats one field of text into the record. An amount that the record cannot carry stops the
// record: the problem is returned, for the caller to name the place.
AmountProblem writeText(RecordBuffer& record, std::string_view value, const PlannedField& field,
                        bool strip)
{
    const size_t size = field.width;
    if (field.blank) {
        std::memset(record.extend(size), ' ', size);
        return AmountProblem::None;
    }
    if (field.kind == FieldKind::Money)
        return utlData::detail::writeAmount(record.extend(size), value, size);
    if (strip) {
        if (utlData::detail::writePlainField(record.extend(size), value, field.kind, size))
            return AmountProblem::None;
        record.drop(size);
    }
    std::string general;
    utlData::detail::appendGeneralField(general, value, field.kind, size, strip);
    record.append(general);
    return AmountProblem::None;
}

// The same for one cell of a data row, read once by its type: a number of whole cents goes
// into a money field without a detour through text.
AmountProblem writeCell(RecordBuffer& record, const Statement& row, int column,
                        const PlannedField& field)
{
    if (field.blank)
        return writeText(record, {}, field, true);
    if (field.kind == FieldKind::Money) {
        const size_t size = field.width;
        if (const std::optional<qint64> cents = row.exactCents(column))
            return utlData::detail::writeCents(record.extend(size), *cents, size);
    }
    return writeText(record, row.utf8(column), field, true);
}

// Stores the records of one call in FileOutWrk, each as soon as it is built. Where the data
// query reads FileOutWrk itself it would meet its own records: then they are held until the
// query is done.
class WorkRecords {
public:
    WorkRecords(Database& db, const QString& fileName, bool hold)
        : insert_(db.prepare(QStringLiteral(
              "INSERT INTO FileOutWrk (SeqNo,FileName,EmpKey,Record) VALUES(?,?,?,?)"))),
          fileName_(fileName.toStdString()), hold_(hold)
    {
        insert_.bindStaticText(2, fileName_);
    }

    // The key is the row's EmpKey cell, or none for the key 0.
    void add(qint64 seqNo, const Statement* keyRow, int keyColumn, std::string_view record)
    {
        if (hold_) {
            held_.push_back({seqNo, keyRow ? std::string(keyRow->utf8(keyColumn)) : "0",
                             std::string(record)});
            return;
        }
        // Bound without copies: the record buffer and the key stay as they are until the insert
        // has run.
        insert_.bindInteger(1, seqNo);
        if (!keyRow)
            insert_.bindInteger(3, 0);
        else if (keyRow->type(keyColumn) == Statement::ColumnType::Integer)
            insert_.bindInteger(3, keyRow->integer(keyColumn));
        else
            insert_.bindStaticText(3, keyRow->utf8(keyColumn));
        insert_.bindStaticText(4, record);
        insert_.run();
        insert_.rewind();
    }

    void storeHeld()
    {
        for (const Held& held : held_) {
            insert_.bindInteger(1, held.seqNo);
            insert_.bindStaticText(3, held.key);
            insert_.bindStaticText(4, held.record);
            insert_.run();
            insert_.rewind();
        }
        held_.clear();
    }

private:
    struct Held {
        qint64 seqNo;
        std::string key;
        std::string record;
    };

    Statement insert_;
    std::string fileName_;
    bool hold_;
    std::vector<Held> held_;
};

qint64 buildFromValueString(Database& db, const std::vector<PlannedField>& fields,
                            const QString& data, qint64 seqNo, const QString& fileName)
{
    const QStringList pieces = data.split(utlData::RecValueSeparator);
    if (static_cast<size_t>(pieces.size()) < fields.size())
        throw utlData::RecordBuildError(QStringLiteral("the value string holds %1 values for %2 fields")
                                            .arg(pieces.size())
                                            .arg(fields.size()));
    RecordBuffer record;
    for (size_t k = 0; k < fields.size(); ++k) {
        const PlannedField& field = fields[k];
        const QString& piece = pieces.at(static_cast<int>(k));
        const AmountProblem problem =
            writeText(record, piece.toStdString(), field, !field.keepsPunctuation);
        if (problem != AmountProblem::None)
            throw RecordValueError({field.name, field.name, static_cast<int>(field.width), 1,
                                    QStringLiteral("0")},
                                   piece, problem);
    }
    WorkRecords(db, fileName, false).add(seqNo, nullptr, 0, record.text());
    return 1;
}

qint64 buildFromQuery(Database& db, const std::vector<PlannedField>& fields, const QString& data,
                      const QVariantList& values, qint64 seqNo, qint64 seqStep,
                      const QString& fileName)
{
    QStringList tablesRead;
    Statement query = db.prepareNotingReads(data, values, tablesRead);
    const bool readsWorkTable = tablesRead.contains(WorkTable);
    const std::vector<int> distinct = distinctColumns(query);
    const int keyColumn = query.columnIndex(EmpKeyColumn);
    const size_t firstValue = keyColumn >= 0 ? 1 : 0;
    if (distinct.size() < firstValue + fields.size())
        throw utlData::RecordBuildError(QStringLiteral("the query gives %1 values for %2 fields")
                                            .arg(distinct.size() - firstValue)
                                            .arg(fields.size()));
    // The result column of each field, found once for all rows.
    std::vector<int> columns(fields.size());
    for (size_t k = 0; k < fields.size(); ++k)
        columns[k] = distinct[firstValue + k];

    WorkRecords records(db, fileName, readsWorkTable);
    utlData::RecCountSink* sink = utlData::recCountSink();
    // Every field but those of unknown type codes is written at its full width, so that each
    // field stands at the same place in every record: the Blank fields, written once, stay.
    const bool sameShape = std::none_of(fields.begin(), fields.end(), [](const PlannedField& field) {
        return field.kind == FieldKind::Other;
    });
    RecordBuffer record;
    qint64 count = 0;
    while (query.step()) {
        record.clear();
        for (size_t k = 0; k < fields.size(); ++k) {
            if (fields[k].blank && sameShape && count > 0) {
                record.keep(fields[k].width);
                continue;
            }
            const AmountProblem problem = writeCell(record, query, columns[k], fields[k]);
            if (problem != AmountProblem::None)
                throw RecordValueError({fields[k].name, query.columnName(columns[k]),
                                        static_cast<int>(fields[k].width), count + 1,
                                        keyColumn >= 0 ? query.text(keyColumn) : QStringLiteral("0")},
                                       query.text(columns[k]), problem);
        }
        records.add(seqNo, keyColumn >= 0 ? &query : nullptr, keyColumn, record.text());
        seqNo += seqStep;
        if (++count % kProgressEvery == 0 && sink)
            sink->recordsBuilt(count);
    }
    records.storeHeld();
    if (sink)
        sink->setRecCount(count);
    return count;
}

QString describeValueProblem(const RecordValueError::Place& place, const QString& value,
                             AmountProblem problem)
{
    const char* reason = problem == AmountProblem::Negative     ? "is negative"
                         : problem == AmountProblem::NotANumber ? "is not an amount"
                                                                : "is too wide";
    return QStringLiteral("the value \"%1\" of %2 (field %3, %4 digits) in row %5 %6")
        .arg(value, place.columnName, place.fieldName)
        .arg(place.fieldSize)
        .arg(place.row)
        .arg(QLatin1String(reason));
}

} // namespace

namespace utlData {

RecordValueError::RecordValueError(Place place, QString value, AmountProblem problem)
    : MessageError(describeValueProblem(place, value, problem)), place_(std::move(place)),
      value_(std::move(value)), problem_(problem)
{
}

bool keepsPunctuation(const QString& fieldName)
{
    return isNamed(fieldName, "Submitter ContactEmail") || isNamed(fieldName, "ContactEmail");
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
    return addFileRec(db, data, parseLayoutNames(layoutNames), dataMode, firstSeqNo, seqStep,
                      fileName, values);
}

qint64 addFileRec(Database& db, const QString& data, const QStringList& layouts,
                  const QString& dataMode, qint64 firstSeqNo, qint64 seqStep,
                  const QString& fileName, const QVariantList& values)
{
    const bool fromValues = dataMode.compare(QLatin1String("Str"), Qt::CaseInsensitive) == 0;
    const bool fromQuery = dataMode.compare(QLatin1String("SQL"), Qt::CaseInsensitive) == 0;
    if (!fromValues && !fromQuery)
        return 0;
    try {
        const std::vector<PlannedField> fields = planFields(db, layouts);
        // The call's records go in one transaction. Those stored before a failure are kept, as
        // they would be had each insert stood alone; a caller's own transaction decides in the
        // end.
        Transaction transaction(db);
        try {
            const qint64 count =
                fromValues ? buildFromValueString(db, fields, data, firstSeqNo, fileName)
                           : buildFromQuery(db, fields, data, values, firstSeqNo, seqStep, fileName);
            transaction.commit();
            return count;
        } catch (...) {
            transaction.keepWhatWasStored();
            throw;
        }
    } catch (const RecordBuildError&) {
        throw;
    } catch (const DbError& error) {
        throw RecordBuildError(error.message());
    }
}

} // namespace utlData
