#include "filing/RequiredValues.h"

#include "database/FileLayouts.h"
#include "database/FilingCodes.h"
#include "database/Messages.h"
#include "database/ReturnTypes.h"
#include "database/UtlData.h"
#include "filing/AmountChecks.h"
#include "filing/BuildRefusals.h"
#include "filing/GeneralPage.h"
#include "platform/Database.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace filing::detail {

const std::vector<RequiredValue>& requiredValues()
{
    constexpr FilingKind W2 = FilingKind::W2;
    constexpr FilingKind F1099 = FilingKind::Form1099;
    using S = SavedIn;
    using R = ValueRule;
    constexpr Need Bold = Need::RequiredBold;
    constexpr Need Blank = Need::WhenFilled;
    // The preparer's name fills two fields of each header record (RA CoName and SubmitName,
    // T TransmitName and CoName), as its address fills both address blocks of RA: one row each.
    static const std::vector<RequiredValue> values = {
        {W2, "W2-RA", "SubmitName", S::Preparer, "Preparer", "Preparer Name", R::Filled},
        {W2, "W2-RA", "SubDelivAdd", S::Preparer, "Add1", "Address (first line)", R::Filled},
        {W2, "W2-RA", "SubCity", S::Preparer, "City", "City", R::Filled},
        {W2, "W2-RA", "SubState", S::Preparer, "State", "State", R::StateCode},
        {W2, "W2-RA", "SubZip", S::Preparer, "Zip", "Zip", R::ZipCode},
        {W2, "W2-RA", "EIN", S::Preparer, "EIN", "EIN", R::NineDigits},
        {W2, "W2-RA", "UserId", S::Preparer, "PIN", "SSA BSO User ID", R::LettersOrDigits,
         Need::Required, 8},
        {W2, "W2-RE", "EmployerName", S::Employer, "CompanyName", "Company Name", R::Filled},
        // EFW2 takes an employer without a state or ZIP code.
        {W2, "W2-RE", "State", S::Employer, "State", "State", R::StateCode, Blank},
        {W2, "W2-RE", "Zip", S::Employer, "Zip", "Zip", R::ZipCode, Blank},
        {W2, "W2-RE", "EIN", S::Employer, "FederalId", "Federal ID", R::NineDigits},
        {W2, "W2-RA", "Submitter ContactName", S::Parameters, "SubContactName",
         "Submitter Contact Name", R::Filled, Bold},
        {W2, "W2-RA", "Submitter ContactPhone", S::Parameters, "SubContactPhone",
         "Submitter Contact Phone", R::Filled, Bold},
        {W2, "W2-RA", "Submitter ContactEmail", S::Parameters, "SubContactEmail",
         "Submitter Contact Email", R::Filled, Bold},
        {W2, "W2-RE", "Contact", S::Parameters, "EmpContactName", "Employer Contact Name",
         R::Filled, Bold},
        {W2, "W2-RE", "ContactPhone", S::Parameters, "EmpContactPhone", "Employer Contact Phone",
         R::Filled, Bold},
        {W2, "W2-RE", "EmploymentCode", S::Parameters, "EmploymentCode", "Employment Code",
         R::MenuRow, Bold},
        {W2, "W2-RE", "TaxJurCode", S::Parameters, "TaxJurisdictionCode", "Tax Jurisdiction Code",
         R::MenuRow, Bold},
        {W2, "W2-RE", "KindOfEmp", S::Parameters, "KindEmployer", "Kind of Employer", R::MenuRow,
         Bold},
        {W2, "W2-RA", "Preparer", S::Parameters, "PreparerCode", "Preparer Code", R::MenuRow},
        {W2, "W2-RE", "OtherEIN", S::Parameters, "OtherEIN", "Other EIN", R::NineDigits, Blank},
        {W2, "W2-RE", "TaxYr", S::Parameters, "TaxYear", "Tax Year", R::Year, Bold},
        {W2, "W2-RW", "FirstName", S::Employee, "FirstName", "Name (First)", R::Filled},
        {W2, "W2-RW", "LastName", S::Employee, "LastName", "Name (Last)", R::Filled},
        // EFW2 takes an employee without an address, and a foreign one with these blank.
        {W2, "W2-RW", "State", S::Employee, "State", "State", R::StateCode, Blank},
        {W2, "W2-RW", "Zip", S::Employee, "Zip", "Zip", R::ZipCode, Blank},
        // A blank SSN is written as zeros, as EFW2 asks for an employee without one.
        {W2, "W2-RW", "SSN", S::Employee, "SSN", "SSN", R::NineDigits, Blank},

        {F1099, "T-1099", "TransmitName", S::Preparer, "Preparer", "Preparer Name", R::Filled},
        {F1099, "T-1099", "CoAdd", S::Preparer, "Add1", "Address (first line)", R::Filled},
        {F1099, "T-1099", "CoCity", S::Preparer, "City", "City", R::Filled},
        {F1099, "T-1099", "CoState", S::Preparer, "State", "State", R::StateCode},
        {F1099, "T-1099", "CoZip", S::Preparer, "Zip", "Zip", R::ZipCode},
        {F1099, "A-1099", "PayerName", S::Employer, "CompanyName", "Company Name", R::Filled},
        {F1099, "A-1099", "PayerShipAdd", S::Employer, "Add1", "Address (first line)", R::Filled},
        {F1099, "A-1099", "PayerCity", S::Employer, "City", "City", R::Filled},
        {F1099, "A-1099", "PayerState", S::Employer, "State", "State", R::StateCode},
        {F1099, "A-1099", "PayerZip", S::Employer, "Zip", "Zip", R::ZipCode},
        {F1099, "A-1099", "PayerTIN", S::Employer, "FederalId", "Federal ID", R::NineDigits},
        {F1099, "A-1099", "ReturnType", S::Parameters, "ReturnType", "Return Type",
         R::ReturnTypeCode, Bold},
        {F1099, "T-1099", "PayYr", S::Parameters, "PayYr", "Pay Year", R::Year, Bold},
        {F1099, "T-1099", "TransmitTIN", S::Parameters, "TransTIN", "Transmitter TIN",
         R::NineDigits, Bold},
        {F1099, "T-1099", "TransmitCtrlCode", S::Parameters, "TransCtrlCd",
         "Transmitter Control Code", R::LettersOrDigits, Bold, 5},
        {F1099, "T-1099", "ContactName", S::Parameters, "ContactName", "Contact Name", R::Filled,
         Bold},
        {F1099, "T-1099", "ContactPh", S::Parameters, "ContactPhone", "Contact Phone", R::Filled,
         Bold},
        {F1099, "T-1099", "ContactEmail", S::Parameters, "ContactEmail", "Contact Email",
         R::Filled, Bold},
        {F1099, "B-1099", "Name1", S::Payee, "Name1", "Name (first line)", R::Filled},
        // A foreign payee's address follows rules of its own that these fields do not show.
        {F1099, "B-1099", "Addr", S::Payee, "Addr", "Address", R::Filled, Need::Required, 0,
         "ForeignInd"},
        {F1099, "B-1099", "City", S::Payee, "City", "City", R::Filled, Need::Required, 0,
         "ForeignInd"},
        {F1099, "B-1099", "State", S::Payee, "State", "State", R::StateCode, Need::Required, 0,
         "ForeignInd"},
        {F1099, "B-1099", "Zip", S::Payee, "Zip", "Zip", R::ZipCode, Need::Required, 0,
         "ForeignInd"},
        // Publication 1220 takes a payee without a TIN, written as blanks.
        {F1099, "B-1099", "PayeeTIN", S::Payee, "TIN", "TIN", R::NineDigits, Blank},
    };
    return values;
}

namespace {

// The earliest tax year that a file of this program reports.
constexpr int kFirstYear = 2000;

// The postal abbreviations that EFW2 and Publication 1220 accept: the states, the District of
// Columbia, the territories and freely associated states, and the military post offices.
const char* const kPostalStates[] = {
    "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "IA", "ID", "IL", "IN",
    "KS", "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH",
    "NJ", "NM", "NV", "NY", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VA",
    "VT", "WA", "WI", "WV", "WY",
    "DC",
    "AS", "FM", "GU", "MH", "MP", "PR", "PW", "VI",
    "AA", "AE", "AP",
};

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool isAsciiLetterOrDigit(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c);
}

template <class Test>
bool allOf(QStringView text, Test test)
{
    return std::all_of(text.begin(), text.end(), test);
}

// A required value with what its check looks up, found once: the layout field that carries it
// and, for a parameter chosen from a menu, that menu.
struct ValueCheck {
    explicit ValueCheck(const RequiredValue& required) : value(required)
    {
        for (const utlData::LayoutRow& row : utlData::builtInLayoutRows())
            if (qstrcmp(row.fileName, value.layout) == 0
                && qstrcmp(row.fieldName, value.field) == 0)
                field = &row;
        if (!field)
            throw std::logic_error(std::string("no layout field ") + value.layout + " "
                                   + value.field);
        if (value.rule == ValueRule::MenuRow) {
            menu = utlData::w2ParamMenu(QLatin1String(value.column));
            if (!menu)
                throw std::logic_error(std::string("no menu fills ") + value.column);
        }
    }

    const RequiredValue& value;
    const utlData::LayoutRow* field = nullptr;
    const utlData::W2ParamMenu* menu = nullptr;
};

std::vector<ValueCheck> checksOf(FilingKind kind, SavedIn savedIn)
{
    std::vector<ValueCheck> checks;
    for (const RequiredValue& value : requiredValues())
        if (value.file == kind && value.savedIn == savedIn)
            checks.emplace_back(value);
    return checks;
}

// Whether the field that the file writes from the value holds a letter or digit: the file drops
// punctuation, and letters that it cannot carry become blanks.
bool fieldHoldsLetterOrDigit(const utlData::LayoutRow& field, QStringView trimmed)
{
    // The formatter keeps a leading letter or digit first: the usual value needs no formatting.
    if (isAsciiLetterOrDigit(trimmed.front()))
        return true;
    const QString fieldName = QLatin1String(field.fieldName);
    const QString written = utlData::setFld(trimmed.toString(), QLatin1String(field.fieldType),
                                            field.fieldSize,
                                            !utlData::keepsPunctuation(fieldName), true);
    return std::any_of(written.begin(), written.end(), isAsciiLetterOrDigit);
}

bool isZipCode(QStringView zip)
{
    if (zip.size() == 10 && zip.at(5) == QLatin1Char('-'))
        return allOf(zip.left(5), isAsciiDigit) && allOf(zip.mid(6), isAsciiDigit);
    return (zip.size() == 5 || zip.size() == 9) && allOf(zip, isAsciiDigit);
}

bool isPostalState(QStringView trimmed)
{
    if (trimmed.size() != 2 || !allOf(trimmed, isAsciiLetter))
        return false;
    // Clearing the bit of small letters makes ASCII letters capitals.
    const char first = static_cast<char>(trimmed.at(0).toLatin1() & ~0x20);
    const char second = static_cast<char>(trimmed.at(1).toLatin1() & ~0x20);
    return std::any_of(std::begin(kPostalStates), std::end(kPostalStates),
                       [&](const char* state) { return state[0] == first && state[1] == second; });
}

// The calendar year is read at each check, so that a program left running into January takes
// the new year.
bool isFilingYear(QStringView trimmed)
{
    if (trimmed.size() != 4 || !allOf(trimmed, isAsciiDigit))
        return false;
    const int year = trimmed.toInt();
    return year >= kFirstYear && year <= QDate::currentDate().year();
}

// An EIN, SSN or TIN as the file writes it, without its hyphens: how many digits are left, or
// -1 when anything else is.
int digitsWithoutHyphens(QStringView trimmed)
{
    int digits = 0;
    for (QChar c : trimmed) {
        if (isAsciiDigit(c))
            ++digits;
        else if (c != QLatin1Char('-'))
            return -1;
    }
    return digits;
}

// What is wrong with a value; `missing` when its field would go without it, which is what the
// fixed list of required fields stands for.
struct Problem {
    QString text;
    bool missing;
};

// The messages are made only for a value that fails: the check runs for every employee.
std::optional<Problem> problemWith(const ValueCheck& check, const QString& text)
{
    const RequiredValue& value = check.value;
    const auto caption = [&value] { return QString::fromLatin1(value.caption); };
    const auto refused = [&](const QString& message, bool missing) {
        return Problem{message.arg(caption(), msg::excerpt(text)), missing};
    };
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.isEmpty()) {
        if (value.need == Need::WhenFilled)
            return std::nullopt;
        const bool chosenFromMenu =
            value.rule == ValueRule::MenuRow || value.rule == ValueRule::ReturnTypeCode;
        return Problem{(chosenFromMenu ? msg::ValueNotChosen : msg::ValueEmpty).arg(caption()),
                       true};
    }
    switch (value.rule) {
    case ValueRule::Filled:
        if (!fieldHoldsLetterOrDigit(*check.field, trimmed))
            return refused(msg::ValueWithoutLetterOrDigit, true);
        break;
    case ValueRule::NineDigits: {
        // The file drops the hyphens: hyphens alone are written as a blank value.
        const int digits = digitsWithoutHyphens(trimmed);
        if (digits == 0 && value.need == Need::WhenFilled)
            break;
        if (digits != 9)
            return refused(msg::ValueNotNineDigits, digits == 0);
        break;
    }
    case ValueRule::LettersOrDigits:
        if (trimmed.size() != value.length || !allOf(trimmed, isAsciiLetterOrDigit))
            return Problem{msg::ValueNotLettersOrDigits.arg(caption(), msg::excerpt(text),
                                                           QString::number(value.length)),
                           false};
        break;
    case ValueRule::Year:
        if (!isFilingYear(trimmed))
            return Problem{msg::ValueNotAYear.arg(caption(), msg::excerpt(text),
                                                  QString::number(kFirstYear),
                                                  QString::number(QDate::currentDate().year())),
                           false};
        break;
    case ValueRule::ZipCode:
        if (!isZipCode(trimmed))
            return refused(msg::ValueNotAZipCode, false);
        break;
    case ValueRule::StateCode:
        if (!isPostalState(trimmed))
            return refused(msg::ValueNotAState, false);
        break;
    case ValueRule::MenuRow:
        // Compared as the code look-up compares it, blanks included.
        if (!utlData::w2ParamRow(*check.menu, text))
            return refused(msg::ValueNotOffered, true);
        break;
    case ValueRule::ReturnTypeCode:
        if (!returnTypeWithCode(text))
            return refused(msg::ValueNotOffered, true);
        break;
    }
    return std::nullopt;
}

// The lines of a refusal, every one: the message box shows a long list in a part that scrolls.
class Listing {
public:
    void add(const QString& place, const QString& problem)
    {
        lines_ << msg::RequiredValueLine.arg(place, problem);
    }
    bool isEmpty() const { return lines_.isEmpty(); }
    QString text() const { return lines_.join(QLatin1Char('\n')); }

private:
    QStringList lines_;
};

// Lists what the General page's blocks lack; true when one of the values that the fixed list of
// required fields names is missing.
bool listGeneralPage(FilingKind kind, const GeneralPage& saved, Listing& listing)
{
    struct Block {
        SavedIn savedIn;
        QString place;
        bool (GeneralPage::*isSaved)() const;
        QString (GeneralPage::*read)(const char*) const;
    };
    const Block blocks[] = {
        {SavedIn::Preparer, msg::PlacePreparer, &GeneralPage::preparerSaved,
         &GeneralPage::preparer},
        {SavedIn::Employer, msg::PlaceEmployer, &GeneralPage::companySaved, &GeneralPage::company},
        {SavedIn::Parameters, msg::PlaceParameters.arg(kindName(kind)), &GeneralPage::paramsSaved,
         &GeneralPage::params},
    };
    bool requiredFieldMissing = false;
    for (const Block& block : blocks) {
        const std::vector<ValueCheck> checks = checksOf(kind, block.savedIn);
        if (!(saved.*block.isSaved)()) {
            listing.add(block.place, msg::NothingSaved);
            requiredFieldMissing =
                requiredFieldMissing
                || std::any_of(checks.begin(), checks.end(), [](const ValueCheck& check) {
                       return check.value.need == Need::RequiredBold;
                   });
            continue;
        }
        for (const ValueCheck& check : checks) {
            const auto problem = problemWith(check, (saved.*block.read)(check.value.column));
            if (!problem)
                continue;
            listing.add(block.place, problem->text);
            requiredFieldMissing = requiredFieldMissing
                                   || (problem->missing && check.value.need == Need::RequiredBold);
        }
    }
    return requiredFieldMissing;
}

// A value of every employee or payee, with the result columns it reads.
struct RowCheck {
    ValueCheck check;
    int column;
    int waivedColumn; // -1 when nothing waives it
    QString waivedMark;
};

// The mark that a tick box stores when ticked.
QString tickedMark(const QString& table, const char* column)
{
    for (const utlData::TickBoxColumn& box : utlData::tickBoxColumns())
        if (table == QLatin1String(box.table) && qstrcmp(box.column, column) == 0)
            return QString::fromLatin1(box.ticked);
    throw std::logic_error(std::string("no tick box ") + column);
}

// Lists what the employees or payees lack, their amounts and the totals of those included, in
// one pass over their table, or that there is none.
void listRows(Database& db, FilingKind kind, const GeneralPage& saved,
              const std::function<QString(qint64 rowId)>& ownerOf, Listing& listing)
{
    const bool w2 = kind == FilingKind::W2;
    const QString table = w2 ? QStringLiteral("Employee") : QStringLiteral("Vendor");
    QStringList columns;
    const auto columnOf = [&columns](const QString& column) {
        if (!columns.contains(column))
            columns << column;
        return 1 + static_cast<int>(columns.indexOf(column)); // after the rowid
    };
    std::vector<RowCheck> rowChecks;
    for (const ValueCheck& check : checksOf(kind, w2 ? SavedIn::Employee : SavedIn::Payee)) {
        const char* waivedBy = check.value.waivedBy;
        rowChecks.push_back({check, columnOf(QLatin1String(check.value.column)),
                             waivedBy ? columnOf(QLatin1String(waivedBy)) : -1,
                             waivedBy ? tickedMark(table, waivedBy) : QString()});
    }
    AmountChecks amounts(kind, saved);
    std::vector<int> amountColumns;
    for (const QString& column : amounts.columnNames())
        amountColumns.push_back(columnOf(column));
    Statement rows = db.prepare(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                                    .arg(columns.join(QStringLiteral(", ")), table));
    bool anyRow = false;
    QStringList problems;
    while (rows.step()) {
        anyRow = true;
        problems.clear();
        for (const RowCheck& rowCheck : rowChecks) {
            if (rowCheck.waivedColumn >= 0
                && rows.text(rowCheck.waivedColumn) == rowCheck.waivedMark)
                continue;
            if (const auto problem = problemWith(rowCheck.check, rows.text(rowCheck.column)))
                problems << problem->text;
        }
        amounts.checkRow(rows, amountColumns, problems);
        if (problems.isEmpty())
            continue;
        // Naming the owner costs a query: once for each row that has a line.
        const QString place = msg::PlaceRow.arg(kindName(kind), ownerOf(rows.integer(0)));
        for (const QString& problem : std::as_const(problems))
            listing.add(place, problem);
    }
    const QString page = msg::PlacePage.arg(kindName(kind));
    if (!anyRow)
        listing.add(page, w2 ? msg::NoEmployees : msg::NoPayees);
    for (const QString& problem : amounts.totalProblems())
        listing.add(page, problem);
}

} // namespace

void requireValues(Database& db, FilingKind kind, const GeneralPage& saved,
                   const std::function<QString(qint64 rowId)>& ownerOf)
{
    Listing listing;
    const bool requiredFieldMissing = listGeneralPage(kind, saved, listing);
    listRows(db, kind, saved, ownerOf, listing);
    if (listing.isEmpty())
        return;
    const QString refused = refusal(kind, msg::RequiredValuesLacking.arg(listing.text())).message();
    if (!requiredFieldMissing)
        throw FilingError(refused);
    // The fixed list of the parameter panel's required fields leads, as it always has.
    const QString& requiredFields =
        kind == FilingKind::W2 ? msg::RequiredW2Fields : msg::Required1099Fields;
    throw FilingError(msg::RequiredFieldsThenValues.arg(requiredFields, refused));
}

} // namespace filing::detail
