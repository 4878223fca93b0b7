#pragma once

#include "filing/FilingBuild.h"

#include <QString>

#include <functional>
#include <vector>

class Database;

// The values of fields that the builds fill from saved data and that the EFW2 and Publication
// 1220 formats require, or take only in a given form, and the one check that refuses a build
// lacking any of them.
namespace filing::detail {

class GeneralPage;

// Where a value is saved: a block of the General page, or a row of Employee or Vendor.
enum class SavedIn { Employer, Preparer, Parameters, Employee, Payee };

// What a value must hold for its field to be as the format asks.
enum class ValueRule {
    Filled,          // a letter or digit that remains once the file has formatted it
    NineDigits,      // an EIN, SSN or TIN: nine digits once its hyphens are removed
    LettersOrDigits, // exactly `length` letters or digits
    Year,            // four digits, from 2000 to the current calendar year
    ZipCode,         // five digits, or nine with at most one hyphen, after the fifth
    StateCode,       // a postal abbreviation that both formats accept, in either case
    MenuRow,         // a row of its W-2 parameter menu; a text that no row holds is no choice
    ReturnTypeCode,  // the code of a 1099 return type; any other code is no choice
};

// Whether a value may be left blank. Spaces around a value do not count: a value of blanks is
// blank.
enum class Need {
    Required,
    // Required, and named by the fixed list of required fields of the parameter panel, which
    // shows its caption in bold: that list then leads the refusal.
    RequiredBold,
    // Blank where the format allows it; once filled, in the form its rule asks.
    WhenFilled,
};

struct RequiredValue {
    FilingKind file;
    const char* layout; // the record's layout and the field there that carries the value
    const char* field;
    SavedIn savedIn;
    const char* column;
    const char* caption; // as the panel shows it
    ValueRule rule;
    Need need = Need::Required;
    int length = 0;                 // for LettersOrDigits
    const char* waivedBy = nullptr; // a tick box of the same row that, ticked, waives the value
};

// Both files' values, the General page's blocks in the order the page shows them and each
// block's values in the order its panel shows them.
const std::vector<RequiredValue>& requiredValues();

// Refuses the build, listing everything that is wrong in page order, when a block of the
// General page was never saved, a value of the file is missing or malformed, an amount or a
// total is one that the file cannot carry (AmountChecks), or there is no employee or payee. The
// lines name the General page's block, the employee or payee that `ownerOf` names by row id, or
// the page of a total; every line is listed. Reads only; nothing is changed.
void requireValues(Database& db, FilingKind kind, const GeneralPage& saved,
                   const std::function<QString(qint64 rowId)>& ownerOf);

} // namespace filing::detail
