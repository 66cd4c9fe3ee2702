/*
 * Checks ReadRtf, which turns RTF text into paragraphs of formatted runs. The help text built by
 * setupctrls::HelpText must keep its fonts, sizes, colours and bold run by run. Escapes, Unicode
 * fallbacks, binary data and skipped destinations must come out right in PlainText. Input that
 * does not start with "{\rtf", or that nests too deeply, is refused with an ERtfError naming the
 * byte where reading stopped.
 */
#include <gtest/gtest.h>

#include "setupctrls/supporter_texts.h"
#include "ui/core/rtf.h"

using namespace ui;

TEST(Rtf, TheHelpTextKeepsItsFontsSizesColoursAndBold) {
    // All three flags are off, the same arguments the help-text tests in supporter_test take
    // apart, so this is the short form of the text.
    const TRichDocument doc = ReadRtf(setupctrls::HelpText({"NORVEL", "TESSARO", false, false, false}));
    ASSERT_GE(doc.Paragraphs.size(), 10u);
    const TRichRun& title = doc.Paragraphs[0].at(0);
    EXPECT_EQ(title.Text, "NORVEL TESSARO Settings Program");
    EXPECT_TRUE(title.Bold);
    // Sizes are half-points, as RTF's \fs gives them: 32 is the title's 16 points, and 24 below is
    // the body's 12.
    EXPECT_EQ(title.HalfPoints, 32);
    EXPECT_EQ(title.FontName, "Verdana");
    EXPECT_EQ(title.Color, RGB(64, 64, 64));
    EXPECT_TRUE(doc.Paragraphs[1].empty());  // \par\par leaves a blank line
    const TRichParagraph& yellow = doc.Paragraphs[4];
    EXPECT_EQ(yellow.at(0).Text, "Yellow circles");
    EXPECT_EQ(yellow.at(0).Color, RGB(255, 255, 64));
    EXPECT_TRUE(yellow.at(0).Bold);
    EXPECT_EQ(yellow.at(1).Text, " provide information on configuring jumpers and switches.");
    EXPECT_FALSE(yellow.at(1).Bold);
    EXPECT_EQ(yellow.at(1).HalfPoints, 24);
    EXPECT_EQ(yellow.at(1).Color, RGB(64, 64, 64));
    EXPECT_EQ(doc.Paragraphs[6].at(0).Color, RGB(64, 64, 255));
    EXPECT_EQ(doc.Paragraphs[8].at(0).Color, RGB(255, 64, 64));
}

TEST(Rtf, ReadsEscapesSymbolsAndSkipsDestinations) {
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {R"({\rtf1 caf\'e9 \'93q\'94})", "caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D"},
        {R"({\rtf1 a\emdash b\endash c\tab d})",
         "a\xE2\x80\x94"
         "b\xE2\x80\x93"
         "c\td"},
        {R"({\rtf1 \{braces\} and \\ back})", "{braces} and \\ back"},
        {R"({\rtf1{\*\generator Writer;}{\info{\title x}}kept})", "kept"},
        {R"({\rtf1\uc1 \u8364?\u-4064 ? euro})", "\xE2\x82\xAC\xEF\x80\xA0 euro"},
        {R"({\rtf1 one\par two})", "one\r\ntwo"},
        {"{\\rtf1 unterminated {group", "unterminated group"},
        // Binary data is skipped by its count: braces in it neither open nor close groups.
        {R"({\rtf1 A{\pict\bin4 {{{{}B})", "AB"},
        {R"({\rtf1 x\bin3 }}}y})", "xy"},
        {R"({\rtf1 a\bin99 {})", "a"},
        {R"({\rtf1 a\bin b})", "ab"},
        // \uc holds for its group; a \u's fallback ends with the group and counts a control word as one.
        {R"({\rtf1\uc2{\uc1 \u8364?}\u8364??x})",
         "\xE2\x82\xAC\xE2\x82\xAC"
         "x"},
        {R"({\rtf1{\uc0 \u8364}\u8364?x})",
         "\xE2\x82\xAC\xE2\x82\xAC"
         "x"},
        {R"({\rtf1{\u8364}x})",
         "\xE2\x82\xAC"
         "x"},
        {R"({\rtf1\u8220\ldblquote quoted})",
         "\xE2\x80\x9C"
         "quoted"},
        {R"({\rtf1\uc2\u8364\'80\~ euro})", "\xE2\x82\xAC euro"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadRtf(c.rtf).PlainText(), c.text) << c.rtf;
}

TEST(Rtf, RefusesWhatIsNotRtfOrNestsTooDeeplyNamingTheByte) {
    const struct {
        std::string rtf;
        const char* message;
    } cases[] = {
        {"plain text", "RTF byte 0: not an RTF document ('{\\rtf' expected)"},
        {"", "RTF byte 0: not an RTF document ('{\\rtf' expected)"},
        {"\r\n  {\\rt", "RTF byte 4: not an RTF document ('{\\rtf' expected)"},
        {"{\\rtf1 " + std::string(100000, '{'), "RTF byte 262: groups nested more than 256 deep"},
    };
    for (const auto& c : cases) {
        try {
            ReadRtf(c.rtf);
            ADD_FAILURE() << "accepted " << c.rtf.substr(0, 20);
        } catch (const ERtfError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // A document that ends inside a control word or a hex escape, or names a colour past the
    // colour table, is still read without an error.
    EXPECT_NO_THROW(ReadRtf("{\\rtf1 \\"));
    EXPECT_NO_THROW(ReadRtf("{\\rtf1 \\'"));
    EXPECT_NO_THROW(ReadRtf("{\\rtf1 \\cf99 colour beyond the table}"));
}
