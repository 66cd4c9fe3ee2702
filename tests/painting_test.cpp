// Painting: a control that keeps what it painted in a bitmap of its own paints again only what is invalid,
// others are painted straight onto the window's surface, and the desktop shows each control where it stands.
#include <vector>

#include "desktop.h"
#include "ui/core/extctrls.h"
#include "ui/core/stdctrls.h"

using namespace ui;

namespace {

// Two colours the panels and swatches paint, each distinct from the form's white background.
constexpr TColor kRed = RGB(200, 0, 0);
constexpr TColor kBlue = RGB(0, 0, 200);

// A panel that notes which part of it each of its paints covers, and how often it was painted.
class Recorder : public TPanel {
    UI_CLASS(Recorder, TPanel)
public:
    using TPanel::TPanel;
    // The clip rectangle of each paint, in the panel's own coordinates, in the order the paints
    // came.
    std::vector<TRect> painted;
    bool keeps = false;
    bool KeepsBacking() const override { return keeps; }

protected:
    // The clip is recorded before painting, so each entry is exactly the area that paint was asked
    // to cover.
    void Paint() override {
        painted.push_back(Canvas()->ClipRect());
        TPanel::Paint();
    }
};

// A windowless control that fills its bounds with one colour.
class Swatch : public TGraphicControl {
    UI_CLASS(Swatch, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;

protected:
    void Paint() override {
        Canvas()->BrushColor = kBlue;
        Canvas()->FillRect(ClientRect());
    }
};

// Centres itself on its parent whenever it hears of the parent's size, as the board does.
class SelfCentring : public Recorder {
    UI_CLASS(SelfCentring, Recorder)
public:
    using Recorder::Recorder;

protected:
    // With the form's 300 x 200 client and a 100 x 50 panel this gives (100, 75).
    void ParentResized() override {
        SetBounds((Parent()->ClientWidth() - Width()) / 2, (Parent()->ClientHeight() - Height()) / 2, Width(),
                  Height());
    }
};

class PaintingTest : public DesktopTest {
protected:
    PaintingTest() {
        form = new TForm(app.get());
        form->SetPosition(poDesigned);
        form->SetClientWidth(300);
        form->SetClientHeight(200);
        form->SetColor(clWhite);
    }
    // Bounds come as a rectangle, so {10, 10, 130, 90} becomes a 120 x 80 red panel at (10, 10).
    template <class T = Recorder> T* AddPanel(TRect bounds) {
        auto* panel = new T(form);
        panel->SetParent(form);
        panel->SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
        panel->SetColor(kRed);
        return panel;
    }
    // The desktop's pixel at a point of the form's client area.
    uint32_t Shown(TPoint client) { return desktop->Pixels(*form).Pixel(client.x, client.y); }

    TForm* form;
};

}  // namespace

TEST_F(PaintingTest, WhatAControlKeepsIsPaintedAgainOnlyWhereInvalidAndWholeWhenResized) {
    // The first paint covers the whole panel, 120 x 80, in its own coordinates.
    Recorder* panel = AddPanel({10, 10, 130, 90});
    panel->keeps = true;
    form->Show();
    app->ProcessMessages();
    ASSERT_EQ(panel->painted, (std::vector<TRect>{{0, 0, 120, 80}}));
    // The two invalid rectangles are joined into one paint of their bounding box: {20,30,50,40}
    // and {60,35,70,45} give {20,30,70,45}.
    panel->InvalidateRect({20, 30, 50, 40});
    panel->InvalidateRect({60, 35, 70, 45});
    app->ProcessMessages();
    EXPECT_EQ(panel->painted.back(), (TRect{20, 30, 70, 45}));
    // Shown elsewhere, it is copied from what it keeps.
    panel->SetLeft(150);
    app->ProcessMessages();
    EXPECT_EQ(panel->painted.size(), 2u);
    EXPECT_EQ(Shown({200, 50}), PixelOf(kRed));
    // A new width discards what was kept and repaints the whole 100 x 80.
    panel->SetWidth(100);
    app->ProcessMessages();
    EXPECT_EQ(panel->painted.back(), (TRect{0, 0, 100, 80}));
}

TEST_F(PaintingTest, AControlThatKeepsNothingIsPaintedWhereItShowsAgain) {
    Recorder* panel = AddPanel({10, 10, 130, 90});
    form->Show();
    app->ProcessMessages();
    panel->InvalidateRect({20, 30, 50, 40});
    app->ProcessMessages();
    EXPECT_EQ(panel->painted, (std::vector<TRect>{{0, 0, 120, 80}, {20, 30, 50, 40}}));
    // By the time the pixel is read, with no ProcessMessages call in between, the moved panel has
    // been painted whole again.
    panel->SetLeft(150);
    EXPECT_EQ(Shown({200, 50}), PixelOf(kRed));
    EXPECT_EQ(panel->painted.back(), (TRect{0, 0, 120, 80}));
}

TEST_F(PaintingTest, PaintingOntoASurfaceTouchesOnlyTheRectangleAskedFor) {
    Recorder* panel = AddPanel({0, 0, 100, 60});
    Recorder* keeping = AddPanel({0, 0, 100, 60});
    keeping->keeps = true;
    // The form is expected white in the asked area although both panels cover it, so the window's
    // own PaintTo leaves its windowed children out.
    const struct {
        const char* what;
        TWinControl* control;
        uint32_t colour;
    } cases[] = {
        {"window", form, PixelOf(clWhite)}, {"panel", panel, PixelOf(kRed)}, {"keeping panel", keeping, PixelOf(kRed)}};
    // The surface is filled with this colour first, so any pixel touched outside the asked
    // rectangle shows up.
    constexpr uint32_t kUntouched = 0x123456;
    const TPoint origin{30, 10};
    // The asked rectangle is in the control's coordinates and lands at the origin, so surface
    // pixels {35,16,55,26} must take the colour.
    const TRect asked{5, 6, 25, 16};
    for (const auto& c : cases) {
        // A fresh surface per case, so one case's paint cannot pass for another's.
        TBitmap surface(200, 100);
        surface.Canvas().BrushColor = ColorOfPixel(kUntouched);
        surface.Canvas().FillRect({0, 0, 200, 100});
        c.control->PaintTo(surface.View(), origin, asked);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                const bool inside = asked.Offset(origin.x, origin.y).Contains({x, y});
                ASSERT_EQ(surface.Pixel(x, y), inside ? c.colour : kUntouched) << c.what << " " << x << "," << y;
            }
    }
}

TEST_F(PaintingTest, TheDesktopShowsAControlWhereItStandsAndTheWindowWhereItStood) {
    Recorder* panel = AddPanel({10, 10, 60, 50});
    form->Show();
    EXPECT_EQ(Shown({20, 20}), PixelOf(kRed));
    // Read right after the move, without processing messages, the old place already shows white
    // and the new one red.
    panel->SetLeft(150);
    EXPECT_EQ(Shown({20, 20}), PixelOf(clWhite));
    EXPECT_EQ(Shown({160, 20}), PixelOf(kRed));
    panel->Hide();
    EXPECT_EQ(Shown({160, 20}), PixelOf(clWhite));
}

TEST_F(PaintingTest, AControlThatPlacesItselfByItsParentsSizeStandsThereInTheWindowsFirstFrame) {
    desktop->SetMapDelay(30);
    auto* centred = AddPanel<SelfCentring>({0, 0, 100, 50});
    centred->keeps = true;
    form->Show();
    // Centred on the 300 x 200 client at Show: ((300 - 100) / 2, (200 - 50) / 2) = (100, 75),
    // before anything reaches the screen.
    EXPECT_EQ(centred->BoundsRect(), Bounds(100, 75, 100, 50));
    EXPECT_EQ(desktop->PaintCount(*form), 0);  // not on screen yet
    desktop->Advance(30);
    EXPECT_EQ(desktop->PaintCount(*form), 1);
    // A single paint, and the pixels show it centred: (150, 100) lies in {100,75,200,125}, (50,
    // 100) does not.
    EXPECT_EQ(centred->painted.size(), 1u);
    EXPECT_EQ(Shown({150, 100}), PixelOf(kRed));
    EXPECT_EQ(Shown({50, 100}), PixelOf(clWhite));
}

// PaintedOverColor gives the part of a rectangle a control paints over its own colour; filling the
// rest with that colour and painting only that part must match painting all of it.
TEST_F(PaintingTest, AWindowSystemFillingTheColourWhereTheModelPaintsNothingMoreShowsTheSamePixels) {
    Recorder* panel = AddPanel({150, 100, 250, 160});
    Recorder* keeping = AddPanel({150, 100, 250, 160});
    keeping->keeps = true;
    auto* swatch = new Swatch(form);
    swatch->SetParent(form);
    swatch->SetBounds(20, 30, 40, 20);
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetAutoSize(false);
    label->SetBounds(100, 30, 40, 20);
    label->SetCaption("Label");
    auto* hidden = new Swatch(form);
    hidden->SetParent(form);
    hidden->SetBounds(0, 150, 10, 10);
    hidden->Hide();
    const TRect all = form->ClientRect();
    // For the whole form the windowless swatch {20,30,60,50} and label {100,30,140,50} join to
    // {20,30,140,50}; the windowed panels and the hidden swatch add nothing, so the bottom strip
    // gives an empty rectangle, and {30,0,50,40} meets the swatch in {30,30,50,40}.
    const struct {
        const char* what;
        TWinControl* control;
        TRect asked, painted;
    } cases[] = {
        {"window, all of it", form, all, {20, 30, 140, 50}},
        {"window, part of one child", form, {30, 0, 50, 40}, {30, 30, 50, 40}},
        {"window, no child there (a hidden one, a windowed one)", form, {0, 140, 260, 200}, {}},
        {"panel", panel, {10, 10, 20, 20}, {10, 10, 20, 20}},
        {"keeping panel", keeping, {10, 10, 20, 20}, {10, 10, 20, 20}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.control->PaintedOverColor(c.asked), c.painted) << c.what;
        TBitmap whole(300, 200), filled(300, 200);
        c.control->PaintTo(whole.View(), {0, 0}, c.asked);
        filled.Canvas().BrushColor = c.control->Color();
        filled.Canvas().FillRect(c.asked);
        c.control->PaintTo(filled.View(), {0, 0}, c.control->PaintedOverColor(c.asked));
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                ASSERT_EQ(filled.Pixel(x, y), whole.Pixel(x, y)) << c.what << " " << x << "," << y;
    }
    // With csOpaque the form claims every pixel of the asked rectangle.
    form->SetControlStyle(form->ControlStyle() | csOpaque);
    EXPECT_EQ(form->PaintedOverColor(all), all) << "a window that paints every pixel itself";
}
