/*
 * Loads a board with one circle tied to a radio panel and one without, and checks the popup a
 * hovered circle opens. The panel moves into a popup window above a status memo, three buttons and
 * a status bar; a circle without a panel gets the memo and buttons alone. The tests cover where
 * the popup opens, at the designed panel's place shifted as the board moved and clamped to the
 * screen or the main window's monitor, how it grows and refuses to shrink, reuse after Done,
 * pinning by a click, and closing once the mouse leaves it.
 */
#include <span>

#include "board_fixture.h"

namespace {

// A board at (150, 210) on a 873 x 730 window: centred at its first paint to (136, 221).
const char* kBoard = R"(  object Board: TBoardImage
    Left = 150
    Top = 210
    Width = 600
    Height = 288
    AutoSize = False
    Stretch = True
    Picture = 'photo.bmp'
    object WithPanel: TBoardHighlight
      Left = 479
      Top = 48
      Title = 'Serial Connector'
      HighlightType = htOptions
      RadioPanel = Serial
    end
    object NoPanel: TBoardHighlight
      Left = 100
      Top = 100
      Title = 'Bare'
    end
  end
  object Serial: TRadioPanel
    Left = 671
    Top = 504
    Width = 194
    Height = 169
    Lines.Strings = ('first line' 'second line')
  end
)";

TControl* Child(TForm* popup, const char* name) { return As<TControl>(popup->FindComponent(name)); }

}  // namespace

TEST_F(BoardTest, APopupWithAPanelIsLaidOutBelowItsPanel) {
    // On 1280 x 1024 the popup at (657, 515) with its 202 x 303 frame fits, so no clamping shifts
    // it.
    desktop->SetScreenSize({1280, 1024});
    Load(kBoard);
    ShowAndPaint();
    auto* h = Get("WithPanel");
    Hover(h);
    TPopupForm* popup = h->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Caption(), "Serial Connector");
    EXPECT_EQ(popup->Tag(), htOptions);
    EXPECT_EQ(popup->BorderStyle(), bsSizeToolWin);
    EXPECT_EQ(popup->FormStyle(), fsStayOnTop);
    EXPECT_EQ(popup->ClientWidth(), 194);
    // The client height stacks the panel's 169, the memo at 170 with 58, the buttons at 234 (170 +
    // 58 + 6) with 25, and the status bar at 259 with 19, giving 278.
    EXPECT_EQ(popup->ClientHeight(), 278);
    auto* panel = Get<TRadioPanel>("Serial");
    EXPECT_EQ(panel->Parent(), popup);
    EXPECT_EQ(panel->BoundsRect(), Bounds(0, 0, 194, 169));
    EXPECT_TRUE(panel->Visible());
    EXPECT_TRUE(panel->FInPopup);
    EXPECT_EQ(Child(popup, "StatusMemo")->BoundsRect(), Bounds(6, 170, 182, 58));
    // Buttons are 58 wide with 4 between them, at 6, 68 and 130, so Done ends six short of the 194
    // width.
    EXPECT_EQ(Child(popup, "PreviousButton")->BoundsRect(), Bounds(6, 234, 58, 25));
    EXPECT_EQ(Child(popup, "NextButton")->BoundsRect(), Bounds(68, 234, 58, 25));
    EXPECT_EQ(Child(popup, "DoneButton")->BoundsRect(), Bounds(130, 234, 58, 25));
    EXPECT_EQ(popup->PopupStatus->BoundsRect(), Bounds(0, 259, 194, 19));
    EXPECT_EQ(As<TMemo>(Child(popup, "StatusMemo"))->Lines().Lines(),
              (std::vector<std::string>{"first line", "second line"}));
    // Where the panel was designed, moved as the board moved: 671 + (136 - 150), 504 + (221 - 210).
    EXPECT_EQ(popup->Left(), 657);
    EXPECT_EQ(popup->Top(), 515);
    // The opening size becomes the minimum.
    EXPECT_EQ(popup->Constraints().MinWidth, popup->Width());
    EXPECT_EQ(popup->Constraints().MinHeight, popup->Height());
    EXPECT_TRUE(panel->Focused());
    EXPECT_EQ(app->ActiveForm(), popup);
    EXPECT_TRUE(h->Lit());
}

TEST_F(BoardTest, APopupWithoutAPanelOpensBelowTheBoard) {
    Load(kBoard);
    ShowAndPaint();
    auto* h = Get("NoPanel");
    Hover(h);
    TPopupForm* popup = h->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Width(), 194);
    EXPECT_EQ(popup->Height(), 141);
    // With no panel to follow, the popup takes the board's centred left 136 and opens 38 below its
    // bottom at 221 + 288.
    EXPECT_EQ(popup->Left(), 136);
    EXPECT_EQ(popup->Top(), 221 + 288 + 38);
    EXPECT_EQ(Child(popup, "StatusMemo")->Height(), 58);
    // With no panel to focus, Done gets the focus.
    EXPECT_TRUE(As<TWinControl>(Child(popup, "DoneButton"))->Focused());
}

TEST_F(BoardTest, ShowingAgainAfterDoneReusesTheWindowAsItWas) {
    Load(kBoard);
    ShowAndPaint();
    auto* h = Get("WithPanel");
    auto* panel = Get<TRadioPanel>("Serial");
    int enters = 0;
    panel->OnEnter = TNotifyEvent([&](TObject*) { ++enters; }, nullptr);
    Hover(h);
    desktop->Click(CentreOf(h));
    ASSERT_TRUE(h->Pinned());
    TPopupForm* popup = h->Popup();
    popup->SetBounds(300, 200, popup->Width() + 40, popup->Height() + 20);  // the user moved and enlarged it
    As<TButton>(Child(popup, "DoneButton"))->Click();
    EXPECT_FALSE(popup->Visible());
    EXPECT_FALSE(h->MouseInside());
    desktop->MoveCursor(Elsewhere());
    Hover(h);
    EXPECT_EQ(h->Popup(), popup);
    EXPECT_TRUE(popup->Visible());
    // Reopened at the user's place and size: the frame adds 8 across and 25 down to the client,
    // then the 40 and 20 the user added.
    EXPECT_EQ(popup->BoundsRect(), Bounds(300, 200, 194 + 8 + 40, 278 + 25 + 20));
    EXPECT_FALSE(h->Pinned());
    EXPECT_EQ(enters, 1);  // no focus call the second time
    // The memo is not filled again: still two lines.
    EXPECT_EQ(As<TMemo>(Child(popup, "StatusMemo"))->Lines().Count(), 2);
}

TEST_F(BoardTest, APopupGrowsWithItsAnchorsAndNeverShrinksBelowItsOpeningSize) {
    Load(kBoard);
    ShowAndPaint();
    auto* h = Get("WithPanel");
    Hover(h);
    TPopupForm* popup = h->Popup();
    const int w = popup->Width(), hgt = popup->Height();
    // Shrinking by 50 each way is refused by the minimum set at opening.
    popup->SetBounds(popup->Left(), popup->Top(), w - 50, hgt - 50);
    EXPECT_EQ(popup->Width(), w);
    EXPECT_EQ(popup->Height(), hgt);
    popup->SetBounds(popup->Left(), popup->Top(), w + 100, hgt + 60);
    // Grown by 100 x 60 to a 294 wide client: the memo stretches to 282 by 118, the buttons drop
    // to 294, Next centres at (294 - 58) / 2 = 118, Done keeps six from the right at 230, and the
    // panel stays 194 x 169.
    EXPECT_EQ(Child(popup, "StatusMemo")->BoundsRect(), Bounds(6, 170, 282, 118));
    EXPECT_EQ(Child(popup, "PreviousButton")->BoundsRect(), Bounds(6, 294, 58, 25));
    EXPECT_EQ(Child(popup, "NextButton")->Left(), (294 - 58) / 2);
    EXPECT_EQ(Child(popup, "DoneButton")->BoundsRect(), Bounds(230, 294, 58, 25));
    EXPECT_EQ(popup->PopupStatus->BoundsRect(), Bounds(0, 319, 294, 19));
    EXPECT_EQ(Get<TRadioPanel>("Serial")->BoundsRect(), Bounds(0, 0, 194, 169));
    // FinalAnchors now take effect at once.
    Get<TRadioPanel>("Serial")->SetFinalAnchors(akLeft | akTop | akRight | akBottom);
    popup->SetBounds(popup->Left(), popup->Top(), popup->Width() + 10, popup->Height());
    EXPECT_EQ(Get<TRadioPanel>("Serial")->Width(), 204);
}

TEST_F(BoardTest, TheMouseMayCrossIntoThePopupWhichClosesOnceLeft) {
    // An empty main menu is appended to the layout and given to the board, which fills it.
    Load(kBoard + std::string("  object Menu1: TMainMenu\n  end\n"));
    As<TBoardImage>(form->FindComponent("Board"))->SetMenu(Get<TMainMenu>("Menu1"));
    ShowAndPaint();
    auto* h = Get("WithPanel");
    Hover(h);
    TPopupForm* popup = h->Popup();
    TMenuItem* top = Get<TMainMenu>("Menu1")->Items();
    ASSERT_EQ(top->Count(), 2);  // "&Settings" (for Bare), then "&Options"
    TMenuItem* entry = top->Items(1)->Items(0);
    ASSERT_EQ(entry->Caption(), "Serial Connector");
    // Into the popup: held.
    desktop->MoveCursor(popup->ClientToScreen({20, 20}));
    EXPECT_TRUE(popup->Visible());
    // Entering the popup pins the circle, checks its menu entry and marks the popup to close once
    // left.
    EXPECT_TRUE(popup->FCloseOnLeave);
    EXPECT_TRUE(h->Pinned());
    EXPECT_TRUE(entry->Checked());
    // Across its controls and its frame: still open.
    for (TPoint p : {TPoint{100, 200}, TPoint{30, 245}, TPoint{150, 245}, TPoint{100, 268}, TPoint{-2, 100}}) {
        desktop->MoveCursor(popup->ClientToScreen(p));
        EXPECT_TRUE(popup->Visible()) << p.x << "," << p.y;
    }
    // Out of its rectangle: closed, the hover and the check mark cleared.
    desktop->MoveCursor(Elsewhere());
    EXPECT_FALSE(popup->Visible());
    EXPECT_FALSE(h->MouseInside());
    EXPECT_FALSE(popup->FCloseOnLeave);
    EXPECT_FALSE(entry->Checked());
    EXPECT_FALSE(h->Lit());
}

TEST_F(BoardTest, APopupPinnedByAClickStaysWhenTheMouseLeaves) {
    Load(kBoard);
    ShowAndPaint();
    auto* h = Get("WithPanel");
    int clicks = 0;
    // The handler adds 10 if it already sees the pin and 1 if not, so the total tells whether
    // OnClick ran before pinning.
    h->OnClick = TNotifyEvent([&](TObject*) { clicks += h->Pinned() ? 10 : 1; }, nullptr);
    Hover(h);
    desktop->Click(CentreOf(h));
    EXPECT_EQ(clicks, 1);  // OnClick runs before the pin
    // Once pinned, leaving keeps the popup open, the hover set and the popup active.
    desktop->MoveCursor(Elsewhere());
    EXPECT_TRUE(h->Popup()->Visible());
    EXPECT_TRUE(h->MouseInside());
    EXPECT_EQ(app->ActiveForm(), h->Popup());
}

TEST_F(BoardTest, APopupIsClampedIntoTheScreenOrTheMainWindowsMonitor) {
    struct Case {
        int panelLeft, panelTop;
        TPoint expected;
    };
    // On the 1024 x 768 screen the popup stands at the panel's place shifted by (-14, +11),
    // clamped so its 202 x 303 frame stays inside: 986 becomes 1024 - 202 = 822, and 711 becomes
    // 768 - 303 = 465.
    const Case cases[] = {
        {-400, 300, {0, 300 + 11}},
        {300, -400, {300 - 14, 0}},
        {1000, 300, {1024 - (194 + 8), 300 + 11}},
        {300, 700, {300 - 14, 768 - (278 + 25)}},
    };
    // A second monitor to the right of the screen, with a panel along its bottom; the main window on it.
    // The popups open there as they would on the screen, and stay clear of the panel.
    const Monitor second{{1024, 0, 2304, 1024}, {1024, 0, 2304, 994}};
    // On the second monitor x is the panel's left plus 1024 - 14 and the bottom limit is the work
    // area's 994: 2310 is clamped to 2104 - 0 = 2304 - 202 = 2102, 911 to 994 - 303 = 691, and 610
    // raised to the monitor's left 1024.
    const Case onSecond[] = {
        {-400, 300, {1024, 300 + 11}},
        {1000, 300, {1024 + 1000 - 14, 300 + 11}},
        {1300, 300, {2304 - (194 + 8), 300 + 11}},
        {300, 900, {1024 + 300 - 14, 994 - (278 + 25)}},
    };
    for (bool twoMonitors : {false, true}) {
        if (twoMonitors) desktop->SetMonitors({{{0, 0, 1024, 768}, {0, 0, 1024, 768}}, second});
        for (const Case& c : twoMonitors ? std::span<const Case>(onSecond) : std::span<const Case>(cases)) {
            Load(kBoard);
            // The main window moves onto the second monitor, whose bounds and work area then limit
            // its popups.
            if (twoMonitors) form->SetBounds(second.bounds.left + 20, 20, form->Width(), form->Height());
            auto* panel = Get<TRadioPanel>("Serial");
            panel->SetBounds(c.panelLeft, c.panelTop, panel->Width(), panel->Height());
            ShowAndPaint();
            Hover(Get("WithPanel"));
            TPopupForm* popup = Get("WithPanel")->Popup();
            EXPECT_EQ(TPoint(popup->Left(), popup->Top()), c.expected)
                << c.panelLeft << "," << c.panelTop << " " << twoMonitors;
            desktop->MoveCursor(twoMonitors ? TPoint{2303, 1023} : TPoint{1023, 767});
            form->Free();
        }
    }
}
