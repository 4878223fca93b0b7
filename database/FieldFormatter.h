#pragma once

#include "database/RecordErrors.h"

#include <QString>

#include <string>
#include <string_view>

// The field formatter's core, shared by setFld and the record builder's fast path.
namespace utlData::detail {

enum class FieldKind { Text, Money, Number, Date, RightText, Amount4, Other };

// The field type code of a layout row, compared without regard to case.
FieldKind fieldKindOf(const QString& fieldType);

// Formats one value and appends it to a record as setFld does with the upper-case flag set. The
// value is UTF-8; the field is appended as exactly `size` printable ASCII bytes (for every kind
// but Other). With the strip flag set it goes through writePlainField where that covers it.
void appendField(std::string& record, std::string_view utf8Value, FieldKind kind, int size,
                 bool strip);
// The same by the general rules alone, for what writePlainField does not cover.
void appendGeneralField(std::string& record, std::string_view utf8Value, FieldKind kind,
                        size_t size, bool strip);

// Whether every byte is printable ASCII, as every byte of a record must be.
bool isPlainAscii(std::string_view text);

// Checks a money value against a field of `size` digits. Empty and blank values are zero; a
// number may carry commas between its digits, a sign and any number of decimals (rounded to
// cents as the formatter rounds them). The general rules, which the record builder's own reading
// (writeAmount) must agree with. Where `cents` is given, an amount that fits leaves its whole
// cents there.
AmountProblem checkAmount(std::string_view utf8Value, int size, qint64* cents = nullptr);

// The record builder's own writers, each writing one field as exactly `size` bytes at `dest`
// with the strip flag set, and exactly what appendField writes for the value.
// A plain field: false, with nothing written, for what only the general rules handle (values of
// more than 128 bytes or with characters outside printable ASCII, the type codes "4" and those
// outside the table) and for money, which writeAmount writes.
bool writePlainField(char* dest, std::string_view utf8Value, FieldKind kind, size_t size);
// A money field from text, or from a number of whole cents: None when written, else the reason
// why the record cannot carry the amount (what is at `dest` is then undefined).
AmountProblem writeAmount(char* dest, std::string_view utf8Value, size_t size);
AmountProblem writeCents(char* dest, qint64 cents, size_t size);

// The text as it can stand in a submission file: control characters become blanks, letters
// without a plain form take their usual spelling ("Ø" O, "ß" ss, "Æ" AE), accents are dropped
// and anything else outside ASCII becomes a blank.
std::string foldToAscii(QStringView text);

} // namespace utlData::detail
