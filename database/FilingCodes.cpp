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

const std::vector<TickBoxColumn>& tickBoxColumns()
{
    static const std::vector<TickBoxColumn> columns = {
        {"Employee", "RetirePlan", "1", "0"}, {"Employee", "Statutory", "1", "0"},
        {"Employee", "ThirdParty", "1", "0"}, {"Vendor", "ForeignInd", "1", ""},
        {"Vendor", "TIN2", "1", ""},          {"Vendor", "DirectSales", "1", ""},
        {"Vendor", "FATCA", "1", ""},
    };
    return columns;
}

} // namespace utlData
