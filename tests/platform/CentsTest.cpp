/*
 * Checks cents::read, which parses amount text under a set of Rules into an Amount. The Amount
 * holds the form (number, blank or not a number), the count of rounded digits written out, the
 * sign, whether digits past the decimals were refused, and the value in cents when it fits. One
 * parameterized test reads every table case with an output buffer, without one and from UTF-16
 * text, and requires matching results. The two Rules constants model typed input and spreadsheet
 * cells, and withDecimals varies only the scale of the typed rules. Two plain tests cover Unicode
 * blanks and digits outside ASCII.
 */
#include "platform/Cents.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace {

// An amount as typed or stored: commas anywhere, a sign, decimals rounded.
constexpr cents::Rules kTyped{2, cents::Commas::Anywhere,
                              cents::PastTheDecimals::RoundHalfAwayFromZero,
                              cents::Signs::PlusOrMinus, cents::DollarSign::Refused,
                              cents::BlanksAround::PassedOver};
// An amount as a spreadsheet writes it: grouping in threes, a dollar sign, no fraction of a cent.
constexpr cents::Rules kSpreadsheet{2, cents::Commas::InThrees, cents::PastTheDecimals::Refuse,
                                    cents::Signs::MinusOnly, cents::DollarSign::Allowed,
                                    cents::BlanksAround::Refused};

// Copies the typed rules and changes only the decimal count; e.g. withDecimals(0) reads "2.5" as
// "3".
cents::Rules withDecimals(int decimals)
{
    cents::Rules rules = kTyped;
    rules.decimals = decimals;
    return rules;
}

// Each row holds the input, the rules, and the expected form, digits, sign and refusal flag. minus
// and refusedDecimals default to false, so most rows leave them out.
struct ReadCase {
    const char* name;
    const char* text;
    cents::Rules rules;
    cents::Form form;
    const char* digits; // as the reader writes them
    bool minus = false;
    bool refusedDecimals = false;
};

// Lets gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr auto kNumber = cents::Form::Number;
constexpr auto kBlank = cents::Form::Blank;
constexpr auto kNotANumber = cents::Form::NotANumber;

class CentsRead : public ::testing::TestWithParam<ReadCase> {};

// Every case is read as UTF-8 and as UTF-16, with the digits written out and without.
TEST_P(CentsRead, ReadsTheAmount)
{
    const ReadCase& c = GetParam();
    const std::string_view text = c.text;
    // The buffer allows one digit per input character, plus the padding zeros for the scale, plus
    // one carry digit. It is filled with '?', so resizing to amount.digits cuts off the untouched
    // tail, and any stray write shows up in the comparison.
    std::string written(text.size() + static_cast<size_t>(c.rules.decimals) + 1, '?');
    const cents::Amount amount = cents::read(text, c.rules, written.data());
    written.resize(amount.digits);

    EXPECT_EQ(amount.form, c.form);
    EXPECT_EQ(written, c.digits);
    EXPECT_EQ(amount.minus, c.minus);
    EXPECT_EQ(amount.refusedDecimals, c.refusedDecimals);
    // nonZero must agree with the written digits; e.g. "-0.004" rounds to "00", so it is minus but
    // not non-zero.
    EXPECT_EQ(amount.nonZero, written.find_first_not_of('0') != std::string::npos);
    // cents holds a value only while the digits fit kMostDigits; the size table shows eighteen
    // digits still fit and nineteen do not. An empty digit string, as from "0.4" with no decimals,
    // counts as 0.
    const std::optional<qint64> cents =
        written.size() <= cents::Amount::kMostDigits
            ? std::optional<qint64>(written.empty() ? 0 : std::stoll(written))
            : std::nullopt;
    EXPECT_EQ(amount.cents, cents);

    // Without a buffer the reader still counts digits and computes cents, so form, digit count and
    // cents must match the buffered read.
    const cents::Amount counted = cents::read(text, c.rules);
    EXPECT_EQ(counted.form, amount.form);
    EXPECT_EQ(counted.digits, amount.digits);
    EXPECT_EQ(counted.cents, amount.cents);

    // The UTF-16 read must write the same digits byte for byte and give the same form, sign and
    // cents as the UTF-8 read.
    std::string written16(written.size() + text.size() + 2, '?');
    const cents::Amount utf16 =
        cents::read(QString::fromUtf8(c.text), c.rules, written16.data());
    written16.resize(utf16.digits);
    EXPECT_EQ(utf16.form, amount.form);
    EXPECT_EQ(written16, written);
    EXPECT_EQ(utf16.minus, amount.minus);
    EXPECT_EQ(utf16.cents, amount.cents);
}

// The rounding of every amount: half away from zero, on the written digits.
const ReadCase kRoundingCases[] = {
    {"half_cent_rounds_up", "1.005", kTyped, kNumber, "101"},
    {"binary_trap_2_675", "2.675", kTyped, kNumber, "268"},
    {"only_the_first_dropped_digit_counts", "1.00499", kTyped, kNumber, "100"},
    {"carry_through_every_digit", "999.995", kTyped, kNumber, "100000"},
    {"carry_into_no_whole_digits", "0.995", kTyped, kNumber, "100"},
    {"negative_half_rounds_away_from_zero", "-1.005", kTyped, kNumber, "101", true},
    {"rounded_to_zero_keeps_its_minus_but_is_zero", "-0.004", kTyped, kNumber, "00", true},
    {"whole_number_gets_its_decimals", "1500", kTyped, kNumber, "150000"},
    {"leading_zeros_dropped_decimals_kept", "000.05", kTyped, kNumber, "05"},
    {"four_decimals", "0.00005", withDecimals(4), kNumber, "0001"},
    {"no_decimals_rounds_the_whole", "2.5", withDecimals(0), kNumber, "3"},
    {"no_decimals_zero_has_no_digits", "0.4", withDecimals(0), kNumber, ""},
    {"no_decimals_half_rounds_up_to_one", "0.5", withDecimals(0), kNumber, "1"},
};
// The name generator uses each case's own name, so names must be unique and use only letters,
// digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Rounding, CentsRead, ::testing::ValuesIn(kRoundingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The largest amount of a field and amounts beyond 64 bits, whose digits are all kept.
const ReadCase kSizeCases[] = {
    {"largest_of_an_eleven_digit_field", "999,999,999.99", kTyped, kNumber, "99999999999"},
    {"largest_with_cents", "9999999999999999.99", kTyped, kNumber, "999999999999999999"},
    {"nineteen_digits_have_no_cents", "99999999999999999.99", kTyped, kNumber,
     "9999999999999999999"},
    {"carry_past_eighteen_digits", "9999999999999999.995", kTyped, kNumber,
     "1000000000000000000"},
    {"many_digits_kept_whole", "12345678901234567890.12", kTyped, kNumber,
     "1234567890123456789012"},
    {"carry_through_many_nines", "99999999999999999999.995", kTyped, kNumber,
     "10000000000000000000000"},
    {"carry_into_many_digits", "19999999999999999999.995", kTyped, kNumber,
     "2000000000000000000000"},
    {"spreadsheet_largest_of_a_fifteen_digit_field", "$9,999,999,999,999.99", kSpreadsheet,
     kNumber, "999999999999999"},
};
INSTANTIATE_TEST_SUITE_P(Size, CentsRead, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

const ReadCase kGroupingCases[] = {
    {"commas_anywhere_passed_over", "1,,2,3.4,5", kTyped, kNumber, "12345"},
    {"commas_around_passed_over", " ,5 , ", kTyped, kNumber, "500"},
    {"comma_between_sign_and_digits", "-,5", kTyped, kNumber, "500", true},
    {"blank_after_a_comma_is_no_number", "1, 2", kTyped, kNotANumber, "00"},
    {"grouped_in_threes", "1,234,567.89", kSpreadsheet, kNumber, "123456789"},
    {"grouped_whole_dollars_with_a_point", "1,234.", kSpreadsheet, kNumber, "123400"},
    {"leading_zero_before_a_group", "01,234", kSpreadsheet, kNumber, "123400"},
    {"a_zero_within_the_groups", "10,001", kSpreadsheet, kNumber, "1000100"},
    {"decimal_comma", "12,34", kSpreadsheet, kNotANumber, "00"},
    {"group_of_four", "1,2345.00", kSpreadsheet, kNotANumber, "00"},
    {"first_group_of_four", "1234,567", kSpreadsheet, kNotANumber, "00"},
    {"short_last_group", "1,234,5", kSpreadsheet, kNotANumber, "00"},
    {"comma_after_zero_alone", "0,123", kSpreadsheet, kNotANumber, "00"},
    {"comma_after_zeros_alone", "$00,123.00", kSpreadsheet, kNotANumber, "00"},
    {"comma_first", ",123", kSpreadsheet, kNotANumber, "00"},
    {"comma_last", "1,234,", kSpreadsheet, kNotANumber, "00"},
    {"comma_in_the_decimals", "1.2,5", kSpreadsheet, kNotANumber, "00"},
    {"lone_comma", ",", kSpreadsheet, kNotANumber, "00"},
};
// Under kTyped, commas are passed over wherever they fall, but a blank after one still stops the
// number. Under kSpreadsheet, each group after the first must have exactly three digits and the
// first group may not be bare zeros. A comma may not start or end the text or appear among the
// decimals.
INSTANTIATE_TEST_SUITE_P(Grouping, CentsRead, ::testing::ValuesIn(kGroupingCases),
                         [](const auto& info) { return std::string(info.param.name); });

const ReadCase kSignCases[] = {
    {"minus", "-75.25", kTyped, kNumber, "7525", true},
    {"plus", "+7.25", kTyped, kNumber, "725"},
    {"plus_refused", "+7.25", kSpreadsheet, kNotANumber, "00"},
    {"two_signs", "--5", kTyped, kNotANumber, "00"},
    {"sign_after_the_digits", "5-", kTyped, kNotANumber, "00"},
    {"blank_after_the_sign", "- 5", kTyped, kNotANumber, "00"},
    {"dollar_sign", "$1,234.50", kSpreadsheet, kNumber, "123450"},
    {"minus_before_the_dollar_sign", "-$5", kSpreadsheet, kNumber, "500", true},
    {"minus_after_the_dollar_sign", "$-5", kSpreadsheet, kNumber, "500", true},
    {"minus_zero", "-0.00", kSpreadsheet, kNumber, "00", true},
    {"minus_on_both_sides_of_the_dollar", "-$-5", kSpreadsheet, kNotANumber, "00"},
    {"dollar_sign_refused", "$12.50", kTyped, kNotANumber, "00"},
    {"dollar_sign_after_the_digits", "5$", kSpreadsheet, kNotANumber, "00"},
};
// kTyped takes one leading + or -. kSpreadsheet takes only -, placed either before or after the
// dollar sign but not on both sides, and it refuses a dollar sign after the digits.
INSTANTIATE_TEST_SUITE_P(Signs, CentsRead, ::testing::ValuesIn(kSignCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A blank reads as zero; what it means is the caller's to decide.
const ReadCase kBlankCases[] = {
    {"empty", "", kTyped, kBlank, "00"},
    {"blanks", " \t ", kTyped, kBlank, "00"},
    {"blanks_and_commas", " , ,", kTyped, kBlank, "00"},
    {"blanks_around_passed_over", "\t12\r\n", kTyped, kNumber, "1200"},
    {"empty_spreadsheet_cell", "", kSpreadsheet, kBlank, "00"},
    {"blanks_around_refused", " 12", kSpreadsheet, kNotANumber, "00"},
    {"line_break_after_refused", "12\n", kSpreadsheet, kNotANumber, "00"},
    {"blank_four_decimals", "", withDecimals(4), kBlank, "0000"},
};
// A blank still writes the zeros of its scale, e.g. four zeros with four decimals. kSpreadsheet
// refuses any white space around the number, even a trailing line break.
INSTANTIATE_TEST_SUITE_P(Blanks, CentsRead, ::testing::ValuesIn(kBlankCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What no rule takes reads as zero. Digits past the cents are refused by the spreadsheet's rule,
// unless they are zeros; the amount up to the cents is still read.
const ReadCase kRefusalCases[] = {
    {"letters", "abc", kTyped, kNotANumber, "00"},
    {"two_points", "1.2.3", kTyped, kNotANumber, "00"},
    {"lone_point", ".", kTyped, kNotANumber, "00"},
    {"lone_sign", "-", kTyped, kNotANumber, "00"},
    {"lone_dollar_sign", "$", kSpreadsheet, kNotANumber, "00"},
    {"blank_inside", "1 2", kTyped, kNotANumber, "00"},
    {"currency_after_the_number", "5.00 USD", kSpreadsheet, kNotANumber, "00"},
    {"parentheses", "(5.00)", kSpreadsheet, kNotANumber, "00"},
    {"cents_without_dollars", ".75", kSpreadsheet, kNumber, "75"},
    {"point_without_decimals", "12.", kTyped, kNumber, "1200"},
    {"fraction_of_a_cent_refused", "1.005", kSpreadsheet, kNumber, "100", false, true},
    {"fraction_of_a_cent_after_zeros_refused", "1.00001", kSpreadsheet, kNumber, "100", false,
     true},
    {"zeros_past_the_cents_taken", "12.500", kSpreadsheet, kNumber, "1250"},
    {"refused_fraction_of_a_negative", "-0.001", kSpreadsheet, kNumber, "00", true, true},
};
// A refused fraction still yields the amount up to the cents (1.005 gives 100) and keeps the form
// Number, setting only refusedDecimals. Trailing zeros such as 12.500 are taken without refusal.
INSTANTIATE_TEST_SUITE_P(Refusals, CentsRead, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// White space is ASCII's in UTF-8 text, whose other bytes may be part of any letter, and
// Unicode's in UTF-16 text.
TEST(CentsReadBlanks, UnicodeBlanksArePassedOverInUtf16Only)
{
    // The no-break space and the em space are Unicode white space but not ASCII, so the UTF-16
    // read passes over them while the UTF-8 bytes of the same text are not a number.
    const QString text = QStringLiteral("\u00A012.5\u2003");
    EXPECT_EQ(cents::read(text, kTyped).cents, 1250);
    const QByteArray utf8 = text.toUtf8();
    EXPECT_EQ(cents::read(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), kTyped)
                  .form,
              kNotANumber);
}

TEST(CentsReadBlanks, NonAsciiDigitsAreNoDigits)
{
    // Fullwidth digits are digits in Unicode, yet the reader does not take them as digits, so the
    // text is not a number.
    EXPECT_EQ(cents::read(QStringLiteral("\uFF11\uFF12"), kTyped).form, kNotANumber);
}

} // namespace
