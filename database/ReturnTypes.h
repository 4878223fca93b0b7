#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The 1099 return types and what the choice of one decides: the row of the return-type menu,
// the code stored with the 1099 parameters, the amounts the A record declares, the tail of the B
// record, and the boxes and tail fields the payee panel shows. The 1099 build, the payee panel
// and the 1099 parameter panel all read these rows.

// A payee's amount boxes, Box1 to Box9, BoxA to BoxH and BoxJ, in the order of the B record's
// amount fields (Amt1 to AmtJ) and of the payee panel's boxes. The A record declares a box by
// its letter.
inline constexpr char kBoxLetters[] = "123456789ABCDEFGHJ";
inline constexpr int kBoxCount = sizeof(kBoxLetters) - 1;

struct ReturnType {
    const char* menuText; // "1099-DIV"
    const char* code;     // "1"
    // The letters of the boxes the A record declares; a box not declared carries zeros.
    const char* amountCodes;
    // Boxes declared besides those only when the 1099 parameters carry the prior-year mark.
    const char* priorYearAmountCodes;
    // The layout of the B record's tail and the payee query's columns for it, which follow the
    // Second TIN Notice mark (the state code comes last, separately).
    const char* tailLayout;
    const char* tailColumns;
    // The payee panel's caption of each box, in the order of kBoxLetters; null hides the box.
    const char* boxCaptions[kBoxCount];
    // The tail fields the payee panel shows.
    bool cusipShown;
    bool foreignCountryShown;
    bool directSalesShown;
    bool fatcaShown;
};

// The four types in the order the return-type menu offers them: "1099-DIV", "1099-INT",
// "1099-MISC", "1099-NEC".
const std::vector<ReturnType>& returnTypes();

// The type of a menu row's text or of a stored code, compared without regard to case; null for
// anything else.
const ReturnType* returnTypeWithRow(const QString& rowText);
const ReturnType* returnTypeWithCode(const QString& code);

// The letters of the boxes the A record declares for the type, with or without the prior-year
// mark.
QString declaredAmountCodes(const ReturnType& type, bool priorYear);

// The code of a menu row's text and the row text of a code ("1099-DIV" "1", "1099-INT" "6",
// "1099-MISC" "A", "1099-NEC" "NE"); "" for anything else.
QString returnTypeCodeOf(const QString& rowText);
QString returnTypeRowOf(const QString& code);
// The menu's row texts, in its order.
QStringList returnTypeRows();
