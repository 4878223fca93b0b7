#pragma once

#include <QStringView>
#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <string_view>

// The one reader of amounts written as decimal text. It works on the digits themselves, never
// through a double and never through the system locale: "." is always the decimal point and ","
// only ever a grouping mark. Each caller names what it accepts in a set of rules; the reading
// never allocates, so that the import can afford it for every cell.
namespace cents {

// Where grouping commas may stand.
enum class Commas {
    Anywhere, // passed over wherever they stand, as typed and stored amounts carry them
    InThrees, // only between groups of three whole digits after a digit other than 0, as a
              // spreadsheet writes them: "12,34" and "0,123" may hold a decimal comma
};

// What becomes of digits past the decimals kept.
enum class PastTheDecimals {
    // The rounding rule of every amount of the program, applied to the written digits: 1.005 is
    // 1.01 and 2.675 is 2.68, where binary floating point would give 1.00 and 2.67.
    RoundHalfAwayFromZero,
    // A digit other than 0 there marks the amount `refusedDecimals`; zeros are no harm.
    Refuse,
};

enum class Signs { PlusOrMinus, MinusOnly };

// "$5", "-$5" and "$-5".
enum class DollarSign { Refused, Allowed };

// White space around the amount: ASCII's in UTF-8 text, Unicode's in UTF-16 text.
enum class BlanksAround { PassedOver, Refused };

struct Rules {
    int decimals; // kept: 2 for cents
    Commas commas;
    PastTheDecimals pastTheDecimals;
    Signs signs;
    DollarSign dollarSign;
    BlanksAround blanksAround;
};

enum class Form {
    Blank,     // nothing, or nothing the rules pass over
    Number,
    NotANumber // a lone sign or point, letters, a comma the rules refuse...
};

// An amount as read. A blank and a text that is no number read as zero.
struct Amount {
    // The most digits `cents` holds: 18 always fit in 64 bits.
    static constexpr size_t kMostDigits = 18;

    Form form = Form::Blank;
    bool minus = false;           // written with "-", whatever the amount
    bool nonZero = false;         // once rounded
    bool refusedDecimals = false; // a digit other than 0 past the decimals kept, by Refuse
    // The amount written as a whole number of its last kept decimal, without leading zeros but
    // with all its decimals: "1,234.5" 123450 (6 digits), "0.05" 05 (2 digits), "0" 00.
    size_t digits = 0;
    // That number (cents, where the rules keep two decimals) while it has at most kMostDigits.
    std::optional<qint64> cents;

    bool negative() const { return minus && nonZero; }
};

// Reads `text` by `rules`. Where `digitsOut` is given, with room for text.size() + decimals + 1
// characters, the amount's `digits` are written there as ASCII, however many they are.
Amount read(std::string_view text, const Rules& rules, char* digitsOut = nullptr);
Amount read(std::u16string_view text, const Rules& rules, char* digitsOut = nullptr);
inline Amount read(QStringView text, const Rules& rules, char* digitsOut = nullptr)
{
    return read(std::u16string_view(text.utf16(), static_cast<size_t>(text.size())), rules,
                digitsOut);
}

} // namespace cents
