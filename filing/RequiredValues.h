#pragma once

#include "filing/FilingBuild.h"

#include <QString>

#include <functional>
#include <vector>

class Database;

// The values that the EFW2 and Publication 1220 formats require in fields that the builds fill
// from saved data, and the check that refuses a build lacking any of them.
namespace filing::detail {

class GeneralPage;

// Where a required value is saved: a block of the General page, or a row of Employee or Vendor.
enum class SavedIn { Employer, Preparer, Parameters, Employee, Payee };

// What a required value must hold for its field to be as the format asks. A value of blanks is
// always missing.
enum class ValueRule {
    Filled,          // a letter or digit that remains once the file has formatted it
    NineDigits,      // an EIN or TIN: nine digits once its hyphens are removed
    LettersOrDigits, // exactly `length` letters or digits
    Year,            // four digits
    ZipCode,         // five or nine digits once a hyphen is removed
    StateCode,       // two letters
    MenuRow,         // a row of its W-2 parameter menu; a text that no row holds is no choice
};

struct RequiredValue {
    FilingKind file;
    const char* layout; // the record's layout and the field there that carries the value
    const char* field;
    SavedIn savedIn;
    const char* column;
    const char* caption; // as the panel shows it
    ValueRule rule;
    int length = 0;             // for LettersOrDigits
    const char* waivedBy = nullptr; // a tick box of the same row that, ticked, waives the value
};

// Both files' required values, each block's in the order its panel shows them.
const std::vector<RequiredValue>& requiredValues();

// Refuses the build, with one line per value, when a required value of the file is missing or
// malformed; the lines name the General page's block, or the employee or payee that `ownerOf`
// names by row id. Reads only; nothing is changed.
void requireValues(Database& db, FilingKind kind, const GeneralPage& saved,
                   const std::function<QString(qint64 rowId)>& ownerOf);

} // namespace filing::detail
