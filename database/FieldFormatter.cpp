#include "database/FieldFormatter.h"

#include "database/UtlData.h"

#include <QChar>

#include <algorithm>
#include <cstring>

// One implementation of the field rules, instantiated for plain ASCII text (char, the fast path
// that almost every value takes) and for any other text (char16_t, as QString holds it).
namespace {

using utlData::detail::FieldKind;

template <class Ch>
bool isDigit(Ch c)
{
    return c >= Ch('0') && c <= Ch('9');
}

bool isWhiteSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isWhiteSpace(char16_t c)
{
    return QChar(c).isSpace();
}

// Trims white space at both ends, in place.
template <class Ch>
void trimInPlace(std::basic_string<Ch>& text)
{
    size_t end = text.size();
    while (end > 0 && isWhiteSpace(text[end - 1]))
        --end;
    size_t begin = 0;
    while (begin < end && isWhiteSpace(text[begin]))
        ++begin;
    text.erase(end);
    text.erase(0, begin);
}

// Reads a decimal text with "." as the decimal point, whatever the locale, and writes it with
// exactly `decimals` decimals the way the number format "#.00" does: no thousands separator, no
// zero before the point of an amount under one, "-" in front of a negative amount.
// Rounding is half away from zero on the decimal digits themselves, so "1.005" becomes "1.01",
// never the "1.00" that binary floating point would give. A text that is no plain decimal number
// once its commas are gone (a lone blank, "$12", letters) reads as zero.
template <class Ch>
void formatDecimalInPlace(std::basic_string<Ch>& text, size_t decimals)
{
    text.erase(std::remove(text.begin(), text.end(), Ch(',')), text.end());
    trimInPlace(text);

    bool negative = false;
    size_t pos = 0;
    if (pos < text.size() && (text[pos] == Ch('-') || text[pos] == Ch('+'))) {
        negative = text[pos] == Ch('-');
        ++pos;
    }
    // The digits of the whole part, then exactly `decimals` digits of the fraction.
    std::basic_string<Ch> digits;
    digits.reserve(text.size() + decimals + 1);
    size_t fractionDigits = 0;
    bool seenPoint = false;
    bool roundUp = false;
    bool valid = true;
    for (; pos < text.size(); ++pos) {
        const Ch c = text[pos];
        if (isDigit(c)) {
            if (!seenPoint || fractionDigits < decimals) {
                digits += c;
                fractionDigits += seenPoint ? 1 : 0;
            } else if (fractionDigits++ == decimals) {
                roundUp = c >= Ch('5');
            }
        } else if (c == Ch('.') && !seenPoint) {
            seenPoint = true;
        } else {
            valid = false;
            break;
        }
    }
    if (!valid || digits.empty()) {
        digits.clear();
        negative = false;
        roundUp = false;
        fractionDigits = 0;
    }
    digits.append(decimals - std::min(fractionDigits, decimals), Ch('0'));
    if (roundUp) {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == Ch('9'))
            digits[--i] = Ch('0');
        if (i > 0)
            ++digits[i - 1];
        else
            digits.insert(digits.begin(), Ch('1'));
    }

    const size_t wholeDigits = digits.size() - decimals;
    size_t firstSignificant = 0;
    while (firstSignificant < wholeDigits && digits[firstSignificant] == Ch('0'))
        ++firstSignificant;
    const bool zero = std::all_of(digits.begin(), digits.end(), [](Ch c) { return c == Ch('0'); });

    text.clear();
    if (negative && !zero)
        text += Ch('-');
    text.append(digits, firstSignificant, wholeDigits - firstSignificant);
    text += Ch('.');
    text.append(digits, wholeDigits, decimals);
}

enum class Fill { ZerosInFront, SpacesInFront, SpacesBehind, None };

Fill fillOf(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Money:
    case FieldKind::Amount4:
    case FieldKind::Number:
        return Fill::ZerosInFront;
    case FieldKind::RightText:
        return Fill::SpacesInFront;
    case FieldKind::Text:
    case FieldKind::Date:
        return Fill::SpacesBehind;
    case FieldKind::Other:
        break;
    }
    return Fill::None;
}

template <class Ch>
void fillTo(std::basic_string<Ch>& text, size_t size, Fill fill)
{
    if (text.size() >= size)
        return;
    const size_t missing = size - text.size();
    switch (fill) {
    case Fill::ZerosInFront:
        text.insert(0, missing, Ch('0'));
        break;
    case Fill::SpacesInFront:
        text.insert(0, missing, Ch(' '));
        break;
    case Fill::SpacesBehind:
        text.append(missing, Ch(' '));
        break;
    case Fill::None:
        break;
    }
}

bool isStrippedSign(char16_t c, FieldKind kind)
{
    switch (c) {
    case u'-':
        return kind != FieldKind::Date;
    case u'.':
    case u'\'':
    case u',':
    case u'&':
    case u'$':
    case u'(':
    case u')':
    case u'*':
        return true;
    default:
        return false;
    }
}

// Every step but the upper-casing, in the order the rules give them, on the text in place.
template <class Ch>
void formatField(std::basic_string<Ch>& text, FieldKind kind, size_t size, bool strip)
{
    if (text.empty()) {
        if (kind == FieldKind::Money)
            text = {Ch('0'), Ch('.'), Ch('0'), Ch('0')};
        else if (kind == FieldKind::Amount4)
            text = {Ch('0'), Ch('.'), Ch('0'), Ch('0'), Ch('0'), Ch('0')};
    }
    if (kind == FieldKind::Money)
        formatDecimalInPlace(text, 2);
    else if (kind == FieldKind::Amount4)
        formatDecimalInPlace(text, 4);

    if (strip) {
        trimInPlace(text);
        text.erase(std::remove_if(text.begin(), text.end(),
                                  [kind](Ch c) { return isStrippedSign(c, kind); }),
                   text.end());
    }

    const Fill fill = fillOf(kind);
    if (text.size() < size) {
        fillTo(text, size, fill);
    } else if (text.size() > size) {
        if (kind == FieldKind::Number) {
            text.erase(0, text.size() - size);
        } else {
            text.erase(size);
            trimInPlace(text);
            fillTo(text, size, fill);
        }
    }
}

// Submission files are plain ASCII and their widths are counted in bytes, so upper-casing maps
// each character to exactly one ASCII character: an accented letter becomes its plain capital
// ("é" to "E"), and anything else outside ASCII becomes a space.
char upperCaseAscii(char16_t c)
{
    if (c < 128)
        return static_cast<char>(c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c);
    QChar base(c);
    if (base.decompositionTag() != QChar::NoDecomposition && !base.decomposition().isEmpty())
        base = base.decomposition().at(0);
    return base.unicode() < 128 && base.isLetter() ? static_cast<char>(base.toUpper().unicode())
                                                   : ' ';
}

// The record builder's fast path: an ASCII value with the strip and upper-case flags set, as
// every query record is formatted. It follows the same rules as formatField but writes straight
// into the record without building intermediate strings; a test holds the two to the same
// results. Returns false for what it does not cover (long values, other kinds).
constexpr size_t kFastValueLimit = 128;

bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// Appends `text`, cut or filled to `size` by the kind's rule, upper-cased.
void appendSized(std::string& record, const char* text, size_t length, FieldKind kind, size_t size)
{
    if (length > size) {
        if (kind == FieldKind::Number) {
            text += length - size;
            length = size;
        } else {
            length = size;
            while (length > 0 && isAsciiSpace(text[length - 1]))
                --length;
            while (length > 0 && isAsciiSpace(*text)) {
                ++text;
                --length;
            }
        }
    }
    const size_t missing = size - length;
    const Fill fill = fillOf(kind);
    if (fill == Fill::ZerosInFront)
        record.append(missing, '0');
    else if (fill == Fill::SpacesInFront)
        record.append(missing, ' ');
    const size_t start = record.size();
    record.append(text, length);
    for (size_t i = start; i < record.size(); ++i)
        record[i] = asciiUpper(record[i]);
    if (fill == Fill::SpacesBehind)
        record.append(missing, ' ');
}

// A money value in whole cents as the strip step leaves it: the digits of the amount rounded
// half away from zero to two decimals, without sign or point, and without the leading zeros
// that "#.00" does not write.
size_t centsDigits(std::string_view value, char* out)
{
    size_t begin = 0;
    size_t end = value.size();
    while (begin < end && (isAsciiSpace(value[begin]) || value[begin] == ','))
        ++begin;
    while (end > begin && (isAsciiSpace(value[end - 1]) || value[end - 1] == ','))
        --end;
    size_t pos = begin;
    if (pos < end && (value[pos] == '-' || value[pos] == '+'))
        ++pos;
    size_t length = 0;
    size_t fractionDigits = 0;
    bool seenPoint = false;
    bool roundUp = false;
    for (; pos < end; ++pos) {
        const char c = value[pos];
        if (c == ',')
            continue;
        if (c >= '0' && c <= '9') {
            if (!seenPoint || fractionDigits < 2) {
                out[length++] = c;
                fractionDigits += seenPoint ? 1 : 0;
            } else if (fractionDigits++ == 2) {
                roundUp = c >= '5';
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            length = 0; // no plain decimal number: zero
            fractionDigits = 0;
            roundUp = false;
            break;
        }
    }
    // A lone sign or point is no number either.
    if (length == 0)
        fractionDigits = 0;
    for (; fractionDigits < 2; ++fractionDigits)
        out[length++] = '0';
    if (roundUp) {
        size_t i = length;
        while (i > 0 && out[i - 1] == '9')
            out[--i] = '0';
        if (i > 0) {
            ++out[i - 1];
        } else {
            std::memmove(out + 1, out, length);
            out[0] = '1';
            ++length;
        }
    }
    size_t first = 0;
    while (first + 2 < length && out[first] == '0')
        ++first;
    std::memmove(out, out + first, length - first);
    return length - first;
}

bool appendFastField(std::string& record, std::string_view value, FieldKind kind, size_t size)
{
    if (value.size() > kFastValueLimit)
        return false;
    char buffer[kFastValueLimit + 8];
    switch (kind) {
    case FieldKind::Money:
        appendSized(record, buffer, centsDigits(value, buffer), kind, size);
        return true;
    case FieldKind::Text:
    case FieldKind::Date:
    case FieldKind::RightText:
    case FieldKind::Number: {
        size_t begin = 0;
        size_t end = value.size();
        while (begin < end && isAsciiSpace(value[begin]))
            ++begin;
        while (end > begin && isAsciiSpace(value[end - 1]))
            --end;
        size_t length = 0;
        for (size_t i = begin; i < end; ++i)
            if (!isStrippedSign(static_cast<char16_t>(value[i]), kind))
                buffer[length++] = value[i];
        appendSized(record, buffer, length, kind, size);
        return true;
    }
    case FieldKind::Amount4:
    case FieldKind::Other:
        break;
    }
    return false;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 128; });
}

std::u16string toU16(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}

QString fromU16(const std::u16string& text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

size_t fieldWidth(qint64 size)
{
    return static_cast<size_t>(std::clamp<qint64>(size, 0, qint64(1) << 20));
}

} // namespace

namespace utlData::detail {

FieldKind fieldKindOf(const QString& fieldType)
{
    const QString type = fieldType.toLower();
    if (type == QLatin1String("s"))
        return FieldKind::Text;
    if (type == QLatin1String("c"))
        return FieldKind::Money;
    if (type == QLatin1String("n"))
        return FieldKind::Number;
    if (type == QLatin1String("d"))
        return FieldKind::Date;
    if (type == QLatin1String("r"))
        return FieldKind::RightText;
    if (type == QLatin1String("4"))
        return FieldKind::Amount4;
    return FieldKind::Other;
}

void appendField(std::string& record, std::string_view utf8Value, FieldKind kind, int size,
                 bool strip, bool upperCase)
{
    const bool ascii = isAscii(utf8Value);
    if (ascii && strip && upperCase && appendFastField(record, utf8Value, kind, fieldWidth(size)))
        return;
    if (ascii) {
        // Reused from field to field, so formatting a record allocates next to nothing.
        thread_local std::string field;
        field.assign(utf8Value);
        formatField(field, kind, fieldWidth(size), strip);
        if (upperCase)
            for (char& c : field)
                c = upperCaseAscii(static_cast<char16_t>(c));
        record += field;
        return;
    }
    const QString value = QString::fromUtf8(utf8Value.data(), static_cast<qsizetype>(utf8Value.size()));
    std::u16string field = toU16(value);
    formatField(field, kind, fieldWidth(size), strip);
    if (upperCase) {
        for (char16_t c : field)
            record += upperCaseAscii(c);
    } else {
        record += fromU16(field).toStdString();
    }
}

} // namespace utlData::detail

namespace utlData {

QString setFld(const QString& value, const QString& fieldType, qint64 fieldSize, bool strip,
               bool upperCase)
{
    std::u16string field = toU16(value);
    formatField(field, detail::fieldKindOf(fieldType), fieldWidth(fieldSize), strip);
    if (!upperCase)
        return fromU16(field);
    QString out;
    out.reserve(static_cast<qsizetype>(field.size()));
    for (char16_t c : field)
        out += QLatin1Char(upperCaseAscii(c));
    return out;
}

} // namespace utlData
