// The vocabulary the description check prints: every class a description may use, with what each property
// takes and does, from the registration tables themselves.
#include <gtest/gtest.h>

#include "products/usbserial/template.h"
#include "ui/stream/reader.h"
#include "ui/stream/vocabulary.h"

using namespace ui;

namespace {

// The lines of the section headed `heading`, the heading left out.
std::vector<std::string> Section(const std::string& vocabulary, const std::string& heading) {
    std::vector<std::string> lines;
    // The heading must stand on a line of its own, after a newline, so a heading that begins
    // another's, or a word inside a property line, never matches; the first heading of the text
    // has no newline before it and so is not found this way.
    const size_t start = vocabulary.find("\n" + heading + "\n");
    if (start == std::string::npos) return lines;
    // Skips the newline, the heading and the newline after it: for the heading "TPanel" whose
    // newline is at 40, the first line of the section begins at 48.
    size_t at = start + heading.size() + 2;
    // Stops at the first empty line (end == at), which ends the section, or at the end of the
    // text; a last line with no newline after it is not collected.
    for (size_t end; (end = vocabulary.find('\n', at)) != std::string::npos && end > at; at = end + 1)
        lines.push_back(vocabulary.substr(at, end - at));
    return lines;
}

// Finds the section's line for `property` by its two-space indent and the colon after the name, so
// "Left" does not match "LeftMargin"; empty when the class lists no such property.
std::string Line(const std::vector<std::string>& section, const std::string& property) {
    for (const std::string& line : section)
        if (line.starts_with("  " + property + ": ")) return line;
    return "";
}

// The product's classes are registered first: a test may run alone in its process.
std::string ProductVocabulary() {
    RegisterTemplate();
    return Vocabulary(Classes(), *TMainForm::StaticClass());
}

class VocabularyTest : public ::testing::Test {
protected:
    // Each test's fixture builds the vocabulary anew, so the registration in ProductVocabulary
    // runs before any test reads Classes().
    const std::string vocabulary = ProductVocabulary();
};

}  // namespace

TEST_F(VocabularyTest, EachCreatableClassHasASectionInOrderOfName) {
    std::vector<std::string> headings;
    for (const ClassEntry* entry : Classes().CreatableClasses()) {
        headings.emplace_back(entry->info->name);
        // A class named by CreatableClasses but printed with no lines, or under another heading,
        // leaves an empty section and fails here.
        EXPECT_FALSE(Section(vocabulary, entry->info->name).empty()) << entry->info->name;
    }
    // The headings are taken in the order CreatableClasses gives them, so this checks that order
    // against the sorted order of the names.
    EXPECT_TRUE(std::is_sorted(headings.begin(), headings.end()));
    EXPECT_TRUE(vocabulary.starts_with("TMainForm, the window the description describes"));
    EXPECT_NE(Line(Section(vocabulary, "TBoardHighlight"), "Title"), "");
}

TEST_F(VocabularyTest, APropertyLineGivesItsTypeTheValuesAllowedAndItsMeaning) {
    const std::vector<std::string> circle = Section(vocabulary, "TBoardHighlight");
    EXPECT_EQ(Line(circle, "HighlightType"),
              "  HighlightType: one of (htOptions, htSettings, htCalibration) \u2014 the circle's colour and menu: "
              "htOptions blue, listed in the Options menu (information); htSettings yellow, in the Settings menu "
              "(jumpers and switches; the default); htCalibration red, in the Calibration menu (runs on the card)");
    EXPECT_EQ(Line(Section(vocabulary, "TSetupSupporter"), "Channels"),
              "  Channels: integer (0 to 255) \u2014 how many channel lines a calibration run writes at each step, 8 "
              "by default");
    EXPECT_TRUE(Line(Section(vocabulary, "TMenuItem"), "ShortCut")
                    .starts_with("  ShortCut: integer (0 to 65535) \u2014 the key that chooses it"));
    // A property the class does not publish is not listed, though its base declares it.
    EXPECT_EQ(Line(circle, "Color"), "");
    // The same property does appear on a class that publishes it, with its values: any number, or
    // one of the listed names.
    EXPECT_EQ(Line(Section(vocabulary, "TPanel"), "Color"),
              "  Color: colour (a number ($BBGGRR) or clBlack, clWhite, clRed, clBlue, clYellow, clFuchsia, clBtnFace, "
              "clWindow, clWindowText, clNone)");
}

TEST_F(VocabularyTest, AClassSaysWhatABasePropertyMeansOnIt) {
    EXPECT_EQ(Line(Section(vocabulary, "TPanel"), "Left"),
              "  Left: integer (-32768 to 32767) \u2014 from its parent's left edge, in units of 96 per inch");
    // The same base property is listed on this class with a meaning of its own, after the common
    // type and range.
    const std::string panelLeft = Line(Section(vocabulary, "TRadioPanel"), "Left");
    EXPECT_TRUE(panelLeft.starts_with("  Left: integer (-32768 to 32767) \u2014 where its popup opens")) << panelLeft;
    // Only a part of this line's meaning is checked, wherever it stands in the line.
    EXPECT_NE(Line(Section(vocabulary, "TRadioPanel"), "MemoHeight").find("the height of that memo"),
              std::string::npos);
}
