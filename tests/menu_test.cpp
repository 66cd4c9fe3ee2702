/*
 * Checks how board highlights fill the main menu: each kind of highlight gets a group of its own,
 * placed in a fixed kind order before Help, with one entry per distinct title that pins, checks
 * and closes the highlight's popup. Each test builds a form description as text, loads it through
 * the board fixture, then shows and paints it so the groups exist. It then drives entries through
 * the simulated desktop and the highlights' Next and Previous handlers, and reads back captions,
 * names, check marks and popup state.
 */
#include "board_fixture.h"

namespace {

// Builds a description with a menu holding only "&File" and "&Help", a 600 x 288 board, and one
// highlight per pair with `rest` as its extra properties. The highlights are laid left to right 70
// apart (0, 70, 140, ...) so their bounds never overlap. Callers may append siblings after the
// returned text.
std::string Circles(const std::vector<std::pair<std::string, std::string>>& circles) {
    std::string body = R"(  Menu = Menu1
  object Menu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
    end
    object Help1: TMenuItem
      Caption = '&Help'
    end
  end
  object Board: TBoardImage
    Left = 150
    Top = 210
    Width = 600
    Height = 288
    AutoSize = False
    Picture = 'photo.bmp'
    Menu = Menu1
)";
    int x = 0;
    for (const auto& [name, rest] : circles) {
        body +=
            "    object " + name + ": TBoardHighlight\n      Left = " + std::to_string(x) + "\n" + rest + "    end\n";
        x += 70;
    }
    return body + "  end\n";
}

std::string Options(const char* title) {
    return std::string("      HighlightType = htOptions\n      Title = '") + title + "'\n";
}

std::vector<std::string> Captions(const TMenuItem* item) {
    std::vector<std::string> out;
    for (int i = 0; i < item->Count(); ++i) out.push_back(item->Items(i)->Caption());
    return out;
}

class MenuTest : public BoardTest {
protected:
    TMenuItem* Top() { return Get<TMainMenu>("Menu1")->Items(); }
    // Finds an entry by its group's caption and its own, ampersands included; gives nullptr when
    // either is missing.
    TMenuItem* Entry(const char* group, const char* caption) {
        for (int g = 0; g < Top()->Count(); ++g)
            if (Top()->Items(g)->Caption() == group)
                for (int e = 0; e < Top()->Items(g)->Count(); ++e)
                    if (Top()->Items(g)->Items(e)->Caption() == caption) return Top()->Items(g)->Items(e);
        return nullptr;
    }
    void Choose(const char* group, const char* caption) { ASSERT_TRUE(desktop->ChooseMenu(*form, {group, caption})); }
    // True only while the highlight has a popup and that popup is visible; a highlight that never
    // made one counts as closed.
    bool Open(const char* highlight) { return Get(highlight)->Popup() && Get(highlight)->Popup()->Visible(); }
};

}  // namespace

// Four htOptions titles share one "&Options" group. Entry names are the title with its spaces
// dropped plus 1, so "DC Power Connector" gives DCPowerConnector1.
TEST_F(MenuTest, CirclesRegisterInTheGroupOfTheirKindBeforeHelp) {
    Load(Circles({{"DC", Options("DC Power Connector")},
                  {"USB", Options("USB Connector")},
                  {"Serial", Options("Serial Connector")},
                  {"LED", Options("LEDs")}}));
    ShowAndPaint();
    EXPECT_EQ(Captions(Top()), (std::vector<std::string>{"&File", "&Options", "&Help"}));
    TMenuItem* group = Top()->Items(1);
    EXPECT_EQ(group->Name(), "Options1");
    std::vector<std::string> names;
    for (int i = 0; i < group->Count(); ++i) names.push_back(group->Items(i)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"DCPowerConnector1", "USBConnector1", "SerialConnector1", "LEDs1"}));
    EXPECT_EQ(group->Items(3)->Owner(), form);
}

TEST_F(MenuTest, NextAndPreviousStepThroughTheGroupAndWrap) {
    Load(Circles({{"A", Options("Alpha")},
                  {"B", Options("Beta")},
                  {"C", Options("Gamma")},
                  {"Solo", "      HighlightType = htCalibration\n      Title = 'Solo'\n"}}));
    ShowAndPaint();
    // Next from Gamma, the last entry of the group, wraps to Alpha, which opens pinned; Previous
    // from Alpha wraps back to Gamma. Solo is an htCalibration highlight with a group of its own,
    // so neither step reaches it.
    Choose("&Options", "Gamma");
    ASSERT_TRUE(Open("C"));
    Get("C")->NextClick(nullptr);
    EXPECT_FALSE(Open("C"));
    EXPECT_TRUE(Open("A"));
    EXPECT_TRUE(Get("A")->Pinned());
    EXPECT_TRUE(Entry("&Options", "Alpha")->Checked());
    EXPECT_FALSE(Entry("&Options", "Gamma")->Checked());
    Get("A")->PreviousClick(nullptr);
    EXPECT_TRUE(Open("C"));
    EXPECT_FALSE(Open("A"));
    Choose("&Calibration", "Solo");
    TPopupForm* solo = Get("Solo")->Popup();
    Get("Solo")->NextClick(nullptr);  // a group of one: closes and opens the same popup, pinned
    EXPECT_EQ(Get("Solo")->Popup(), solo);
    EXPECT_TRUE(Open("Solo"));
    EXPECT_TRUE(Get("Solo")->Pinned());
    EXPECT_TRUE(Entry("&Calibration", "Solo")->Checked());
}

TEST_F(MenuTest, TwinsShareOneEntryThatClosesTheirPopupFromEither) {
    // The same title twice gives a single entry: choosing it opens First's popup, and choosing it
    // again closes the popup and clears the check.
    Load(Circles({{"First", Options("Jumper")}, {"Second", Options("Jumper")}}));
    ShowAndPaint();
    EXPECT_EQ(Captions(Top()->Items(1)), (std::vector<std::string>{"Jumper"}));
    Choose("&Options", "Jumper");
    ASSERT_TRUE(Open("First"));
    EXPECT_TRUE(Entry("&Options", "Jumper")->Checked());
    Choose("&Options", "Jumper");
    EXPECT_FALSE(Open("First"));
    EXPECT_FALSE(Entry("&Options", "Jumper")->Checked());
    // The entry runs First's MenuClick; the popup can belong to Second when it was hovered first.
    form->Free();
    Load(Circles({{"First", Options("Jumper")}, {"Second", Options("Jumper")}}));
    desktop->MoveCursor({0, 0});
    ShowAndPaint();
    Get("First")->SetCreatePopup(false);
    Hover(Get("Second"));
    ASSERT_TRUE(Open("Second"));
    desktop->MoveCursor(Elsewhere());
    Choose("&Options", "Jumper");
    EXPECT_TRUE(Open("Second"));
    EXPECT_TRUE(Entry("&Options", "Jumper")->Checked());
    Choose("&Options", "Jumper");
    EXPECT_FALSE(Open("Second"));
}

TEST_F(MenuTest, AnEntryPinsAnOpenPopupAndThenClosesIt) {
    Load(Circles({{"A", Options("Alpha")}}));
    ShowAndPaint();
    Hover(Get("A"));
    ASSERT_TRUE(Open("A"));
    // A popup opened by hovering is not pinned; the entry pins it without closing it, and a second
    // choice closes it.
    EXPECT_FALSE(Get("A")->Pinned());
    Choose("&Options", "Alpha");
    EXPECT_TRUE(Get("A")->Pinned());
    EXPECT_TRUE(Entry("&Options", "Alpha")->Checked());
    Choose("&Options", "Alpha");
    EXPECT_FALSE(Open("A"));
}

TEST_F(MenuTest, GroupsStandInKindOrderWhateverTheOrderOfCreation) {
    // The highlights are created as Options, Settings, Calibration. One without HighlightType
    // joins "&Settings", yet the bar still reads Settings, Calibration, Options.
    Load(Circles({{"O", Options("Info")},
                  {"S", "      Title = 'Jumper'\n"},
                  {"C", "      HighlightType = htCalibration\n      Title = 'Trim'\n"}}));
    ShowAndPaint();
    EXPECT_EQ(Captions(Top()), (std::vector<std::string>{"&File", "&Settings", "&Calibration", "&Options", "&Help"}));
}

TEST_F(MenuTest, ADesignedGroupAndEntryAreUsedWhereTheyStand) {
    Load(R"(  Menu = Menu1
  object Menu1: TMainMenu
    object Options7: TMenuItem
      Caption = '&Options'
      object Designed: TMenuItem
        Caption = 'Alpha'
      end
    end
    object File1: TMenuItem
      Caption = '&File'
    end
    object Help1: TMenuItem
      Caption = '&Help'
    end
  end
  object options1: TPanel
  end
  object Board: TBoardImage
    Menu = Menu1
    Picture = 'photo.bmp'
    object A: TBoardHighlight
      HighlightType = htOptions
      Title = 'Alpha'
    end
    object B: TBoardHighlight
      Left = 100
      HighlightType = htOptions
      Title = 'Beta'
    end
    object C: TBoardHighlight
      Left = 200
      HighlightType = htSettings
      Title = '12'
    end
  end
)");
    ShowAndPaint();
    // "&Settings" goes in front of the first of "&Calibration", "&Options" and "&Help": the designed group.
    EXPECT_EQ(Captions(Top()), (std::vector<std::string>{"&Settings", "&Options", "&File", "&Help"}));
    // A's title matches the designed entry "Alpha", so only Beta is added after it, and no second
    // "&Options" group is made beside Options7.
    EXPECT_EQ(Captions(Top()->Items(1)), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(Top()->Items(0)->Name(), "Settings1");
    EXPECT_EQ(Top()->Items(0)->Items(0)->Name(), "SettingsItem1");  // a Title without letters
    // The designed entry counts as A's: pinning A checks it.
    Get("A")->MenuClick(Get("A"));
    EXPECT_TRUE(Get<TMenuItem>("Designed")->Checked());
}

TEST_F(MenuTest, ATakenNameMovesToTheNextFreeNumber) {
    // The panel options1 takes the first number even though its capital letter differs, so the
    // group is named Options2.
    Load(Circles({{"A", Options("Alpha")}}) + "  object options1: TPanel\n  end\n");
    ShowAndPaint();
    EXPECT_EQ(Top()->Items(1)->Name(), "Options2");
}

// The board has no Menu property, so no groups are registered, and NextClick has no group to step
// through: A's popup stays open.
TEST_F(MenuTest, WithoutAMenuNothingIsListedAndNavigationDoesNothing) {
    Load(R"(  object Board: TBoardImage
    Picture = 'photo.bmp'
    object A: TBoardHighlight
      Title = 'Alpha'
    end
  end
)");
    ShowAndPaint();
    Hover(Get("A"));
    Get("A")->NextClick(nullptr);
    EXPECT_TRUE(Open("A"));
}
