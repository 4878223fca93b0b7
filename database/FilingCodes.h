#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// The codes that the coded columns of Employee and Vendor hold, as the entry panels store them
// and the submission files carry them.
namespace utlData {

// The states of the Combined Federal/State Filing Program with their two-digit codes, in the
// order the payee panel offers them (Vendor.CombineFedStateCd).
const std::vector<std::pair<QString, QString>>& fedStateCodes();

// The TIN types the payee panel offers with the code each stores in Vendor.TINType; "N/A"
// stores the empty text.
const std::vector<std::pair<QString, QString>>& tinTypeCodes();

// The marks of a corrected return that the payee panel offers and Vendor.CorReturnInd holds,
// in the panel's order: none, "G" (a correction in one step, or the first of two) and "C" (the
// second step of a correction in two). The 1099 file carries the mark as it stands.
const QStringList& correctedReturnMarks();

// A column that a check box of an entry panel fills, with the marks it stores when ticked and
// when not: "1" and "0" for a box without a binding prefix, "1", "P" or "T" and the empty text
// for one named with "s_", "p_" or "t_".
struct TickBoxColumn {
    const char* table;
    const char* column;
    const char* ticked;
    const char* unticked;
};

const std::vector<TickBoxColumn>& tickBoxColumns();

// A pop-up menu of the W-2 parameters, named after the Params column it fills: its rows in the
// order the menu offers them, each with the text that Params stores and the code the W-2 file
// carries for it, and the code of a stored text that no row offers.
struct W2ParamMenu {
    struct Row {
        const char* text;
        const char* code;
    };
    const char* column;
    std::vector<Row> rows;
    const char* otherCode;
};

const std::vector<W2ParamMenu>& w2ParamMenus();

// The menu that fills a Params column; null for a column without one.
const W2ParamMenu* w2ParamMenu(const QString& column);
// The row of the menu whose text is the stored text, compared without regard to case; null when
// the menu offers no such row, which counts as no choice.
const W2ParamMenu::Row* w2ParamRow(const W2ParamMenu& menu, const QString& storedText);

// The code the W-2 file carries for a text stored in the column of one of those menus, the
// texts compared without regard to case; "" for a column without a menu.
QString w2ParamCode(const QString& column, const QString& storedText);

// Look-ups in the TIN-type and state tables, comparing without regard to case: the entry a
// choice's row text names, and the first entry that stores a code. Null when there is none.
using CodeEntry = std::pair<QString, QString>;
const CodeEntry* entryWithRow(const std::vector<CodeEntry>& table, const QString& row);
const CodeEntry* entryWithCode(const std::vector<CodeEntry>& table, const QString& code);

// The row texts of one of those tables, in the order its choice offers them.
QStringList rowTexts(const std::vector<CodeEntry>& table);

} // namespace utlData
