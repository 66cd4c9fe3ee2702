/*
 * Panels and images that paint themselves from their own fields. Each panel setter stores its
 * value and invalidates, and Paint draws in order the outer bevel, the border gap, the inner bevel
 * and then the centred caption. An image listens to its picture through OnChange. PictureChanged
 * passes the transparency flag to the graphic, fits the control to the picture under AutoSize and
 * repaints, and Paint stretches the graphic into DestRect.
 */
#include "ui/core/extctrls.h"

namespace ui {

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
    SetBoundsQuiet(0, 0, 185, 41);
    SetControlStyle(ControlStyle() | csAcceptsControls);
}

void TCustomPanel::SetName(const std::string& name) {
    // Read before the rename, since Name() changes with it. A panel named and captioned "Panel1"
    // and renamed "Main" gets the caption "Main"; a panel captioned otherwise keeps its caption.
    const bool follow = Caption() == Name();
    TCustomControl::SetName(name);
    if (follow) SetCaption(name);
}

void TCustomPanel::SetBevelOuter(TBevelCut b) {
    bevelOuter_ = b;
    Invalidate();
}
void TCustomPanel::SetBevelInner(TBevelCut b) {
    bevelInner_ = b;
    Invalidate();
}
void TCustomPanel::SetBevelWidth(int w) {
    bevelWidth_ = w;
    Invalidate();
}
void TCustomPanel::SetBorderWidth(int w) {
    borderWidth_ = w;
    Invalidate();
}
void TCustomPanel::SetPanelBorderStyle(TPanelBorderStyle s) {
    borderStyle_ = s;
    Invalidate();
}

void TCustomPanel::Paint() {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    // Each of the bevelWidth_ rings shrinks r by one pixel on every side, so the next ring, the
    // border gap and the caption all fit inside. A 185x41 client with one raised outer ring leaves
    // {1, 1, 184, 40}. Dark is drawn after light, so dark takes the top-right and bottom-left
    // corner pixels.
    auto frame = [&](TBevelCut cut) {
        if (cut == bvNone) return;
        const TColor light = cut == bvRaised ? clWhite : RGB(160, 160, 160);
        const TColor dark = cut == bvRaised ? RGB(160, 160, 160) : clWhite;
        for (int i = 0; i < bevelWidth_; ++i) {
            c.BrushColor = light;
            c.FillRect({r.left, r.top, r.right, r.top + 1});
            c.FillRect({r.left, r.top, r.left + 1, r.bottom});
            c.BrushColor = dark;
            c.FillRect({r.left, r.bottom - 1, r.right, r.bottom});
            c.FillRect({r.right - 1, r.top, r.right, r.bottom});
            r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        }
    };
    frame(bevelOuter_);
    r = {r.left + borderWidth_, r.top + borderWidth_, r.right - borderWidth_, r.bottom - borderWidth_};
    frame(bevelInner_);
    if (!Caption().empty()) c.TextRect(r, Caption(), TextService::Center);
}

}  // namespace ui

namespace ui {

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    SetBoundsQuiet(0, 0, 105, 105);
    picture_.OnChange = [this](TObject*) { PictureChanged(); };
}

void TImage::PictureChanged() {
    if (TGraphic* g = picture_.Graphic()) g->SetTransparent(transparent_);
    if (AutoSize() && picture_.Width() > 0 && picture_.Height() > 0)
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    Invalidate();
}

void TImage::SetCenter(bool on) {
    center_ = on;
    Invalidate();
}

void TImage::SetStretch(bool on) {
    stretch_ = on;
    Invalidate();
}

void TImage::SetTransparent(bool on) {
    transparent_ = on;
    PictureChanged();
}

bool TImage::CanAutoSize(int& newWidth, int& newHeight) {
    if (picture_.Width() > 0 && picture_.Height() > 0) {
        newWidth = picture_.Width();
        newHeight = picture_.Height();
    }
    return true;
}

// Unless stretched, the picture keeps its own size: centred in a 105x105 control, a 41x21 picture
// is placed at (32, 42).
TRect TImage::DestRect() const {
    if (stretch_) return ClientRect();
    if (center_)
        return Bounds((Width() - picture_.Width()) / 2, (Height() - picture_.Height()) / 2, picture_.Width(),
                      picture_.Height());
    return Bounds(0, 0, picture_.Width(), picture_.Height());
}

void TImage::Paint() {
    if (TGraphic* g = picture_.Graphic()) Canvas()->StretchDraw(DestRect(), *g);
}

}  // namespace ui
