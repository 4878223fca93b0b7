#include "database/Messages.h"
#include "database/ReturnTypes.h"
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

constexpr filing::FilingKind k1099 = filing::FilingKind::Form1099;

QString boxColumn(char letter)
{
    return QStringLiteral("Box") + QLatin1Char(letter);
}

// One B record per payee in row id order, numbered from 3 by the database. A box that the A
// record does not declare carries zeros, and the state code only when the payer takes part in
// the Combined Federal/State Filing Program.
QString payeeQuery(const ReturnType& type, const QString& amountCodes, bool fedState)
{
    QStringList boxes;
    for (const char* letter = kBoxLetters; *letter; ++letter)
        boxes << (amountCodes.contains(QLatin1Char(*letter)) ? QString() : QStringLiteral("0 "))
                     + boxColumn(*letter);
    return QStringLiteral("SELECT 'B' RecType, ? Yr, CorReturnInd, ' ' B1, TINType, TIN, AccountNo, "
                          "' ' B2, ' ' B3, ")
           + boxes.join(QLatin1Char(','))
           + QStringLiteral(",' ' B11, ForeignInd, Name1, Name2, Addr, ' ' B4, City, State, Zip, "
                            "' ' B5, ROW_NUMBER() OVER(ORDER BY rowid)+2 B9, ' ' B10, "
                            "CASE WHEN trim(IFNULL(TIN2,'')) <> '' THEN '2' ELSE ' ' END TIN2Mark")
           + QLatin1String(type.tailColumns)
           + (fedState ? QStringLiteral(",CombineFedStateCd") : QStringLiteral(",' ' CombineFedStateCd"))
           + QStringLiteral(" FROM Vendor ORDER BY rowid");
}

// The amount totals of the C and K records, each the sum of the B field that carries it.
void addBoxTotals(TotalsQuery& query)
{
    for (const char* letter = kBoxLetters; *letter; ++letter)
        query.sum(QStringLiteral("Amt") + QLatin1Char(*letter),
                  QStringLiteral("Bx") + QLatin1Char(*letter));
}

TotalsQuery endOfPayerQuery(const DetailFields& payees, qint64 seqNo)
{
    TotalsQuery query(payees);
    query.value(QStringLiteral("'C'"), QStringLiteral("rec"))
        .value(QStringLiteral("n"), QStringLiteral("ttlRed"))
        .value(QStringLiteral("' '"), QStringLiteral("B1"));
    addBoxTotals(query);
    query.value(QStringLiteral("' '"), QStringLiteral("B2"))
        .value(QString::number(seqNo), QStringLiteral("B3"))
        .value(QStringLiteral("' '"), QStringLiteral("B4"));
    return query;
}

// One K record per state code that the B records carry, in the order of the codes.
TotalsQuery stateTotalsQuery(const DetailFields& payees, qint64 firstSeqNo)
{
    TotalsQuery query(payees);
    query.groupBy(query.field(QStringLiteral("CombineFedStateCd")));
    query.value(QStringLiteral("'K'"), QStringLiteral("rec"))
        .value(QStringLiteral("n"), QStringLiteral("NoOfPayees"))
        .value(QStringLiteral("' '"), QStringLiteral("B1"));
    addBoxTotals(query);
    query.value(QStringLiteral("' '"), QStringLiteral("B2"))
        .value(QStringLiteral("ROW_NUMBER() OVER (ORDER BY grp) + ") + QString::number(firstSeqNo - 1),
               QStringLiteral("B3"))
        .value(QStringLiteral("' '"), QStringLiteral("B4"))
        .sum(QStringLiteral("StateIncomeTax"), QStringLiteral("StateTax"))
        .sum(QStringLiteral("LocalIncomeTax"), QStringLiteral("LocTax"))
        .value(QStringLiteral("' '"), QStringLiteral("B5"))
        .value(QStringLiteral("grp"), QStringLiteral("StateCode"));
    return query;
}

QString payeeOwner(Database& db, qint64 rowId)
{
    Statement row = db.prepare(QStringLiteral("SELECT Name1, TIN FROM Vendor WHERE rowid = ?"), {rowId});
    if (!row.step())
        return QStringLiteral("payee %1").arg(rowId);
    return filing::payeeName(row.text(0), row.text(1));
}

// Payees whose boxes outside the return type hold amounts: the file carries zeros there, and the
// person is told which amounts those are.
void reportHiddenAmounts(Database& db, filing::BuildProgress& progress, const QString& amountCodes,
                         const QString& returnTypeRow)
{
    QStringList hidden;
    QStringList heldAmounts;
    QStringList tests;
    for (const char* letter = kBoxLetters; *letter; ++letter) {
        if (amountCodes.contains(QLatin1Char(*letter)))
            continue;
        const QString box = boxColumn(*letter);
        hidden << box;
        // A number is shown as an amount with its cents, as the person keyed it in.
        heldAmounts << QStringLiteral("CASE WHEN %1 THEN (CASE WHEN typeof(%2) IN ('integer','real') "
                                      "THEN printf('%.2f', %2) ELSE %2 END) END")
                           .arg(holdsAmount(box), box);
        tests << holdsAmount(box);
    }
    if (hidden.isEmpty())
        return;
    Statement rows = db.prepare(
        QStringLiteral("SELECT Name1, TIN, %1 FROM Vendor WHERE %2 ORDER BY rowid")
            .arg(heldAmounts.join(QLatin1Char(',')), tests.join(QStringLiteral(" OR "))));
    constexpr int kFirstAmount = 2;
    while (rows.step()) {
        QStringList amounts;
        for (int i = 0; i < hidden.size(); ++i)
            if (!rows.isNull(kFirstAmount + i))
                amounts << hidden.at(i) + QLatin1Char(' ')
                               + msg::excerpt(rows.text(kFirstAmount + i));
        progress.showLine(msg::HiddenBoxAmounts.arg(filing::payeeName(rows.text(0), rows.text(1)),
                                                    amounts.join(QStringLiteral(", ")),
                                                    returnTypeRow));
    }
}

// The records of a kind ("T", "C") of the layout of the same name, which carry no payee's own
// amounts: an amount that the builder refuses is a total.
qint64 buildKind(Database& db, filing::BuildProgress& progress, const QString& kind,
                 const QString& data, const QString& mode, qint64 firstSeqNo,
                 const QVariantList& values = {})
{
    const QString layout = kind + QStringLiteral("-1099");
    return buildRecords(db, k1099, progress, kind, data, {layout}, mode, firstSeqNo, layout, values,
                        {});
}

// The payee that the payee query's row of a refused amount belongs to; the query numbers the
// payees in row id order.
std::optional<QString> payeeOfRow(Database& db, const utlData::RecordValueError& error)
{
    Statement payee = db.prepare(
        QStringLiteral("SELECT Name1, TIN FROM Vendor ORDER BY rowid LIMIT 1 OFFSET ?"),
        {error.place().row - 1});
    return payee.step() ? filing::payeeName(payee.text(0), payee.text(1)) : QString();
}

} // namespace

namespace filing {

void build1099(Database& db, BuildProgress& progress)
{
    const GeneralPage saved(db, k1099);
    const auto p = [&saved](const char* column) { return saved.params(column); };
    const auto prep = [&saved](const char* column) { return saved.preparer(column); };
    const auto co = [&saved](const char* column) { return saved.company(column); };

    requireValues(db, k1099, saved, [&db](qint64 rowId) { return payeeOwner(db, rowId); });
    const qint64 n = countRows(db, QStringLiteral("Vendor"));
    // The check above refused every code that is none of the return types.
    const ReturnType* type = returnTypeWithCode(p("ReturnType"));

    const QString amountCodes = declaredAmountCodes(*type, !p("PriorYr").isEmpty());
    const bool fedState = p("FedState") == QLatin1String("1");
    const QString bFileName = QLatin1String(type->tailLayout);
    const QStringList bLayouts = {QStringLiteral("B-1099"), bFileName};

    emptyWorkTables(db);

    const QString blank = QStringLiteral(" ");
    const VendorIdentity& vendor = vendorIdentity();
    const QStringList t = {
        QStringLiteral("T"), p("PayYr"), p("PriorYr"), p("TransTIN"), p("TransCtrlCd"), blank,
        p("TestInd"), p("ForeignInd"), prep("Preparer"), blank, prep("Preparer"), blank,
        prep("Add1"), prep("City"), prep("State"), prep("Zip"), blank, QString::number(n),
        p("ContactName"), p("ContactPhone"), p("ContactEmail"), blank, QStringLiteral("1"), blank,
        QStringLiteral("V"), vendor.name, vendor.address, vendor.city, vendor.state, vendor.zip,
        vendor.contact, vendor.phone, blank, blank, blank};
    const QString str = QStringLiteral("Str");
    buildKind(db, progress, QStringLiteral("T"), utlData::joinRecValues(t), str, 1);

    const QStringList a = {
        QStringLiteral("A"), p("PayYr"), p("FedState"), blank, co("FederalId"), blank,
        p("LastFilingInd"), p("ReturnType"), amountCodes, blank, p("ForeignInd"),
        co("CompanyName"), blank, p("TransAgentInd"), co("Add1"), co("City"), co("State"),
        co("Zip"), co("Phone"), blank, QStringLiteral("2"), blank};
    buildKind(db, progress, QStringLiteral("A"), utlData::joinRecValues(a), str, 2);

    const QString sql = QStringLiteral("SQL");
    buildRecords(db, k1099, progress, QStringLiteral("B"), payeeQuery(*type, amountCodes, fedState),
                 bLayouts, sql, 3, bFileName, {p("PayYr")},
                 [&db](const utlData::RecordValueError& error) { return payeeOfRow(db, error); });
    reportHiddenAmounts(db, progress, amountCodes, QLatin1String(type->menuText));

    // The totals come from the B records just built.
    const DetailFields payees(db, bLayouts, bFileName);
    const TotalsQuery endOfPayer = endOfPayerQuery(payees, n + 3);
    buildKind(db, progress, QStringLiteral("C"), endOfPayer.text(), sql, n + 3,
              endOfPayer.values());
    qint64 k = 0;
    if (fedState) {
        const TotalsQuery stateTotals = stateTotalsQuery(payees, n + 4);
        k = buildKind(db, progress, QStringLiteral("K"), stateTotals.text(), sql, n + 4,
                      stateTotals.values());
    }

    const QStringList f = {QStringLiteral("F"), QStringLiteral("1"), QStringLiteral("0"), blank,
                           QString::number(n), blank, QString::number(n + k + 4), blank};
    buildKind(db, progress, QStringLiteral("F"), utlData::joinRecValues(f), str, n + k + 4);
}

void build1099Export(Database& db)
{
    // Copied in the order of their numbers; only the small pairs of number and row id are
    // sorted, the records are then copied by their row ids.
    db.execute(QStringLiteral(
        "INSERT INTO FileOut SELECT w.SeqNo, w.FileName, w.EmpKey, w.Record "
        "FROM (SELECT rowid AS WorkRow FROM FileOutWrk ORDER BY SeqNo) AS k "
        "JOIN FileOutWrk AS w ON w.rowid = k.WorkRow"));
}

} // namespace filing
