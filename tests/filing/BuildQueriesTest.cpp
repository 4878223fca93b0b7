#include "filing/BuildRefusals.h"
#include "filing/TotalsQuery.h"

#include "filing/FilingFixture.h"
#include "platform/Database.h"

namespace {

using filing::FilingKind;
using filing::detail::DetailFields;
using filing::detail::TotalsQuery;

using BuildQueries = FilingTest;

TEST_F(BuildQueries, TotalsOfDetailRecordsWhoseFileNameHoldsAQuote)
{
    // The FileName goes into the query as a bound value: a quote in it ends no SQL text.
    const QString fileName = QStringLiteral("X-O'Hare");
    insertRow("FileLayout", {{"FileName", fileName}, {"FieldName", "Amt"}, {"FieldStart", 1},
                             {"FieldEnd", 5}, {"FieldSize", 5}, {"FieldType", "c"}});
    for (const char* record : {"00150", "00025"})
        insertRow("FileOutWrk", {{"FileName", fileName}, {"Record", record}});
    insertRow("FileOutWrk", {{"FileName", "X-O"}, {"Record", "99999"}});

    TotalsQuery query(DetailFields(*file.db, {fileName}, fileName));
    query.value(QStringLiteral("n"), QStringLiteral("Count"))
        .sum(QStringLiteral("Amt"), QStringLiteral("Total"));
    Statement totals = file.db->prepare(query.text(), query.values());
    ASSERT_TRUE(totals.step());
    EXPECT_EQ(totals.text(0), "2");
    EXPECT_EQ(totals.text(1), "1.75");
}

TEST_F(BuildQueries, TheNineDigitCheckOfATableRefusesAColumnTheTableLacks)
{
    // Quoted, a name that is no column would be read as a text of its own and checked instead.
    insertRow("Vendor", {{"Name1", "Acme"}, {"TIN", "361234567"}});
    const auto ownerOf = [](qint64) { return QStringLiteral("payee"); };
    try {
        filing::detail::requireNineDigitsInTable(*file.db, FilingKind::Form1099,
                                                 QStringLiteral("Vendor"),
                                                 QStringLiteral("PayeeTIN"), ownerOf);
        FAIL() << "a column the table lacks was checked";
    } catch (const DbError& error) {
        EXPECT_EQ(error.message(), "The table Vendor has no column PayeeTIN.");
    }
    EXPECT_NO_THROW(filing::detail::requireNineDigitsInTable(
        *file.db, FilingKind::Form1099, QStringLiteral("Vendor"), QStringLiteral("tin"), ownerOf));
}

} // namespace
