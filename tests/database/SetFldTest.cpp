/*
 * Tests utlData::setFld, which turns a value into a fixed-width record field according to a type
 * code. Tables of cases (published, rounding, not-a-number, non-ASCII and control characters) all
 * run through the single WritesTheField test. A width sweep proves that every known type code
 * gives exactly the field width in ASCII bytes. The fast-path tests then feed chosen and random
 * values to appendField, writeAmount and writeCents. They require byte-for-byte agreement with
 * setFld, and for the amount writers the same AmountProblem that checkAmount reports.
 */
#include "database/UtlData.h"

#include <gtest/gtest.h>

namespace {

// One row of a case table: name is also the gtest case name, the next five members are setFld's
// arguments in call order, and expected is the whole field it must return.
struct FieldCase {
    const char* name;
    QString value;
    QString type;
    qint64 size;
    bool strip;
    bool upperCase;
    QString expected;
};

// gtest finds this overload by argument-dependent lookup and uses it when printing a failing
// parameter, so a failure shows only the case name.
void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.name;
}

// Holds no state; each instantiated table below runs its rows through WritesTheField.
class SetFld : public ::testing::TestWithParam<FieldCase> {};

TEST_P(SetFld, WritesTheField)
{
    const FieldCase& c = GetParam();
    // Both sides are compared as std::string so gtest can print them on a mismatch.
    EXPECT_EQ(utlData::setFld(c.value, c.type, c.size, c.strip, c.upperCase).toStdString(),
              c.expected.toStdString());
}

// Worked example for the first row: "1,234.5" loses its comma and gets two decimals, giving
// 123450, which is zero filled to 11 as 00000123450. Money that is too long keeps its first digits
// (123456789012.34 gives 12345678901), while a number that is too long keeps its last ones
// (12345678901 gives 345678901).
const FieldCase kPublishedCases[] = {
    {"thousands_separator_removed_cents_zero_filled", "1,234.5", "c", 11, true, true, "00000123450"},
    {"every_thousands_separator_removed", "1,234,567.89", "c", 11, true, true, "00123456789"},
    {"empty_amount_is_zero", "", "c", 11, true, true, "00000000000"},
    {"fifty_cents", "0.5", "c", 12, true, true, "000000000050"},
    {"sign_dropped", "-75.25", "c", 11, true, true, "00000007525"},
    {"money_too_long_keeps_first_digits", "123456789012.34", "c", 11, true, true, "12345678901"},
    {"type_code_case_ignored", "1234.5", "C", 11, true, true, "00000123450"},
    {"number_hyphens_removed", "123-45-6789", "n", 9, true, true, "123456789"},
    {"number_too_long_keeps_last_digits", "12345678901", "n", 9, true, true, "345678901"},
    {"number_zero_filled", "42", "n", 7, true, true, "0000042"},
    {"empty_number_all_zeros", "", "N", 1, true, true, "0"},
    {"punctuation_removed_ampersand_leaves_two_spaces", "O'Neil & Sons, Inc.", "s", 20, true, true,
     "ONEIL  SONS INC     "},
    {"text_spaces_behind", "Main St. Apt 4-B", "s", 22, true, true, "MAIN ST APT 4B        "},
    {"blank_text_all_spaces", " ", "s", 5, true, true, "     "},
    {"no_strip_keeps_spaces", "  Smith  ", "s", 10, false, true, "  SMITH   "},
    {"too_long_cut_trimmed_refilled", "  ABCDEFGHIJ", "s", 10, false, true, "ABCDEFGH  "},
    {"date_keeps_hyphens_and_first_characters", "12-31-2024", "d", 8, true, true, "12-31-20"},
    {"right_aligned_text", "abc", "r", 6, true, true, "   ABC"},
    {"four_decimals", "1.5", "4", 8, true, true, "00015000"},
    {"empty_four_decimal_amount_is_zero", "", "4", 8, true, true, "00000000"},
    {"unknown_code_fills_nothing", "AB", "x", 5, true, true, "AB"},
    {"parentheses_star_dollar_removed", "ABC(1)*$", "s", 6, true, false, "ABC1  "},
    {"no_strip_sign_filled_like_a_digit", "-5", "n", 3, false, true, "0-5"},
};
// The generator names each instance after its case name, so every name in the tables must be
// unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(PublishedCases, SetFld, ::testing::ValuesIn(kPublishedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Amounts are rounded half away from zero on their decimal digits. Binary floating point
// would turn 1.005 into 1.00 and 2.675 into 2.67.
const FieldCase kRoundingCases[] = {
    {"half_cent_rounds_up", "1.005", "c", 11, true, true, "00000000101"},
    {"binary_trap_2_675", "2.675", "c", 11, true, true, "00000000268"},
    {"below_half_rounds_down", "1.0049", "c", 11, true, true, "00000000100"},
    {"carry_through_every_digit", "999.995", "c", 11, true, true, "00000100000"},
    {"negative_half_rounds_away_from_zero", "-1.005", "c", 11, true, true, "00000000101"},
    {"four_decimals_round_half_up", "0.00005", "4", 8, true, true, "00000001"},
    {"largest_mask_amount_exact", "999999999.99", "c", 11, true, true, "99999999999"},
    {"largest_mask_amount_with_commas", "999,999,999.99", "c", 12, true, true, "099999999999"},
    {"many_digits_no_overflow", "12345678901234567890.12", "c", 24, true, true,
     "001234567890123456789012"},
    {"whole_number_gets_cents", "1500", "c", 11, true, true, "00000150000"},
    {"one_decimal", "1500.5", "c", 11, true, true, "00000150050"},
};
// Trace of carry_through_every_digit: 999.995 is 99999.5 cents, which rounds away from zero to
// 100000 and is zero filled to 00000100000. The negative case drops the sign after rounding, so
// -1.005 gives 101.
INSTANTIATE_TEST_SUITE_P(Rounding, SetFld, ::testing::ValuesIn(kRoundingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts that are no number reach money fields: the build passes a single blank to the money
// fields named Blank, and an amount can hold typed or imported text. They read as zero.
const FieldCase kNotANumberCases[] = {
    {"single_blank_is_zero", " ", "c", 15, true, true, "000000000000000"},
    {"letters_are_zero", "abc", "c", 11, true, true, "00000000000"},
    {"dollar_sign_is_zero", "$12.50", "c", 11, true, true, "00000000000"},
    {"two_points_is_zero", "1.2.3", "c", 11, true, true, "00000000000"},
    {"lone_point_is_zero", ".", "c", 11, true, true, "00000000000"},
};
// "$12.50" reads as zero rather than 1250: the dollar sign makes the whole text no number.
INSTANTIATE_TEST_SUITE_P(NotANumber, SetFld, ::testing::ValuesIn(kNotANumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Submission files are ASCII and their widths count bytes. An accented letter becomes its plain
// capital, a letter with no plain form takes its usual spelling, a combining accent is dropped,
// and anything else outside ASCII becomes a blank; the width never changes.
const FieldCase kNonAsciiCases[] = {
    {"accented_name_folds_to_plain_capitals", QStringLiteral("José Müller"), "s", 12, true, true,
     "JOSE MULLER "},
    {"sharp_s_spelled_ss", QStringLiteral("Straße"), "s", 8, true, true, "STRASSE "},
    {"slashed_o_leaves_no_leading_blank", QStringLiteral("Øyvind Ørsted"), "s", 15, true, true,
     "OYVIND ORSTED  "},
    {"stroked_l_and_d", QStringLiteral("Łukasz Đorđević"), "s", 16, true, true,
     "LUKASZ DORDEVIC "},
    {"ligatures_spelled_out", QStringLiteral("Æbelø Œuvre"), "s", 12, true, true,
     "AEBELO OEUVR"},
    {"combining_accents_dropped", QStringLiteral("Renée Zöe"), "s", 10, true, true,
     "RENEE ZOE "},
    {"spelling_longer_than_the_field_is_cut", QStringLiteral("Ærøskøbing"), "s", 4, true, true,
     "AERO"},
    {"typographic_apostrophe_stripped", QStringLiteral("O’Brien"), "s", 8, true, true,
     "OBRIEN  "},
    {"other_scripts_become_blanks", QStringLiteral("Li 李 Wei"), "s", 9, true, true,
     "LI   WEI "},
    {"accent_at_the_cut", QStringLiteral("Renée"), "s", 4, true, true, "RENE"},
    {"email_keeps_punctuation_and_folds", QStringLiteral("zoë.o'neil@example.com"), "s", 24, false,
     true, "ZOE.O'NEIL@EXAMPLE.COM  "},
};
// In ligatures_spelled_out, the spelled text "AEBELO OEUVRE" has 13 characters and the field has
// 12, so the final E is cut.
INSTANTIATE_TEST_SUITE_P(NonAscii, SetFld, ::testing::ValuesIn(kNonAsciiCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A line break or tab pasted into a value must not split or shift the record, and no field
// starts with the blank that a removed sign or character leaves.
const FieldCase kControlCases[] = {
    {"line_break_inside_becomes_blank", "12 Main St\nApt 4", "s", 18, true, true,
     "12 MAIN ST APT 4  "},
    {"carriage_return_and_tab_become_blanks", "Ann\r\n\tMarie", "s", 14, true, true,
     "ANN   MARIE   "},
    {"trailing_line_break_trimmed", "Smith\n", "s", 6, true, true, "SMITH "},
    {"leading_tab_trimmed", "\tSmith", "s", 6, true, true, "SMITH "},
    {"control_in_unstripped_email_is_blank", "a\tb@c.d", "s", 8, false, true, "A B@C.D "},
    {"removed_ampersand_leaves_no_leading_blank", "& Sons", "s", 6, true, true, "SONS  "},
    {"removed_quote_leaves_no_leading_blank", "' Smith", "s", 6, true, true, "SMITH "},
    {"right_aligned_text_has_no_trailing_blank", "ABC .", "r", 5, true, true, "  ABC"},
};
// "Ann\r\n\tMarie" turns each of its three control characters into a blank, giving "ANN   MARIE"
// filled to 14.
INSTANTIATE_TEST_SUITE_P(ControlCharacters, SetFld, ::testing::ValuesIn(kControlCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Toolkit for the sweep below: each type code, size and value is combined with every other one.
TEST(SetFldWidth, EveryKnownTypeGivesExactlyTheFieldWidthInAsciiBytes)
{
    // The values are empty, a lone blank, one character, a separated amount, a non-ASCII text
    // whose spelling grows, and a text longer than every size.
    const QStringList values = {"", " ", "x", "1,234.567", QStringLiteral("Ærøskøbing Straße"),
                                "a very long value that cannot possibly fit in the field"};
    // Upper-case codes are included because the code's case is ignored. The unknown code "x" is
    // left out, since it fills nothing.
    for (const QString type : {"s", "c", "n", "d", "r", "4", "S", "C", "N"}) {
        for (const qint64 size : {1, 2, 9, 15, 40}) {
            for (const QString& value : values) {
                const QString field = utlData::setFld(value, type, size, true, true);
                SCOPED_TRACE(QStringLiteral("type %1 size %2 value \"%3\"")
                                 .arg(type).arg(size).arg(value).toStdString());
                // Both sizes equal the width only when every character is ASCII; any other
                // character would make the UTF-8 form longer.
                EXPECT_EQ(field.toLatin1().size(), size);
                EXPECT_EQ(field.toUtf8().size(), size);
            }
        }
    }
}

} // namespace

#include "database/FieldFormatter.h"

#include <random>

namespace {

// The record builder formats plain ASCII values through a faster path; it must give exactly
// what the general rules give, for odd values as much as for ordinary ones.
TEST(SetFldFastPath, AgreesWithTheGeneralRulesOnRandomValues)
{
    // The alphabet mixes blanks, a tab, signs, separators, digits, letters of both cases and the
    // punctuation that stripping removes.
    const std::string alphabet = " \t-.,0123456789abcXYZ$&'()*/#";
    // A fixed seed draws the same values on every run, so a failure repeats.
    std::mt19937 random(20261213);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    // Lengths start at 0, so empty values are drawn too.
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<int> width(1, 16);
    const QStringList types = {"s", "c", "n", "d", "r", "N", "C"};
    for (int round = 0; round < 20000; ++round) {
        std::string value;
        for (int i = length(random); i > 0; --i)
            value += alphabet[pick(random)];
        // Types are taken in turn, one per round.
        const QString type = types.at(round % types.size());
        const int size = width(random);
        // The record starts with "|" so the test also checks that appendField appends after
        // existing content; expected carries the same prefix.
        std::string record = "|";
        utlData::detail::appendField(record, value, utlData::detail::fieldKindOf(type), size,
                                     true);
        const std::string expected =
            "|" + utlData::setFld(QString::fromStdString(value), type, size, true, true).toStdString();
        // ASSERT stops at the first disagreement and prints the value, type and size that caused
        // it.
        ASSERT_EQ(record, expected) << "value \"" << value << "\" type " << type.toStdString()
                                    << " size " << size;
    }
}

// The record builder's money fields: an amount it accepts is written exactly as the general
// rules write it, and what it refuses is what the general check refuses.
TEST(SetFldFastPath, TheBuildersAmountsAgreeWithTheGeneralRulesOnRandomValues)
{
    // Repeated blanks, commas, zeros and nines make separators, leading zeros and rounding carries
    // frequent.
    const std::string alphabet = "  \t-+.,,0123456789000999x$";
    std::mt19937 random(20261214);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 20);
    std::uniform_int_distribution<int> width(2, 18);
    int accepted = 0;
    for (int round = 0; round < 40000; ++round) {
        std::string value;
        for (int i = length(random); i > 0; --i)
            value += alphabet[pick(random)];
        const int size = width(random);
        // The field is prefilled with '?' so that any byte writeAmount leaves unwritten shows up
        // in the comparison.
        std::string field(static_cast<size_t>(size), '?');
        const utlData::AmountProblem problem =
            utlData::detail::writeAmount(field.data(), value, field.size());
        // Whatever the outcome, writeAmount's verdict must match checkAmount's for the same value
        // and width.
        ASSERT_EQ(problem, utlData::detail::checkAmount(value, size))
            << "value \"" << value << "\" size " << size;
        // A refused value has no field to compare.
        if (problem != utlData::AmountProblem::None)
            continue;
        ++accepted;
        ASSERT_EQ(field, utlData::setFld(QString::fromStdString(value), "c", size, true, true)
                             .toStdString())
            << "value \"" << value << "\" size " << size;
    }
    // This guards against a value mix that is refused almost every time, which would leave the
    // written fields barely compared.
    EXPECT_GT(accepted, 4000) << "the values must exercise the accepted path too";
}

// writeCents takes a whole number of cents; its text form is what setFld receives.
TEST(SetFldFastPath, WholeCentsAreWrittenAsTheGeneralRulesWriteTheirText)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<qint64> cents(0, 99999999999);
    for (int round = 0; round < 20000; ++round) {
        // The first 200 rounds cover every amount from 0 to 199 cents; the rest are random, up to
        // eleven digits.
        const qint64 amount = round < 200 ? round : cents(random);
        // For example, 12345 gives "123.45" and 7 gives "0.07", because the cents are zero padded
        // to two digits.
        const QString text = QStringLiteral("%1.%2").arg(amount / 100).arg(amount % 100, 2, 10, QLatin1Char('0'));
        // Each amount is tried at three widths, from one too narrow for most amounts up to 15.
        for (const int size : {2, 11, 15}) {
            std::string field(static_cast<size_t>(size), '?');
            const utlData::AmountProblem problem =
                utlData::detail::writeCents(field.data(), amount, field.size());
            ASSERT_EQ(problem, utlData::detail::checkAmount(text.toStdString(), size)) << amount;
            if (problem == utlData::AmountProblem::None) {
                ASSERT_EQ(field, utlData::setFld(text, "c", size, true, true).toStdString())
                    << amount;
            }
        }
    }
    // A negative amount is reported as Negative.
    char field[11];
    EXPECT_EQ(utlData::detail::writeCents(field, -1, sizeof field), utlData::AmountProblem::Negative);
}

TEST(SetFldFastPath, AgreesOnTheAmountsAndTrapsThatMatter)
{
    // The list covers binary rounding traps, a bare leading or trailing point, lone signs, a plus
    // sign, leading zeros, a twenty-digit amount, blanks around and inside, and both sides of the
    // half-cent boundary.
    const char* values[] = {"1.005", "2.675", "-1.005", "999.995", "0.5", ".5", "-.5", "5.",
                            "1,234,567.89", ",5", "5,", "-", ".", "+7.25", "00012.30",
                            "99999999999999999999.995", " 12 ", "1 2", "0.0049", "0.005"};
    for (const char* value : values) {
        // Widths 2 and 5 cut the longer amounts; 24 holds them all.
        for (const int size : {2, 5, 11, 24}) {
            std::string record;
            // FieldKind::Money is checked against setFld's type "c".
            utlData::detail::appendField(record, value, utlData::detail::FieldKind::Money, size,
                                         true);
            EXPECT_EQ(record, utlData::setFld(value, "c", size, true, true).toStdString())
                << value << " size " << size;
        }
    }
}

} // namespace
