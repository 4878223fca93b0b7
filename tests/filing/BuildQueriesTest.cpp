/*
 * Tests that TotalsQuery, built over the DetailFields of one FileName, counts and sums only that
 * name's FileOutWrk records, reading each field where FileLayout places it. It must do so even
 * when the name holds a quote. The row named X-O must not be counted.
 */
#include "filing/TotalsQuery.h"

#include "filing/FilingFixture.h"
#include "platform/Database.h"

namespace {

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
    // 00150 and 00025 are cents in the five-character Amt field: 150 + 25 = 175 cents, which shows
    // as 1.75.
    EXPECT_EQ(totals.text(1), "1.75");
}

} // namespace
