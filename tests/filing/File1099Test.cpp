/*
 * Checks the 1099 submission build end to end. Each test fills the company, preparer and 1099
 * parameter tables and one or more Vendor payees, runs build(FilingKind::Form1099), then reads the
 * output back as 748-character records. The expected T, A, B, C and F records are built field by
 * field with ExpectedRecord, so expectRecord names the first wrong field by its start position.
 * Each of the test payee's eighteen amount boxes holds a different value, so a box in the wrong
 * slot, or one written under a type that does not report it, shows up. Other tests cover the state
 * program's K records and totals, and refusals of bad data with their exact messages.
 */
#include "filing/FilingFixture.h"
#include "filing/VendorIdentity.h"

#include <QDate>
#include <QFile>

namespace {

using filing::FilingKind;

// The eighteen amount boxes in the order of the B record's amount fields (55-66, 67-78, ...),
// each holding its own value so that a box in the wrong place shows.
const char kBoxLetters[] = "123456789ABCDEFGHJ";

class File1099 : public FilingTest {
protected:
    // Builds the standard payee, overlays changes (which can replace any column, rowid included),
    // inserts the row and returns its row id.
    qint64 addAcme(const QVariantMap& changes = {})
    {
        QVariantMap payee = {{"CorReturnInd", ""},
                             {"TINType", 1},
                             {"TIN", "36-1234567"},
                             {"AccountNo", "A-100"},
                             {"Name1", "Acme Tool & Die"},
                             {"Name2", ""},
                             {"Addr", "9 Forge Ln."},
                             {"City", "Gary"},
                             {"State", "IN"},
                             {"Zip", "46402"},
                             {"TIN2", "1"},
                             {"ForeignCountry", ""},
                             {"DirectSales", "1"},
                             {"CUSIP", "123456AB7"},
                             {"FATCA", "1"},
                             {"StateIncomeTax", 12.5},
                             {"LocalIncomeTax", 3},
                             {"CombineFedStateCd", "18"}};
        for (int i = 0; kBoxLetters[i]; ++i)
            payee.insert(QStringLiteral("Box") + QLatin1Char(kBoxLetters[i]), 100 * (i + 1) + 0.25);
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            payee.insert(it.key(), it.value());
        return insertRow("Vendor", payee);
    }
};

// Zero-pads amount to the given width, e.g. cents(10025, 12) gives "000000010025"; a wider number
// is not cut.
QString cents(qint64 amount, int digits)
{
    return QStringLiteral("%1").arg(amount, digits, 10, QLatin1Char('0'));
}

// The amount that box i of Acme holds, in cents.
qint64 acmeBox(int i)
{
    // i = 0 gives 10025 cents, matching Box1's 100.25.
    return 10000 * (i + 1) + 25;
}

// One type of return: the value saved as ReturnType, the two characters expected in the A record,
// and the box letters the type reports.
struct ReturnTypeCase {
    const char* name;
    const char* code;
    const char* typeField; // positions 26-27 of the A record
    // A subset of kBoxLetters; expectedB and expectedC expect zeros for every box letter missing
    // from it.
    const char* amountCodes;
};

// Publication 1220: the amount codes each type of return uses (1099-MISC without box G unless
// the prior-year mark is set).
const ReturnTypeCase kReturnTypes[] = {
    {"DIV", "1", "1 ", "12356789ABCDEFGHJ"},
    {"INT", "6", "6 ", "12345689ABDE"},
    {"MISC", "A", "A ", "1234568ABCDEF"},
    {"NEC", "NE", "NE", "14"},
};

// The transmitter record expected from the default preparer and 1099 parameters: the TIN loses its
// hyphen, and names, address and e-mail are upper-cased, so "Pat O'Neil" becomes "PAT ONEIL". The
// vendor fields come from filing::vendorIdentity() and are upper-cased too, except the ZIP code
// and phone. As the first record it carries sequence number 00000001.
ExpectedRecord expectedT()
{
    const filing::VendorIdentity& vendor = filing::vendorIdentity();
    return ExpectedRecord(748)
        .put(1, "Record Type", "T")
        .put(2, "Payment Year", "2024")
        .put(7, "Transmitter's TIN", "987654321")
        .put(16, "Transmitter Control Code", "5A123")
        .put(28, "Test File Indicator", "T")
        .put(30, "Transmitter Name", "LEDGER PREP LLC")
        .put(110, "Company Name", "LEDGER PREP LLC")
        .put(190, "Company Mailing Address", "400 ELM ST")
        .put(230, "Company City", "PEORIA")
        .put(270, "Company State", "IL")
        .put(272, "Company ZIP Code", "61602")
        .put(296, "Total Number of Payees", "00000001")
        .put(304, "Contact Name", "PAT ONEIL")
        .put(344, "Contact Telephone Number", "3095550111")
        .put(359, "Contact Email Address", "PAT@LEDGERPREP.COM")
        .put(500, "Record Sequence Number", "00000001")
        .put(518, "Vendor Indicator", "V")
        .put(519, "Vendor Name", vendor.name.toUpper())
        .put(559, "Vendor Mailing Address", vendor.address.toUpper())
        .put(599, "Vendor City", vendor.city.toUpper())
        .put(639, "Vendor State", vendor.state.toUpper())
        .put(641, "Vendor ZIP Code", vendor.zip)
        .put(650, "Vendor Contact Name", vendor.contact.toUpper())
        .put(690, "Vendor Contact Phone", vendor.phone);
}

// The payer record expected from saveCompany's defaults: "Harbor & Pine, Inc." becomes "HARBOR
// PINE INC", where the removed ampersand leaves two blanks and the comma and point are dropped.
// "12 Main St. Apt 4-B" becomes "12 MAIN ST APT 4B", and the phone loses its hyphens. The amount
// codes are written from position 28, padded with blanks.
ExpectedRecord expectedA(const ReturnTypeCase& type)
{
    return ExpectedRecord(748)
        .put(1, "Record Type", "A")
        .put(2, "Payment Year", "2024")
        .put(12, "Payer's TIN", "123456789")
        .put(26, "Type of Return", type.typeField)
        .put(28, "Amount Codes", type.amountCodes)
        .put(53, "First Payer Name Line", "HARBOR  PINE INC")
        .put(133, "Transfer Agent Indicator", "0")
        .put(134, "Payer Shipping Address", "12 MAIN ST APT 4B")
        .put(174, "Payer City", "SPRINGFIELD")
        .put(214, "Payer State", "IL")
        .put(216, "Payer ZIP Code", "62704")
        .put(225, "Payer's Telephone Number", "2175550142")
        .put(500, "Record Sequence Number", "00000002");
}

// The payee record up to position 543, the same for every type of return but for the amounts
// that the type does not use, which hold zeros.
ExpectedRecord expectedB(const ReturnTypeCase& type)
{
    // Besides the amounts, hyphens and the ampersand are dropped as in the A record: "A-100"
    // becomes "A100". StateIncomeTax 12.5 and LocalIncomeTax 3 become 1250 and 300 cents in 12
    // digits.
    ExpectedRecord b(748);
    b.put(1, "Record Type", "B")
        .put(2, "Payment Year", "2024")
        .put(11, "Type of TIN", "1")
        .put(12, "Payee's TIN", "361234567")
        .put(21, "Payer's Account Number for Payee", "A100")
        .put(288, "First Payee Name Line", "ACME TOOL  DIE")
        .put(368, "Payee Mailing Address", "9 FORGE LN")
        .put(448, "Payee City", "GARY")
        .put(488, "Payee State", "IN")
        .put(490, "Payee ZIP Code", "46402")
        .put(500, "Record Sequence Number", "00000003")
        .put(544, "Second TIN Notice", "2")
        .put(723, "State Income Tax Withheld", "000000001250")
        .put(735, "Local Income Tax Withheld", "000000000300");
    // Box i starts at 55 + 12 × i: box 1 at 55, box 2 at 67, box J (i = 17) at 259.
    for (int i = 0; kBoxLetters[i]; ++i) {
        const bool used = QByteArray(type.amountCodes).contains(kBoxLetters[i]);
        b.put(55 + 12 * i, QStringLiteral("Payment Amount ") + QLatin1Char(kBoxLetters[i]),
              cents(used ? acmeBox(i) : 0, 12));
    }
    const QString code = QLatin1String(type.code);
    // The fields after position 544 sit at different places for each type: DIV and INT put FATCA
    // at 587 and 600, with INT's CUSIP at 587, while MISC and NEC put the direct sales mark at
    // 547.
    if (code == QLatin1String("1"))
        b.put(587, "FATCA Filing Requirement Indicator", "1");
    if (code == QLatin1String("6"))
        b.put(587, "CUSIP Number", "123456AB7").put(600, "FATCA Filing Requirement Indicator", "1");
    if (code == QLatin1String("A"))
        b.put(547, "Direct Sales Indicator", "1").put(548, "FATCA Filing Requirement Indicator", "1");
    if (code == QLatin1String("NE"))
        b.put(547, "Direct Sales Indicator", "1");
    return b;
}

ExpectedRecord expectedC(const ReturnTypeCase& type)
{
    ExpectedRecord c(748);
    c.put(1, "Record Type", "C")
        .put(2, "Number of Payees", "00000001")
        .put(500, "Record Sequence Number", "00000004");
    // Control total i starts at 16 + 18 × i and has 18 digits; with one payee each total equals
    // that payee's box, or zero when the type does not report it.
    for (int i = 0; kBoxLetters[i]; ++i) {
        const bool used = QByteArray(type.amountCodes).contains(kBoxLetters[i]);
        c.put(16 + 18 * i, QStringLiteral("Control Total ") + QLatin1Char(kBoxLetters[i]),
              cents(used ? acmeBox(i) : 0, 18));
    }
    return c;
}

ExpectedRecord expectedF()
{
    // The last of five records, so its sequence number is 00000005; it counts one A record and one
    // payee.
    return ExpectedRecord(748)
        .put(1, "Record Type", "F")
        .put(2, "Number of A Records", "00000001")
        .put(10, "Zero", QString(21, QLatin1Char('0')))
        .put(50, "Total Number of Payees", "00000001")
        .put(500, "Record Sequence Number", "00000005");
}

TEST_F(File1099, OnePayeeOfEachTypeGivesTheRecordsOfThePublishedLayout)
{
    for (const ReturnTypeCase& type : kReturnTypes) {
        SCOPED_TRACE(type.name);
        // Each type starts from emptied tables, so only one Params1099 row, the one holding this
        // type, exists during its build.
        clearCompany();
        saveCompany();
        savePreparer();
        save1099Params({{"ReturnType", type.code}});
        addAcme();
        // Cleared after the rows are saved so that the checks below see only this build's progress
        // lines.
        progress.lines.clear();
        // build returns an empty string on success and the refusal message otherwise.
        ASSERT_EQ(build(FilingKind::Form1099), "");

        const QStringList records = readRecords(outPath, 748);
        ASSERT_EQ(records.size(), 5);
        expectRecord(records[0], expectedT());
        expectRecord(records[1], expectedA(type));
        expectRecord(records[2], expectedB(type));
        expectRecord(records[3], expectedC(type));
        expectRecord(records[4], expectedF());
        EXPECT_EQ(progress.lines.mid(0, 3),
                  QStringList({"Building T record...", "Building A record...",
                               "Building B record..."}));
        // Only the first three and the last two lines are fixed, so lines in between, such as
        // per-payee notices, do not affect this check.
        EXPECT_EQ(progress.lines.mid(progress.lines.size() - 2),
                  QStringList({"Building C record...", "Building F record..."}));
    }
}

TEST_F(File1099, AmountsInBoxesTheTypeDoesNotReportAreZerosAndListed)
{
    // The default 1099 parameters have ReturnType "NE", which reports boxes 1 and 4 only.
    saveGeneralPage(); // 1099-NEC: boxes 1 and 4
    addAcme();
    // A second payee, Quiet Co, with its own TIN. Its other boxes become NULL, and Box7 an empty
    // string, so only Acme has unreported amounts and the single notice names only Acme.
    const qint64 quiet = addAcme({{"Name1", "Quiet Co"}, {"TIN", "361234568"}});
    for (int i = 0; kBoxLetters[i]; ++i)
        if (kBoxLetters[i] != '1' && kBoxLetters[i] != '4')
            file.db->execute(QStringLiteral("UPDATE Vendor SET Box%1 = NULL WHERE rowid = ?")
                                 .arg(QLatin1Char(kBoxLetters[i])),
                             {quiet});
    file.db->execute("UPDATE Vendor SET Box7 = '' WHERE rowid = ?", {quiet});
    ASSERT_EQ(build(FilingKind::Form1099), "");

    const QStringList notices = progress.lines.filter("Not reported");
    ASSERT_EQ(notices.size(), 1) << notices.join('\n').toStdString();
    EXPECT_EQ(notices[0],
              "Not reported for 1099-NEC, written as zeros: Box2 200.25, Box3 300.25, Box5 500.25, "
              "Box6 600.25, Box7 700.25, Box8 800.25, Box9 900.25, BoxA 1000.25, BoxB 1100.25, "
              "BoxC 1200.25, BoxD 1300.25, BoxE 1400.25, BoxF 1500.25, BoxG 1600.25, "
              "BoxH 1700.25, BoxJ 1800.25 of payee Acme Tool & Die (TIN 36-1234567).");
    const QStringList records = readRecords(outPath, 748);
    // T, A, two B records, C and F make six; records[4] is the C record.
    ASSERT_EQ(records.size(), 6);
    // Both payees hold 100.25 in box 1, so the box-1 total at position 16 is 20050 cents.
    EXPECT_EQ(records[4].mid(15, 18), cents(2 * acmeBox(0), 18)) << "box 1 total";
    // Acme's Box2 holds 200.25, but NEC does not report box 2, so its total is zero.
    EXPECT_EQ(records[4].mid(33, 18), cents(0, 18)) << "box 2 total";
}

TEST_F(File1099, StateCodesAndStateTotalsOnlyForTheCombinedProgram)
{
    saveCompany();
    savePreparer();
    // FedState "1" turns on the combined program; PriorYr "P" adds box G to the MISC amount codes,
    // as the check on the A record below shows.
    save1099Params({{"ReturnType", "A"}, {"FedState", "1"}, {"PriorYr", "P"}});
    // Two payees in state 06, one in 13, one without a code; row ids with gaps.
    addAcme({{"rowid", 1}, {"CombineFedStateCd", "06"}});
    // Box1 0.5 is 50 cents, which becomes the whole box-1 total of the K record for state 13.
    addAcme({{"rowid", 4}, {"CombineFedStateCd", "13"}, {"Box1", 0.5}});
    // Written with a thousands comma; it must be read as 1000.10, i.e. 100010 cents.
    addAcme({{"rowid", 9}, {"CombineFedStateCd", "06"}, {"StateIncomeTax", "1,000.10"}});
    // A payee with no state code is still counted in the C record but falls in no K record, and
    // its B record is blank at 747-748.
    addAcme({{"rowid", 12}, {"CombineFedStateCd", QVariant()}});
    ASSERT_EQ(build(FilingKind::Form1099), "");

    const QStringList records = readRecords(outPath, 748);
    QStringList kinds;
    for (const QString& record : records)
        kinds << record.left(1);
    // K records follow the C record, here for 06 and then 13.
    EXPECT_EQ(kinds, QStringList({"T", "A", "B", "B", "B", "B", "C", "K", "K", "F"}));
    // Checked after the kinds so that a wrong count still shows which records came out.
    ASSERT_EQ(records.size(), 10);
    // Every record carries its line number, consecutive from T to F.
    for (int i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].mid(499, 8), cents(i + 1, 8)) << "line " << i + 1;
    // Positions 28-45 of the A record: the amount codes padded with blanks, now including G.
    EXPECT_EQ(records[1].mid(27, 18), "1234568ABCDEFG    ") << "box G with the prior-year mark";
    // Position 6 of the A record holds "1" here, with FedState set.
    EXPECT_EQ(records[1].mid(5, 1), "1");
    const QStringList b = records.mid(2, 4);
    EXPECT_EQ(b[0].mid(746, 2), "06");
    EXPECT_EQ(b[3].mid(746, 2), "  ");

    // Checks a C or K total against the given B records: the payee count at positions 2-9 and each
    // of the 18 amount totals at 16 + 18 × i against the sum of the B amounts at 55 + 12 × i.
    const auto checkTotals = [](const QString& total, const QStringList& details) {
        EXPECT_EQ(total.mid(1, 8).toInt(), details.size()) << "payee count";
        for (int i = 0; i < 18; ++i)
            EXPECT_EQ(amountAt(total, 16 + 18 * i, 18), sumAt(details, 55 + 12 * i, 12))
                << "total " << kBoxLetters[i];
    };
    // The C totals cover all four B records, including the one without a state code.
    checkTotals(records[6], b);
    const QString& k06 = records[7];
    const QString& k13 = records[8];
    EXPECT_EQ(k06.mid(746, 2), "06");
    EXPECT_EQ(k13.mid(746, 2), "13");
    checkTotals(k06, {b[0], b[2]});
    checkTotals(k13, {b[1]});
    // The K record's state tax total starts at 707 with 18 digits, summing the B records' field at
    // 723: 1250 from 12.5 plus 100010 from "1,000.10".
    EXPECT_EQ(amountAt(k06, 707, 18), amountAt(b[0], 723, 12) + amountAt(b[2], 723, 12));
    EXPECT_EQ(amountAt(k06, 707, 18), 1250 + 100010);
    // Both state 06 payees withhold 3 of local tax, so 300 + 300 = 600 cents.
    EXPECT_EQ(amountAt(k06, 725, 18), 600);
    EXPECT_EQ(amountAt(k13, 16, 18), 50);
    // The F record counts all four payees at position 50.
    EXPECT_EQ(records[9].mid(49, 8), "00000004");

    // Without the program, no state code and no K record, whatever the payees hold.
    file.db->execute("UPDATE Params1099 SET FedState = ''");
    progress.lines.clear();
    ASSERT_EQ(build(FilingKind::Form1099), "");
    const QStringList plain = readRecords(outPath, 748);
    // T, A, four B records, C and F, with no K.
    ASSERT_EQ(plain.size(), 8);
    EXPECT_EQ(plain[2].mid(746, 2), "  ");
    EXPECT_EQ(plain[6].left(1), "C");
    // The F record, now the eighth, carries sequence number 00000008, so the numbering has no gap
    // where the K records were.
    EXPECT_EQ(plain[7].mid(499, 8), "00000008");
    EXPECT_FALSE(progress.lines.contains("Building K record..."));
}

TEST_F(File1099, DataThatCannotMakeAValidFileIsRefusedByName)
{
    struct Case {
        const char* name;
        const char* damage; // one statement that spoils a good company
        QString message;
    };
    // The TIN appears as stored, hyphen included, in the name of the payee.
    const QString acme = "1099 page, payee Acme Tool & Die (TIN 36-1234567): ";
    const Case cases[] = {
        // Named by the caption that box 4 of a 1099-INT has on the payee panel.
        {"negative_box", "UPDATE Vendor SET Box4 = -40",
         listedRefusal(FilingKind::Form1099,
                       {acme + "\"Federal income tax withheld\" holds \"-40\", which is "
                               "negative: the file carries no negative amount."})},
        {"state_tax_wider_than_its_field", "UPDATE Vendor SET StateIncomeTax = 12345678901",
         listedRefusal(FilingKind::Form1099,
                       {acme + "\"State Tax\" holds \"12345678901\", which is more than its "
                               "field in the file holds: at most 9,999,999,999.99."})},
        {"tin_too_short", "UPDATE Vendor SET TIN = '36-123456'",
         listedRefusal(FilingKind::Form1099,
                       {"1099 page, payee Acme Tool & Die (TIN 36-123456): \"TIN\" holds "
                        "\"36-123456\", which is not nine digits once its hyphens are removed."})},
        {"pay_year_no_year", "UPDATE Params1099 SET PayYr = '24; DROP TABLE Vendor'",
         listedRefusal(FilingKind::Form1099,
                       {"General page, 1099 Parameters: \"Pay Year\" holds \"24; DROP TABLE "
                        "Vendor\", which is not a year from 2000 to "
                        + QString::number(QDate::currentDate().year()) + "."})},
        {"no_payee", "DELETE FROM Vendor",
         listedRefusal(FilingKind::Form1099, {"1099 page: there is no payee."})},
        {"return_type_never_saved", "UPDATE Params1099 SET ReturnType = ''",
         listedRefusal(FilingKind::Form1099,
                       {"General page, 1099 Parameters: \"Return Type\" is not chosen."}, true)},
        {"no_1099_parameters", "DELETE FROM Params1099",
         listedRefusal(FilingKind::Form1099,
                       {"General page, 1099 Parameters: nothing has been saved yet: fill it in "
                        "and press \"Save\"."},
                       true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearCompany();
        saveCompany();
        savePreparer();
        // Type "6" is the one whose box 4 has the caption named in the first case; each case
        // starts from a valid company and applies one damaging statement.
        save1099Params({{"ReturnType", "6"}});
        addAcme();
        file.db->execute(QString::fromUtf8(c.damage));
        // buildOverAnOldFile also checks that a refused build left the earlier file as it was.
        EXPECT_EQ(buildOverAnOldFile(FilingKind::Form1099), c.message);
    }
}

} // namespace
