/*
 * Tests that building the W-2 and 1099 files refuses any value the file needs when it is empty or
 * malformed, and accepts the blank or loosely keyed values the formats allow. Each refusal case
 * starts from saveCompleteCompany, which must build with an empty message. It then spoils values
 * with SQL and compares buildOverAnOldFile with listedRefusal, whose lines name the page, the
 * owner, the caption and, for a malformed value, the value itself. The passing cases read the
 * written records back and check fixed positions. Two further tests check the requiredValues
 * table: each entry names exactly one built-in layout field, and each caption can be found on the
 * panel that edits its column.
 */
#include "filing/RequiredValues.h"

#include "database/FileLayouts.h"
#include "filing/FilingFixture.h"
#include "panels/PanelFixture.h"
#include "panels/PnlCompany.h"
#include "panels/PnlEmployee.h"
#include "panels/PnlParam1099.h"
#include "panels/PnlParamW2.h"
#include "panels/PnlPreparer.h"
#include "panels/PnlVendor.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

using filing::FilingKind;
using filing::detail::SavedIn;

// Fixture over FilingTest; every test and every loop case rebuilds its rows through
// saveCompleteCompany, so cases share no data.
class RequiredValues : public FilingTest {
protected:
    // A complete company for both files: the General page, one employee and one payee.
    void saveCompleteCompany()
    {
        // The loops call this once per case, so it starts from clearCompany; each case should see
        // only these rows, not an employee or payee that a previous case inserted.
        clearCompany();
        saveGeneralPage();
        // Expected lines quote this employee as "Lee, Ann (SSN 123-45-6789)", so changing these
        // values means changing those lines too.
        insertRow("Employee", {{"FirstName", "Ann"}, {"LastName", "Lee"}, {"SSN", "123-45-6789"},
                               {"FedWages", 1000}});
        // Expected lines quote this payee as "Acme Tool (TIN 361234567)".
        insertRow("Vendor", {{"Name1", "Acme Tool"}, {"TIN", "361234567"}, {"TINType", 1},
                             {"Addr", "9 Forge Ln"}, {"City", "Gary"}, {"State", "IN"},
                             {"Zip", "46402"}, {"Box1", 600}});
    }

    // Both work tables, row by row.
    QString workTables()
    {
        // Tags FileOutWrk rows 'w' and FileOut rows 'o', orders them by tag then SeqNo, and joins
        // tag, SeqNo, FileName and Record of each row with '|'. One string comparison then notices
        // any row added, removed or changed in either table.
        return file.scalar("SELECT group_concat(t || SeqNo || FileName || Record, '|') FROM "
                           "(SELECT 'w' t, * FROM FileOutWrk UNION ALL "
                           "SELECT 'o' t, * FROM FileOut ORDER BY t, SeqNo)");
    }
};

// Taken once, when the test program starts. The year check's upper bound is this year, so
// kThisYear is the largest year allowed and kNextYear the smallest refused above it.
const QString kThisYear = QString::number(QDate::currentDate().year());
const QString kNextYear = QString::number(QDate::currentDate().year() + 1);

// What the lines say of a malformed state, ZIP code or year, after the place.
QString notAState(const QString& value)
{
    // The helpers below build the text that follows "page, owner: " in an expected line, so each
    // message's wording lives in one place.
    return "\"State\" holds \"" + value
           + "\", which is not the postal abbreviation of a state, territory or military post "
             "office.";
}

QString notAZipCode(const QString& value)
{
    // Nine digits may be written '123456789' or '12345-6789'. The cases refuse '1234-5' and
    // '6270-41234' for a hyphen in the wrong place, and '62704-12-34' for two hyphens.
    return "\"Zip\" holds \"" + value
           + "\", which is not a ZIP code: five digits, or nine with at most one hyphen, after "
             "the fifth.";
}

// Both bounds are inclusive, as the passing cases show: '2000' and kThisYear are written, while
// '1999' and kNextYear are refused.
QString notAYear(const QString& caption, const QString& value)
{
    return "\"" + caption + "\" holds \"" + value + "\", which is not a year from 2000 to "
           + kThisYear + ".";
}

// Used for values made only of characters the file drops or cannot carry, such as '&.', '---' or
// '李', which would leave the field blank in the record.
QString withoutLetterOrDigit(const QString& caption, const QString& value)
{
    return "\"" + caption + "\" holds \"" + value
           + "\", which has no letter or digit that the file can carry.";
}

// One refusal case: the statement that spoils a single value of the complete company, and the one
// line the refusal must then list.
struct LeftOut {
    const char* name;
    FilingKind kind;
    QString damage; // one statement that spoils the complete company
    QString line;
    // Passed unchanged as listedRefusal's last argument. Every case that sets it is a parameter
    // value left empty, blank, punctuation only or off its menu; malformed values such as TaxYear
    // '24' leave it unset, while TaxYear '' sets it.
    bool requiredFieldMissing = false; // one of the parameter panel's fixed list
};

// Each a value that the file requires, or takes only well formed, left out or spoiled in one
// place.
std::vector<LeftOut> leftOutCases()
{
    const FilingKind W2 = FilingKind::W2;
    const FilingKind F1099 = FilingKind::Form1099;
    // The owner in each line comes from the row. An employee is "Lee, Ann" with both names, and
    // only the remaining name when one is empty ("Ann" or "Lee"). A last name the file cannot
    // carry still counts ("李, Ann"). The owner is followed by "(SSN …)" quoting the SSN as saved,
    // even when that SSN is the bad value. A payee without a name is "payee without a name".
    return {
        {"w2_preparer_user_id", W2, "UPDATE Preparer SET PIN = ''",
         "General page, Preparer: \"SSA BSO User ID\" is empty."},
        {"w2_preparer_user_id_short", W2, "UPDATE Preparer SET PIN = 'ABC-1234'",
         "General page, Preparer: \"SSA BSO User ID\" holds \"ABC-1234\", which is not 8 letters "
         "or digits."},
        {"w2_preparer_ein", W2, "UPDATE Preparer SET EIN = NULL",
         "General page, Preparer: \"EIN\" is empty."},
        {"w2_preparer_ein_short", W2, "UPDATE Preparer SET EIN = '98-765432'",
         "General page, Preparer: \"EIN\" holds \"98-765432\", which is not nine digits once its "
         "hyphens are removed."},
        {"w2_preparer_name", W2, "UPDATE Preparer SET Preparer = '   '",
         "General page, Preparer: \"Preparer Name\" is empty."},
        {"w2_preparer_address", W2, "UPDATE Preparer SET Add1 = ''",
         "General page, Preparer: \"Address (first line)\" is empty."},
        {"w2_preparer_city", W2, "UPDATE Preparer SET City = ''",
         "General page, Preparer: \"City\" is empty."},
        {"w2_preparer_state_spelt_out", W2, "UPDATE Preparer SET State = 'Ill'",
         "General page, Preparer: " + notAState("Ill")},
        {"w2_preparer_state_no_abbreviation", W2, "UPDATE Preparer SET State = 'ZZ'",
         "General page, Preparer: " + notAState("ZZ")},
        {"w2_preparer_zip_short", W2, "UPDATE Preparer SET Zip = '6160'",
         "General page, Preparer: " + notAZipCode("6160")},
        // Without its hyphen it would pass as five digits.
        {"w2_preparer_zip_hyphen_after_the_fourth", W2, "UPDATE Preparer SET Zip = '1234-5'",
         "General page, Preparer: " + notAZipCode("1234-5")},
        {"w2_employer_ein", W2, "UPDATE Company SET FederalId = ''",
         "General page, Employer: \"Federal ID\" is empty."},
        {"w2_employer_ein_with_a_letter", W2, "UPDATE Company SET FederalId = '12-345678O'",
         "General page, Employer: \"Federal ID\" holds \"12-345678O\", which is not nine digits "
         "once its hyphens are removed."},
        {"w2_employer_name", W2, "UPDATE Company SET CompanyName = NULL",
         "General page, Employer: \"Company Name\" is empty."},
        // The file drops this punctuation and would carry blanks.
        {"w2_employer_name_of_punctuation", W2, "UPDATE Company SET CompanyName = '&.'",
         "General page, Employer: " + withoutLetterOrDigit("Company Name", "&.")},
        // The employer's state and ZIP code may be blank in this file, but not malformed.
        {"w2_employer_state_no_abbreviation", W2, "UPDATE Company SET State = 'ZZ'",
         "General page, Employer: " + notAState("ZZ")},
        {"w2_employer_state_with_a_digit", W2, "UPDATE Company SET State = '1A'",
         "General page, Employer: " + notAState("1A")},
        {"w2_employer_zip_of_letters", W2, "UPDATE Company SET Zip = 'ABCDE'",
         "General page, Employer: " + notAZipCode("ABCDE")},
        {"w2_employer_zip_of_four_digits", W2, "UPDATE Company SET Zip = '1234'",
         "General page, Employer: " + notAZipCode("1234")},
        {"w2_submitter_contact_name_of_blanks", W2, "UPDATE Params SET SubContactName = '   '",
         "General page, W2 Parameters: \"Submitter Contact Name\" is empty.", true},
        {"w2_submitter_contact_phone_of_hyphens", W2,
         "UPDATE Params SET SubContactPhone = '---'",
         "General page, W2 Parameters: " + withoutLetterOrDigit("Submitter Contact Phone", "---"),
         true},
        // The e-mail keeps its punctuation in the file, which is all it holds.
        {"w2_submitter_contact_email_of_points", W2, "UPDATE Params SET SubContactEmail = '...'",
         "General page, W2 Parameters: " + withoutLetterOrDigit("Submitter Contact Email", "..."),
         true},
        {"w2_employer_contact_name_of_punctuation", W2,
         "UPDATE Params SET EmpContactName = '(-)'",
         "General page, W2 Parameters: " + withoutLetterOrDigit("Employer Contact Name", "(-)"),
         true},
        {"w2_employer_contact_phone_empty", W2, "UPDATE Params SET EmpContactPhone = NULL",
         "General page, W2 Parameters: \"Employer Contact Phone\" is empty.", true},
        {"w2_tax_year_of_two_digits", W2, "UPDATE Params SET TaxYear = '24'",
         "General page, W2 Parameters: " + notAYear("Tax Year", "24")},
        {"w2_tax_year_0000", W2, "UPDATE Params SET TaxYear = '0000'",
         "General page, W2 Parameters: " + notAYear("Tax Year", "0000")},
        {"w2_tax_year_9999", W2, "UPDATE Params SET TaxYear = '9999'",
         "General page, W2 Parameters: " + notAYear("Tax Year", "9999")},
        {"w2_tax_year_before_2000", W2, "UPDATE Params SET TaxYear = '1999'",
         "General page, W2 Parameters: " + notAYear("Tax Year", "1999")},
        {"w2_tax_year_next_year", W2, "UPDATE Params SET TaxYear = '" + kNextYear + "'",
         "General page, W2 Parameters: " + notAYear("Tax Year", kNextYear)},
        {"w2_tax_year_empty", W2, "UPDATE Params SET TaxYear = ''",
         "General page, W2 Parameters: \"Tax Year\" is empty.", true},
        {"w2_preparer_code_not_chosen", W2, "UPDATE Params SET PreparerCode = ''",
         "General page, W2 Parameters: \"Preparer Code\" is not chosen."},
        {"w2_kind_of_employer_not_chosen", W2, "UPDATE Params SET KindEmployer = ''",
         "General page, W2 Parameters: \"Kind of Employer\" is not chosen.", true},
        {"w2_kind_of_employer_no_menu_row", W2,
         "UPDATE Params SET KindEmployer = 'Federal government'",
         "General page, W2 Parameters: \"Kind of Employer\" is not chosen: \"Federal "
         "government\" is none of its menu's choices.",
         true},
        {"w2_employment_code_no_menu_row", W2,
         "UPDATE Params SET EmploymentCode = 'Regular (others)'",
         "General page, W2 Parameters: \"Employment Code\" is not chosen: \"Regular (others)\" "
         "is none of its menu's choices.",
         true},
        // A blank in front is no row either: the file would get no code.
        {"w2_tax_jurisdiction_no_menu_row", W2,
         "UPDATE Params SET TaxJurisdictionCode = ' Guam'",
         "General page, W2 Parameters: \"Tax Jurisdiction Code\" is not chosen: \" Guam\" is "
         "none of its menu's choices.",
         true},
        {"w2_other_ein_with_a_letter", W2, "UPDATE Params SET OtherEIN = '12-345678O'",
         "General page, W2 Parameters: \"Other EIN\" holds \"12-345678O\", which is not nine "
         "digits once its hyphens are removed."},
        {"w2_employee_last_name", W2, "UPDATE Employee SET LastName = ''",
         "W2 page, employee Ann (SSN 123-45-6789): \"Name (Last)\" is empty."},
        {"w2_employee_first_name", W2, "UPDATE Employee SET FirstName = NULL",
         "W2 page, employee Lee (SSN 123-45-6789): \"Name (First)\" is empty."},
        // Letters that the file cannot carry become blanks.
        {"w2_employee_last_name_the_file_cannot_carry", W2,
         "UPDATE Employee SET LastName = '李'",
         "W2 page, employee 李, Ann (SSN 123-45-6789): " + withoutLetterOrDigit("Name (Last)", "李")},
        {"w2_employee_state_no_abbreviation", W2, "UPDATE Employee SET State = 'ZZ'",
         "W2 page, employee Lee, Ann (SSN 123-45-6789): " + notAState("ZZ")},
        {"w2_employee_zip_of_four_digits", W2, "UPDATE Employee SET Zip = '1234'",
         "W2 page, employee Lee, Ann (SSN 123-45-6789): " + notAZipCode("1234")},
        {"w2_employee_ssn_with_a_digit_missing", W2, "UPDATE Employee SET SSN = '12--6789'",
         "W2 page, employee Lee, Ann (SSN 12--6789): \"SSN\" holds \"12--6789\", which is not "
         "nine digits once its hyphens are removed."},

        {"1099_employer_tin", F1099, "UPDATE Company SET FederalId = ''",
         "General page, Employer: \"Federal ID\" is empty."},
        {"1099_employer_name", F1099, "UPDATE Company SET CompanyName = ''",
         "General page, Employer: \"Company Name\" is empty."},
        {"1099_employer_address", F1099, "UPDATE Company SET Add1 = ''",
         "General page, Employer: \"Address (first line)\" is empty."},
        {"1099_employer_city", F1099, "UPDATE Company SET City = ''",
         "General page, Employer: \"City\" is empty."},
        {"1099_employer_state_with_a_digit", F1099, "UPDATE Company SET State = 'I1'",
         "General page, Employer: " + notAState("I1")},
        {"1099_employer_zip_with_two_hyphens", F1099, "UPDATE Company SET Zip = '62704-12-34'",
         "General page, Employer: " + notAZipCode("62704-12-34")},
        {"1099_employer_zip_hyphen_after_the_fourth", F1099,
         "UPDATE Company SET Zip = '6270-41234'",
         "General page, Employer: " + notAZipCode("6270-41234")},
        {"1099_preparer_name", F1099, "UPDATE Preparer SET Preparer = ''",
         "General page, Preparer: \"Preparer Name\" is empty."},
        {"1099_preparer_address", F1099, "UPDATE Preparer SET Add1 = ''",
         "General page, Preparer: \"Address (first line)\" is empty."},
        {"1099_preparer_city", F1099, "UPDATE Preparer SET City = ''",
         "General page, Preparer: \"City\" is empty."},
        {"1099_preparer_state", F1099, "UPDATE Preparer SET State = ''",
         "General page, Preparer: \"State\" is empty."},
        {"1099_preparer_state_no_abbreviation", F1099, "UPDATE Preparer SET State = 'ZZ'",
         "General page, Preparer: " + notAState("ZZ")},
        {"1099_preparer_zip", F1099, "UPDATE Preparer SET Zip = ''",
         "General page, Preparer: \"Zip\" is empty."},
        {"1099_return_type_not_chosen", F1099, "UPDATE Params1099 SET ReturnType = ''",
         "General page, 1099 Parameters: \"Return Type\" is not chosen.", true},
        {"1099_return_type_no_code", F1099, "UPDATE Params1099 SET ReturnType = 'MISC'",
         "General page, 1099 Parameters: \"Return Type\" is not chosen: \"MISC\" is none of its "
         "menu's choices.",
         true},
        {"1099_pay_year_0000", F1099, "UPDATE Params1099 SET PayYr = '0000'",
         "General page, 1099 Parameters: " + notAYear("Pay Year", "0000")},
        {"1099_pay_year_9999", F1099, "UPDATE Params1099 SET PayYr = '9999'",
         "General page, 1099 Parameters: " + notAYear("Pay Year", "9999")},
        {"1099_pay_year_next_year", F1099, "UPDATE Params1099 SET PayYr = '" + kNextYear + "'",
         "General page, 1099 Parameters: " + notAYear("Pay Year", kNextYear)},
        {"1099_pay_year_of_blanks", F1099, "UPDATE Params1099 SET PayYr = '    '",
         "General page, 1099 Parameters: \"Pay Year\" is empty.", true},
        {"1099_transmitter_tin_empty", F1099, "UPDATE Params1099 SET TransTIN = ''",
         "General page, 1099 Parameters: \"Transmitter TIN\" is empty.", true},
        // The file would carry blanks.
        {"1099_transmitter_tin_of_hyphens", F1099, "UPDATE Params1099 SET TransTIN = '--'",
         "General page, 1099 Parameters: \"Transmitter TIN\" holds \"--\", which is not nine "
         "digits once its hyphens are removed.",
         true},
        {"1099_transmitter_tin_with_spaces", F1099, "UPDATE Params1099 SET TransTIN = '98 7654321'",
         "General page, 1099 Parameters: \"Transmitter TIN\" holds \"98 7654321\", which is not "
         "nine digits once its hyphens are removed."},
        {"1099_transmitter_control_code_short", F1099, "UPDATE Params1099 SET TransCtrlCd = '5A1'",
         "General page, 1099 Parameters: \"Transmitter Control Code\" holds \"5A1\", which is not "
         "5 letters or digits."},
        {"1099_contact_name_of_blanks", F1099, "UPDATE Params1099 SET ContactName = '   '",
         "General page, 1099 Parameters: \"Contact Name\" is empty.", true},
        {"1099_contact_phone_of_hyphens", F1099, "UPDATE Params1099 SET ContactPhone = '---'",
         "General page, 1099 Parameters: " + withoutLetterOrDigit("Contact Phone", "---"), true},
        {"1099_contact_email_of_points", F1099, "UPDATE Params1099 SET ContactEmail = '...'",
         "General page, 1099 Parameters: " + withoutLetterOrDigit("Contact Email", "..."), true},
        {"1099_payee_name", F1099, "UPDATE Vendor SET Name1 = ''",
         "1099 page, payee without a name (TIN 361234567): \"Name (first line)\" is empty."},
        {"1099_payee_address", F1099, "UPDATE Vendor SET Addr = NULL",
         "1099 page, payee Acme Tool (TIN 361234567): \"Address\" is empty."},
        {"1099_payee_city", F1099, "UPDATE Vendor SET City = ''",
         "1099 page, payee Acme Tool (TIN 361234567): \"City\" is empty."},
        {"1099_payee_state", F1099, "UPDATE Vendor SET State = ''",
         "1099 page, payee Acme Tool (TIN 361234567): \"State\" is empty."},
        {"1099_payee_state_no_abbreviation", F1099, "UPDATE Vendor SET State = 'ZZ'",
         "1099 page, payee Acme Tool (TIN 361234567): " + notAState("ZZ")},
        {"1099_payee_zip_of_six_digits", F1099, "UPDATE Vendor SET Zip = '464021'",
         "1099 page, payee Acme Tool (TIN 361234567): " + notAZipCode("464021")},
        {"1099_payee_zip_of_letters", F1099, "UPDATE Vendor SET Zip = 'ABCDE'",
         "1099 page, payee Acme Tool (TIN 361234567): " + notAZipCode("ABCDE")},
        {"1099_payee_tin_too_short", F1099, "UPDATE Vendor SET TIN = '36-123456'",
         "1099 page, payee Acme Tool (TIN 36-123456): \"TIN\" holds \"36-123456\", which is not "
         "nine digits once its hyphens are removed."},
    };
}

// Runs every leftOutCases entry against both the refusal text and the work tables.
TEST_F(RequiredValues, EachValueLeftOutIsRefusedByItsCaptionAndNothingIsBuiltOrWritten)
{
    // Each case runs on fresh data from saveCompleteCompany, so one case's damage never carries
    // into the next.
    for (const LeftOut& c : leftOutCases()) {
        SCOPED_TRACE(c.name);
        saveCompleteCompany();
        // The unspoiled company must first build with an empty message. This leaves an old file
        // and filled work tables for the refused build to leave alone. An ASSERT here ends the
        // whole test, not just this case.
        ASSERT_EQ(build(c.kind), "");
        // The snapshot is taken before the damage, so any later difference can only come from the
        // refused build.
        const QString built = workTables();
        file.db->execute(c.damage);
        // Exactly one line is expected, so a check that also reported a neighbouring value, or
        // reported this one twice, fails here.
        EXPECT_EQ(buildOverAnOldFile(c.kind),
                  listedRefusal(c.kind, {c.line}, c.requiredFieldMissing));
        // A refusal must come before anything is written: any row added to or changed in
        // FileOutWrk or FileOut since the first build makes the strings differ.
        EXPECT_EQ(workTables(), built) << "the work tables were changed";
    }
}

TEST_F(RequiredValues, EveryValueLackingIsListedInOneMessage)
{
    saveCompleteCompany();
    // In the expected list the Zip line comes before the user ID, so the order follows the checks,
    // not this statement.
    file.db->execute("UPDATE Preparer SET PIN = '', Zip = '6160'");
    file.db->execute("UPDATE Company SET CompanyName = ''");
    // 'Nobody' is none of the Preparer Code menu rows, so its line adds the quoted value after "is
    // not chosen".
    file.db->execute("UPDATE Params SET TaxYear = '24', PreparerCode = 'Nobody'");
    // An employee with both names and SSN empty is "without a name" with no SSN part. It gives two
    // lines, not three, because a blank SSN is allowed.
    insertRow("Employee", {{"FirstName", ""}, {"LastName", ""}, {"SSN", ""}});
    // Both names are present and the SSN is absent, so this employee gives no line at all.
    insertRow("Employee", {{"FirstName", "Bo"}, {"LastName", "Baker"}});
    // Only the last name is missing, so the owner is the first name followed by its SSN.
    insertRow("Employee", {{"FirstName", "Cy"}, {"SSN", "345678901"}});
    EXPECT_EQ(buildOverAnOldFile(FilingKind::W2),
              listedRefusal(FilingKind::W2,
                            {"General page, Preparer: " + notAZipCode("6160"),
                             "General page, Preparer: \"SSA BSO User ID\" is empty.",
                             "General page, Employer: \"Company Name\" is empty.",
                             "General page, W2 Parameters: \"Preparer Code\" is not chosen: "
                             "\"Nobody\" is none of its menu's choices.",
                             "General page, W2 Parameters: " + notAYear("Tax Year", "24"),
                             "W2 page, employee without a name: \"Name (First)\" is empty.",
                             "W2 page, employee without a name: \"Name (Last)\" is empty.",
                             "W2 page, employee Cy (SSN 345678901): \"Name (Last)\" is empty."}));

    // For the 1099 file the employer's state and ZIP are required, while the W-2 file lets them be
    // blank. The W-2-only faults (user ID, tax year, preparer code, employees) are absent from
    // this list, and the shared preparer ZIP and company name repeat.
    file.db->execute("UPDATE Company SET State = '', Zip = ''");
    // Six characters where the code needs five.
    file.db->execute("UPDATE Params1099 SET TransCtrlCd = 'ABCDEF'");
    // A payee without a TIN is allowed, so Bea Ortiz gets no "(TIN …)" part and only her missing
    // state and ZIP are listed.
    insertRow("Vendor", {{"Name1", "Bea Ortiz"}, {"Addr", "1 Elm St"}, {"City", "Peoria"}});
    EXPECT_EQ(buildOverAnOldFile(FilingKind::Form1099),
              listedRefusal(FilingKind::Form1099,
                            {"General page, Preparer: " + notAZipCode("6160"),
                             "General page, Employer: \"Company Name\" is empty.",
                             "General page, Employer: \"State\" is empty.",
                             "General page, Employer: \"Zip\" is empty.",
                             "General page, 1099 Parameters: \"Transmitter Control Code\" holds "
                             "\"ABCDEF\", which is not 5 letters or digits.",
                             "1099 page, payee Bea Ortiz: \"State\" is empty.",
                             "1099 page, payee Bea Ortiz: \"Zip\" is empty."}));
}

// A new user's company with spoiled values of every kind: one refusal names them all, in the
// order of the pages, with the fixed list of required fields first.
TEST_F(RequiredValues, SpoiledValuesOfEveryKindAreRefusedOnceInPageOrder)
{
    saveCompleteCompany();
    file.db->execute("UPDATE Preparer SET Zip = '1234-5'");
    file.db->execute("UPDATE Company SET State = 'ZZ'");
    // '12-3' is too short for Other EIN, and '9999' is past this year.
    file.db->execute("UPDATE Params SET SubContactPhone = '---', OtherEIN = '12-3', "
                     "TaxYear = '9999'");
    // A megabyte of digits pasted into an SSN: quoted in part, as its owner and as its value.
    const QString pasted = QString(1024 * 1024, QLatin1Char('1'));
    // Lines quote at most the first 40 characters followed by an ellipsis. The same excerpt stands
    // both in the owner and in the quoted value.
    const QString excerpt = QString(40, QLatin1Char('1')) + "…";
    insertRow("Employee", {{"FirstName", "Bo"}, {"LastName", "Baker"}, {"SSN", pasted},
                           {"Zip", "ABCDE"}});
    // Four digits and a hyphen: malformed, not blank, so it is listed.
    insertRow("Employee", {{"FirstName", "Cy"}, {"LastName", "Diaz"}, {"SSN", "12-34"}});
    const QString message = buildOverAnOldFile(FilingKind::W2);
    EXPECT_EQ(message,
              listedRefusal(FilingKind::W2,
                            {"General page, Preparer: " + notAZipCode("1234-5"),
                             "General page, Employer: " + notAState("ZZ"),
                             "General page, W2 Parameters: "
                                 + withoutLetterOrDigit("Submitter Contact Phone", "---"),
                             "General page, W2 Parameters: \"Other EIN\" holds \"12-3\", which is "
                             "not nine digits once its hyphens are removed.",
                             "General page, W2 Parameters: " + notAYear("Tax Year", "9999"),
                             "W2 page, employee Baker, Bo (SSN " + excerpt + "): "
                                 + notAZipCode("ABCDE"),
                             "W2 page, employee Baker, Bo (SSN " + excerpt + "): \"SSN\" holds \""
                                 + excerpt + "\", which is not nine digits once its hyphens are "
                                             "removed.",
                             "W2 page, employee Diaz, Cy (SSN 12-34): \"SSN\" holds \"12-34\", "
                             "which is not nine digits once its hyphens are removed."},
                            true));
    // With the SSN quoted twice in full, the message would run past two million characters.
    // Staying under 2000 shows that every quote is cut.
    EXPECT_LT(message.size(), 2000);

    // The payees' TINs likewise, every one that fails.
    file.db->execute("UPDATE Vendor SET TIN = '36-12345'");
    // Ten digits are refused, while the small-letter 'il' passes, so this payee gives only its TIN
    // line.
    insertRow("Vendor", {{"Name1", "Bea Ortiz"}, {"TIN", "1234567890"}, {"Addr", "1 Elm St"},
                         {"City", "Peoria"}, {"State", "il"}, {"Zip", "61602"}});
    // The list shows Pay Year before Contact Name: the order comes from the checks, not from this
    // statement.
    file.db->execute("UPDATE Params1099 SET ContactName = '...', PayYr = '0000'");
    EXPECT_EQ(buildOverAnOldFile(FilingKind::Form1099),
              listedRefusal(FilingKind::Form1099,
                            {"General page, Preparer: " + notAZipCode("1234-5"),
                             "General page, Employer: " + notAState("ZZ"),
                             "General page, 1099 Parameters: " + notAYear("Pay Year", "0000"),
                             "General page, 1099 Parameters: "
                                 + withoutLetterOrDigit("Contact Name", "..."),
                             "1099 page, payee Acme Tool (TIN 36-12345): \"TIN\" holds "
                             "\"36-12345\", which is not nine digits once its hyphens are "
                             "removed.",
                             "1099 page, payee Bea Ortiz (TIN 1234567890): \"TIN\" holds "
                             "\"1234567890\", which is not nine digits once its hyphens are "
                             "removed."},
                            true));
}

// The message box shows a long list in a part that scrolls: no line is left out.
TEST_F(RequiredValues, AVeryLongListNamesEveryValue)
{
    saveCompleteCompany();
    file.db->execute("UPDATE Preparer SET PIN = ''");
    // An import that matched no name column: two values of each of 40 employees.
    file.db->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                     "INSERT INTO Employee(SSN, FedWages) SELECT 100000000 + i, 10 FROM n");
    // Uses build rather than buildOverAnOldFile, because only the line count matters here.
    const QString message = build(FilingKind::W2);
    const QStringList lines = message.split('\n');
    // Two lines of text before the list, one Preparer line and two per employee: 2 + 1 + 80 = 83
    // lines. So index 2 is the first listed value and index 82 the last.
    ASSERT_EQ(lines.size(), 2 + 1 + 2 * 40) << message.toStdString();
    EXPECT_EQ(lines[2], "- General page, Preparer: \"SSA BSO User ID\" is empty.");
    // Employee lines follow insertion order and, within each employee, the first name comes before
    // the last.
    EXPECT_EQ(lines[3], "- W2 page, employee without a name (SSN 100000001): \"Name (First)\" is "
                        "empty.");
    EXPECT_EQ(lines[82], "- W2 page, employee without a name (SSN 100000040): \"Name (Last)\" is "
                         "empty.");
}

TEST_F(RequiredValues, ValuesTheFormatsAllowToBeBlankGiveAFileThatPasses)
{
    saveCompleteCompany();
    // An employee without SSN (EFW2 wants zeros), a payee without TIN (Publication 1220 wants
    // blanks), a foreign payee without a United States address, a ZIP code with its four more
    // digits, a state in small letters and a menu row in other capitals.
    file.db->execute("UPDATE Employee SET SSN = ''");
    // A NULL TIN is not refused and is written as blanks, checked below.
    file.db->execute("UPDATE Vendor SET TIN = NULL");
    // Only a name, the foreign indicator and an amount. The missing address, city, state and ZIP
    // are not refused for a payee marked foreign.
    insertRow("Vendor", {{"Name1", "Maple Leaf Ltd"}, {"ForeignInd", "1"}, {"Box1", 700}});
    file.db->execute("UPDATE Company SET Zip = '62704-1234', State = 'il'");
    // 'none apply' matches its menu row despite the capitals, and is written as the code read
    // below.
    file.db->execute("UPDATE Params SET KindEmployer = 'none apply'");

    ASSERT_EQ(build(FilingKind::W2), "");
    // W-2 records are 512 characters each; index 0 is RA, 1 RE and 2 RW.
    const QStringList w2 = readRecords(outPath, 512);
    ASSERT_EQ(w2.size(), 6);
    // mid takes a 0-based start, so mid(2, 9) covers positions 3 through 11 of the RW record.
    EXPECT_EQ(w2[2].mid(2, 9), "000000000") << "RW SSN";
    // Position 174 of RE holds the one-letter kind-of-employer code, "N" for this row.
    EXPECT_EQ(w2[1].mid(173, 1), "N") << "RE kind of employer";

    ASSERT_EQ(build(FilingKind::Form1099), "");
    // The 1099 records are 748 characters each; index 2 is Acme Tool's B record and index 3 the
    // foreign payee's.
    const QStringList f1099 = readRecords(outPath, 748);
    ASSERT_EQ(f1099.size(), 6);
    // Positions 12 to 20 of the B record, all blanks for the missing TIN.
    EXPECT_EQ(f1099[2].mid(11, 9), "         ") << "B payee TIN";
    // Positions 214 to 224 of the A record: the state in capitals, followed by the nine ZIP digits
    // with the hyphen dropped.
    EXPECT_EQ(f1099[1].mid(213, 11), "IL627041234") << "A payer state and ZIP";
    // Position 287 holds the foreign indicator, and the next 40 positions hold the name in
    // capitals, padded with blanks.
    EXPECT_EQ(f1099[3].mid(286, 41), "1" + QString("MAPLE LEAF LTD").leftJustified(40))
        << "B foreign indicator and name";
}

// Well-formed values in the forms people key them in: each gives a file that passes the record
// checks, with the value written as the format wants it.
TEST_F(RequiredValues, WellFormedValuesGiveAFileThatPasses)
{
    const FilingKind W2 = FilingKind::W2;
    const FilingKind F1099 = FilingKind::Form1099;
    // Each case sets one value in a form people key in, then names the record and position where
    // the formatted value must appear.
    const struct {
        const char* name;
        FilingKind kind;
        QString damage;
        int record; // counting from 0: RA RE RW or T A B
        int start;  // the first position, counting from 1
        QString written;
    } cases[] = {
        {"w2_employer_state_and_zip_blank", W2, "UPDATE Company SET State = '', Zip = NULL", 1,
         163, "       "},
        {"w2_employee_state_in_small_letters", W2, "UPDATE Employee SET State = 'il'", 2, 132,
         "IL"},
        {"w2_employee_at_a_military_post_office", W2,
         "UPDATE Employee SET State = 'ae', Zip = '09012'", 2, 132, "AE09012"},
        // The W-2 records carry the first five digits; ZipExt stays blank.
        {"w2_employee_zip_plus_four", W2, "UPDATE Employee SET Zip = '61602-1234'", 2, 134,
         "61602    "},
        // Hyphens alone are no SSN: written as the zeros of an employee without one.
        {"w2_employee_ssn_of_hyphens", W2, "UPDATE Employee SET SSN = '---'", 2, 3, "000000000"},
        {"w2_preparer_in_a_territory", W2, "UPDATE Preparer SET State = 'GU', Zip = '96910'", 0,
         340, "GU96910"},
        {"w2_tax_year_with_spaces_around", W2, "UPDATE Params SET TaxYear = ' 2024 '", 1, 3,
         "2024"},
        {"w2_tax_year_2000", W2, "UPDATE Params SET TaxYear = '2000'", 1, 3, "2000"},
        {"w2_tax_year_this_year", W2, "UPDATE Params SET TaxYear = '" + kThisYear + "'", 1, 3,
         kThisYear},
        {"1099_pay_year_with_a_space_in_front", F1099, "UPDATE Params1099 SET PayYr = ' 2024'", 2,
         2, "2024"},
        {"1099_pay_year_with_spaces_around", F1099, "UPDATE Params1099 SET PayYr = ' 2024 '", 0,
         2, "2024"},
        {"1099_pay_year_this_year", F1099, "UPDATE Params1099 SET PayYr = '" + kThisYear + "'",
         1, 2, kThisYear},
        {"1099_payer_at_a_military_post_office", F1099,
         "UPDATE Company SET State = 'AP', Zip = '96601-1234'", 1, 214, "AP966011234"},
        {"1099_payee_in_a_territory_in_small_letters", F1099,
         "UPDATE Vendor SET State = 'pr', Zip = '00901'", 2, 488, "PR00901    "},
        {"1099_payee_zip_of_nine_digits", F1099, "UPDATE Vendor SET Zip = '464021234'", 2, 490,
         "464021234"},
    };
    // Unlike the refusal loop, there is no prior build or snapshot: only the new file is read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saveCompleteCompany();
        file.db->execute(c.damage);
        ASSERT_EQ(build(c.kind), "");
        // The record length follows the kind: 512 for W-2, 748 for 1099.
        const QStringList records = readRecords(outPath, c.kind == W2 ? 512 : 748);
        // Guards the index before records[c.record] is read; a failing ASSERT ends the whole test,
        // not just this case.
        ASSERT_GT(records.size(), c.record);
        // start counts from 1, hence c.start - 1 for mid. The length comes from the expected text,
        // so "61602    " checks the ZIP and its blank four-digit extension together.
        EXPECT_EQ(records[c.record].mid(c.start - 1, c.written.size()), c.written);
    }
}

// Checks two things for every requiredValues entry. First, its layout name starts with "W2-"
// exactly when the entry belongs to the W-2 file. Second, its layout and field match exactly one
// built-in layout row, so a misspelt field counts 0 and a duplicated row counts 2.
TEST(RequiredValuesTable, EachValueNamesARealFieldOfItsRecord)
{
    for (const filing::detail::RequiredValue& value : filing::detail::requiredValues()) {
        SCOPED_TRACE(std::string(value.layout) + " " + value.field);
        const bool w2Layout = QByteArray(value.layout).startsWith("W2-");
        EXPECT_EQ(w2Layout, value.file == FilingKind::W2);
        const auto& rows = utlData::builtInLayoutRows();
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                                [&](const utlData::LayoutRow& row) {
                                    return QByteArray(row.fileName) == value.layout
                                           && QByteArray(row.fieldName) == value.field;
                                }),
                  1);
    }
}

using RequiredValueCaptions = PanelTest;

// A caption names what the person sees: the panel's caption, or the hint in the empty field,
// with the part of the caption in brackets ("Name (Last)", "Address (first line)").
TEST_F(RequiredValueCaptions, EachCaptionIsShownOnItsPanel)
{
    // One of each panel, built once and searched for every entry.
    pnlCompany company;
    pnlPreparer preparer;
    pnlParamW2 w2Params;
    pnlParam1099 params1099;
    pnlEmployee employee;
    pnlVendor vendor;
    for (const filing::detail::RequiredValue& value : filing::detail::requiredValues()) {
        SCOPED_TRACE(std::string(value.column) + " " + value.caption);
        QWidget* panel = nullptr;
        // savedIn picks the panel. Parameters entries are split by file between the W-2 and 1099
        // parameter panels.
        switch (value.savedIn) {
        case SavedIn::Employer: panel = &company; break;
        case SavedIn::Preparer: panel = &preparer; break;
        case SavedIn::Parameters:
            panel = value.file == FilingKind::W2 ? static_cast<QWidget*>(&w2Params) : &params1099;
            break;
        case SavedIn::Employee: panel = &employee; break;
        case SavedIn::Payee: panel = &vendor; break;
        }
        // The control is found by its object name, which must equal the entry's column. A missing
        // control fails the ASSERT and ends the whole test.
        QWidget* control = panel->findChild<QWidget*>(QLatin1String(value.column));
        ASSERT_NE(control, nullptr) << "no control for the column";
        QStringList shown;
        // Every label on the panel counts as shown, not only the one beside the control.
        for (const QLabel* label : panel->findChildren<QLabel*>())
            shown << label->text();
        const auto* field = qobject_cast<QLineEdit*>(control);
        // Only a line edit has placeholder text; for any other control the hint stays empty.
        const QString hint = field ? field->placeholderText() : QString();
        const QString caption = QLatin1String(value.caption);
        // Worked example: in "Name (Last)" the bracket is at index 4, so a label must read "Name".
        // The part is mid(6), "Last)", chopped to "Last", and it must match the hint.
        const qsizetype bracket = caption.indexOf(" (");
        if (bracket < 0) {
            EXPECT_TRUE(shown.contains(caption) || caption == hint);
        } else {
            EXPECT_TRUE(shown.contains(caption.left(bracket)));
            const QString part = caption.mid(bracket + 2).chopped(1);
            // "first line" passes without a hint: in "Address (first line)" it names a part of the
            // address, not a placeholder.
            EXPECT_TRUE(part == hint || part == "first line") << part.toStdString();
        }
    }
}

} // namespace
