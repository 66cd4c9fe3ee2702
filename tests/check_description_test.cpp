// The build's check of a description: every mistake it can find, each with its line and column, against
// the product's own classes and handler names.
#include <gtest/gtest.h>

#include <algorithm>

#include "desktop.h"
#include "products/usbserial/template.h"
#include "ui/stream/reader.h"

using namespace ui;

namespace {

// An expected mistake: the 1-based line and column where it stands, and a fragment its message
// must contain.
struct Mistake {
    int line, column;
    std::string says;
};

class CheckDescriptionTest : public DesktopTest {
protected:
    CheckDescriptionTest() { RegisterTemplate(); }
    // Checks text against a fresh TMainForm and returns every mistake found. The check must leave
    // no component behind in the form, which is then freed.
    std::vector<EReadError> Check(std::string_view text) {
        auto* form = new TMainForm(app.get(), PublishOnly{});
        auto mistakes = CheckDescription(*form, text, Classes());
        EXPECT_EQ(form->ComponentCount(), 0) << "components left behind";
        form->Free();
        return mistakes;
    }
    // The short descriptions below leave out most of the window's components and make some that it does
    // not publish, on purpose: those mistakes are left out of what they expect.
    static void DropDeliberateOmissions(std::vector<EReadError>& found) {
        // Drops reports of components the window needs but the text does not make, and of
        // components it makes that the window does not publish.
        std::erase_if(found, [](const EReadError& e) {
            return e.Message().find("which TMainForm needs") != std::string::npos ||
                   e.Message().find("TMainForm publishes no field") != std::string::npos;
        });
    }
    // Mistakes are compared in order: the counts must match, then each one's line, column and
    // message fragment.
    void ExpectMistakes(std::string_view text, const std::vector<Mistake>& expected) {
        std::vector<EReadError> found = Check(text);
        DropDeliberateOmissions(found);
        ASSERT_EQ(found.size(), expected.size()) << text;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].Line(), expected[i].line) << found[i].what();
            EXPECT_EQ(found[i].Column(), expected[i].column) << found[i].what();
            EXPECT_NE(found[i].Message().find(expected[i].says), std::string::npos) << found[i].what();
        }
    }
};

}  // namespace

// The shipped description checks with no mistake at all, omissions included.
TEST_F(CheckDescriptionTest, TheShippedDescriptionHasNoMistake) { EXPECT_TRUE(Check(TemplateDescription()).empty()); }

TEST_F(CheckDescriptionTest, EachKindOfMistakeIsFoundWhereItStands) {
    struct Case {
        const char* text;
        Mistake mistake;
    };
    // Columns point at the offending word and count from 1. In "  object Gadget1: TGadget",
    // TGadget starts at column 19; in "    Channels = 300", 300 starts at 16. Names compare
    // without regard to case, so p1 clashes with P1. A root of the wrong class is reported at its
    // class name, column 18.
    const Case cases[] = {
        {"object MainForm: TMainForm\n  object Gadget1: TGadget\n  end\nend", {2, 19, "unknown class 'TGadget'"}},
        {"object MainForm: TMainForm\n  object SetSup: TSetupSupporter\n    CardName = 'X'\n  end\nend",
         {3, 5, "TSetupSupporter has no property 'CardName'"}},
        {"object MainForm: TMainForm\n  OnCreate = FormCreated\nend", {2, 14, "no handler named 'FormCreated'"}},
        {"object MainForm: TMainForm\n  object BoardImage1: TBoardImage\n    object H: TBoardHighlight\n"
         "      HighlightType = htPurple\n    end\n  end\nend",
         {4, 23, "unknown value 'htPurple'"}},
        {"object MainForm: TMainForm\n  object SetSup: TSetupSupporter\n    Channels = 300\n  end\nend",
         {3, 16, "300 is out of range (0 to 255)"}},
        {"object MainForm: TMainForm\n  object BoardImage1: TBoardImage\n    First = DCHighlite\n  end\nend",
         {3, 13, "no component named 'DCHighlite'"}},
        {"object MainForm: TMainForm\n  object P1: TRadioPanel\n  end\n  object p1: TRadioPanel\n  end\nend",
         {4, 10, "already exists"}},
        {"object MainForm: TMainForm\n  object BoardImage1: TBoardImage\n    Picture = 'bord.jpg'\n  end\nend",
         {3, 15, "no embedded picture named 'bord.jpg'"}},
        {"object MainForm: TForm\nend", {1, 18, "the description is of a TForm, not of a TMainForm"}},
        {"object MainForm: TMainForm\n  Caption = 'Setup\nend", {2, 13, "unterminated string"}},
        // Columns count characters: the two bytes of the ü are one column.
        {"object MainForm: TMainForm\n  Caption = 'T\u00fcr' + 5\nend", {2, 21, "a string must follow '+'"}},
    };
    // Each short text must give exactly its one mistake once the deliberate omissions are dropped.
    for (const Case& c : cases) ExpectMistakes(c.text, {c.mistake});
}

TEST_F(CheckDescriptionTest, ReadingGoesOnAfterEveryMistakeItCanStepOver) {
    ExpectMistakes(R"(object MainForm: TMainForm
  Menu = MainMenu1
  OnCreate = FormCreated
  object BoardImage1: TBoardImage
    First = Missing
    object DCHighlight: TBoardHighlight
      Title = 'DC Power Connector'
      Colour = clRed
      HighlightType = htPurple
    end
  end
  object Widget: TWidget
    Left = 'far'
    object Inner: TPanel
    end
  end
  object Other: TRadioPanel
    Width = -1
  end
  object other: TRadioPanel
  end
  object MainMenu1: TMainMenu
  end
  object Second: TBoardImage
    First = Inner
  end
end)",
                   {{3, 14, "no handler named 'FormCreated'"},
                    {5, 13, "no component named 'Missing'"},
                    {8, 7, "TBoardHighlight has no property 'Colour'"},
                    {9, 23, "unknown value 'htPurple'"},
                    // The inside of an object of unknown class is not checked, nor are references to it.
                    {12, 18, "unknown class 'TWidget'"},
                    {18, 13, "-1 is out of range"},
                    {20, 10, "already exists"}});
}

TEST_F(CheckDescriptionTest, ComponentsTheWindowsCodeNeedsAreMissedAtItsClassUnlessTheirClassIsUnknown) {
    // No omissions are dropped here, because the report of needed components is what is tested.
    const std::vector<EReadError> found = Check(
        "object MainForm: TMainForm\n  object SetSup: TSetupSupporter\n  end\n  object LEDPanel: TLedPanel\n  "
        "end\nend");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].Line(), 1);
    EXPECT_EQ(found[0].Column(), 18);
    const std::string& says = found[0].Message();
    // The message lists the missing names. SetSup is left out because it is made, and LEDPanel
    // because its unknown class is reported on its own.
    EXPECT_NE(says.find("makes no component 'BoardImage1', 'DB9Label'"), std::string::npos) << says;
    EXPECT_NE(says.find("'DCPanel'"), std::string::npos) << says;
    EXPECT_EQ(says.find("'SetSup'"), std::string::npos) << says;    // made
    EXPECT_EQ(says.find("'LEDPanel'"), std::string::npos) << says;  // its class unknown: reported at line 4
    EXPECT_NE(found[1].Message().find("unknown class 'TLedPanel'"), std::string::npos);
}

TEST_F(CheckDescriptionTest, AMistakeOfSyntaxEndsTheCheckAndKeepsWhatCameBefore) {
    ExpectMistakes(
        "object MainForm: TMainForm\n  Colour = clRed\n  Caption = 'Setup' 'Help'\n  Colour = clBlue\nend",
        {{2, 3, "TMainForm has no property 'Colour'"}, {3, 21, "a property name, 'object' or 'end' expected"}});
}

TEST_F(CheckDescriptionTest, AComponentTheWindowDoesNotPublishIsFoundWhereItIsNamed) {
    // The shipped description with one extra panel before its final end; the window has no field
    // of that name.
    std::string text(TemplateDescription());
    const std::string last = "\nend";
    text.insert(text.rfind(last), "\n  object TerminalPanel: TRadioPanel\n  end");
    const std::vector<EReadError> found = Check(text);
    ASSERT_EQ(found.size(), 1u);
    // The expected line is the count of newlines before the new object, plus 1; column 10 is where
    // its name begins after "  object ".
    const int line =
        static_cast<int>(std::count(text.begin(), text.begin() + text.find("object TerminalPanel"), '\n')) + 1;
    EXPECT_EQ(found[0].Line(), line);
    EXPECT_EQ(found[0].Column(), 10);
    // The whole message is compared here, not a fragment.
    EXPECT_EQ(found[0].Message(),
              "TMainForm publishes no field 'TerminalPanel' for this TRadioPanel: declare it in the window's class "
              "and publish it");
}

TEST_F(CheckDescriptionTest, AnUnknownWordIsAnsweredWithTheNearestKnownOnes) {
    struct Case {
        const char* component;  // written inside a board, from line 3 on
        int line;
        std::string says;
    };
    // Each message names the nearest known words, then lists what is allowed; a long list ends in
    // "...".
    const Case cases[] = {
        {"object H: TBoardHighlight\n      HighlightType = htSetting\n    end", 4,
         "unknown value 'htSetting' for HighlightType; did you mean htSettings? (allowed: htSettings, htOptions, "
         "htCalibration)"},
        {"object H: TBoardHighlight\n      Anchors = [akLeft, akBotom]\n    end", 4,
         "unknown set member 'akBotom' for Anchors; did you mean akBottom? (allowed: akBottom, akTop, akLeft, "
         "akRight)"},
        {"object S: TSetupSupporter\n      CardName = 'X'\n    end", 4,
         "TSetupSupporter has no property 'CardName'; did you mean CardNameA or CardNameB? (its properties: CardNameA, "
         "CardNameB, UseCardNameB, CompanyName, CallHow, Channels, Tag, bSeries, ...)"},
        {"object P: TRadoPanel\n      Left = 1\n    end", 3,
         "unknown class 'TRadoPanel'; did you mean TRadioPanel? (classes: TRadioPanel, TPanel, TLabel, TBoardImage, "
         "TImage, TMainMenu, TTabSheet, TButton, ...)"},
        // A circle publishes no Color: nothing is near, the nearest of what there is is listed.
        {"object H: TBoardHighlight\n      Colour = clRed\n    end", 4,
         "TBoardHighlight has no property 'Colour' (its properties: Left, Top, Align, Title, Width, Height, Anchors, "
         "OnClick, ...)"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("object MainForm: TMainForm\n  object BoardImage1: TBoardImage\n    ") +
                                 c.component + "\n  end\nend";
        std::vector<EReadError> found = Check(text);
        DropDeliberateOmissions(found);
        ASSERT_EQ(found.size(), 1u) << text;
        EXPECT_EQ(found[0].Line(), c.line) << text;
        EXPECT_EQ(found[0].Message(), c.says);
    }
}
