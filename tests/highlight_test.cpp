#include <tuple>

#include "board_fixture.h"
#include "setupctrls/renderring.h"

namespace {

const char* kTwoOverlapping = R"(  object Board: TBoardImage
    Left = 100
    Top = 100
    AutoSize = False
    Width = 300
    Height = 200
    Picture = 'photo.bmp'
    object Lower: TBoardHighlight
      Left = 10
      Top = 10
    end
    object Upper: TBoardHighlight
      Left = 40
      Top = 40
      Width = 80
      Height = 50
      HighlightType = htCalibration
    end
  end
)";

bool SamePixels(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

}  // namespace

TEST_F(BoardTest, MarkersAreTheRingRenderedOverWhatLiesBeneathIncludingLowerCircles) {
    Load(kTwoOverlapping);
    ShowAndPaint();
    auto* board = As<TBoardImage>(form->FindComponent("Board"));
    auto* lower = Get("Lower");
    auto* upper = Get("Upper");
    ASSERT_TRUE(upper->MarkersBuilt());
    // Beneath Upper: the photograph, with Lower's normal marker where the two overlap.
    TBitmap beneath(80, 50);
    board->Picture().Graphic()->Draw(beneath.Canvas(), Bounds(-40, -40, 300, 200));
    BitBlt(beneath.Canvas(), -30, -30, 65, 65, lower->Marker(mlNormal).Canvas(), 0, 0, SRCCOPY);
    const struct {
        TMarkerLook look;
        float strength;
        bool hot;
    } cases[] = {{mlNormal, 0.5f, false}, {mlHot, 1.0f, true}, {mlActive, 0.75f, false}};
    for (const auto& c : cases) {
        TBitmap expected;
        expected.Assign(beneath);
        RenderRing(expected, 79, 49, c.strength, 0x000000FF, c.hot);
        EXPECT_TRUE(SamePixels(upper->Marker(c.look), expected)) << "strength " << c.strength;
    }
    // On screen: the normal marker, while hovered the active one, and hovered and lit the hot one.
    EXPECT_TRUE(SamePixels(desktop->Pixels(*upper), upper->Marker(mlNormal)));
    upper->SetCreatePopup(false);
    Hover(upper);
    EXPECT_TRUE(SamePixels(desktop->Pixels(*upper), upper->Marker(mlActive)));
    upper->SetLit(true);
    app->ProcessMessages();
    EXPECT_TRUE(SamePixels(desktop->Pixels(*upper), upper->Marker(mlHot)));
}

// On a screen of twice the scale the board is painted in device pixels: the photograph stretched
// smoothly, each marker rendered at that resolution from what lies beneath it there, not enlarged.
TEST_F(BoardTest, AtTwiceTheScaleTheMarkersAreRenderedAtTheDevicesResolution) {
    Load(kTwoOverlapping);
    ShowAndPaint();
    auto* board = As<TBoardImage>(form->FindComponent("Board"));
    auto* lower = Get("Lower");
    const TBitmap atOne = lower->Marker(mlNormal);
    TBitmap surface(600, 400);
    board->PaintTo(surface.View(), {0, 0}, board->ClientRect(), 2.0);
    EXPECT_EQ(lower->Marker(mlNormal).Width(), 130);
    // Beneath the circle at 2x: the photograph as the board draws it there; the marker is the ring over it.
    TBitmap expected(130, 130);
    TCanvas photo(expected.View(), {-20, -20}, {0, 0, 130, 130}, 2.0);
    board->Picture().Graphic()->Draw(photo, Bounds(0, 0, 300, 200));
    RenderRing(expected, 129, 129, lower->NormalStrength(), lower->MarkerColor(), false);
    const TBitmap marker = lower->Marker(mlNormal);
    EXPECT_TRUE(SamePixels(marker, expected));
    int uniform = 0, blocks = 0;
    for (int y = 0; y + 1 < 130; y += 2)
        for (int x = 0; x + 1 < 130; x += 2, ++blocks)
            uniform += marker.Pixel(x, y) == marker.Pixel(x + 1, y) && marker.Pixel(x, y) == marker.Pixel(x, y + 1) &&
                       marker.Pixel(x, y) == marker.Pixel(x + 1, y + 1);
    EXPECT_LT(uniform * 4, blocks);  // an enlarged 1x marker would be blocks of four equal pixels throughout
    // The surface shows it where Upper does not cover it.
    EXPECT_EQ(surface.Pixel(20 + 64, 20 + 2), marker.Pixel(64, 2));
    // Back at 100 %: the marker is the one it was.
    board->PaintTo(TBitmap(300, 200).View(), {0, 0}, board->ClientRect(), 1.0);
    lower->Invalidate();
    board->PaintTo(TBitmap(300, 200).View(), {0, 0}, board->ClientRect(), 1.0);
    EXPECT_TRUE(SamePixels(lower->Marker(mlNormal), atOne));
}

TEST_F(BoardTest, KindsSetColourAndStrengthsAndOnlyAChangeRepaints) {
    Load(kTwoOverlapping);
    auto* h = Get("Lower");
    EXPECT_EQ(h->Width(), 65);
    EXPECT_EQ(h->HighlightType(), htSettings);
    EXPECT_EQ(std::make_tuple(h->MarkerColor(), h->NormalStrength(), h->HotStrength(), h->ActiveStrength()),
              std::make_tuple(TColor{0x0000FFFF}, 0.5f, 1.0f, 0.75f));
    EXPECT_TRUE(h->CreatePopup());
    EXPECT_EQ(h->Menu(), nullptr);
    EXPECT_EQ(h->Popup(), nullptr);
    ShowAndPaint();
    auto* board = As<TBoardImage>(form->FindComponent("Board"));
    const int paints = desktop->PaintCount(*board);
    const TBitmap before = h->Marker(mlNormal);
    h->SetHighlightType(htOptions);
    app->ProcessMessages();
    EXPECT_EQ(std::make_tuple(h->MarkerColor(), h->NormalStrength(), h->HotStrength(), h->ActiveStrength()),
              std::make_tuple(TColor{0x00FF0000}, 0.25f, 1.0f, 0.5f));
    EXPECT_EQ(desktop->PaintCount(*board), paints + 1);
    h->SetHighlightType(htOptions);
    h->SetTitle("");
    app->ProcessMessages();
    EXPECT_EQ(desktop->PaintCount(*board), paints + 1);
    // The markers keep the colour and strengths the circle had at its first paint.
    EXPECT_TRUE(SamePixels(h->Marker(mlNormal), before));
}

TEST(Highlight, TitlesGiveCaptionsAndIdentifiers) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"DC Power Connector", "DC Power Connector", "DCPowerConnector"},
        {"LEDs", "LEDs", "LEDs"},
        {"3 Pin Header", "3 Pin Header", "PinHeader"},
        {"&Jumper && Switch 3", "Jumper  Switch 3", "JumperSwitch3"},
        {"12", "12", ""},
        {"", "", ""},
        {"_x1", "_x1", "_x1"},
        {"Ünïcode Pin", "Ünïcode Pin", "ncodePin"},
    };
    for (const auto& [title, caption, ident] : cases) {
        EXPECT_EQ(TBoardHighlight::StripAmpersands(title), caption) << title;
        EXPECT_EQ(TBoardHighlight::MakeIdentifier(title), ident) << title;
    }
}

namespace {
const char* kTwins = R"(  object Board: TBoardImage
    Left = 100
    Top = 100
    AutoSize = False
    Width = 300
    Height = 200
    Picture = 'photo.bmp'
    object B: TBoardHighlight
      Left = 0
      Top = 0
      Title = 'Jumper'
    end
    object A: TBoardHighlight
      Left = 100
      Top = 0
      Title = 'Jumper'
      RadioPanel = P
    end
    object C: TBoardHighlight
      Left = 200
      Top = 0
      Title = 'Jumper'
    end
    object D: TBoardHighlight
      Left = 0
      Top = 100
      Title = 'Jumper'
      HighlightType = htCalibration
    end
  end
  object P: TRadioPanel
    Left = 0
    Top = 500
  end
  object Q: TRadioPanel
  end
)";
}  // namespace

TEST_F(BoardTest, TwinsHoverTogetherAndShareOnePopup) {
    Load(kTwins);
    ShowAndPaint();
    auto *a = Get("A"), *b = Get("B"), *c = Get("C"), *d = Get("D");
    Hover(b);  // B comes first in the list: it builds the one popup
    EXPECT_TRUE(a->MouseInside() && b->MouseInside() && c->MouseInside());
    EXPECT_FALSE(d->MouseInside());
    ASSERT_NE(b->Popup(), nullptr);
    EXPECT_EQ(a->Popup(), nullptr);
    EXPECT_EQ(c->Popup(), nullptr);
    desktop->MoveCursor(Elsewhere());  // the leave closes the shared popup and ends without ping-pong
    EXPECT_FALSE(b->Popup()->Visible());
    EXPECT_FALSE(a->MouseInside() || b->MouseInside() || c->MouseInside());
    Hover(c);  // C finds B's hidden popup; the forwarded enter makes B show it again
    EXPECT_TRUE(b->Popup()->Visible());
    EXPECT_EQ(c->Popup(), nullptr);
    EXPECT_TRUE(a->MouseInside() && b->MouseInside());
}

TEST_F(BoardTest, SetLitReachesEachTwinOnceAndBringsThemToTheFront) {
    Load(kTwins);
    auto* board = As<TBoardImage>(form->FindComponent("Board"));
    auto *a = Get("A"), *b = Get("B"), *c = Get("C"), *d = Get("D");
    a->SendToBack();
    b->SendToBack();  // order B, A, C, D
    ASSERT_EQ(board->Controls(0), b);
    a->SetLit(true);
    EXPECT_TRUE(a->Lit() && b->Lit() && c->Lit());
    EXPECT_FALSE(d->Lit());
    const std::vector<TControl*> order{board->Controls(0), board->Controls(1), board->Controls(2), board->Controls(3)};
    EXPECT_EQ(order, (std::vector<TControl*>{d, a, b, c}));
}

TEST_F(BoardTest, APanelBelongsToOneHighlightOrToTwins) {
    Load(kTwins);
    auto *a = Get("A"), *b = Get("B"), *d = Get("D");
    auto* p = Get<TRadioPanel>("P");
    auto* q = Get<TRadioPanel>("Q");
    EXPECT_EQ(a->RadioPanel(), p);
    b->SetRadioPanel(p);  // B is A's twin
    EXPECT_EQ(b->RadioPanel(), p);
    d->SetRadioPanel(q);
    d->SetRadioPanel(p);  // D differs in kind: refused, the old value stays
    EXPECT_EQ(d->RadioPanel(), q);
    a->SetTitle("Other");
    b->SetRadioPanel(nullptr);
    b->SetRadioPanel(p);  // A now differs in title
    EXPECT_EQ(b->RadioPanel(), nullptr);
    auto* loose = new TBoardHighlight(form);
    loose->SetRadioPanel(p);  // without a parent there is nothing to conflict with
    EXPECT_EQ(loose->RadioPanel(), p);
}

TEST_F(BoardTest, OnAnotherParentAHighlightHasNoMenuAndNoTwins) {
    Load(R"(  object Menu1: TMainMenu
  end
  object Plain: TPanel
    Left = 0
    Top = 0
    Width = 400
    Height = 300
    object X: TBoardHighlight
      Title = 'Same'
    end
    object Y: TBoardHighlight
      Left = 100
      Title = 'Same'
    end
  end
)");
    ShowAndPaint();
    auto *x = Get("X"), *y = Get("Y");
    EXPECT_TRUE(x->MarkersBuilt());
    EXPECT_EQ(x->Menu(), nullptr);
    Hover(x);
    EXPECT_TRUE(x->MouseInside());
    EXPECT_FALSE(y->MouseInside());
    ASSERT_NE(x->Popup(), nullptr);
    x->SetLit(true);
    EXPECT_FALSE(y->Lit());
}

TEST_F(BoardTest, WithoutAnyPopupTheHoverEndsWithTheMouse) {
    Load(kTwins);
    ShowAndPaint();
    auto* d = Get("D");
    d->SetCreatePopup(false);
    Hover(d);
    EXPECT_TRUE(d->MouseInside());
    desktop->MoveCursor(Elsewhere());
    EXPECT_FALSE(d->MouseInside());
}
