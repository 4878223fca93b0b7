#include "database/FieldFormatter.h"

#include "database/UtlData.h"

#include <QChar>

#include <algorithm>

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
    if (isAscii(utf8Value)) {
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
