#include "database/AmountFields.h"

#include "database/FileLayouts.h"
#include "database/ReturnTypes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace utlData {

const std::vector<AmountField>& amountFields()
{
    // The employee amounts as the RW and RO records carry them, the payee amounts as the B
    // record and its tails do: box 1 in Amt1 and so on, the state and local tax in the tail of
    // every return type.
    static const std::vector<AmountField> fields = [] {
        std::vector<AmountField> all = {
            {"Employee", "FedWages", "W2-RW", "Wages"},
            {"Employee", "FedTax", "W2-RW", "Tax"},
            {"Employee", "SSWages", "W2-RW", "SSWages"},
            {"Employee", "SSTax", "W2-RW", "SSTax"},
            {"Employee", "McareWages", "W2-RW", "McareWages"},
            {"Employee", "McareTax", "W2-RW", "McareTax"},
            {"Employee", "SSTips", "W2-RW", "SSTips"},
            {"Employee", "DepCare", "W2-RW", "DependentCare"},
            {"Employee", "k401", "W2-RW", "Comp401k"},
            {"Employee", "b403", "W2-RW", "Comp403b"},
            {"Employee", "k408", "W2-RW", "Comp408k"},
            {"Employee", "b457", "W2-RW", "Comp457b"},
            {"Employee", "c501", "W2-RW", "Comp501c"},
            {"Employee", "Sec457", "W2-RW", "Distrib457"},
            {"Employee", "HealthSavings", "W2-RW", "HealthSavings"},
            {"Employee", "NQPD", "W2-RW", "DistribNot457"},
            {"Employee", "NonTaxCombat", "W2-RW", "NonTaxCombat"},
            {"Employee", "TermLife", "W2-RW", "EmpLife"},
            {"Employee", "Stock", "W2-RW", "Stock"},
            {"Employee", "a409", "W2-RW", "Def409A"},
            {"Employee", "Roth401k", "W2-RW", "Roth401k"},
            {"Employee", "Roth403b", "W2-RW", "Roth403b"},
            {"Employee", "HealthCoverage", "W2-RW", "CostEmpHealth"},
            {"Employee", "SmallEmpHealth", "W2-RW", "SmallEmpHealth"},
            {"Employee", "AllocTips", "W2-RO", "AllocTips"},
            {"Employee", "UncolTips", "W2-RO", "UncolTips"},
            {"Employee", "MedSav", "W2-RO", "MedSavAcct"},
            {"Employee", "Simple", "W2-RO", "RetireAcct"},
            {"Employee", "Adoption", "W2-RO", "AdoptionExp"},
            {"Employee", "UncolSSLifeIns", "W2-RO", "UncolSSLifeIns"},
            {"Employee", "UncolMcareLifeIns", "W2-RO", "UncolMcareLifeIns"},
            {"Employee", "Inc409A", "W2-RO", "Inc409A"},
            {"Employee", "Roth457", "W2-RO", "Roth457"},
            {"Employee", "QualEquity", "W2-RO", "QualEquity"},
            {"Employee", "AggDefer", "W2-RO", "AggDefer"},
            {"Employee", "McaidWaiver", "W2-RO", "McaidWaiver"},
            {"Employee", "PRTaxWages", "W2-RO", "PRTaxWages"},
            {"Employee", "PRComm", "W2-RO", "PRComm"},
            {"Employee", "PRAllow", "W2-RO", "PRAllow"},
            {"Employee", "PRTips", "W2-RO", "PRTips"},
            {"Employee", "PRTtlWages", "W2-RO", "PRTtlWages"},
            {"Employee", "PRTax", "W2-RO", "PRTax"},
            {"Employee", "RetireFund", "W2-RO", "RetireFund"},
            {"Employee", "ISWages", "W2-RO", "ISWages"},
            {"Employee", "ISTax", "W2-RO", "ISTax"},
        };
        static char boxColumns[kBoxCount][5];
        static char boxFields[kBoxCount][5];
        for (int i = 0; i < kBoxCount; ++i) {
            std::snprintf(boxColumns[i], sizeof boxColumns[i], "Box%c", kBoxLetters[i]);
            std::snprintf(boxFields[i], sizeof boxFields[i], "Amt%c", kBoxLetters[i]);
            all.push_back({"Vendor", boxColumns[i], "B-1099", boxFields[i]});
        }
        for (const char* tax : {"StateIncomeTax", "LocalIncomeTax"})
            for (const ReturnType& type : returnTypes())
                all.push_back({"Vendor", tax, type.tailLayout, tax});
        return all;
    }();
    return fields;
}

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

} // namespace utlData
