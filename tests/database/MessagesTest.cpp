#include "database/Messages.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// A refusal quotes at most 40 characters of a value, on one line.
TEST(Excerpt, QuotesAShortPieceOnOneLineAndNeverHalfACharacter)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, a surrogate pair
    const QString mark = QString(msg::LineBreakMark);
    const struct {
        const char* name;
        QString value;
        QString quoted;
    } cases[] = {
        {"short_value_whole", "123-45-6789", "123-45-6789"},
        {"forty_characters_whole", QString(40, 'x'), QString(40, 'x')},
        {"longer_value_cut_with_a_mark", QString(41, 'x'), QString(40, 'x') + "…"},
        // The 40th character is the first half of the emoji: it goes with its other half.
        {"emoji_at_the_fortieth_character", QString(39, 'a') + emoji + "bc",
         QString(39, 'a') + "…"},
        {"emoji_ending_at_the_fortieth", QString(38, 'a') + emoji + "bc",
         QString(38, 'a') + emoji + "…"},
        {"line_breaks_of_every_kind", "12\n34\r\n56\r78\u2028" "9", "12" + mark + "34" + mark + "56"
                                                                  + mark + "78" + mark + "9"},
        {"tab_and_other_controls_as_blanks", QString("a\tb") + QChar(0x01) + "c", "a b c"},
        // Cut between the CR and the LF of a break: the CR alone still shows as one.
        {"break_cut_in_its_middle", QString(39, 'a') + "\r\nb", QString(39, 'a') + mark + "…"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString quoted = msg::excerpt(c.value);
        EXPECT_EQ(quoted, c.quoted);
        EXPECT_TRUE(quoted.isValidUtf16());
    }
}

} // namespace
