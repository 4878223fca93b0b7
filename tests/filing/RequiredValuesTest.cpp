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

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

using filing::FilingKind;
using filing::detail::SavedIn;

class RequiredValues : public FilingTest {
protected:
    // A complete company for both files: the General page, one employee and one payee.
    void saveCompleteCompany()
    {
        clearCompany();
        saveGeneralPage();
        insertRow("Employee", {{"FirstName", "Ann"}, {"LastName", "Lee"}, {"SSN", "123-45-6789"},
                               {"FedWages", 1000}});
        insertRow("Vendor", {{"Name1", "Acme Tool"}, {"TIN", "361234567"}, {"TINType", 1},
                             {"Addr", "9 Forge Ln"}, {"City", "Gary"}, {"State", "IN"},
                             {"Zip", "46402"}, {"Box1", 600}});
    }

    // Both work tables, row by row.
    QString workTables()
    {
        return file.scalar("SELECT group_concat(t || SeqNo || FileName || Record, '|') FROM "
                           "(SELECT 'w' t, * FROM FileOutWrk UNION ALL "
                           "SELECT 'o' t, * FROM FileOut ORDER BY t, SeqNo)");
    }
};

// The refusal as the person reads it: the lead, then one line per value.
QString lacking(FilingKind kind, const QStringList& lines)
{
    return QStringLiteral("The %1 file cannot be created: these values are missing or not in the "
                          "form that the file needs. Put them right and save them, then build the "
                          "file again.\n\n- ")
               .arg(kind == FilingKind::W2 ? "W2" : "1099")
           + lines.join("\n- ");
}

struct LeftOut {
    const char* name;
    FilingKind kind;
    const char* damage; // one statement that spoils the complete company
    const char* line;
};

// Each a value that the file requires, left out or spoiled in one place.
const LeftOut kLeftOut[] = {
    {"w2_preparer_user_id", FilingKind::W2, "UPDATE Preparer SET PIN = ''",
     "General page, Preparer: \"SSA BSO User ID\" is empty."},
    {"w2_preparer_user_id_short", FilingKind::W2, "UPDATE Preparer SET PIN = 'ABC-1234'",
     "General page, Preparer: \"SSA BSO User ID\" holds \"ABC-1234\", which is not 8 letters or "
     "digits."},
    {"w2_preparer_ein", FilingKind::W2, "UPDATE Preparer SET EIN = NULL",
     "General page, Preparer: \"EIN\" is empty."},
    {"w2_preparer_ein_short", FilingKind::W2, "UPDATE Preparer SET EIN = '98-765432'",
     "General page, Preparer: \"EIN\" holds \"98-765432\", which is not nine digits once its "
     "hyphens are removed."},
    {"w2_preparer_name", FilingKind::W2, "UPDATE Preparer SET Preparer = '   '",
     "General page, Preparer: \"Preparer Name\" is empty."},
    {"w2_preparer_address", FilingKind::W2, "UPDATE Preparer SET Add1 = ''",
     "General page, Preparer: \"Address (first line)\" is empty."},
    {"w2_preparer_city", FilingKind::W2, "UPDATE Preparer SET City = ''",
     "General page, Preparer: \"City\" is empty."},
    {"w2_preparer_state_spelt_out", FilingKind::W2, "UPDATE Preparer SET State = 'Ill'",
     "General page, Preparer: \"State\" holds \"Ill\", which is not a state of two letters."},
    {"w2_preparer_zip_short", FilingKind::W2, "UPDATE Preparer SET Zip = '6160'",
     "General page, Preparer: \"Zip\" holds \"6160\", which is not a ZIP code of five or nine "
     "digits."},
    {"w2_employer_ein", FilingKind::W2, "UPDATE Company SET FederalId = ''",
     "General page, Employer: \"Federal ID\" is empty."},
    {"w2_employer_ein_with_a_letter", FilingKind::W2, "UPDATE Company SET FederalId = '12-345678O'",
     "General page, Employer: \"Federal ID\" holds \"12-345678O\", which is not nine digits once "
     "its hyphens are removed."},
    {"w2_employer_name", FilingKind::W2, "UPDATE Company SET CompanyName = NULL",
     "General page, Employer: \"Company Name\" is empty."},
    // The file drops this punctuation and would carry blanks.
    {"w2_employer_name_of_punctuation", FilingKind::W2, "UPDATE Company SET CompanyName = '&.'",
     "General page, Employer: \"Company Name\" holds \"&.\", which has no letter or digit that "
     "the file can carry."},
    {"w2_tax_year_of_two_digits", FilingKind::W2, "UPDATE Params SET TaxYear = '24'",
     "General page, W2 Parameters: \"Tax Year\" holds \"24\", which is not a year of four "
     "digits."},
    {"w2_preparer_code_not_chosen", FilingKind::W2, "UPDATE Params SET PreparerCode = ''",
     "General page, W2 Parameters: \"Preparer Code\" is not chosen."},
    {"w2_kind_of_employer_no_menu_row", FilingKind::W2,
     "UPDATE Params SET KindEmployer = 'Federal government'",
     "General page, W2 Parameters: \"Kind of Employer\" is not chosen: \"Federal government\" is "
     "none of its menu's choices."},
    {"w2_employment_code_no_menu_row", FilingKind::W2,
     "UPDATE Params SET EmploymentCode = 'Regular (others)'",
     "General page, W2 Parameters: \"Employment Code\" is not chosen: \"Regular (others)\" is "
     "none of its menu's choices."},
    // A blank in front is no row either: the file would get no code.
    {"w2_tax_jurisdiction_no_menu_row", FilingKind::W2,
     "UPDATE Params SET TaxJurisdictionCode = ' Guam'",
     "General page, W2 Parameters: \"Tax Jurisdiction Code\" is not chosen: \" Guam\" is none of "
     "its menu's choices."},
    {"w2_employee_last_name", FilingKind::W2, "UPDATE Employee SET LastName = ''",
     "W2 page, employee Ann (SSN 123-45-6789): \"Name (Last)\" is empty."},
    {"w2_employee_first_name", FilingKind::W2, "UPDATE Employee SET FirstName = NULL",
     "W2 page, employee Lee (SSN 123-45-6789): \"Name (First)\" is empty."},
    // Letters that the file cannot carry become blanks.
    {"w2_employee_last_name_the_file_cannot_carry", FilingKind::W2,
     "UPDATE Employee SET LastName = '李'",
     "W2 page, employee 李, Ann (SSN 123-45-6789): \"Name (Last)\" holds \"李\", which has no "
     "letter or digit that the file can carry."},

    {"1099_employer_tin", FilingKind::Form1099, "UPDATE Company SET FederalId = ''",
     "General page, Employer: \"Federal ID\" is empty."},
    {"1099_employer_name", FilingKind::Form1099, "UPDATE Company SET CompanyName = ''",
     "General page, Employer: \"Company Name\" is empty."},
    {"1099_employer_address", FilingKind::Form1099, "UPDATE Company SET Add1 = ''",
     "General page, Employer: \"Address (first line)\" is empty."},
    {"1099_employer_city", FilingKind::Form1099, "UPDATE Company SET City = ''",
     "General page, Employer: \"City\" is empty."},
    {"1099_employer_state_with_a_digit", FilingKind::Form1099, "UPDATE Company SET State = 'I1'",
     "General page, Employer: \"State\" holds \"I1\", which is not a state of two letters."},
    {"1099_employer_zip_with_two_hyphens", FilingKind::Form1099,
     "UPDATE Company SET Zip = '62704-12-34'",
     "General page, Employer: \"Zip\" holds \"62704-12-34\", which is not a ZIP code of five or "
     "nine digits."},
    {"1099_preparer_name", FilingKind::Form1099, "UPDATE Preparer SET Preparer = ''",
     "General page, Preparer: \"Preparer Name\" is empty."},
    {"1099_preparer_address", FilingKind::Form1099, "UPDATE Preparer SET Add1 = ''",
     "General page, Preparer: \"Address (first line)\" is empty."},
    {"1099_preparer_city", FilingKind::Form1099, "UPDATE Preparer SET City = ''",
     "General page, Preparer: \"City\" is empty."},
    {"1099_preparer_state", FilingKind::Form1099, "UPDATE Preparer SET State = ''",
     "General page, Preparer: \"State\" is empty."},
    {"1099_preparer_zip", FilingKind::Form1099, "UPDATE Preparer SET Zip = ''",
     "General page, Preparer: \"Zip\" is empty."},
    {"1099_transmitter_control_code_short", FilingKind::Form1099,
     "UPDATE Params1099 SET TransCtrlCd = '5A1'",
     "General page, 1099 Parameters: \"Transmitter Control Code\" holds \"5A1\", which is not 5 "
     "letters or digits."},
    {"1099_transmitter_tin_with_spaces", FilingKind::Form1099,
     "UPDATE Params1099 SET TransTIN = '98 7654321'",
     "General page, 1099 Parameters: \"Transmitter TIN\" holds \"98 7654321\", which is not nine "
     "digits once its hyphens are removed."},
    {"1099_payee_name", FilingKind::Form1099, "UPDATE Vendor SET Name1 = ''",
     "1099 page, payee without a name (TIN 361234567): \"Name (first line)\" is empty."},
    {"1099_payee_address", FilingKind::Form1099, "UPDATE Vendor SET Addr = NULL",
     "1099 page, payee Acme Tool (TIN 361234567): \"Address\" is empty."},
    {"1099_payee_city", FilingKind::Form1099, "UPDATE Vendor SET City = ''",
     "1099 page, payee Acme Tool (TIN 361234567): \"City\" is empty."},
    {"1099_payee_state", FilingKind::Form1099, "UPDATE Vendor SET State = ''",
     "1099 page, payee Acme Tool (TIN 361234567): \"State\" is empty."},
    {"1099_payee_zip_of_six_digits", FilingKind::Form1099, "UPDATE Vendor SET Zip = '464021'",
     "1099 page, payee Acme Tool (TIN 361234567): \"Zip\" holds \"464021\", which is not a ZIP "
     "code of five or nine digits."},
};

TEST_F(RequiredValues, EachValueLeftOutIsRefusedByItsCaptionAndNothingIsBuiltOrWritten)
{
    for (const LeftOut& c : kLeftOut) {
        SCOPED_TRACE(c.name);
        saveCompleteCompany();
        ASSERT_EQ(build(c.kind), "");
        const QString built = workTables();
        file.db->execute(QString::fromUtf8(c.damage));
        EXPECT_EQ(buildOverAnOldFile(c.kind), lacking(c.kind, {QString::fromUtf8(c.line)}));
        EXPECT_EQ(workTables(), built) << "the work tables were changed";
    }
}

TEST_F(RequiredValues, EveryValueLackingIsListedInOneMessage)
{
    saveCompleteCompany();
    file.db->execute("UPDATE Preparer SET PIN = '', Zip = '6160'");
    file.db->execute("UPDATE Company SET CompanyName = ''");
    file.db->execute("UPDATE Params SET TaxYear = '24', PreparerCode = 'Nobody'");
    insertRow("Employee", {{"FirstName", ""}, {"LastName", ""}, {"SSN", ""}});
    insertRow("Employee", {{"FirstName", "Bo"}, {"LastName", "Baker"}});
    insertRow("Employee", {{"FirstName", "Cy"}, {"SSN", "345678901"}});
    EXPECT_EQ(buildOverAnOldFile(FilingKind::W2),
              lacking(FilingKind::W2,
                      {"General page, Employer: \"Company Name\" is empty.",
                       "General page, Preparer: \"Zip\" holds \"6160\", which is not a ZIP code of "
                       "five or nine digits.",
                       "General page, Preparer: \"SSA BSO User ID\" is empty.",
                       "General page, W2 Parameters: \"Preparer Code\" is not chosen: \"Nobody\" "
                       "is none of its menu's choices.",
                       "General page, W2 Parameters: \"Tax Year\" holds \"24\", which is not a "
                       "year of four digits.",
                       "W2 page, employee without a name: \"Name (First)\" is empty.",
                       "W2 page, employee without a name: \"Name (Last)\" is empty.",
                       "W2 page, employee Cy (SSN 345678901): \"Name (Last)\" is empty."}));

    file.db->execute("UPDATE Company SET State = '', Zip = ''");
    file.db->execute("UPDATE Params1099 SET TransCtrlCd = 'ABCDEF'");
    insertRow("Vendor", {{"Name1", "Bea Ortiz"}, {"Addr", "1 Elm St"}, {"City", "Peoria"}});
    EXPECT_EQ(buildOverAnOldFile(FilingKind::Form1099),
              lacking(FilingKind::Form1099,
                      {"General page, Employer: \"Company Name\" is empty.",
                       "General page, Employer: \"State\" is empty.",
                       "General page, Employer: \"Zip\" is empty.",
                       "General page, Preparer: \"Zip\" holds \"6160\", which is not a ZIP code of "
                       "five or nine digits.",
                       "General page, 1099 Parameters: \"Transmitter Control Code\" holds "
                       "\"ABCDEF\", which is not 5 letters or digits.",
                       "1099 page, payee Bea Ortiz: \"State\" is empty.",
                       "1099 page, payee Bea Ortiz: \"Zip\" is empty."}));
}

TEST_F(RequiredValues, AVeryLongListEndsWithTheCountOfTheValuesLeftOut)
{
    saveCompleteCompany();
    file.db->execute("UPDATE Preparer SET PIN = ''");
    // An import that matched no name column: two values of each of 40 employees.
    file.db->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                     "INSERT INTO Employee(SSN, FedWages) SELECT 100000000 + i, 10 FROM n");
    const QString message = build(FilingKind::W2);
    const QStringList lines = message.split('\n');
    ASSERT_EQ(lines.size(), 2 + 20 + 1) << message.toStdString();
    EXPECT_EQ(lines[2], "- General page, Preparer: \"SSA BSO User ID\" is empty.");
    EXPECT_EQ(lines[3], "- W2 page, employee without a name (SSN 100000001): \"Name (First)\" is "
                        "empty.");
    EXPECT_EQ(lines[21], "- W2 page, employee without a name (SSN 100000010): \"Name (First)\" is "
                         "empty.");
    EXPECT_EQ(lines[22], "- ... and 61 more values of employees.");
}

TEST_F(RequiredValues, ValuesTheFormatsAllowToBeBlankGiveAFileThatPasses)
{
    saveCompleteCompany();
    // An employee without SSN (EFW2 wants zeros), a payee without TIN (Publication 1220 wants
    // blanks), a foreign payee without a United States address, a ZIP code with its four more
    // digits, a state in small letters and a menu row in other capitals.
    file.db->execute("UPDATE Employee SET SSN = ''");
    file.db->execute("UPDATE Vendor SET TIN = NULL");
    insertRow("Vendor", {{"Name1", "Maple Leaf Ltd"}, {"ForeignInd", "1"}, {"Box1", 700}});
    file.db->execute("UPDATE Company SET Zip = '62704-1234', State = 'il'");
    file.db->execute("UPDATE Params SET KindEmployer = 'none apply'");

    ASSERT_EQ(build(FilingKind::W2), "");
    const QStringList w2 = readRecords(outPath, 512);
    ASSERT_EQ(w2.size(), 6);
    EXPECT_EQ(w2[2].mid(2, 9), "000000000") << "RW SSN";
    EXPECT_EQ(w2[1].mid(173, 1), "N") << "RE kind of employer";

    ASSERT_EQ(build(FilingKind::Form1099), "");
    const QStringList f1099 = readRecords(outPath, 748);
    ASSERT_EQ(f1099.size(), 6);
    EXPECT_EQ(f1099[2].mid(11, 9), "         ") << "B payee TIN";
    EXPECT_EQ(f1099[1].mid(213, 11), "IL627041234") << "A payer state and ZIP";
    EXPECT_EQ(f1099[3].mid(286, 41), "1" + QString("MAPLE LEAF LTD").leftJustified(40))
        << "B foreign indicator and name";
}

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
    pnlCompany company;
    pnlPreparer preparer;
    pnlParamW2 w2Params;
    pnlParam1099 params1099;
    pnlEmployee employee;
    pnlVendor vendor;
    for (const filing::detail::RequiredValue& value : filing::detail::requiredValues()) {
        SCOPED_TRACE(std::string(value.column) + " " + value.caption);
        QWidget* panel = nullptr;
        switch (value.savedIn) {
        case SavedIn::Employer: panel = &company; break;
        case SavedIn::Preparer: panel = &preparer; break;
        case SavedIn::Parameters:
            panel = value.file == FilingKind::W2 ? static_cast<QWidget*>(&w2Params) : &params1099;
            break;
        case SavedIn::Employee: panel = &employee; break;
        case SavedIn::Payee: panel = &vendor; break;
        }
        QWidget* control = panel->findChild<QWidget*>(QLatin1String(value.column));
        ASSERT_NE(control, nullptr) << "no control for the column";
        QStringList shown;
        for (const QLabel* label : panel->findChildren<QLabel*>())
            shown << label->text();
        const auto* field = qobject_cast<QLineEdit*>(control);
        const QString hint = field ? field->placeholderText() : QString();
        const QString caption = QLatin1String(value.caption);
        const qsizetype bracket = caption.indexOf(" (");
        if (bracket < 0) {
            EXPECT_TRUE(shown.contains(caption) || caption == hint);
        } else {
            EXPECT_TRUE(shown.contains(caption.left(bracket)));
            const QString part = caption.mid(bracket + 2).chopped(1);
            EXPECT_TRUE(part == hint || part == "first line") << part.toStdString();
        }
    }
}

} // namespace
