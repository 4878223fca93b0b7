#include "platform/Cents.h"

#include <QChar>

#include <algorithm>
#include <cstring>

namespace cents {
namespace {

bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isBlank(char16_t c)
{
    return QChar::isSpace(c);
}

template <class Ch>
bool isDigit(Ch c)
{
    return c >= Ch('0') && c <= Ch('9');
}

// The digits of an amount as they are read, without the leading zeros of its whole part: written
// out where the caller wants them, and the first kMostDigits added up into a number. Whether
// they are written out is settled at compile time: the import, which reads an amount for every
// cell, has no use for them.
template <bool kWritten>
class Digits {
public:
    explicit Digits(char* out) : out_(out) {}

    size_t count() const { return count_; }
    std::optional<qint64> value() const
    {
        return count_ <= Amount::kMostDigits ? std::optional<qint64>(value_) : std::nullopt;
    }

    void add(char digit)
    {
        if constexpr (kWritten)
            out_[count_] = digit;
        if (count_ < Amount::kMostDigits)
            value_ = value_ * 10 + (digit - '0');
        else
            restAllNines_ = restAllNines_ && digit == '9';
        ++count_;
    }

    // The rounding's carry into the last digit: 0.995 becomes 1.00, an empty number 1.
    void addOneToTheLast()
    {
        // Only a number of nines alone gains a digit: 999 becomes 1000.
        qint64 nines = 0;
        for (size_t i = std::min(count_, Amount::kMostDigits); i > 0; --i)
            nines = nines * 10 + 9;
        const bool gainsADigit = value_ == nines && restAllNines_;
        if constexpr (kWritten) {
            size_t i = count_;
            while (i > 0 && out_[i - 1] == '9')
                out_[--i] = '0';
            if (gainsADigit) {
                std::memmove(out_ + 1, out_, count_);
                out_[0] = '1';
            } else {
                ++out_[i - 1];
            }
        }
        ++value_;
        if (gainsADigit)
            ++count_;
    }

private:
    char* out_;
    size_t count_ = 0;
    qint64 value_ = 0;
    bool restAllNines_ = true; // the digits past the first kMostDigits
};

// A blank or a text that is no number: zero, with its decimals written out. The amount is the
// one that readText returns, filled in place rather than copied: the copy cost nearly as much as
// the reading.
void readAsZero(Amount& amount, Form form, size_t decimals, char* digitsOut)
{
    amount = Amount();
    amount.form = form;
    amount.digits = decimals;
    amount.cents = 0;
    if (digitsOut)
        std::memset(digitsOut, '0', decimals);
}

template <bool kDigitsWritten, class Ch>
Amount readText(std::basic_string_view<Ch> text, const Rules& rules, char* digitsOut)
{
    const bool commasAnywhere = rules.commas == Commas::Anywhere;
    const bool blanksAround = rules.blanksAround == BlanksAround::PassedOver;
    const size_t decimals = static_cast<size_t>(std::max(rules.decimals, 0));

    const auto passedOver = [&](Ch c) {
        return (blanksAround && isBlank(c)) || (commasAnywhere && c == Ch(','));
    };
    Amount amount;
    size_t pos = 0;
    size_t end = text.size();
    if (blanksAround || commasAnywhere) {
        while (pos < end && passedOver(text[pos]))
            ++pos;
        while (end > pos && passedOver(text[end - 1]))
            --end;
    }
    if (pos == end) {
        readAsZero(amount, Form::Blank, decimals, digitsOut);
        return amount;
    }

    const auto skipCommas = [&] {
        while (commasAnywhere && pos < end && text[pos] == Ch(','))
            ++pos;
    };
    const auto takeSign = [&] {
        if (pos < end && (text[pos] == Ch('-')
                          || (rules.signs == Signs::PlusOrMinus && text[pos] == Ch('+')))) {
            amount.minus = text[pos] == Ch('-');
            ++pos;
            skipCommas();
            return true;
        }
        return false;
    };
    const bool signFirst = takeSign();
    if (rules.dollarSign == DollarSign::Allowed && pos < end && text[pos] == Ch('$')) {
        ++pos;
        skipCommas();
        if (!signFirst)
            takeSign();
    }

    Digits<kDigitsWritten> digits(digitsOut);
    bool anyDigit = false;
    size_t group = 0; // digits since the last comma, or since the start
    for (; pos < end; ++pos) { // leading zeros, which are no digits of the amount
        if (text[pos] == Ch('0')) {
            anyDigit = true;
            ++group;
        } else if (!(commasAnywhere && text[pos] == Ch(','))) {
            break;
        }
    }
    bool grouped = false;
    for (; pos < end; ++pos) {
        const Ch c = text[pos];
        if (isDigit(c)) {
            ++group;
            digits.add(static_cast<char>(c));
        } else if (c == Ch(',')) {
            if (commasAnywhere)
                continue;
            // No comma without digits before it or after zeros alone, none more than three
            // digits after the first and then every three.
            if (group == 0 || digits.count() == 0 || (grouped ? group != 3 : group > 3)) {
                readAsZero(amount, Form::NotANumber, decimals, digitsOut);
                return amount;
            }
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    if (grouped && group != 3) {
        readAsZero(amount, Form::NotANumber, decimals, digitsOut);
        return amount;
    }
    anyDigit = anyDigit || digits.count() > 0;
    // The whole part's first digit, if any, is no zero; of the decimals each is looked at.
    bool nonZero = digits.count() > 0;

    size_t decimalsRead = 0;
    bool roundUp = false;
    if (pos < end && text[pos] == Ch('.')) {
        for (++pos; pos < end; ++pos) {
            const Ch c = text[pos];
            if (c == Ch(',') && commasAnywhere)
                continue;
            if (!isDigit(c))
                break;
            anyDigit = true;
            if (decimalsRead < decimals) {
                digits.add(static_cast<char>(c));
                nonZero = nonZero || c != Ch('0');
            } else if (rules.pastTheDecimals == PastTheDecimals::Refuse)
                amount.refusedDecimals = amount.refusedDecimals || c != Ch('0');
            else if (decimalsRead == decimals)
                roundUp = c >= Ch('5');
            ++decimalsRead;
        }
    }
    if (pos != end || !anyDigit) {
        readAsZero(amount, Form::NotANumber, decimals, digitsOut);
        return amount;
    }

    for (; decimalsRead < decimals; ++decimalsRead)
        digits.add('0');
    if (roundUp) {
        digits.addOneToTheLast();
        nonZero = true;
    }
    amount.form = Form::Number;
    amount.nonZero = nonZero;
    amount.digits = digits.count();
    amount.cents = digits.value();
    return amount;
}

} // namespace

Amount read(std::string_view text, const Rules& rules, char* digitsOut)
{
    return digitsOut ? readText<true>(text, rules, digitsOut) : readText<false>(text, rules, digitsOut);
}

Amount read(std::u16string_view text, const Rules& rules, char* digitsOut)
{
    return digitsOut ? readText<true>(text, rules, digitsOut) : readText<false>(text, rules, digitsOut);
}

} // namespace cents
