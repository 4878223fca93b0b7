#include "filing/W2Build.h"

#include "database/AmountFields.h"
#include "database/FilingCodes.h"
#include "database/Messages.h"
#include "database/UtlData.h"
#include "filing/BuildRefusals.h"
#include "filing/GeneralPage.h"
#include "filing/RequiredValues.h"
#include "filing/SavedRows.h"
#include "filing/TotalsQuery.h"
#include "filing/VendorIdentity.h"
#include "filing/WorkTables.h"
#include "platform/Database.h"

using namespace filing::detail;

namespace {

constexpr filing::FilingKind kW2 = filing::FilingKind::W2;

// The employees that may have an RO record: one of the amounts the RO record carries holds a
// number other than zero or any text; NULL and empty texts count as zero. Which of them keep
// their record is decided by what the record carries (dropZeroOptionalRecords).
QString hasOptionalAmounts()
{
    QStringList tests;
    for (const utlData::AmountField& amount : utlData::amountFields())
        if (QLatin1String(amount.layout) == QLatin1String("W2-RO"))
            tests << holdsAmount(QLatin1String(amount.column));
    return QLatin1Char('(') + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace

// One RW record per employee, the 49 fields of the layout in order.
const QString& filing::detail::wageRecordsQuery()
{
    static const QString query = QStringLiteral(
        "SELECT rowid EmpKey, 'RW' RecId, SSN, FirstName, MI, LastName, ' ' B1, Add2, Add1, City, "
        "State, Zip, ' ' B2, ' ' B3, ForeignState, ForeignPostCode, Country, FedWages, FedTax, "
        "SSWages, SSTax, McareWages, McareTax, SSTips, ' ' B4, DepCare, k401, b403, k408, b457, "
        "c501, ' ' B5, Sec457, HealthSavings, NQPD, NonTaxCombat, ' ' B6, TermLife, Stock, a409, "
        "Roth401k, Roth403b, HealthCoverage, SmallEmpHealth, ' ' B7, Statutory, ' ' B8, "
        "RetirePlan, ThirdParty, ' ' B9 FROM Employee ORDER BY rowid");
    return query;
}

namespace {

QString roQuery()
{
    return QStringLiteral(
               "SELECT rowid EmpKey, 'RO' RecId, ' ' B1, AllocTips, UncolTips, MedSav, Simple, "
               "Adoption, UncolSSLifeIns, UncolMcareLifeIns, Inc409A, ' ' B2, Roth457, QualEquity, "
               "AggDefer, McaidWaiver, ' ' B3, PRTaxWages, PRComm, PRAllow, PRTips, PRTtlWages, "
               "PRTax, RetireFund, ' ' B4, ISWages, ISTax, ' ' B5 FROM Employee WHERE ")
           + hasOptionalAmounts() + QStringLiteral(" ORDER BY rowid");
}

// An amount that rounds to no cent is written as zeros: an RO record that carries nothing but
// zeros (after its identifier it holds only amounts and blanks) is no RO record, and the RU
// record, which counts and sums the RO records, does not count it either.
void dropZeroOptionalRecords(Database& db)
{
    db.execute(QStringLiteral("DELETE FROM FileOutWrk WHERE FileName = 'W2-RO' "
                              "AND trim(substr(Record, 3), '0 ') = ''"));
}

// The wage totals: each the sum of the RW field that carries the same amount.
TotalsQuery rtQuery(Database& db)
{
    TotalsQuery query(DetailFields(db, {QStringLiteral("W2-RW")}, QStringLiteral("W2-RW")));
    query.value(QStringLiteral("'RT'"), QStringLiteral("RecId"))
        .value(QStringLiteral("n"), QStringLiteral("NoRec"));
    const std::pair<const char*, const char*> firstAmounts[] = {
        {"Wages", "FedWages"},         {"Tax", "FedTax"},           {"SSWages", "SSWages"},
        {"SSTax", "SSTax"},            {"McareWages", "McareWages"}, {"McareTax", "McareTax"},
        {"SSTips", "SSTips"}};
    for (const auto& [detail, column] : firstAmounts)
        query.sum(QLatin1String(detail), QLatin1String(column));
    query.value(QStringLiteral("' '"), QStringLiteral("B1"));
    for (const char* field : {"DependentCare", "Comp401k", "Comp403b", "Comp408k", "Comp457b",
                              "Comp501c"})
        query.sum(QLatin1String(field), QLatin1String(field));
    query.value(QStringLiteral("' '"), QStringLiteral("B2"));
    for (const char* field : {"Distrib457", "HealthSavings", "DistribNot457", "NonTaxCombat",
                              "CostEmpHealth", "EmpLife"})
        query.sum(QLatin1String(field), QLatin1String(field));
    // Income tax withheld by a third-party payer of sick pay: no employee column holds it.
    query.value(QStringLiteral("'0'"), QStringLiteral("ThirdParty"));
    for (const char* field : {"Stock", "Def409A", "Roth401k", "Roth403b", "SmallEmpHealth"})
        query.sum(QLatin1String(field), QLatin1String(field));
    query.value(QStringLiteral("' '"), QStringLiteral("B3"));
    return query;
}

// The optional totals: each the sum of the RO field of the same name.
TotalsQuery ruQuery(Database& db)
{
    TotalsQuery query(DetailFields(db, {QStringLiteral("W2-RO")}, QStringLiteral("W2-RO")));
    query.value(QStringLiteral("'RU'"), QStringLiteral("RecId"))
        .value(QStringLiteral("n"), QStringLiteral("NoRec"));
    for (const char* field : {"AllocTips", "UncolTips", "MedSavAcct", "RetireAcct", "AdoptionExp",
                              "UncolSSLifeIns", "UncolMcareLifeIns", "Inc409A"})
        query.sum(QLatin1String(field), QLatin1String(field));
    query.value(QStringLiteral("' '"), QStringLiteral("B1"));
    for (const char* field : {"Roth457", "QualEquity", "AggDefer", "McaidWaiver"})
        query.sum(QLatin1String(field), QLatin1String(field));
    query.value(QStringLiteral("' '"), QStringLiteral("B2"));
    for (const char* field : {"PRTaxWages", "PRComm", "PRAllow", "PRTips", "PRTtlWages", "PRTax",
                              "RetireFund", "ISWages", "ISTax"})
        query.sum(QLatin1String(field), QLatin1String(field));
    query.value(QStringLiteral("' '"), QStringLiteral("B3"));
    return query;
}

QString employeeOwner(Database& db, qint64 rowId)
{
    Statement row = db.prepare(
        QStringLiteral("SELECT LastName, FirstName, MI, SSN FROM Employee WHERE rowid = ?"), {rowId});
    if (!row.step())
        return QStringLiteral("employee %1").arg(rowId);
    return filing::employeeName(row.text(0), row.text(1), row.text(2), row.text(3));
}

// Builds one record kind of the layout "W2-" and its name. An amount that the builder refuses
// stops the build with the employee whose row holds it, or as a total where the row has none.
qint64 buildKind(Database& db, filing::BuildProgress& progress, const QString& kind,
                 const QString& data, const QString& mode, qint64 firstSeqNo,
                 const QVariantList& values = {})
{
    const QString layout = QStringLiteral("W2-") + kind;
    return buildRecords(db, kW2, progress, kind, data, {layout}, mode, firstSeqNo, layout, values,
                        [&db](const utlData::RecordValueError& error) -> std::optional<QString> {
                            const qint64 employee = error.place().key.toLongLong();
                            if (employee == 0)
                                return std::nullopt;
                            return employeeOwner(db, employee);
                        });
}

} // namespace

namespace filing {

void buildW2(Database& db, BuildProgress& progress)
{
    const GeneralPage saved(db, kW2);
    const auto p = [&saved](const char* column) { return saved.params(column); };
    const auto prep = [&saved](const char* column) { return saved.preparer(column); };
    const auto co = [&saved](const char* column) { return saved.company(column); };
    // The code in the file of a parameter chosen from a pop-up menu.
    const auto code = [&p](const char* column) {
        return utlData::w2ParamCode(QLatin1String(column), p(column));
    };

    requireValues(db, kW2, saved, [&db](qint64 rowId) { return employeeOwner(db, rowId); });
    const qint64 n = countRows(db, QStringLiteral("Employee"));

    emptyWorkTables(db);

    const QString blank = QStringLiteral(" ");

    const QStringList ra = {
        QStringLiteral("RA"), prep("EIN"), prep("PIN"), vendorIdentity().code, blank,
        QStringLiteral("0"), blank, QStringLiteral("99"),
        prep("Preparer"), prep("Add2"), prep("Add1"), prep("City"), prep("State"), prep("Zip"),
        blank, blank, blank, blank, blank,
        prep("Preparer"), prep("Add2"), prep("Add1"), prep("City"), prep("State"), prep("Zip"),
        blank, blank, blank, blank, blank,
        p("SubContactName"), p("SubContactPhone"), blank, blank, p("SubContactEmail"),
        blank, blank, blank, code("PreparerCode"), blank};
    buildKind(db, progress, QStringLiteral("RA"), utlData::joinRecValues(ra), QStringLiteral("Str"), 1);

    const QStringList re = {
        QStringLiteral("RE"), p("TaxYear"), blank, co("FederalId"), blank,
        code("TerminatingBusiness"), blank, p("OtherEIN"),
        co("CompanyName"), co("Add2"), co("Add1"), co("City"), co("State"), co("Zip"), blank,
        code("KindEmployer"), blank, blank, blank, blank,
        code("EmploymentCode"), code("TaxJurisdictionCode"), blank,
        p("EmpContactName"), p("EmpContactPhone"), blank, blank, p("EmpContactEmail"), blank};
    buildKind(db, progress, QStringLiteral("RE"), utlData::joinRecValues(re), QStringLiteral("Str"), 2);

    const QString sql = QStringLiteral("SQL");
    buildKind(db, progress, QStringLiteral("RW"), wageRecordsQuery(), sql, 3);
    buildKind(db, progress, QStringLiteral("RO"), roQuery(), sql, n + 3);
    dropZeroOptionalRecords(db);
    // The totals and their counts come from the RW and RO records just built.
    const TotalsQuery rt = rtQuery(db);
    buildKind(db, progress, QStringLiteral("RT"), rt.text(), sql, 2 * n + 4, rt.values());
    const TotalsQuery ru = ruQuery(db);
    buildKind(db, progress, QStringLiteral("RU"), ru.text(), sql, 3 * n + 5, ru.values());

    const QStringList rf = {QStringLiteral("RF"), blank, QString::number(n), blank};
    buildKind(db, progress, QStringLiteral("RF"), utlData::joinRecValues(rf), QStringLiteral("Str"),
              4 * n + 6);
}

void buildW2Export(Database& db)
{
    db.execute(QStringLiteral("INSERT INTO FileOut SELECT 1, FileName, EmpKey, Record FROM "
                              "FileOutWrk WHERE FileName = 'W2-RA'"));
    db.execute(QStringLiteral("INSERT INTO FileOut SELECT 2, FileName, EmpKey, Record FROM "
                              "FileOutWrk WHERE FileName = 'W2-RE'"));

    // Each employee's RW record, followed by that employee's RO record where there is one, in the
    // order of the employees, numbered from 3. Only the small pairs of number and row id are
    // sorted; the records are then copied by their row ids.
    db.execute(QStringLiteral(
        "INSERT INTO FileOut (SeqNo, FileName, EmpKey, Record) "
        "SELECT k.SeqNo, w.FileName, w.EmpKey, w.Record "
        "FROM (SELECT rowid AS WorkRow, "
        "2 + ROW_NUMBER() OVER (ORDER BY EmpKey, FileName = 'W2-RO') AS SeqNo "
        "FROM FileOutWrk WHERE FileName IN ('W2-RW', 'W2-RO')) AS k "
        "JOIN FileOutWrk AS w ON w.rowid = k.WorkRow"));
    qint64 s = 3 + db.changes();
    for (const char* fileName : {"W2-RT", "W2-RU", "W2-RF"})
        db.execute(QStringLiteral("INSERT INTO FileOut SELECT ?, FileName, EmpKey, Record FROM "
                                  "FileOutWrk WHERE FileName = ?"),
                   {s++, QString::fromLatin1(fileName)});
}

} // namespace filing
