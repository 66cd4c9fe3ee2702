// Panels: windowed containers that paint their colour, bevels and caption.
#pragma once

#include "ui/core/controls.h"
#include "ui/core/graphics.h"

namespace ui {

// A raised cut paints white on the top and left edges and grey on the bottom and right; any other
// cut except bvNone swaps the two colours.
enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
enum TPanelBorderStyle : uint8_t { bsPanelNone, bsPanelSingle };

class TCustomPanel : public TCustomControl {
    UI_CLASS(TCustomPanel, TCustomControl)
public:
    explicit TCustomPanel(TComponent* owner);

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut b);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    TPanelBorderStyle PanelBorderStyle() const { return borderStyle_; }
    void SetPanelBorderStyle(TPanelBorderStyle s);
    bool FullRepaint() const { return fullRepaint_; }
    void SetFullRepaint(bool on) { fullRepaint_ = on; }
    // A panel whose caption still equals its name follows a rename.
    void SetName(const std::string& name) override;
    AccessibleInfo Accessible() const override;

protected:
    void Paint() override;

private:
    // The defaults give one raised outer ring one pixel wide, no inner bevel and no gap between
    // the bevels.
    TBevelCut bevelOuter_ = bvRaised, bevelInner_ = bvNone;
    int bevelWidth_ = 1, borderWidth_ = 0;
    TPanelBorderStyle borderStyle_ = bsPanelNone;
    bool fullRepaint_ = true;
};

// A picture on its parent's surface; a transparent bitmap leaves out the colour of its bottom-left pixel.
class TImage : public TGraphicControl {
    UI_CLASS(TImage, TGraphicControl)
public:
    explicit TImage(TComponent* owner);
    // Changes made through this reference raise the picture's OnChange, which the constructor ties
    // to PictureChanged, so the control resizes and repaints.
    TPicture& Picture() { return picture_; }
    bool Center() const { return center_; }
    void SetCenter(bool on);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    bool CanAutoSize(int& newWidth, int& newHeight) override;
    // The rectangle that Paint stretches the graphic into: the whole client area when Stretch is
    // on, else the picture's own size, centred or at the top-left.
    TRect DestRect() const;
    AccessibleInfo Accessible() const override;

protected:
    void Paint() override;

private:
    void PictureChanged();
    TPicture picture_;
    bool center_ = false, stretch_ = false, transparent_ = false;
};

// Adds nothing to TCustomPanel except its class name, and it uses its base's constructor.
class TPanel : public TCustomPanel {
    UI_CLASS(TPanel, TCustomPanel)
public:
    using TCustomPanel::TCustomPanel;
};

}  // namespace ui
