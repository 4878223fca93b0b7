/*
 * Tests that building the W2 filing turns saved company pages and Employee rows into fixed
 * 512-character records, and that bad data or failing steps are refused without changing earlier
 * results. Each test fills the FilingTest fixture's database, calls build or buildOverAnOldFile,
 * and either gets an empty string for success or the exact refusal or error text. On success it
 * reads outPath back as 512-wide records. ExpectedRecord positions are 1-based, while QString::mid
 * offsets are 0-based, so position 188 is mid(187). Other tests read the FileOut and FileOutWrk
 * tables to see what a failed build left behind.
 */
#include "filing/FilingFixture.h"
#include "filing/VendorIdentity.h"
#include "support/ChangeBeforeMove.h"
#include "support/OtherProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using filing::FilingKind;

// Fixture for the W2 tests, adding only the one employee row that most tests build from.
class W2File : public FilingTest {
protected:
    // One employee with wages, a few elective deferrals and optional amounts. The name holds an
    // apostrophe, a hyphen, a letter without a plain form and a line break pasted in.
    qint64 addZoe()
    {
        // Returns the new row id. Each amount appears in the file as whole cents padded with
        // leading zeros, so 52000.25 gives 00005200025 and 8123.4 gives 00000812340. NULL PRTax
        // leaves its RO field zero, and AllocTips and ISWages make an RO record for this employee.
        return insertRow("Employee", {{"FirstName", QStringLiteral("Zoë")},
                                      {"MI", "Q"},
                                      {"LastName", QStringLiteral("O'Neil-Øster")},
                                      {"Add1", "77 Bay Rd\n"},
                                      {"Add2", ""},
                                      {"City", "Peoria"},
                                      {"State", "il"},
                                      {"Zip", "61602"},
                                      {"SSN", "123-45-6789"},
                                      {"FedWages", 52000.25},
                                      {"FedTax", 8123.4},
                                      {"SSWages", 52000.25},
                                      {"SSTax", 3224.02},
                                      {"McareWages", 52000.25},
                                      {"McareTax", 754},
                                      {"SSTips", 0},
                                      {"DepCare", 1500},
                                      {"k401", 2000.5},
                                      {"HealthCoverage", 1234.56},
                                      {"RetirePlan", 1},
                                      {"Statutory", 0},
                                      {"ThirdParty", 0},
                                      // The optional amounts: NULL counts as zero.
                                      {"AllocTips", 125.5},
                                      {"PRTax", QVariant()},
                                      {"ISWages", 10}});
    }
};

// EFW2 money fields of RW and RO records are 11 digits; of RT and RU records 15.
ExpectedRecord expectedRa()
{
    // Submitter record as built from saveGeneralPage's data; the vendor code comes from
    // vendorIdentity(), so the test follows whatever code that returns.
    return ExpectedRecord(512)
        .put(1, "Record Identifier", "RA")
        .put(3, "Submitter's EIN", "987654321")
        .put(12, "User Identification", "ABCD1234")
        .put(20, "Software Vendor Code", filing::vendorIdentity().code)
        .put(29, "Resub Indicator", "0")
        .put(36, "Software Code", "99")
        .put(38, "Company Name", "LEDGER PREP LLC")
        .put(117, "Delivery Address", "400 ELM ST")
        .put(139, "City", "PEORIA")
        .put(161, "State Abbreviation", "IL")
        .put(163, "ZIP Code", "61602")
        .put(217, "Submitter Name", "LEDGER PREP LLC")
        .put(296, "Delivery Address", "400 ELM ST")
        .put(318, "City", "PEORIA")
        .put(340, "State Abbreviation", "IL")
        .put(342, "ZIP Code", "61602")
        .put(396, "Contact Name", "PAT ONEIL")
        .put(423, "Contact Phone Number", "3095550111")
        .put(446, "Contact E-Mail", "PAT.O'NEIL@LEDGERPREP.COM")
        .put(500, "Preparer Code", "A");
}

ExpectedRecord expectedRe()
{
    // The double space in the employer name shows that a character dropped from the stored name
    // leaves the spaces around it, as the Pine|Oak test below also checks.
    return ExpectedRecord(512)
        .put(1, "Record Identifier", "RE")
        .put(3, "Tax Year", "2024")
        .put(8, "Employer EIN", "123456789")
        .put(26, "Terminating Business Indicator", "0")
        .put(40, "Employer Name", "HARBOR  PINE INC")
        .put(97, "Location Address", "SUITE 100")
        .put(119, "Delivery Address", "12 MAIN ST APT 4B")
        .put(141, "City", "SPRINGFIELD")
        .put(163, "State Abbreviation", "IL")
        .put(165, "ZIP Code", "62704")
        .put(174, "Kind of Employer", "N")
        .put(219, "Employment Code", "R")
        .put(221, "Third-Party Sick Pay Indicator", "0")
        .put(222, "Employer Contact Name", "DANA SMITH")
        .put(249, "Employer Contact Phone Number", "2175550142")
        .put(279, "Employer Contact E-Mail", "DANA@HARBORPINE.COM");
}

ExpectedRecord expectedRwOfZoe()
{
    // Expected RW for addZoe: the name is upper-cased and loses accents, apostrophe and hyphen,
    // the SSN loses its hyphens, the state becomes upper case, and the pasted line break does not
    // reach the address field.
    ExpectedRecord rw(512);
    // zeros expects every 11-digit money field of RW to be all zeros; the puts after it give the
    // fields addZoe fills, so any amount written to the wrong field fails twice.
    rw.put(1, "Record Identifier", "RW")
        .put(3, "Social Security Number", "123456789")
        .put(12, "Employee First Name", "ZOE")
        .put(27, "Employee Middle Name or Initial", "Q")
        .put(42, "Employee Last Name", "ONEILOSTER")
        .put(88, "Delivery Address", "77 BAY RD")
        .put(110, "City", "PEORIA")
        .put(132, "State Abbreviation", "IL")
        .put(134, "ZIP Code", "61602")
        .zeros({188, 199, 210, 221, 232, 243, 254, 276, 287, 298, 309, 320, 331, 353, 364, 375,
                386, 408, 419, 430, 441, 452, 463, 474},
               11, "money field")
        .put(188, "Wages, Tips and Other Compensation", "00005200025")
        .put(199, "Federal Income Tax Withheld", "00000812340")
        .put(210, "Social Security Wages", "00005200025")
        .put(221, "Social Security Tax Withheld", "00000322402")
        .put(232, "Medicare Wages and Tips", "00005200025")
        .put(243, "Medicare Tax Withheld", "00000075400")
        .put(276, "Dependent Care Benefits", "00000150000")
        .put(287, "Deferred Compensation 401(k)", "00000200050")
        .put(463, "Employer Cost of Health Coverage", "00000123456")
        .put(486, "Statutory Employee Indicator", "0")
        .put(488, "Retirement Plan Indicator", "1")
        .put(489, "Third-Party Sick Pay Indicator", "0");
    return rw;
}

ExpectedRecord expectedRoOfZoe()
{
    // Expected RO: AllocTips 125.5 gives 00000012550 at 12 and ISWages 10 gives 00000001000 at
    // 363; every other money field, including the one NULL PRTax maps to, stays zeros.
    ExpectedRecord ro(512);
    ro.put(1, "Record Identifier", "RO")
        .zeros({12, 23, 34, 45, 56, 67, 78, 89, 111, 122, 133, 144, 275, 286, 297, 308, 319, 330,
                341, 363, 374},
               11, "money field")
        .put(12, "Allocated Tips", "00000012550")
        .put(363, "Wages Subject to Virgin Islands, Guam, American Samoa or CNMI Income Tax", "00000001000");
    return ro;
}

ExpectedRecord expectedRtOfZoe()
{
    // Expected RT for one employee: the count is 7 digits and each total repeats that employee's
    // RW amount widened to 15 digits, so 00005200025 becomes 000000005200025.
    ExpectedRecord rt(512);
    rt.put(1, "Record Identifier", "RT")
        .put(3, "Number of RW Records", "0000001")
        .zeros({10, 25, 40, 55, 70, 85, 100, 130, 145, 160, 175, 190, 205, 235, 250, 265, 280,
                295, 310, 325, 340, 355, 370, 385, 400},
               15, "money field")
        .put(10, "Wages, Tips and Other Compensation", "000000005200025")
        .put(25, "Federal Income Tax Withheld", "000000000812340")
        .put(40, "Social Security Wages", "000000005200025")
        .put(55, "Social Security Tax Withheld", "000000000322402")
        .put(70, "Medicare Wages and Tips", "000000005200025")
        .put(85, "Medicare Tax Withheld", "000000000075400")
        .put(130, "Dependent Care Benefits", "000000000150000")
        .put(145, "Deferred Compensation 401(k)", "000000000200050")
        .put(295, "Employer Cost of Health Coverage", "000000000123456");
    return rt;
}

ExpectedRecord expectedRuOfZoe()
{
    // Expected RU: the same widening applied to the one RO record's amounts.
    ExpectedRecord ru(512);
    ru.put(1, "Record Identifier", "RU")
        .put(3, "Number of RO Records", "0000001")
        .zeros({10, 25, 40, 55, 70, 85, 100, 115, 145, 160, 175, 190, 355, 370, 385, 400, 415,
                430, 445, 460, 475},
               15, "money field")
        .put(10, "Allocated Tips", "000000000012550")
        .put(460, "Wages Subject to Virgin Islands, Guam, American Samoa or CNMI Income Tax", "000000000001000");
    return ru;
}

// Checks every field of all seven records, in order, for one employee with wages and optional
// amounts.
TEST_F(W2File, OneEmployeeGivesTheRecordsOfThePublishedLayout)
{
    // Saves the company, preparer and parameter blocks that a build refuses to run without.
    saveGeneralPage();
    addZoe();
    // An empty string means the build succeeded and wrote outPath.
    ASSERT_EQ(build(FilingKind::W2), "");

    // Splits the written file into 512-character records.
    const QStringList records = readRecords(outPath, 512);
    // RA, RE, one RW, one RO, RT, RU and RF give seven records.
    ASSERT_EQ(records.size(), 7);
    {
        SCOPED_TRACE("RA");
        expectRecord(records[0], expectedRa());
    }
    {
        SCOPED_TRACE("RE");
        expectRecord(records[1], expectedRe());
    }
    {
        SCOPED_TRACE("RW");
        expectRecord(records[2], expectedRwOfZoe());
    }
    {
        SCOPED_TRACE("RO");
        expectRecord(records[3], expectedRoOfZoe());
    }
    {
        SCOPED_TRACE("RT");
        expectRecord(records[4], expectedRtOfZoe());
    }
    {
        SCOPED_TRACE("RU");
        expectRecord(records[5], expectedRuOfZoe());
    }
    {
        SCOPED_TRACE("RF");
        // RF carries only its identifier and the 9-digit count of RW records.
        expectRecord(records[6], ExpectedRecord(512)
                                     .put(1, "Record Identifier", "RF")
                                     .put(8, "Number of RW Records", "000000001"));
    }
    // The build reports one progress line per record type, in file order, and not one per
    // employee.
    EXPECT_EQ(progress.lines,
              QStringList({"Building RA record...", "Building RE record...", "Building RW record...",
                           "Building RO record...", "Building RT record...", "Building RU record...",
                           "Building RF record..."}));
}

// The amount fields of RW and RO with the RT and RU fields that total them.
struct TotalOf {
    // Start of the 11-digit amount in each RW or RO record.
    int detailStart;
    // Start of the 15-digit field in RT or RU that holds the sum of those amounts.
    int totalStart;
};
// Pairs RW fields with their RT totals; {463, 295} sits out of positional order because the health
// coverage total comes earlier in RT than its RW field does in RW.
const TotalOf kRtTotals[] = {{188, 10},  {199, 25},  {210, 40},  {221, 55},  {232, 70},
                             {243, 85},  {254, 100}, {276, 130}, {287, 145}, {298, 160},
                             {309, 175}, {320, 190}, {331, 205}, {353, 235}, {364, 250},
                             {375, 265}, {386, 280}, {463, 295}, {408, 310}, {419, 340},
                             {430, 355}, {441, 370}, {452, 385}, {474, 400}};
// Pairs RO fields with their RU totals; RU positions step by 15, so RO 12 totals at RU 10 and RO
// 374 at RU 475.
const TotalOf kRuTotals[] = {{12, 10},   {23, 25},   {34, 40},   {45, 55},   {56, 70},
                             {67, 85},   {78, 100},  {89, 115},  {111, 145}, {122, 160},
                             {133, 175}, {144, 190}, {275, 355}, {286, 370}, {297, 385},
                             {308, 400}, {319, 415}, {330, 430}, {341, 445}, {363, 460},
                             {374, 475}};

// Recomputes counts and totals from the written records, so any misplaced, missing or misrounded
// amount shows up as a mismatch.
TEST_F(W2File, OrderCountsAndTotalsHoldWhenRecomputedFromTheFile)
{
    // A bar typed into a name that goes into a value string must not move the next field.
    saveCompany({{"CompanyName", "Pine|Oak & Co"}});
    // The preparer and parameters are saved separately because the company block was already saved
    // with the altered name.
    savePreparer();
    // Saves the W2 parameter block with its defaults.
    saveW2Params();
    // Row ids 2, 5 and 10 (after 9): the file orders employees by number, not by text.
    insertRow("Employee", {{"rowid", 2}, {"FirstName", "Ann"}, {"LastName", "Lee"},
                           {"SSN", "111223333"}, {"FedWages", 1000}, {"AllocTips", 1.005}});
    // No optional amounts at all: no RO record.
    insertRow("Employee", {{"rowid", 5}, {"FirstName", "Bob"}, {"LastName", "Diaz\r\nJr"},
                           {"SSN", ""}, {"FedWages", "1,234.50"}, {"FedTax", ""}});
    // Imported: NULL in every amount but one optional amount stored as text with a comma.
    insertRow("Employee", {{"rowid", 10}, {"FirstName", QStringLiteral("Łucja")},
                           {"LastName", "Nowak"}, {"SSN", "222-33-4444"}, {"UncolTips", "2,000"},
                           {"FedWages", 0.125}});
    // Inserted last but with row id 9, so its records must come before those of row id 10.
    insertRow("Employee", {{"rowid", 9}, {"FirstName", "Cy"}, {"LastName", "Ray"},
                           {"SSN", "333-44-5555"}, {"FedWages", 99999999.99}, {"ISTax", 0.5}});
    // The build must accept every row above: NULL, empty or comma text amounts and the missing SSN
    // are not refusals.
    ASSERT_EQ(build(FilingKind::W2), "");

    const QStringList records = readRecords(outPath, 512);
    QStringList kinds;
    for (const QString& record : records)
        kinds << record.left(2);
    // Bob (row 5) has no optional amount, so only three of the four employees are followed by an
    // RO.
    EXPECT_EQ(kinds, QStringList({"RA", "RE", "RW", "RO", "RW", "RW", "RO", "RW", "RO", "RT", "RU",
                                  "RF"}));
    ASSERT_EQ(records.size(), 12);
    // FileOut keeps one row per record in SeqNo order; EmpKey is the employee row id for RW and RO
    // and 0 for the records that belong to no single employee.
    EXPECT_EQ(file.scalar("SELECT group_concat(SeqNo || ' ' || FileName || ' ' || EmpKey, ', ') "
                          "FROM (SELECT * FROM FileOut ORDER BY SeqNo)"),
              "1 W2-RA 0, 2 W2-RE 0, 3 W2-RW 2, 4 W2-RO 2, 5 W2-RW 5, 6 W2-RW 9, 7 W2-RO 9, "
              "8 W2-RW 10, 9 W2-RO 10, 10 W2-RT 0, 11 W2-RU 0, 12 W2-RF 0");
    // Position 3 of the first RW is the SSN, stored here without hyphens.
    EXPECT_EQ(records[2].mid(2, 9), "111223333");
    // The empty SSN is written as nine zeros, not as blanks.
    EXPECT_EQ(records[4].mid(2, 9), "000000000") << "an employee without SSN";
    // The bar and the ampersand are both dropped from the employer name while the spaces around
    // the ampersand stay, giving two spaces.
    EXPECT_EQ(records[1].mid(39, 20), "PINEOAK  CO         ");
    EXPECT_EQ(records[1].mid(96, 9), "SUITE 100");
    // The CR and LF of the pasted break become one space each, giving two spaces.
    EXPECT_EQ(records[4].mid(41, 20), "DIAZ  JR            ") << "a line break pasted into a name";
    EXPECT_EQ(records[5].mid(2, 9), "333445555");
    // First name at position 12: the letter with a stroke becomes plain L.
    EXPECT_EQ(records[7].mid(11, 15), "LUCJA          ");

    const QStringList rw = recordsOf(records, "RW");
    const QStringList ro = recordsOf(records, "RO");
    const QString& rt = records[9];
    const QString& ru = records[10];
    // The 7-digit RT count must match the RW records actually in the file.
    EXPECT_EQ(rt.mid(2, 7).toInt(), rw.size());
    EXPECT_EQ(ru.mid(2, 7).toInt(), ro.size());
    // RF's 9-digit count at position 8 also counts RW records.
    EXPECT_EQ(records[11].mid(7, 9).toInt(), rw.size());
    // Each RT total must equal the cents summed from the same field of every RW.
    for (const TotalOf& total : kRtTotals)
        EXPECT_EQ(amountAt(rt, total.totalStart, 15), sumAt(rw, total.detailStart, 11))
            << "RT field at " << total.totalStart;
    for (const TotalOf& total : kRuTotals)
        EXPECT_EQ(amountAt(ru, total.totalStart, 15), sumAt(ro, total.detailStart, 11))
            << "RU field at " << total.totalStart;
    // The values behind those sums: text with a comma, more decimals than cents, the widest
    // amount, and the optional amounts of an imported employee whose other amounts are NULL.
    EXPECT_EQ(amountAt(rt, 10, 15), 100000 + 123450 + 13 + 9999999999);
    // Ann's 1.005 allocated tips round to 101 cents.
    EXPECT_EQ(amountAt(ru, 10, 15), 101);
    // Łucja's uncollected tips stored as "2,000" count as 200000 cents, although her other amounts
    // are NULL.
    EXPECT_EQ(amountAt(ru, 25, 15), 200000);
    // Cy's ISTax of 0.5 gives 50 cents in the RU field at 475, the total of RO 374.
    EXPECT_EQ(amountAt(ru, 475, 15), 50);
    // This RT span has no pair in kRtTotals and must stay blank rather than zeros.
    EXPECT_EQ(rt.mid(114, 15), QString(15, QLatin1Char(' '))) << "RT 115-129 is blank";
}

// Each case stores a popup's text in a W2 parameter or company column and checks the one-character
// code written for it.
TEST_F(W2File, PopupChoicesBecomeTheirCodes)
{
    struct Case {
        const char* column;
        const char* stored;
        int position;
        const char* code;
    };
    const Case cases[] = {
        {"TerminatingBusiness", "yes", 26, "1"},
        {"TerminatingBusiness", "", 26, "0"},
        {"EmploymentCode", "Regular", 219, "F"},
        {"EmploymentCode", "Medicare Qualified Government Employment", 219, "Q"},
        {"TaxJurisdictionCode", "Puerto Rico", 220, "P"},
        {"KindEmployer", "501c non-govt", 174, "T"},
        {"PreparerCode", "Self-Prepared", 500, "L"},
    };
    for (const Case& c : cases) {
        // Names the failing case by column and stored text.
        SCOPED_TRACE(QStringLiteral("%1 \"%2\"").arg(c.column, c.stored).toStdString());
        // Starts each case from an empty company so the previous case's choice cannot remain.
        clearCompany();
        saveCompany();
        savePreparer();
        // Saves the parameters with only this case's column overridden.
        saveW2Params({{c.column, c.stored}});
        addZoe();
        ASSERT_EQ(build(FilingKind::W2), "");
        const QStringList records = readRecords(outPath, 512);
        ASSERT_GE(records.size(), 2);
        // The preparer code is in RA (record 0); every other choice here is in RE (record 1).
        const QString& record = QLatin1String(c.column) == QLatin1String("PreparerCode") ? records[0]
                                                                                        : records[1];
        // Position is 1-based, hence the minus one.
        EXPECT_EQ(record.mid(c.position - 1, 1), c.code);
    }
}

// Each case spoils an otherwise valid company and checks the exact refusal, which names the page,
// the block or employee, the column's label and the stored value.
TEST_F(W2File, DataThatCannotMakeAValidFileIsRefusedByName)
{
    struct Case {
        const char* name;
        const char* damage; // statements that spoil a good company
        QString message;
    };
    // Prefix that identifies the addZoe employee in refusal messages: last name, first name,
    // initial and SSN as stored.
    const QString zoe = "W2 page, employee O'Neil-Øster, Zoë Q (SSN 123-45-6789): ";
    const Case cases[] = {
        {"negative_wages",
         "UPDATE Employee SET FedTax = -75.25",
         listedRefusal(FilingKind::W2, {zoe + "\"Fed Tax\" holds \"-75.25\", which is negative: "
                                              "the file carries no negative amount."})},
        {"negative_optional_amount_with_positive_ones",
         "UPDATE Employee SET MedSav = -125.5",
         listedRefusal(FilingKind::W2, {zoe + "\"Med Savings\" holds \"-125.5\", which is "
                                              "negative: the file carries no negative amount."})},
        {"text_that_is_no_amount",
         "UPDATE Employee SET SSWages = '$52,000'",
         listedRefusal(FilingKind::W2,
                       {zoe + "\"SS Wages\" holds \"$52,000\", which is not an amount."})},
        // A megabyte of text: the message quotes its first 40 characters.
        {"huge_text_in_an_amount",
         "UPDATE Employee SET SSWages = replace(hex(zeroblob(500000)), '0', 'x')",
         listedRefusal(FilingKind::W2, {zoe + "\"SS Wages\" holds \"" + QString(40, 'x')
                                        + "…\", which is not an amount."})},
        // Quoted as stored, without the ".0" that the text of a real number would add.
        {"amount_wider_than_its_field",
         "UPDATE Employee SET FedWages = 1000000000",
         listedRefusal(FilingKind::W2,
                       {zoe + "\"Wages, Tips\" holds \"1000000000\", which is more than its "
                              "field in the file holds: at most 999,999,999.99."})},
        {"ssn_with_a_digit_missing",
         "UPDATE Employee SET SSN = '12--6789'",
         listedRefusal(FilingKind::W2,
                       {"W2 page, employee O'Neil-Øster, Zoë Q (SSN 12--6789): \"SSN\" holds "
                        "\"12--6789\", which is not nine digits once its hyphens are removed."})},
        {"other_ein_with_a_letter",
         "UPDATE Params SET OtherEIN = '12-345678O'",
         listedRefusal(FilingKind::W2,
                       {"General page, W2 Parameters: \"Other EIN\" holds \"12-345678O\", which "
                        "is not nine digits once its hyphens are removed."})},
        {"no_employee", "DELETE FROM Employee",
         listedRefusal(FilingKind::W2, {"W2 page: there is no employee."})},
        // A block never saved is one line, and the rest of the company is checked all the same.
        {"no_employer_saved_and_no_employee", "DELETE FROM Company; DELETE FROM Employee",
         listedRefusal(FilingKind::W2,
                       {"General page, Employer: nothing has been saved yet: fill it in and press "
                        "\"Save\".",
                        "W2 page: there is no employee."})},
        {"no_preparer_saved", "DELETE FROM Preparer",
         listedRefusal(FilingKind::W2, {"General page, Preparer: nothing has been saved yet: "
                                        "fill it in and press \"Save\"."})},
        {"no_parameters_saved", "DELETE FROM Params",
         listedRefusal(FilingKind::W2,
                       {"General page, W2 Parameters: nothing has been saved yet: fill it in and "
                        "press \"Save\"."},
                       true)},
        {"required_parameter_saved_empty",
         "UPDATE Params SET KindEmployer = ''",
         listedRefusal(FilingKind::W2,
                       {"General page, W2 Parameters: \"Kind of Employer\" is not chosen."},
                       true)},
    };
    // Each case rebuilds the valid company, then applies its damage, so exactly one fault is
    // present per case, except the case that deletes two blocks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearCompany();
        saveGeneralPage();
        addZoe();
        // The damage text may hold several statements separated by semicolons, hence
        // executeScript.
        file.db->executeScript(QString::fromUtf8(c.damage));
        EXPECT_EQ(buildOverAnOldFile(FilingKind::W2), c.message);
    }
}

// Each wage here is within the 11-digit RW field, so only the RT total can be refused.
TEST_F(W2File, ATotalWiderThanItsFieldIsRefused)
{
    saveGeneralPage();
    // Each wage fits its 11 digits; 10,001 of them need 16 digits, one more than RT has.
    file.db->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10001) "
                     "INSERT INTO Employee(FirstName, LastName, FedWages) "
                     "SELECT 'Max', 'Mo', 999999999.99 FROM n");
    // 10,001 times 999,999,999.99 is 10,000,999,999,899.99, which in cents needs 16 digits where
    // RT holds 15, so at most 9,999,999,999,999.99.
    EXPECT_EQ(buildOverAnOldFile(FilingKind::W2),
              listedRefusal(FilingKind::W2,
                            {"W2 page: the total of \"Wages, Tips\" comes to "
                             "10,000,999,999,899.99, more than its field in the file holds: at "
                             "most 9,999,999,999,999.99."}));
}

// A refused build must not touch the output of the last good build.
TEST_F(W2File, ARefusedBuildLeavesTheWorkTablesAsTheyWere)
{
    saveGeneralPage();
    addZoe();
    ASSERT_EQ(build(FilingKind::W2), "");
    // Snapshot of FileOut order and names after the good build.
    const QString before = file.scalar("SELECT group_concat(SeqNo || FileName, ',') FROM FileOut");
    file.db->execute("UPDATE Employee SET FedTax = -1");
    // A negative tax is refused, so this build returns a message.
    EXPECT_NE(build(FilingKind::W2), "");
    EXPECT_EQ(file.scalar("SELECT group_concat(SeqNo || FileName, ',') FROM FileOut"), before);
    // FileOutWrk still holds the seven records of the earlier good build.
    EXPECT_EQ(file.scalar("SELECT COUNT(*) FROM FileOutWrk"), "7");
}

// Failing to write the file is reported, but the newly built records stay committed in the tables.
TEST_F(W2File, AFileThatCannotBeWrittenLeavesTheNewBuildInTheWorkTables)
{
    saveGeneralPage();
    addZoe();
    ASSERT_EQ(build(FilingKind::W2), "");
    file.db->execute("UPDATE Employee SET FedWages = 60000");
    // Another program puts a folder in the file's place while the build runs: the file cannot be
    // written there once the records are built.
    {
        // The callback deletes the old file and makes a folder of the same path before the build
        // writes its output.
        const ChangeBeforeMove folderMade([this] {
            QFile::remove(outPath);
            QDir().mkdir(outPath);
        });
        // The message names the path and asks for another file.
        EXPECT_EQ(build(FilingKind::W2), "The W2 file cannot be created: " + outPath
                                             + " is a folder, not a file: choose another file "
                                               "with \"Browse\".");
    }
    // The build does not remove the folder or replace it with a file.
    EXPECT_TRUE(QFileInfo(outPath).isDir());
    // Nothing is written inside the folder either.
    EXPECT_EQ(QDir(outPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    // The records are committed before the file is written.
    const QString rw = file.scalar("SELECT Record FROM FileOut WHERE FileName = 'W2-RW'");
    // 60000 in the RW wages field is 6000000 cents, the changed value, so the new build was
    // committed.
    EXPECT_EQ(amountAt(rw, 188, 11), 6000000) << "Wages, Tips and Other Compensation";
    // The single-employee build gives seven work records.
    EXPECT_EQ(file.scalar("SELECT COUNT(*) FROM FileOutWrk"), "7");
}

// Another program reads the company file across the build's commit: the build fails, the work
// tables keep the earlier build, and once the other program lets go the next build works.
TEST_F(W2File, ABuildThatCannotCommitLeavesTheWorkTablesAndNoLock)
{
    // The first good build gives the FileOut contents that must survive the failed one.
    saveGeneralPage();
    addZoe();
    ASSERT_EQ(build(FilingKind::W2), "");
    const QString before = file.scalar("SELECT group_concat(Record, '') FROM FileOut");
    file.db->execute("UPDATE Employee SET FedWages = 60000");
    // A short busy timeout makes the locked commit fail quickly instead of waiting.
    file.db->setBusyTimeout(std::chrono::milliseconds(10));
    // A second connection to the same file holds a read across the build's commit.
    OtherProgram reader(file.path);
    reader.holdRead();
    // The commit cannot take the write lock, and the SQLite error is returned with the Export
    // prefix.
    EXPECT_EQ(buildOverAnOldFile(FilingKind::W2), "Export Error: database is locked");
    // The failed build must leave no transaction open, or the next build would run inside it.
    EXPECT_FALSE(file.db->inTransaction());
    // Read through the other connection: its view of FileOut is still the earlier build.
    EXPECT_EQ(scalarOf(reader.db(), "SELECT group_concat(Record, '') FROM FileOut"), before);
    // Releasing the read lets the next build commit.
    reader.letGo();

    // With the lock gone the same data builds normally.
    ASSERT_EQ(build(FilingKind::W2), "");
    const QStringList records = readRecords(outPath, 512);
    // The new file carries the changed wages of 6000000 cents.
    EXPECT_EQ(amountAt(recordsOf(records, "RW").value(0), 188, 11), 6000000)
        << "Wages, Tips and Other Compensation";
}

// Each trigger makes one step's SQL fail; the step's prefix plus the raised text is the result,
// and neither the file nor FileOut changes.
TEST_F(W2File, AFailingStepStopsTheRunWithItsPrefixAndWritesNothing)
{
    struct Case {
        const char* name;
        const char* trigger;
        QString message;
    };
    const Case cases[] = {
        {"record_builder",
         "CREATE TRIGGER fail BEFORE INSERT ON FileOutWrk WHEN NEW.FileName = 'W2-RO' "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
         "addFileRec Error: disk full"},
        {"file_order",
         "CREATE TRIGGER fail BEFORE INSERT ON FileOut WHEN NEW.SeqNo = 4 "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
         "Export Error: disk full"},
        {"emptying_the_work_tables",
         "CREATE TRIGGER fail BEFORE DELETE ON FileOut BEGIN SELECT RAISE(ABORT, 'locked'); END",
         "Create W2 Error: locked"},
    };
    // A good build first, so FileOut has contents for each case to compare against.
    saveGeneralPage();
    addZoe();
    // Must succeed before any trigger is added.
    ASSERT_EQ(build(FilingKind::W2), "");
    // FileOut contents that every failed case must leave as they are.
    const QString before = file.scalar("SELECT group_concat(Record, '') FROM FileOut");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Adds this case's failing trigger.
        file.db->execute(QString::fromLatin1(c.trigger));
        // Removing the file first is what makes its absence after the build show that nothing was
        // written.
        QFile::remove(outPath);
        // Clears progress lines left by earlier builds.
        progress.lines.clear();
        // The trigger's message appears after the failing step's prefix.
        EXPECT_EQ(build(FilingKind::W2), c.message);
        // No output file is written when a step fails.
        EXPECT_FALSE(QFile::exists(outPath));
        // FileOut must still hold the good build's records.
        EXPECT_EQ(file.scalar("SELECT group_concat(Record, '') FROM FileOut"), before);
        // Drops the trigger so the next case fails only at its own step.
        file.db->execute("DROP TRIGGER fail");
    }
}

// Zero and empty optional amounts give no RO, yet RU is still written with zero counts and totals.
TEST_F(W2File, NoEmployeePassingTheOptionalTestStillGivesAnEmptyRu)
{
    // Saves the general page blocks needed before any build.
    saveGeneralPage();
    insertRow("Employee", {{"FirstName", "Ann"}, {"LastName", "Lee"}, {"FedWages", 10},
                           {"AllocTips", 0}, {"UncolTips", ""}});
    // The build succeeds without any RO.
    ASSERT_EQ(build(FilingKind::W2), "");
    const QStringList records = readRecords(outPath, 512);
    // Only RA, RE, RW, RT, RU and RF.
    ASSERT_EQ(records.size(), 6);
    EXPECT_EQ(records[4].left(2), "RU");
    // The RU count of RO records is zero.
    EXPECT_EQ(records[4].mid(2, 7), "0000000");
    // The first RU total is fifteen zeros, not blanks.
    EXPECT_EQ(records[4].mid(9, 15), QString(15, QLatin1Char('0')));
}

// Decides RO by the rounded cents, not by whether a value is stored.
TEST_F(W2File, OnlyAnOptionalAmountOfACentOrMoreGivesAnRoRecord)
{
    // Saves the general page blocks needed before any build.
    saveGeneralPage();
    // Below half a cent, as a number and as imported text: both round to no cent.
    insertRow("Employee", {{"FirstName", "Ann"}, {"LastName", "Lee"}, {"AllocTips", 0.001}});
    // Neither text "0.004" nor 0.0049 rounds to a cent, so Bo gets no RO either.
    insertRow("Employee", {{"FirstName", "Bo"}, {"LastName", "Baker"}, {"UncolTips", "0.004"},
                           {"ISTax", 0.0049}});
    // Half a cent rounds up to one.
    const qint64 cy = insertRow("Employee", {{"FirstName", "Cy"}, {"LastName", "Cole"},
                                             {"AllocTips", 0.001}, {"MedSav", 0.005}});
    // The build succeeds with all three employees.
    ASSERT_EQ(build(FilingKind::W2), "");

    const QStringList records = readRecords(outPath, 512);
    QStringList kinds;
    for (const QString& record : records)
        kinds << record.left(2);
    // Three RW records but one RO, which comes after all the RW records.
    EXPECT_EQ(kinds, QStringList({"RA", "RE", "RW", "RW", "RW", "RO", "RT", "RU", "RF"}));
    // The only RO belongs to Cy's row id, returned by insertRow.
    EXPECT_EQ(file.scalar("SELECT group_concat(EmpKey) FROM FileOutWrk WHERE FileName = 'W2-RO'"),
              QString::number(cy));
    const QStringList ro = recordsOf(records, "RO");
    ASSERT_EQ(ro.size(), 1);
    // Cy's MedSav of 0.005 rounds up to 1 cent at RO 34.
    EXPECT_EQ(amountAt(ro[0], 34, 11), 1) << "Medical Savings Account";
    // Cy's AllocTips of 0.001 still rounds to zero inside that RO.
    EXPECT_EQ(amountAt(ro[0], 12, 11), 0) << "Allocated Tips";
    // value(0) gives an empty string rather than a crash if no RU is found, so the following
    // checks fail instead.
    const QString ru = recordsOf(records, "RU").value(0);
    EXPECT_EQ(ru.mid(2, 7), "0000001") << "number of RO records";
    // The RU total at 40 sums RO 34, giving 1.
    EXPECT_EQ(amountAt(ru, 40, 15), 1) << "Medical Savings Account total";
}

} // namespace
