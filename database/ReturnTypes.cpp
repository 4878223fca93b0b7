/*
 * Holds the four 1099 return types in one function-local static table, built on first use and
 * returned by reference, so the pointers the lookups hand out stay valid for the rest of the
 * program. Both lookups walk that table in order and compare without regard to case. The code and
 * row conversions and the menu list are built on these lookups, so the table's order is the menu's
 * order.
 */
#include "database/ReturnTypes.h"

const std::vector<ReturnType>& returnTypes()
{
    // Each row gives menu text, code, declared box letters, prior-year letters, B-record tail
    // layout and columns, eighteen box captions, then the CUSIP, foreign country, direct sales and
    // FATCA flags; for 1099-NEC, codes "14" declare Box1 and Box4, exactly the two boxes with
    // captions.
    static const std::vector<ReturnType> types = {
        {"1099-DIV", "1", "12356789ABCDEFGHJ", "", "B-1099DIV",
         ",' ' B6,ForeignCountry,FATCA,' ' B7,' ' B8,StateIncomeTax,LocalIncomeTax",
         {"Total Ordinary Dividends", "Qualified dividends", "Total capital gain distr", nullptr,
          "Section 199A Dividends", "Unrecap Sec 1250 gain", "Section 1202 gain",
          "Collectibles (28%) gain", "Nondividend distributions", "Federal income tax withheld",
          "Investment expenses", "Foreign tax paid", "Cash liquidation distributions",
          "Noncash liquidation distributions", "Exempt interest dividends",
          "Spec private activity bond interest dividends", "Section 897 Ordinary Dividends",
          "Section 897 Capital Gains J"},
         false, true, false, true},
        {"1099-INT", "6", "12345689ABDE", "", "B-1099Int",
         ",' ' B6,ForeignCountry,CUSIP,FATCA,' ' B7,' ' B8,StateIncomeTax,LocalIncomeTax",
         {"Interest income", "Early withdrawal penalty", "Interest US Sav Bonds Treasury Oblig",
          "Federal income tax withheld", "Investment expenses", "Foreign tax paid", nullptr,
          "Tax-exempt interest", "Specified private activity bond", "Market discount",
          "Bond premium", nullptr, "Bond premium on tax exempt bond",
          "Bond premium on Treasury obligation", nullptr, nullptr, nullptr, nullptr},
         true, true, false, true},
        // Box G, the prior year's nonemployee compensation, is always shown but declared only
        // when the 1099 parameters carry the prior-year mark.
        {"1099-MISC", "A", "1234568ABCDEF", "G", "B-1099Misc",
         ",' ' B6,DirectSales,FATCA,' ' B7,' ' B8,StateIncomeTax,LocalIncomeTax",
         {"Rents", "Royalties", "Other income", "Federal income tax withheld",
          "Fishing boat proceeds", "Medical and health care payments", nullptr,
          "Sub payments in lieu of dividends", nullptr, "Crop insurance proceeds",
          "Excess golden parachute payment", "Gross proceeds paid to an attorney",
          "Section 409A deferrals", "Section 409A income", "Fish Purchased for resale",
          "Prior Year Nonemployee Comp", nullptr, nullptr},
         false, false, true, true},
        {"1099-NEC", "NE", "14", "", "B-1099NEC",
         ",' ' B6,DirectSales,' ' B7,' ' B8,StateIncomeTax,LocalIncomeTax",
         {"Nonemployee Compensation", nullptr, nullptr, "Federal Income Tax Withheld", nullptr,
          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
          nullptr, nullptr, nullptr, nullptr},
         false, false, true, false},
    };
    // Every call returns the same vector, built only once.
    return types;
}

const ReturnType* returnTypeWithRow(const QString& rowText)
{
    // First match wins; an empty or unknown text finds nothing.
    for (const ReturnType& type : returnTypes())
        if (rowText.compare(QLatin1String(type.menuText), Qt::CaseInsensitive) == 0)
            return &type;
    return nullptr;
}

const ReturnType* returnTypeWithCode(const QString& code)
{
    // A code such as "A" also matches "a", since case is ignored.
    for (const ReturnType& type : returnTypes())
        if (code.compare(QLatin1String(type.code), Qt::CaseInsensitive) == 0)
            return &type;
    return nullptr;
}

QString declaredAmountCodes(const ReturnType& type, bool priorYear)
{
    QString codes = QLatin1String(type.amountCodes);
    // For 1099-MISC, "1234568ABCDEF" becomes "1234568ABCDEFG" with the prior-year mark; the other
    // types' prior-year letters are empty, so the mark changes nothing for them.
    if (priorYear)
        codes += QLatin1String(type.priorYearAmountCodes);
    return codes;
}

QString returnTypeCodeOf(const QString& rowText)
{
    const ReturnType* type = returnTypeWithRow(rowText);
    // Unknown text gives an empty string.
    return type ? QString::fromLatin1(type->code) : QString();
}

QString returnTypeRowOf(const QString& code)
{
    const ReturnType* type = returnTypeWithCode(code);
    return type ? QString::fromLatin1(type->menuText) : QString();
}

QStringList returnTypeRows()
{
    QStringList rows;
    for (const ReturnType& type : returnTypes())
        rows << QString::fromLatin1(type.menuText);
    return rows;
}
