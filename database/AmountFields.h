#pragma once

#include "database/RecordErrors.h"

#include <QString>

#include <vector>

class Statement;

namespace utlData {

// An amount column of Employee or Vendor and the field of a submission record that carries it
// for each employee or payee, by layout and field name. The totals records are left out: they
// sum a column into wider fields of their own.
struct AmountField {
    const char* table;
    const char* column;
    const char* layout;
    const char* field;
    // As the panel shows it beside the amount; null for a payee's box, whose caption is the
    // return type's (ReturnType::boxCaptions).
    const char* caption;
};

const std::vector<AmountField>& amountFields();

// How many digits the column's field in the submission file holds: the amount in whole cents,
// written without a point. 0 for a column that is no amount column. A column that fills fields
// of several layouts (a payee's state and local tax stand in the tail of every return type)
// gets the narrowest of them.
int amountFieldWidth(const QString& table, const QString& column);

// How many digits the amount fields of a totals record ("W2-RT", "C-1099") hold: all of one
// record's hold the same.
int totalsFieldWidth(const char* layout);

// An amount of a row read as the record builder writes it into a field of `width` digits: None
// with its whole cents in `cents`, or why no record can carry it.
AmountProblem readRowAmount(const Statement& row, int column, int width, qint64& cents);

// Whether whole cents (none negative) fit a field of `width` digits.
bool fitsField(qint64 cents, int width);
// Whole cents (none negative) as a person writes the amount, with grouping commas: 1,234,567.05.
QString amountText(qint64 cents);
// The largest amount a field of that many digits holds, as a person writes it: 999,999,999.99.
QString largestAmount(int width);

} // namespace utlData
