/*
 * Ties each Employee and Vendor amount column to the submission-record field that carries it, and
 * derives field widths from the built-in layouts. amountFields builds its table once, on first
 * call; amountFieldWidth and totalsFieldWidth match names against it and builtInLayoutRows.
 * readRowAmount and fitsField check amounts in whole cents against such a width, and amountText
 * and largestAmount write cents or a width's limit as a person reads them.
 */
#include "database/AmountFields.h"

#include "database/FieldFormatter.h"
#include "database/FileLayouts.h"
#include "database/ReturnTypes.h"
#include "platform/Database.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Inserts a comma every three digits counting from the right; working from the end keeps the
// earlier positions valid after each insert. "1234567" gets commas at 4, then 1: "1,234,567".
// Three digits or fewer come back unchanged.
QString withGroupingCommas(QString whole)
{
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char(','));
    return whole;
}

} // namespace

namespace utlData {

const std::vector<AmountField>& amountFields()
{
    // The employee amounts as the RW and RO records carry them, the payee amounts as the B
    // record and its tails do: box 1 in Amt1 and so on, the state and local tax in the tail of
    // every return type.
    static const std::vector<AmountField> fields = [] {
        std::vector<AmountField> all = {
            {"Employee", "FedWages", "W2-RW", "Wages", "Wages, Tips"},
            {"Employee", "FedTax", "W2-RW", "Tax", "Fed Tax"},
            {"Employee", "SSWages", "W2-RW", "SSWages", "SS Wages"},
            {"Employee", "SSTax", "W2-RW", "SSTax", "SS Tax"},
            {"Employee", "McareWages", "W2-RW", "McareWages", "Mcare Wages"},
            {"Employee", "McareTax", "W2-RW", "McareTax", "Mcare Tax"},
            {"Employee", "SSTips", "W2-RW", "SSTips", "SS Tips"},
            {"Employee", "DepCare", "W2-RW", "DependentCare", "Dep Care"},
            {"Employee", "k401", "W2-RW", "Comp401k", "401k"},
            {"Employee", "b403", "W2-RW", "Comp403b", "403b"},
            {"Employee", "k408", "W2-RW", "Comp408k", "408k"},
            {"Employee", "b457", "W2-RW", "Comp457b", "457b"},
            {"Employee", "c501", "W2-RW", "Comp501c", "501c"},
            {"Employee", "Sec457", "W2-RW", "Distrib457", "Sec457"},
            {"Employee", "HealthSavings", "W2-RW", "HealthSavings", "Health Svngs"},
            {"Employee", "NQPD", "W2-RW", "DistribNot457", "NonQual Plan"},
            {"Employee", "NonTaxCombat", "W2-RW", "NonTaxCombat", "Non-Tax Combat"},
            {"Employee", "TermLife", "W2-RW", "EmpLife", "Term Life"},
            {"Employee", "Stock", "W2-RW", "Stock", "Stock"},
            {"Employee", "a409", "W2-RW", "Def409A", "409a"},
            {"Employee", "Roth401k", "W2-RW", "Roth401k", "Roth 401k"},
            {"Employee", "Roth403b", "W2-RW", "Roth403b", "Roth 403b"},
            {"Employee", "HealthCoverage", "W2-RW", "CostEmpHealth", "Hlth Cvrg"},
            {"Employee", "SmallEmpHealth", "W2-RW", "SmallEmpHealth", "Smll Emp Health"},
            {"Employee", "AllocTips", "W2-RO", "AllocTips", "Alloc Tips"},
            {"Employee", "UncolTips", "W2-RO", "UncolTips", "Uncol Tax on Tips"},
            {"Employee", "MedSav", "W2-RO", "MedSavAcct", "Med Savings"},
            {"Employee", "Simple", "W2-RO", "RetireAcct", "Simple"},
            {"Employee", "Adoption", "W2-RO", "AdoptionExp", "Adoption"},
            {"Employee", "UncolSSLifeIns", "W2-RO", "UncolSSLifeIns", "Uncol Tax SS Lf"},
            {"Employee", "UncolMcareLifeIns", "W2-RO", "UncolMcareLifeIns", "Uncol Tax Mcare"},
            {"Employee", "Inc409A", "W2-RO", "Inc409A", "Income 409a"},
            {"Employee", "Roth457", "W2-RO", "Roth457", "Roth 457"},
            {"Employee", "QualEquity", "W2-RO", "QualEquity", "Qual Equity"},
            {"Employee", "AggDefer", "W2-RO", "AggDefer", "Agg Dfrrls"},
            {"Employee", "McaidWaiver", "W2-RO", "McaidWaiver", "Mcaid Waiver"},
            {"Employee", "PRTaxWages", "W2-RO", "PRTaxWages", "PR Tax Wages"},
            {"Employee", "PRComm", "W2-RO", "PRComm", "PR Commissions"},
            {"Employee", "PRAllow", "W2-RO", "PRAllow", "PR Allowances"},
            {"Employee", "PRTips", "W2-RO", "PRTips", "PR Tips"},
            {"Employee", "PRTtlWages", "W2-RO", "PRTtlWages", "PR Total Wages"},
            {"Employee", "PRTax", "W2-RO", "PRTax", "PR Tax"},
            {"Employee", "RetireFund", "W2-RO", "RetireFund", "Retire Fund"},
            {"Employee", "ISWages", "W2-RO", "ISWages", "Island Wages"},
            {"Employee", "ISTax", "W2-RO", "ISTax", "Island Tax"},
        };
        // Static so that the pointers stored in each pushed AmountField stay valid for the
        // program's life; each holds "Box" or "Amt", one letter and the terminator, which fits the
        // 5 bytes.
        static char boxColumns[kBoxCount][5];
        static char boxFields[kBoxCount][5];
        for (int i = 0; i < kBoxCount; ++i) {
            std::snprintf(boxColumns[i], sizeof boxColumns[i], "Box%c", kBoxLetters[i]);
            std::snprintf(boxFields[i], sizeof boxFields[i], "Amt%c", kBoxLetters[i]);
            all.push_back({"Vendor", boxColumns[i], "B-1099", boxFields[i], nullptr});
        }
        // The state and local tax columns are added once for every return type, each pointing at
        // that type's tail layout under a field of the column's own name.
        const std::pair<const char*, const char*> taxes[] = {{"StateIncomeTax", "State Tax"},
                                                             {"LocalIncomeTax", "Local Tax"}};
        for (const auto& [tax, caption] : taxes)
            for (const ReturnType& type : returnTypes())
                all.push_back({"Vendor", tax, type.tailLayout, tax, caption});
        return all;
    }();
    return fields;
}

// For every entry matching table and column (case ignored), scans all layout rows with that
// entry's layout and field name, keeping the smallest size met; 0 doubles as "none found yet".
int amountFieldWidth(const QString& table, const QString& column)
{
    int width = 0;
    for (const AmountField& amount : amountFields()) {
        if (table.compare(QLatin1String(amount.table), Qt::CaseInsensitive) != 0
            || column.compare(QLatin1String(amount.column), Qt::CaseInsensitive) != 0)
            continue;
        for (const LayoutRow& row : builtInLayoutRows()) {
            if (std::strcmp(row.fileName, amount.layout) == 0
                && std::strcmp(row.fieldName, amount.field) == 0)
                width = width == 0 ? row.fieldSize : std::min(width, row.fieldSize);
        }
    }
    return width;
}

// Smallest size among the layout's fields of type "c" not named Blank (case ignored); an unknown
// layout, or one without such fields, gives 0.
int totalsFieldWidth(const char* layout)
{
    int width = 0;
    for (const LayoutRow& row : builtInLayoutRows())
        if (std::strcmp(row.fileName, layout) == 0 && std::strcmp(row.fieldType, "c") == 0
            && qstricmp(row.fieldName, "Blank") != 0)
            width = width == 0 ? row.fieldSize : std::min(width, row.fieldSize);
    return width;
}

// A negative exact amount reports Negative before its width is checked; anything not exact goes as
// UTF-8 text to checkAmount with cents passed by address. Cents is set even when a problem is
// returned.
AmountProblem readRowAmount(const Statement& row, int column, int width, qint64& cents)
{
    // As the builder writes a cell: an exact number of cents as it is, anything else as text.
    if (const std::optional<qint64> exact = row.exactCents(column)) {
        cents = *exact;
        if (cents < 0)
            return AmountProblem::Negative;
        return fitsField(cents, width) ? AmountProblem::None : AmountProblem::TooWide;
    }
    return detail::checkAmount(row.utf8(column), width, &cents);
}

bool fitsField(qint64 cents, int width)
{
    // Multiplies limit by ten once per digit of width, stopping as soon as it exceeds cents. Width
    // 4: 9999 stops at limit 10000 and fits; 10000 reaches 10000 after four digits and does not.
    // Width 0 fits only 0.
    qint64 limit = 1;
    for (int digit = 0; digit < width && limit <= cents; ++digit)
        limit *= 10;
    return cents < limit;
}

// Whole units get grouping commas, the remainder is padded to two digits: 5 gives "0.05", 100000
// gives "1,000.00".
QString amountText(qint64 cents)
{
    return withGroupingCommas(QString::number(cents / 100)) + QLatin1Char('.')
           + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// All but the last two digits become nines in the whole part: width 5 gives "999.99", width 8
// gives "999,999.99".
QString largestAmount(int width)
{
    return withGroupingCommas(QString(width - 2, QLatin1Char('9'))) + QStringLiteral(".99");
}

} // namespace utlData
