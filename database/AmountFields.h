#pragma once

#include <QString>

#include <vector>

namespace utlData {

// An amount column of Employee or Vendor and the field of a submission record that carries it
// for each employee or payee, by layout and field name. The totals records are left out: they
// sum a column into wider fields of their own.
struct AmountField {
    const char* table;
    const char* column;
    const char* layout;
    const char* field;
};

const std::vector<AmountField>& amountFields();

// How many digits the column's field in the submission file holds: the amount in whole cents,
// written without a point. 0 for a column that is no amount column. A column that fills fields
// of several layouts (a payee's state and local tax stand in the tail of every return type)
// gets the narrowest of them.
int amountFieldWidth(const QString& table, const QString& column);

} // namespace utlData
