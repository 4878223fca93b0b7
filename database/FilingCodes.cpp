/*
 * Holds the fixed code tables behind the coded columns of Employee, Vendor and Params. Each table
 * is built once, as a function-local static, on the first call and returned by reference, so the
 * pointers that the look-ups return stay valid for the rest of the run. w2ParamCode goes through
 * w2ParamMenu and then w2ParamRow. A column without a menu gives "", and a stored text that
 * matches no row gives the menu's otherCode. findEntry serves both entryWithRow and entryWithCode,
 * comparing without regard to case and returning the first match.
 */
#include "database/FilingCodes.h"

namespace utlData {

const std::vector<std::pair<QString, QString>>& fedStateCodes()
{
    static const std::vector<std::pair<QString, QString>> codes = {
        {"Alabama", "01"},        {"Arizona", "04"},        {"Arkansas", "05"},
        {"California", "06"},     {"Colorado", "07"},       {"Connecticut", "08"},
        {"Delaware", "10"},       {"District of Columbia", "11"},
        {"Georgia", "13"},        {"Hawaii", "15"},         {"Idaho", "16"},
        {"Indiana", "18"},        {"Kansas", "20"},         {"Louisiana", "22"},
        {"Maine", "23"},          {"Maryland", "24"},       {"Massachusetts", "25"},
        {"Michigan", "26"},       {"Minnesota", "27"},      {"Mississippi", "28"},
        {"Missouri", "29"},       {"Montana", "30"},        {"Nebraska", "31"},
        {"New Jersey", "34"},     {"New Mexico", "35"},     {"North Carolina", "37"},
        {"North Dakota", "38"},   {"Ohio", "39"},           {"Oklahoma", "40"},
        {"Pennsylvania", "42"},   {"Rhode Island", "44"},   {"South Carolina", "45"},
        {"Wisconsin", "55"},
    };
    return codes;
}

const std::vector<std::pair<QString, QString>>& tinTypeCodes()
{
    // One code for the three kinds of individual number: which one it was is not stored.
    static const std::vector<std::pair<QString, QString>> codes = {
        {"EIN", "1"}, {"SSN", "2"}, {"ITIN", "2"}, {"ATIN", "2"}, {"N/A", ""}};
    return codes;
}

const QStringList& correctedReturnMarks()
{
    static const QStringList marks = {"", "G", "C"};
    return marks;
}

const std::vector<TickBoxColumn>& tickBoxColumns()
{
    // Employee boxes store "0" when unticked, while Vendor boxes store the empty text.
    static const std::vector<TickBoxColumn> columns = {
        {"Employee", "RetirePlan", "1", "0"}, {"Employee", "Statutory", "1", "0"},
        {"Employee", "ThirdParty", "1", "0"}, {"Vendor", "ForeignInd", "1", ""},
        {"Vendor", "TIN2", "1", ""},          {"Vendor", "DirectSales", "1", ""},
        {"Vendor", "FATCA", "1", ""},
    };
    return columns;
}

const std::vector<W2ParamMenu>& w2ParamMenus()
{
    // In TaxJurisdictionCode, "50 States" has the code "", which is the same code as an unmatched
    // text. So the W-2 file cannot tell that choice from no choice.
    static const std::vector<W2ParamMenu> menus = {
        {"TerminatingBusiness", {{"Yes", "1"}, {"No", "0"}}, "0"},
        {"EmploymentCode",
         {{"Agriculture", "A"},
          {"Household", "H"},
          {"Military", "M"},
          {"Medicare Qualified Government Employment", "Q"},
          {"Railroad", "X"},
          {"Regular", "F"},
          {"Regular (all others)", "R"}},
         ""},
        // A text that no row offers gives a blank, not the code of "None Apply".
        {"KindEmployer",
         {{"Federal govt", "F"},
          {"State/local non-501c", "S"},
          {"501c non-govt", "T"},
          {"State/local 501c", "Y"},
          {"None Apply", "N"}},
         ""},
        {"TaxJurisdictionCode",
         {{"50 States", ""},
          {"Virgin Islands", "V"},
          {"Guam", "G"},
          {"American Samoa", "S"},
          {"Northern Mariana Islands", "N"},
          {"Puerto Rico", "P"}},
         ""},
        {"PreparerCode",
         {{"Accounting Firm", "A"},
          {"Self-Prepared", "L"},
          {"Service Bureau", "S"},
          {"Parent Company", "P"},
          {"Other", "O"}},
         ""},
    };
    return menus;
}

const W2ParamMenu* w2ParamMenu(const QString& column)
{
    for (const W2ParamMenu& menu : w2ParamMenus())
        if (column == QLatin1String(menu.column))
            return &menu;
    return nullptr;
}

const W2ParamMenu::Row* w2ParamRow(const W2ParamMenu& menu, const QString& storedText)
{
    for (const W2ParamMenu::Row& row : menu.rows)
        if (storedText.compare(QLatin1String(row.text), Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

QString w2ParamCode(const QString& column, const QString& storedText)
{
    const W2ParamMenu* menu = w2ParamMenu(column);
    if (!menu)
        return QString();
    const W2ParamMenu::Row* row = w2ParamRow(*menu, storedText);
    // For example, ("EmploymentCode", "railroad") finds the row "Railroad" and gives "X", while
    // ("EmploymentCode", "Farm") matches no row and gives the otherCode "".
    return QString::fromLatin1(row ? row->code : menu->otherCode);
}

namespace {

// byRow picks the compared side: the row text (first) or the code (second). In tinTypeCodes, SSN,
// ITIN and ATIN all store "2", so a code look-up for "2" returns the SSN entry, the first in the
// table. An empty code matches the "N/A" entry.
const CodeEntry* findEntry(const std::vector<CodeEntry>& table, const QString& text, bool byRow)
{
    for (const CodeEntry& entry : table)
        if (text.compare(byRow ? entry.first : entry.second, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

} // namespace

const CodeEntry* entryWithRow(const std::vector<CodeEntry>& table, const QString& row)
{
    return findEntry(table, row, true);
}

const CodeEntry* entryWithCode(const std::vector<CodeEntry>& table, const QString& code)
{
    return findEntry(table, code, false);
}

QStringList rowTexts(const std::vector<CodeEntry>& table)
{
    QStringList rows;
    // The table's order is kept, so the list is offered in the same order as the table.
    for (const CodeEntry& entry : table)
        rows << entry.first;
    return rows;
}

} // namespace utlData
