#include "filing/RequiredValues.h"

#include "database/FileLayouts.h"
#include "database/FilingCodes.h"
#include "database/Messages.h"
#include "database/UtlData.h"
#include "filing/BuildRefusals.h"
#include "filing/GeneralPage.h"
#include "platform/Database.h"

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
    // The preparer's name fills two fields of each header record (RA CoName and SubmitName,
    // T TransmitName and CoName), as its address fills both address blocks of RA: one row each.
    static const std::vector<RequiredValue> values = {
        {W2, "W2-RE", "EmployerName", S::Employer, "CompanyName", "Company Name", R::Filled},
        {W2, "W2-RE", "EIN", S::Employer, "FederalId", "Federal ID", R::NineDigits},
        {W2, "W2-RA", "SubmitName", S::Preparer, "Preparer", "Preparer Name", R::Filled},
        {W2, "W2-RA", "SubDelivAdd", S::Preparer, "Add1", "Address (first line)", R::Filled},
        {W2, "W2-RA", "SubCity", S::Preparer, "City", "City", R::Filled},
        {W2, "W2-RA", "SubState", S::Preparer, "State", "State", R::StateCode},
        {W2, "W2-RA", "SubZip", S::Preparer, "Zip", "Zip", R::ZipCode},
        {W2, "W2-RA", "EIN", S::Preparer, "EIN", "EIN", R::NineDigits},
        {W2, "W2-RA", "UserId", S::Preparer, "PIN", "SSA BSO User ID", R::LettersOrDigits, 8},
        {W2, "W2-RE", "EmploymentCode", S::Parameters, "EmploymentCode", "Employment Code",
         R::MenuRow},
        {W2, "W2-RE", "TaxJurCode", S::Parameters, "TaxJurisdictionCode", "Tax Jurisdiction Code",
         R::MenuRow},
        {W2, "W2-RE", "KindOfEmp", S::Parameters, "KindEmployer", "Kind of Employer", R::MenuRow},
        {W2, "W2-RA", "Preparer", S::Parameters, "PreparerCode", "Preparer Code", R::MenuRow},
        {W2, "W2-RE", "TaxYr", S::Parameters, "TaxYear", "Tax Year", R::Year},
        {W2, "W2-RW", "FirstName", S::Employee, "FirstName", "Name (First)", R::Filled},
        {W2, "W2-RW", "LastName", S::Employee, "LastName", "Name (Last)", R::Filled},

        {F1099, "A-1099", "PayerName", S::Employer, "CompanyName", "Company Name", R::Filled},
        {F1099, "A-1099", "PayerShipAdd", S::Employer, "Add1", "Address (first line)", R::Filled},
        {F1099, "A-1099", "PayerCity", S::Employer, "City", "City", R::Filled},
        {F1099, "A-1099", "PayerState", S::Employer, "State", "State", R::StateCode},
        {F1099, "A-1099", "PayerZip", S::Employer, "Zip", "Zip", R::ZipCode},
        {F1099, "A-1099", "PayerTIN", S::Employer, "FederalId", "Federal ID", R::NineDigits},
        {F1099, "T-1099", "TransmitName", S::Preparer, "Preparer", "Preparer Name", R::Filled},
        {F1099, "T-1099", "CoAdd", S::Preparer, "Add1", "Address (first line)", R::Filled},
        {F1099, "T-1099", "CoCity", S::Preparer, "City", "City", R::Filled},
        {F1099, "T-1099", "CoState", S::Preparer, "State", "State", R::StateCode},
        {F1099, "T-1099", "CoZip", S::Preparer, "Zip", "Zip", R::ZipCode},
        {F1099, "T-1099", "TransmitTIN", S::Parameters, "TransTIN", "Transmitter TIN",
         R::NineDigits},
        {F1099, "T-1099", "TransmitCtrlCode", S::Parameters, "TransCtrlCd",
         "Transmitter Control Code", R::LettersOrDigits, 5},
        {F1099, "B-1099", "Name1", S::Payee, "Name1", "Name (first line)", R::Filled},
        // A foreign payee's address follows rules of its own that these fields do not show.
        {F1099, "B-1099", "Addr", S::Payee, "Addr", "Address", R::Filled, 0, "ForeignInd"},
        {F1099, "B-1099", "City", S::Payee, "City", "City", R::Filled, 0, "ForeignInd"},
        {F1099, "B-1099", "State", S::Payee, "State", "State", R::StateCode, 0, "ForeignInd"},
        {F1099, "B-1099", "Zip", S::Payee, "Zip", "Zip", R::ZipCode, 0, "ForeignInd"},
    };
    return values;
}

namespace {

// Beyond this many lines the employees' or payees' values are counted, not listed, so that the
// message stays one that a screen can show.
constexpr int kMostLinesListed = 20;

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
bool allOf(const QString& text, Test test)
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
bool fieldHoldsLetterOrDigit(const utlData::LayoutRow& field, const QString& trimmed)
{
    // The formatter keeps a leading letter or digit first: the usual value needs no formatting.
    if (isAsciiLetterOrDigit(trimmed.front()))
        return true;
    const QString written = utlData::setFld(trimmed, QLatin1String(field.fieldType),
                                            field.fieldSize, true, true);
    return std::any_of(written.begin(), written.end(), isAsciiLetterOrDigit);
}

bool isZipCode(const QString& trimmed)
{
    QString digits = trimmed;
    const qsizetype hyphen = digits.indexOf(QLatin1Char('-'));
    if (hyphen >= 0)
        digits.remove(hyphen, 1);
    return (digits.size() == 5 || digits.size() == 9) && allOf(digits, isAsciiDigit);
}

// What is wrong with a saved value; nothing when its field can carry it.
std::optional<QString> problemWith(const ValueCheck& check, const QString& text)
{
    const RequiredValue& value = check.value;
    const QString caption = QLatin1String(value.caption);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return (value.rule == ValueRule::MenuRow ? msg::ValueNotChosen : msg::ValueEmpty)
            .arg(caption);
    switch (value.rule) {
    case ValueRule::Filled:
        if (!fieldHoldsLetterOrDigit(*check.field, trimmed))
            return msg::ValueWithoutLetterOrDigit.arg(caption, text);
        break;
    case ValueRule::NineDigits:
        if (!isEmptyOrNineDigits(trimmed))
            return msg::ValueNotNineDigits.arg(caption, text);
        break;
    case ValueRule::LettersOrDigits:
        if (trimmed.size() != value.length || !allOf(trimmed, isAsciiLetterOrDigit))
            return msg::ValueNotLettersOrDigits.arg(caption, text, QString::number(value.length));
        break;
    case ValueRule::Year:
        if (trimmed.size() != 4 || !allOf(trimmed, isAsciiDigit))
            return msg::ValueNotAYear.arg(caption, text);
        break;
    case ValueRule::ZipCode:
        if (!isZipCode(trimmed))
            return msg::ValueNotAZipCode.arg(caption, text);
        break;
    case ValueRule::StateCode:
        if (trimmed.size() != 2 || !allOf(trimmed, isAsciiLetter))
            return msg::ValueNotAState.arg(caption, text);
        break;
    case ValueRule::MenuRow:
        // Compared as the code look-up compares it, blanks included.
        if (!utlData::w2ParamRow(*check.menu, text))
            return msg::ValueNotOffered.arg(caption, text);
        break;
    }
    return std::nullopt;
}

// The lines of the values that the General page's blocks lack.
QStringList generalPageLines(FilingKind kind, const GeneralPage& saved)
{
    struct Block {
        SavedIn savedIn;
        QString place;
        QString (GeneralPage::*read)(const char*) const;
    };
    const Block blocks[] = {
        {SavedIn::Employer, msg::PlaceEmployer, &GeneralPage::company},
        {SavedIn::Preparer, msg::PlacePreparer, &GeneralPage::preparer},
        {SavedIn::Parameters, msg::PlaceParameters.arg(kindName(kind)), &GeneralPage::params},
    };
    QStringList lines;
    for (const Block& block : blocks)
        for (const ValueCheck& check : checksOf(kind, block.savedIn))
            if (const auto problem = problemWith(check, (saved.*block.read)(check.value.column)))
                lines << msg::RequiredValueLine.arg(block.place, *problem);
    return lines;
}

// A required value of every employee or payee, with the result columns it reads.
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

} // namespace

void requireValues(Database& db, FilingKind kind, const GeneralPage& saved,
                   const std::function<QString(qint64 rowId)>& ownerOf)
{
    QStringList lines = generalPageLines(kind, saved);

    // The employees' or payees' values, read in one pass over their table.
    const bool w2 = kind == FilingKind::W2;
    const QString table = w2 ? QStringLiteral("Employee") : QStringLiteral("Vendor");
    QStringList columns;
    const auto columnOf = [&columns](const char* column) {
        if (!columns.contains(QLatin1String(column)))
            columns << QLatin1String(column);
        return 1 + static_cast<int>(columns.indexOf(QLatin1String(column))); // after the rowid
    };
    std::vector<RowCheck> rowChecks;
    for (const ValueCheck& check : checksOf(kind, w2 ? SavedIn::Employee : SavedIn::Payee)) {
        const char* waivedBy = check.value.waivedBy;
        rowChecks.push_back({check, columnOf(check.value.column),
                             waivedBy ? columnOf(waivedBy) : -1,
                             waivedBy ? tickedMark(table, waivedBy) : QString()});
    }
    Statement rows = db.prepare(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                                    .arg(columns.join(QStringLiteral(", ")), table));
    qint64 unlisted = 0;
    while (rows.step()) {
        for (const RowCheck& rowCheck : rowChecks) {
            if (rowCheck.waivedColumn >= 0
                && rows.text(rowCheck.waivedColumn) == rowCheck.waivedMark)
                continue;
            const auto problem = problemWith(rowCheck.check, rows.text(rowCheck.column));
            if (!problem)
                continue;
            if (lines.size() >= kMostLinesListed) {
                ++unlisted;
                continue;
            }
            const QString place = msg::PlaceRow.arg(kindName(kind), ownerOf(rows.integer(0)));
            lines << msg::RequiredValueLine.arg(place, *problem);
        }
    }
    if (lines.isEmpty())
        return;
    if (unlisted > 0)
        lines << msg::MoreRequiredValues.arg(QString::number(unlisted),
                                             w2 ? QStringLiteral("employees")
                                                : QStringLiteral("payees"));
    throw refusal(kind, msg::RequiredValuesLacking.arg(lines.join(QLatin1Char('\n'))));
}

} // namespace filing::detail
