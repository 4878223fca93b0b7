/*
 * Supplies what the W-2 and 1099 builds share: the kind's name, record length and error prefix;
 * GeneralPage, which reads the saved employer, preparer and parameter rows; nine-digit checks of
 * identifiers; the mapping of record-builder value errors to refusals; and TotalsQuery, which
 * writes the SQL of a totals record from the detail records' field positions. DetailFields reads
 * the layouts' positions once, and each TotalsQuery copies them. Columns are added through sum and
 * value, with an optional groupBy, before text() gives the query. Every refusal passes through
 * refusal, so its message starts with the kind's cannot-be-created text.
 */
#include "filing/FilingSupport.h"

#include "database/Messages.h"
#include "database/UtlData.h"
#include "platform/Database.h"

namespace filing {

QString kindName(FilingKind kind)
{
    // Any kind other than W2 counts as 1099, here and in the two functions below.
    return kind == FilingKind::W2 ? QStringLiteral("W2") : QStringLiteral("1099");
}

int recordLength(FilingKind kind)
{
    return kind == FilingKind::W2 ? 512 : 748;
}

QString createErrorPrefix(FilingKind kind)
{
    return kind == FilingKind::W2 ? msg::CreateW2Error : msg::Create1099Error;
}

} // namespace filing

namespace filing::detail {

FilingError refusal(FilingKind kind, const QString& reason)
{
    return FilingError(msg::FileCannotBeCreated.arg(kindName(kind)) + reason);
}

namespace {

// The first row of a query, by column name. With none, the build stops and names what was
// never saved ("Employer", "Preparer", "W2 Parameters", "1099 Parameters").
QHash<QString, QString> readSavedRow(Database& db, const QString& query, FilingKind kind,
                                     const QString& what)
{
    Statement row = db.prepare(query);
    // Only the first row is read. Values are keyed by the column names the statement reports, so
    // callers look them up by the names in the SELECT.
    if (!row.step())
        throw refusal(kind, msg::NothingSaved.arg(what));
    QHash<QString, QString> values;
    for (int column = 0; column < row.columnCount(); ++column)
        values.insert(row.columnName(column), row.text(column));
    return values;
}

} // namespace

GeneralPage::GeneralPage(Database& db, FilingKind kind)
{
    // The rows are read in order: company, preparer, parameters. The first missing row stops the
    // build, so a database with no Company row and no Preparer row names only the Employer.
    company_ = readSavedRow(db,
                            QStringLiteral("SELECT CompanyName, Add1, Add2, City, State, Zip, Phone, "
                                           "FederalId, StateTaxId, SSN FROM Company"),
                            kind, QStringLiteral("Employer"));
    preparer_ = readSavedRow(db,
                             QStringLiteral("SELECT Preparer, Add1, Add2, City, State, Zip, Phone, "
                                            "EIN, PIN, Email FROM Preparer"),
                             kind, QStringLiteral("Preparer"));
    // A W-2 reads Params and a 1099 reads Params1099, so params() knows only that kind's columns.
    // Any other name yields an empty string through QHash::value.
    if (kind == FilingKind::W2)
        params_ = readSavedRow(
            db,
            QStringLiteral("SELECT SubContactName, SubContactPhone, SubContactEmail, "
                           "EmpContactName, EmpContactPhone, EmpContactEmail, "
                           "TerminatingBusiness, EmploymentCode, TaxJurisdictionCode, "
                           "KindEmployer, PreparerCode, OtherEIN, TaxYear FROM Params"),
            kind, QStringLiteral("W2 Parameters"));
    else
        params_ = readSavedRow(
            db,
            QStringLiteral("SELECT PayYr, PriorYr, TransTIN, TransCtrlCd, ContactName, "
                           "ContactPhone, ContactEmail, FedState, ReturnType, ForeignInd, "
                           "TransAgentInd, LastFilingInd, TestInd FROM Params1099"),
            kind, QStringLiteral("1099 Parameters"));
}

qint64 countRows(Database& db, const QString& table)
{
    Statement count = db.prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    // An aggregate without GROUP BY always yields one row, so the step is not checked: an empty
    // table reads 0.
    count.step();
    return count.integer(0);
}

bool isEmptyOrNineDigits(const QString& value)
{
    // Only hyphens are removed, and only after trimming. "123-45-6789" leaves nine digits and
    // passes. "123 45 6789" keeps its inner spaces and fails. A value of only hyphens or spaces
    // becomes empty and passes.
    const QString digits = value.trimmed().remove(QLatin1Char('-'));
    if (digits.isEmpty())
        return true;
    // Characters are compared with '0' to '9' directly, so digits of other scripts are refused.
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
    // Rows come in rowid order, so the refused row with the lowest row id is the one named, and
    // checking stops there.
    Statement rows = db.prepare(
        QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(column, table));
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
    // A None problem falls under the too-wide reason, with the place's field size.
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
    return refusal(kind, msg::AmountRefused.arg(owner, error.place().columnName, error.value(),
                                                reason));
}

FilingError totalRefusal(FilingKind kind, const QString& record,
                         const utlData::RecordValueError& error)
{
    // Names the totals field by its layout field name, with the record kind, the refused value and
    // the field size.
    return refusal(kind, msg::TotalTooWide.arg(error.place().fieldName, record, error.value(),
                                               QString::number(error.place().fieldSize)));
}

qint64 buildRecords(Database& db, FilingKind fileKind, BuildProgress& progress,
                    const QString& recordKind, const QString& data, const QStringList& layouts,
                    const QString& mode, qint64 firstSeqNo, const QString& fileName,
                    const QVariantList& values, const DetailOwner& detailOwner)
{
    // The line is shown before the builder runs, so it appears even when the builder then refuses.
    progress.showLine(QStringLiteral("Building %1 record...").arg(recordKind));
    try {
        return utlData::addFileRec(db, data, layouts, mode, firstSeqNo, 1, fileName, values);
    } catch (const utlData::RecordValueError& error) {
        // An empty detailOwner, or one returning nullopt, makes the error a total of recordKind.
        // Only a named owner gives an amount refusal. Exceptions other than RecordValueError pass
        // through unchanged.
        if (detailOwner) {
            if (const std::optional<QString> owner = detailOwner(error))
                throw amountRefusal(fileKind, *owner, error);
        }
        throw totalRefusal(fileKind, recordKind, error);
    }
}

QString holdsAmount(const QString& column)
{
    // For a column Box1: integer 0, real 0.0, NULL, a blob, '' or '  ' fail. The values 12, 0.5
    // and the text '0' pass, because text is judged only by being non-blank.
    return QStringLiteral("((typeof(%1) IN ('integer','real') AND %1 <> 0) OR "
                          "(typeof(%1) = 'text' AND trim(%1) <> ''))")
        .arg(column);
}

void emptyWorkTables(Database& db)
{
    // Both tables are cleared whole, whatever kind of file they held.
    db.execute(QStringLiteral("DELETE FROM FileOutWrk"));
    db.execute(QStringLiteral("DELETE FROM FileOut"));
}

DetailFields::DetailFields(Database& db, const QStringList& layouts, const QString& fileName)
    : fileName(fileName)
{
    // The fields of every layout go into one map, so a name found in more than one layout keeps
    // the position read last.
    for (const QString& layout : layouts) {
        Statement fields = db.prepare(
            QStringLiteral("SELECT FieldName, FieldStart, FieldSize FROM FileLayout WHERE FileName = ?"),
            {layout});
        while (fields.step())
            positions.insert(fields.text(0).toLower(),
                             {static_cast<int>(fields.integer(1)), static_cast<int>(fields.integer(2))});
    }
}

// details_ is a copy, so the query keeps its positions after the DetailFields passed in is gone.
TotalsQuery::TotalsQuery(const DetailFields& details) : details_(details) {}

std::pair<int, int> TotalsQuery::positionOf(const QString& detailField) const
{
    // The name is lower-cased as the constructor did, so "Box1" and "BOX1" find the same field. An
    // unknown field is a DbError naming the detail FileName.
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
    // The start goes to substr unchanged, so FileLayout starts must be 1-based as substr counts.
    // For example, start 247 and size 12 give substr(CAST(Record AS BLOB),247,12).
    return QStringLiteral("substr(CAST(Record AS BLOB),") + QString::number(start)
           + QLatin1Char(',') + QString::number(size) + QLatin1Char(')');
}

QString TotalsQuery::field(const QString& detailField) const
{
    // Casting the cut bytes back to text gives the field's characters for comparing and grouping.
    return QStringLiteral("CAST(") + fieldBytes(detailField) + QStringLiteral(" AS TEXT)");
}

TotalsQuery& TotalsQuery::sum(const QString& detailField, const QString& column)
{
    // Whole cents in the inner query; written as a decimal text for the money field.
    const QString cents = QLatin1Char('s') + QString::number(amountFields_.size());
    // The name s<i> is taken before the append, so s<i> and amountFields_[i] stay paired. The
    // printf splits the cents: a total of 12345 gives 123.45, and 7 gives 0.07.
    amountFields_ << QStringLiteral("CAST(") + fieldBytes(detailField) + QStringLiteral(" AS INTEGER)");
    columns_ << QStringLiteral("printf('%d.%02d', ") + cents + QStringLiteral(" / 100, ") + cents
                    + QStringLiteral(" % 100) ") + column;
    return *this;
}

TotalsQuery& TotalsQuery::value(const QString& expression, const QString& column)
{
    // Values and sums share columns_, so the outer SELECT keeps the order of the calls.
    columns_ << expression + QLatin1Char(' ') + column;
    return *this;
}

TotalsQuery& TotalsQuery::groupBy(const QString& expression)
{
    // A later call replaces the earlier expression. An empty one means no grouping.
    groupBy_ = expression;
    return *this;
}

QString TotalsQuery::text() const
{
    const QString details = QStringLiteral("FROM FileOutWrk WHERE FileName = '") + details_.fileName
                            + QLatin1Char('\'');
    const bool grouped = !groupBy_.isEmpty();
    // n counts the detail records of the FileName, or of each group.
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
        // With groupBy G and one sum, the result is "WITH detail AS MATERIALIZED (SELECT G grp,
        // CAST(...) a0 FROM FileOutWrk WHERE FileName = '...') SELECT COUNT(*) n, SUM(a0) s0, grp
        // FROM detail WHERE trim(grp) <> '' GROUP BY grp". MATERIALIZED makes SQLite compute the
        // cut fields once rather than folding the CTE into the outer query.
        totals = QStringLiteral("WITH detail AS MATERIALIZED (SELECT ") + amounts.join(QStringLiteral(", "))
                 + QLatin1Char(' ') + details + QStringLiteral(") ") + totals
                 + QStringLiteral(", grp FROM detail WHERE trim(grp) <> '' GROUP BY grp");
    }
    // Only the columns added by sum and value reach the result. n, the s<i> and grp are visible to
    // those columns' expressions alone.
    QString outer = QStringLiteral("SELECT ") + columns_.join(QStringLiteral(", "))
                    + QStringLiteral(" FROM (") + totals + QLatin1Char(')');
    if (grouped)
        outer += QStringLiteral(" ORDER BY grp");
    return outer;
}

} // namespace filing::detail
