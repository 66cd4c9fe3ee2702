#include <gtest/gtest.h>

#include <string>

#include "ui/core/textchange.h"

using ui::ChangeBetween;
using ui::PositionAfter;
using ui::TextChange;

TEST(TextChange, OnlyTheSpanThatDiffersIsReplacedAndNoSurrogatePairIsSplit) {
    struct Case {
        const char* name;
        std::u16string before, after;
        TextChange change;
    } cases[] = {
        {"one reading of a list",
         u"Channel 0\t12\r\nChannel 1\t7\r\nChannel 2\t9",
         u"Channel 0\t12\r\nChannel 1\t8\r\nChannel 2\t9",
         {24, 1, 1}},
        {"the same text", u"abc", u"abc", {3, 0, 0}},
        {"a line added at the end", u"a\r\nb", u"a\r\nb\r\nc", {4, 0, 3}},
        {"everything removed", u"abc", u"", {0, 3, 0}},
        {"a repeated letter taken once", u"aaa", u"aa", {2, 1, 0}},
        // U+1F600 and U+1F601 share their high surrogate: the pair is replaced whole.
        {"a pair that differs in its second half", u"x\U0001F600y", u"x\U0001F601y", {1, 2, 2}},
        {"pairs that differ in their first half", u"\U0001F600", u"\U0002F600", {0, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextChange change = ChangeBetween<char16_t>(c.before, c.after);
        EXPECT_EQ(change, c.change);
        const std::u16string applied = c.before.substr(0, change.at) + c.after.substr(change.at, change.inserted) +
                                       c.before.substr(change.at + change.removed);
        EXPECT_EQ(applied, c.after);
    }
}

TEST(TextChange, ASelectionStaysWithTheTextAroundIt) {
    const TextChange change{10, 2, 5};          // three characters longer
    EXPECT_EQ(PositionAfter(change, 4), 4u);    // before: stays
    EXPECT_EQ(PositionAfter(change, 10), 10u);  // at the start of the span: stays
    EXPECT_EQ(PositionAfter(change, 11), 15u);  // inside: to the end of what came in
    EXPECT_EQ(PositionAfter(change, 12), 15u);  // after: moves with the text
    EXPECT_EQ(PositionAfter(change, 20), 23u);
}
