#pragma once

#include <QString>

#include <string>
#include <string_view>

// The field formatter's core, shared by setFld and the record builder's fast path.
namespace utlData::detail {

enum class FieldKind { Text, Money, Number, Date, RightText, Amount4, Other };

// The field type code of a layout row, compared without regard to case.
FieldKind fieldKindOf(const QString& fieldType);

// Formats one value and appends it to a record. The value is UTF-8; with the upper-case flag
// set the field is appended as exactly `size` ASCII bytes (for every kind but Other).
void appendField(std::string& record, std::string_view utf8Value, FieldKind kind, int size,
                 bool strip, bool upperCase);

} // namespace utlData::detail
