// The spelling distance that ranks the names a message suggests for an unknown word.
#include <gtest/gtest.h>

#include "ui/stream/nearest.h"

using namespace ui;

// Each pair is checked both ways round, so the distance must be symmetric; kitten to sitting is
// two replacements and one insertion.
TEST(NearestTest, EditDistanceCountsInsertionsDeletionsAndReplacementsWithoutRegardToCase) {
    const struct {
        const char *a, *b;
        size_t distance;
    } cases[] = {
        {"Colour", "Color", 1},   {"COLOR", "color", 0},          {"", "Tag", 3},
        {"kitten", "sitting", 3}, {"htSetting", "htSettings", 1}, {"TRadoPanel", "TRadioPanel", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EditDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
        EXPECT_EQ(EditDistance(c.b, c.a), c.distance) << c.b << " / " << c.a;
    }
}

TEST(NearestTest, TheNearestComeFirstAndEquallyNearOnesKeepTheirOrder) {
    // Top and Tag are one replacement from Tap and keep their given order; Title and Left, both
    // further off, follow.
    EXPECT_EQ(NearestFirst("Tap", {"Title", "Top", "Tag", "Left"}),
              (std::vector<std::string>{"Top", "Tag", "Title", "Left"}));
}

TEST(NearestTest, ASuggestionIsMadeOnlyForASlipOfThePenAndTheListIsCut) {
    const std::vector<std::string> many = {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"};
    // Colr is one insertion from Color, so Color is suggested; Xyzzy is far from both and gets
    // only the list.
    EXPECT_EQ(Suggestions("Colr", {"Color", "Caption"}, "its properties"),
              "; did you mean Color? (its properties: Color, Caption)");
    EXPECT_EQ(Suggestions("Xyzzy", {"Color", "Caption"}, "its properties"), " (its properties: Color, Caption)");
    // A is one insertion from each of nine names: three are offered and the list stops after eight
    // with an ellipsis; no names give an empty string.
    EXPECT_EQ(Suggestions("A", many, "allowed"),
              "; did you mean A1 or A2 or A3? (allowed: A1, A2, A3, A4, A5, A6, A7, A8, ...)");
    EXPECT_EQ(Suggestions("Anything", {}, "allowed"), "");
}
