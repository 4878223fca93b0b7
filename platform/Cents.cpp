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
// out where the caller wants them, and the first kMostDigits added up into a number.
class Digits {
public:
    explicit Digits(char* out) : out_(out) {}

    size_t count() const { return count_; }
    bool nonZero() const { return nonZero_; }
    std::optional<qint64> value() const
    {
        return count_ <= Amount::kMostDigits ? std::optional<qint64>(value_) : std::nullopt;
    }

    void add(char digit)
    {
        if (out_)
            out_[count_] = digit;
        if (count_ < Amount::kMostDigits)
            value_ = value_ * 10 + (digit - '0');
        ++count_;
        allNines_ = allNines_ && digit == '9';
        nonZero_ = nonZero_ || digit != '0';
    }

    // The rounding's carry into the last digit: 0.995 becomes 1.00, an empty number 1.
    void addOneToTheLast()
    {
        if (out_) {
            size_t i = count_;
            while (i > 0 && out_[i - 1] == '9')
                out_[--i] = '0';
            if (i > 0) {
                ++out_[i - 1];
            } else {
                std::memmove(out_ + 1, out_, count_);
                out_[0] = '1';
            }
        }
        ++value_;
        if (allNines_)
            ++count_;
        allNines_ = false;
        nonZero_ = true;
    }

private:
    char* out_;
    size_t count_ = 0;
    qint64 value_ = 0;
    bool allNines_ = true;
    bool nonZero_ = false;
};

// A blank or a text that is no number: zero, with its decimals written out.
Amount zero(Form form, size_t decimals, char* digitsOut)
{
    Amount amount;
    amount.form = form;
    amount.digits = decimals;
    amount.cents = 0;
    if (digitsOut)
        std::memset(digitsOut, '0', decimals);
    return amount;
}

template <class Ch>
Amount readText(std::basic_string_view<Ch> text, const Rules& rules, char* digitsOut)
{
    const bool commasAnywhere = rules.commas == Commas::Anywhere;
    const bool blanksAround = rules.blanksAround == BlanksAround::PassedOver;
    const size_t decimals = static_cast<size_t>(std::max(rules.decimals, 0));

    const auto passedOver = [&](Ch c) {
        return (blanksAround && isBlank(c)) || (commasAnywhere && c == Ch(','));
    };
    size_t pos = 0;
    size_t end = text.size();
    while (pos < end && passedOver(text[pos]))
        ++pos;
    while (end > pos && passedOver(text[end - 1]))
        --end;
    if (pos == end)
        return zero(Form::Blank, decimals, digitsOut);

    Amount amount;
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

    Digits digits(digitsOut);
    bool anyDigit = false;
    size_t group = 0; // digits since the last comma, or since the start
    bool grouped = false;
    for (; pos < end; ++pos) {
        const Ch c = text[pos];
        if (isDigit(c)) {
            anyDigit = true;
            ++group;
            if (digits.count() > 0 || c != Ch('0'))
                digits.add(static_cast<char>(c));
        } else if (c == Ch(',')) {
            if (commasAnywhere)
                continue;
            // No comma without digits before it or after zeros alone, none more than three
            // digits after the first and then every three.
            if (group == 0 || digits.count() == 0 || (grouped ? group != 3 : group > 3))
                return zero(Form::NotANumber, decimals, digitsOut);
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    if (grouped && group != 3)
        return zero(Form::NotANumber, decimals, digitsOut);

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
            if (decimalsRead < decimals)
                digits.add(static_cast<char>(c));
            else if (rules.pastTheDecimals == PastTheDecimals::Refuse)
                amount.refusedDecimals = amount.refusedDecimals || c != Ch('0');
            else if (decimalsRead == decimals)
                roundUp = c >= Ch('5');
            ++decimalsRead;
        }
    }
    if (pos != end || !anyDigit)
        return zero(Form::NotANumber, decimals, digitsOut);

    for (; decimalsRead < decimals; ++decimalsRead)
        digits.add('0');
    if (roundUp)
        digits.addOneToTheLast();
    amount.form = Form::Number;
    amount.nonZero = digits.nonZero();
    amount.digits = digits.count();
    amount.cents = digits.value();
    return amount;
}

} // namespace

Amount read(std::string_view text, const Rules& rules, char* digitsOut)
{
    return readText(text, rules, digitsOut);
}

Amount read(std::u16string_view text, const Rules& rules, char* digitsOut)
{
    return readText(text, rules, digitsOut);
}

} // namespace cents
