#include "database/FieldFormatter.h"

#include "database/UtlData.h"
#include "platform/Cents.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cstring>

// One implementation of the field rules, instantiated for ASCII text (char: every field of a
// record, whose text is folded to ASCII first) and for any other text (char16_t, as QString
// holds it, for setFld without the upper-case flag).
namespace {

using utlData::AmountProblem;
using utlData::detail::FieldKind;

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

// The money and four-decimal fields read their value with commas anywhere, a sign and any
// number of decimals, rounded to those the field keeps.
cents::Rules fieldAmountRules(int decimals)
{
    return {decimals, cents::Commas::Anywhere, cents::PastTheDecimals::RoundHalfAwayFromZero,
            cents::Signs::PlusOrMinus, cents::DollarSign::Refused,
            cents::BlanksAround::PassedOver};
}

// Writes a decimal text the way the number format "#.00" (or "#.0000") does: no thousands
// separator, no zero before the point of an amount under one, "-" in front of a negative amount.
// A text that is no plain decimal number reads as zero.
template <class Ch>
void formatDecimalInPlace(std::basic_string<Ch>& text, int decimals)
{
    std::string digits(text.size() + static_cast<size_t>(decimals) + 1, '0');
    const cents::Amount amount =
        cents::read(std::basic_string_view<Ch>(text), fieldAmountRules(decimals), digits.data());
    const size_t wholeDigits = amount.digits - static_cast<size_t>(decimals);

    text.clear();
    if (amount.negative())
        text += Ch('-');
    text.append(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(wholeDigits));
    text += Ch('.');
    text.append(digits.begin() + static_cast<std::ptrdiff_t>(wholeDigits),
                digits.begin() + static_cast<std::ptrdiff_t>(amount.digits));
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
    if (kind == FieldKind::Money)
        formatDecimalInPlace(text, 2);
    else if (kind == FieldKind::Amount4)
        formatDecimalInPlace(text, 4);

    if (strip) {
        trimInPlace(text);
        text.erase(std::remove_if(text.begin(), text.end(),
                                  [kind](Ch c) { return isStrippedSign(c, kind); }),
                   text.end());
        // "& Sons" loses its "&": the blank that followed it must not start the field.
        trimInPlace(text);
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

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// Printable ASCII, which a value can keep as it is.
bool isPrintableAscii(char c)
{
    return c >= ' ' && c <= '~';
}

// Letters that have no decomposition into a plain letter and an accent, with the spelling
// that names take without them, and the typographic quotes and dashes people paste in.
struct Spelling {
    char32_t letter;
    const char* ascii;
};

const Spelling kSpellings[] = {
    {0x00C6, "AE"}, {0x00E6, "ae"}, // Æ æ
    {0x00D0, "D"},  {0x00F0, "d"},  // Ð ð
    {0x00D8, "O"},  {0x00F8, "o"},  // Ø ø
    {0x00DE, "TH"}, {0x00FE, "th"}, // Þ þ
    {0x00DF, "ss"}, {0x1E9E, "SS"}, // ß ẞ
    {0x0110, "D"},  {0x0111, "d"},  // Đ đ
    {0x0126, "H"},  {0x0127, "h"},  // Ħ ħ
    {0x0131, "i"},                  // ı
    {0x0141, "L"},  {0x0142, "l"},  // Ł ł
    {0x014A, "N"},  {0x014B, "n"},  // Ŋ ŋ
    {0x0152, "OE"}, {0x0153, "oe"}, // Œ œ
    {0x0166, "T"},  {0x0167, "t"},  // Ŧ ŧ
    {0x0192, "f"},                  // ƒ
    {0x02BC, "'"},  {0x2018, "'"},  {0x2019, "'"}, {0x201A, "'"},
    {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""},
    {0x2010, "-"},  {0x2011, "-"},  {0x2012, "-"}, {0x2013, "-"},
    {0x2014, "-"},  {0x2015, "-"},  {0x2212, "-"},
};

// One character of a decomposed text: a plain character stays, an accent goes, a letter of the
// table is spelled out and anything else (controls, symbols, other scripts) becomes a blank.
void appendPlainCharacter(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += isPrintableAscii(static_cast<char>(c)) ? static_cast<char>(c) : ' ';
        return;
    }
    if (QChar::isMark(c))
        return;
    for (const Spelling& spelling : kSpellings) {
        if (spelling.letter == c) {
            out += spelling.ascii;
            return;
        }
    }
    out += ' ';
}

// The fast path of the record builder: a plain ASCII value with the strip flag set, as every
// query record is formatted. It follows the same rules as formatField but writes straight into
// the record without building intermediate strings; a test holds the two to the same results.
// Returns false for what it does not cover (long values, other kinds).
constexpr size_t kFastValueLimit = 128;

// Writes `text` (upper-cased already), cut or filled to `size` by the kind's rule, as exactly
// `size` bytes at `dest`.
void writeSized(char* dest, const char* text, size_t length, FieldKind kind, size_t size)
{
    if (length > size) {
        if (kind == FieldKind::Number) {
            text += length - size;
            length = size;
        } else {
            length = size;
            while (length > 0 && isWhiteSpace(text[length - 1]))
                --length;
            while (length > 0 && isWhiteSpace(*text)) {
                ++text;
                --length;
            }
        }
    }
    const size_t missing = size - length;
    const Fill fill = fillOf(kind);
    if (fill == Fill::ZerosInFront || fill == Fill::SpacesInFront) {
        std::memset(dest, fill == Fill::ZerosInFront ? '0' : ' ', missing);
        dest += missing;
    }
    std::memcpy(dest, text, length);
    if (fill == Fill::SpacesBehind)
        std::memset(dest + length, ' ', missing);
}

// A money value as the record builder reads it: the cents that the strip step leaves of its
// "#.00" form (rounded half away from zero, without sign, point or the leading zeros that "#.00"
// does not write, so at least two digits), and what kind of text it was.
struct AmountDigits {
    bool blank = false;    // nothing but blanks and commas: zero
    bool number = false;   // a plain decimal number
    bool negative = false; // written with "-" and not zero once rounded
    size_t length = 0;     // digits written to `out`
};

AmountDigits readAmountDigits(std::string_view value, char* out)
{
    AmountDigits result;
    size_t begin = 0;
    size_t end = value.size();
    while (begin < end && (isWhiteSpace(value[begin]) || value[begin] == ','))
        ++begin;
    while (end > begin && (isWhiteSpace(value[end - 1]) || value[end - 1] == ','))
        --end;
    result.blank = begin == end;
    size_t pos = begin;
    bool negative = false;
    if (pos < end && (value[pos] == '-' || value[pos] == '+')) {
        negative = value[pos] == '-';
        ++pos;
    }
    size_t length = 0;
    size_t fractionDigits = 0;
    bool seenPoint = false;
    bool roundUp = false;
    bool valid = true;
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
            valid = false;
            break;
        }
    }
    // A lone sign or point is no number either; such a text reads as zero.
    if (!valid || length == 0) {
        out[0] = out[1] = '0';
        result.length = 2;
        return result;
    }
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
    result.length = length - first;
    result.number = true;
    result.negative = negative && std::any_of(out, out + result.length, [](char c) { return c != '0'; });
    return result;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Writes a money value's cents, zero-filled to `size`, or reports why the record cannot carry it.
AmountProblem writeAmountDigits(char* dest, const AmountDigits& amount, const char* digits,
                                size_t size)
{
    if (!amount.blank && !amount.number)
        return AmountProblem::NotANumber;
    if (amount.negative)
        return AmountProblem::Negative;
    if (amount.length > size)
        return AmountProblem::TooWide;
    std::memset(dest, '0', size - amount.length);
    std::memcpy(dest + size - amount.length, digits, amount.length);
    return AmountProblem::None;
}

std::u16string toU16(const QString& text)
{
    std::u16string out(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
    // A line break or tab pasted into a value would split or shift the record.
    for (char16_t& c : out)
        if (c < 0x20 || c == 0x7F)
            c = u' ';
    return out;
}

QString fromU16(const std::u16string& text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

size_t fieldWidth(qint64 size)
{
    return static_cast<size_t>(std::clamp<qint64>(size, 0, qint64(1) << 20));
}

// The field as ASCII capitals, the form every field of a record takes.
std::string formatAsciiField(std::string field, FieldKind kind, size_t size, bool strip)
{
    formatField(field, kind, size, strip);
    for (char& c : field)
        c = asciiUpper(c);
    return field;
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

std::string foldToAscii(QStringView text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80) {
            appendPlainCharacter(out, c);
            continue;
        }
        const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
        for (const char32_t part : decomposed.toUcs4())
            appendPlainCharacter(out, part);
    }
    return out;
}

// What the fast path needs to know of a byte, looked up once per character: printable ASCII, a
// sign the strip step removes, the hyphen (which a date keeps).
enum ByteClass : unsigned char { kPlain = 1, kStripped = 2, kHyphen = 4 };

constexpr std::array<unsigned char, 256> makeByteClasses()
{
    std::array<unsigned char, 256> classes{};
    for (int c = ' '; c <= '~'; ++c)
        classes[static_cast<size_t>(c)] = kPlain;
    for (const char c : {'.', '\'', ',', '&', '$', '(', ')', '*'})
        classes[static_cast<unsigned char>(c)] |= kStripped;
    classes['-'] |= kHyphen;
    return classes;
}

constexpr std::array<unsigned char, 256> kByteClasses = makeByteClasses();

bool isPlainAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return isPrintableAscii(c); });
}

bool writePlainField(char* dest, std::string_view utf8Value, FieldKind kind, size_t size)
{
    if (utf8Value.size() > kFastValueLimit)
        return false;
    char buffer[kFastValueLimit + 8];
    switch (kind) {
    case FieldKind::Text:
    case FieldKind::Date:
    case FieldKind::RightText:
    case FieldKind::Number: {
        const unsigned char removed = kind == FieldKind::Date ? kStripped : kStripped | kHyphen;
        size_t length = 0;
        for (const char c : utf8Value) {
            const unsigned char byteClass = kByteClasses[static_cast<unsigned char>(c)];
            if (!(byteClass & kPlain))
                return false;
            if (!(byteClass & removed))
                buffer[length++] = asciiUpper(c);
        }
        // Trimmed after the signs are gone, so that no field starts with the blank that
        // followed a removed sign.
        const char* text = buffer;
        while (length > 0 && isWhiteSpace(text[length - 1]))
            --length;
        while (length > 0 && isWhiteSpace(*text)) {
            ++text;
            --length;
        }
        writeSized(dest, text, length, kind, size);
        return true;
    }
    case FieldKind::Money: // the builder writes money through writeAmount
    case FieldKind::Amount4:
    case FieldKind::Other:
        break;
    }
    return false;
}

void appendGeneralField(std::string& record, std::string_view utf8Value, FieldKind kind,
                        size_t size, bool strip)
{
    record += formatAsciiField(
        isPlainAscii(utf8Value)
            ? std::string(utf8Value)
            : foldToAscii(QString::fromUtf8(utf8Value.data(), static_cast<qsizetype>(utf8Value.size()))),
        kind, size, strip);
}

void appendField(std::string& record, std::string_view utf8Value, FieldKind kind, int size,
                 bool strip)
{
    if (strip) {
        const size_t at = record.size();
        record.resize(at + fieldWidth(size));
        if (writePlainField(record.data() + at, utf8Value, kind, fieldWidth(size)))
            return;
        record.resize(at);
    }
    appendGeneralField(record, utf8Value, kind, fieldWidth(size), strip);
}

AmountProblem checkAmount(std::string_view utf8Value, int size, qint64* cents)
{
    if (!isAscii(utf8Value))
        return AmountProblem::NotANumber;
    const cents::Amount amount = cents::read(utf8Value, fieldAmountRules(2));
    if (amount.form == cents::Form::NotANumber)
        return AmountProblem::NotANumber;
    if (amount.negative())
        return AmountProblem::Negative;
    // The field holds the cents without leading zeros: the whole part's significant digits and
    // the two decimals.
    if (amount.form == cents::Form::Number && amount.digits > static_cast<size_t>(std::max(size, 0)))
        return AmountProblem::TooWide;
    if (cents) // a blank, and "-0.001", are zero
        *cents = amount.nonZero ? amount.cents.value_or(0) : 0;
    return AmountProblem::None;
}

AmountProblem writeAmount(char* dest, std::string_view utf8Value, size_t size)
{
    if (!isAscii(utf8Value))
        return AmountProblem::NotANumber;
    if (utf8Value.size() > kFastValueLimit) {
        const AmountProblem problem = checkAmount(utf8Value, static_cast<int>(size));
        if (problem == AmountProblem::None) {
            const std::string field =
                formatAsciiField(std::string(utf8Value), FieldKind::Money, size, true);
            std::memcpy(dest, field.data(), size);
        }
        return problem;
    }
    char digits[kFastValueLimit + 8];
    return writeAmountDigits(dest, readAmountDigits(utf8Value, digits), digits, size);
}

AmountProblem writeCents(char* dest, qint64 cents, size_t size)
{
    if (cents < 0)
        return AmountProblem::Negative;
    // "#.00" writes at least the two decimals: five cents are "05", no cents "00".
    if (size < 2)
        return AmountProblem::TooWide;
    // The digits are written from the right, straight into the field.
    char* digit = dest + size;
    auto rest = static_cast<unsigned long long>(cents);
    do {
        *--digit = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0 && digit > dest);
    if (rest != 0)
        return AmountProblem::TooWide;
    std::memset(dest, '0', static_cast<size_t>(digit - dest));
    return AmountProblem::None;
}

} // namespace utlData::detail

namespace utlData {

QString setFld(const QString& value, const QString& fieldType, qint64 fieldSize, bool strip,
               bool upperCase)
{
    const detail::FieldKind kind = detail::fieldKindOf(fieldType);
    if (upperCase)
        return QString::fromLatin1(
            formatAsciiField(detail::foldToAscii(value), kind, fieldWidth(fieldSize), strip));
    std::u16string field = toU16(value);
    formatField(field, kind, fieldWidth(fieldSize), strip);
    return fromU16(field);
}

} // namespace utlData
