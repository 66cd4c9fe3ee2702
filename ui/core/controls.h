// Controls: bounds, anchors, align, visibility, messages, windowed and graphic controls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/core/accessible.h"
#include "ui/core/classes.h"
#include "ui/core/graphics.h"
#include "ui/core/types.h"
#include "ui/core/widgetset.h"

namespace ui {

class TWinControl;
class TForm;
class TPopupMenu;

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAnchorKind : uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = uint8_t;
constexpr TAnchors kDefaultAnchors = akLeft | akTop;

enum TControlStyleFlag : uint32_t { csOpaque = 1, csReplicatable = 2, csAcceptsControls = 4 };

struct TSizeConstraints {
    int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
};

// Kept for the description; text and layout run left to right whatever the mode.
enum TBiDiMode : uint8_t { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
// The desktops report the left button only, so a shift state tells at most that it is held.
enum TShiftStateFlag : uint8_t { ssLeft = 1 };
using TShiftState = uint8_t;
// Coordinates are in the control's client area.
using TMouseEvent = TEvent<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = TEvent<void(TObject* sender, TShiftState shift, int x, int y)>;
// May change the new size, or refuse it by clearing `resize`.
using TCanResizeEvent = TEvent<void(TObject* sender, int& newWidth, int& newHeight, bool& resize)>;
// May change the size limits for this one resize; 0 is no limit.
using TConstrainedResizeEvent =
    TEvent<void(TObject* sender, int& minWidth, int& minHeight, int& maxWidth, int& maxHeight)>;

class TControl : public TComponent {
    UI_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
    // Screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors a);
    TAlign Align() const { return align_; }
    void SetAlign(TAlign a);
    TSizeConstraints& Constraints() { return constraints_; }
    // Sizes follow content when on; classes that support it answer CanAutoSize.
    bool AutoSize() const { return autoSize_; }
    virtual void SetAutoSize(bool on);
    virtual bool CanAutoSize(int& newWidth, int& newHeight);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible itself and every parent up to a visible form.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool e);

    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& text);
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool on);
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool on);
    // Call after changing Font() directly.
    void FontChanged();
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool on) { showHint_ = on; }
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool on) { parentShowHint_ = on; }
    TBiDiMode BiDiMode() const { return biDiMode_; }
    void SetBiDiMode(TBiDiMode mode);
    bool ParentBiDiMode() const { return parentBiDiMode_; }
    void SetParentBiDiMode(bool on);
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }

    uint32_t ControlStyle() const { return controlStyle_; }
    void SetControlStyle(uint32_t s) { controlStyle_ = s; }

    TNotifyEvent OnClick;
    virtual void Click();
    // The desktops report no double clicks, so nothing raises it yet.
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TCanResizeEvent OnCanResize;
    TConstrainedResizeEvent OnConstrainedResize;
    // Raised once the size has changed and the children have followed it.
    TNotifyEvent OnResize;

    LRESULT Perform(unsigned msg, WPARAM w = 0, LPARAM l = 0);
    virtual void WndProc(TMessage& m);

    // Marks the control for repainting; paints happen later.
    virtual void Invalidate();
    void BringToFront();
    void SendToBack();

    // The canvas the control paints on; valid only while it is being painted.
    TCanvas* Canvas() const { return canvas_; }
    TForm* GetParentForm() const;
    virtual bool IsWindowed() const { return false; }

    // What assistive technology is told about the control, and the controls it shows as its parts
    // (accessible.cpp).
    virtual AccessibleInfo Accessible() const;
    virtual std::vector<TControl*> AccessibleChildren() const { return {}; }
    // Does what AccessibleInfo::action names.
    virtual void DoAccessibleAction() {}

protected:
    virtual void Paint() {}
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // Called after this control's size changed, with the old client size.
    virtual void Resized(int oldClientWidth, int oldClientHeight);
    // The parent's size changed, or the window the control is on is about to show for the first time: as a
    // window system tells a new window's children its size, before anything of it is painted.
    virtual void ParentResized() {}
    void SetBoundsQuiet(int left, int top, int width, int height);

private:
    friend class TWinControl;
    friend class TApplication;
    void UpdateAnchorRules();
    void ApplyAnchors(int parentWidth, int parentHeight);
    void ParentFontChanged();
    void ChangeBiDiMode(TBiDiMode mode);
    // Lets OnCanResize and OnConstrainedResize have their say on a new size and applies the limits;
    // a refused size stays the current one.
    void AdjustNewSize(int& width, int& height);

    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAnchors anchors_ = kDefaultAnchors;
    TAlign align_ = alNone;
    TSizeConstraints constraints_;
    bool autoSize_ = false;
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    TFont font_;
    bool parentFont_ = true;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TBiDiMode biDiMode_ = bdLeftToRight;
    bool parentBiDiMode_ = true;
    TPopupMenu* popupMenu_ = nullptr;
    uint32_t controlStyle_ = 0;
    TCanvas* canvas_ = nullptr;
    // Where the control stood, and the parent's client size, when its anchors were last taken.
    TRect anchorOrigin_;
    int anchorParentWidth_ = 0, anchorParentHeight_ = 0;
    bool anchoring_ = false;
};

class TWinControl : public TControl {
    UI_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    // Children in z-order: index 0 is the bottom-most.
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int i) const { return controls_.at(static_cast<size_t>(i)); }
    int IndexOf(const TControl* c) const;

    WindowHandle* Handle() const { return handle_.get(); }
    bool HandleAllocated() const { return handle_ != nullptr; }
    // Creates the window handle (and those of visible windowed children) when the parent chain has one.
    void HandleNeeded();
    bool IsWindowed() const override { return true; }
    // Controls that the model paints (panels, forms); the window system draws the native ones.
    virtual bool SelfPainted() const { return false; }
    // Self-painted controls that keep what they painted in a bitmap of their own, for those whose painting
    // is worth keeping (the board with its circles); the others paint straight onto the window's surface.
    virtual bool KeepsBacking() const { return false; }

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool on) { tabStop_ = on; }
    // Kept for the description; the desktops draw every frame alike.
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool on);
    bool ParentCtl3D() const { return parentCtl3D_; }
    void SetParentCtl3D(bool on);
    TNotifyEvent OnEnter, OnExit;
    virtual bool CanFocus() const;
    void SetFocus();
    bool Focused() const;

    void Invalidate() override;
    void InvalidateRect(const TRect& r);
    void SetCaption(const std::string& text) override;
    void SetVisible(bool v) override;
    void SetEnabled(bool e) override;
    void AlignControls();
    // Children sorted by tab order (stable by creation among equals).
    std::vector<TWinControl*> TabList() const;

    // Keyboard roles that the form's Enter and Escape handling asks about.
    virtual bool IsDefaultButton() const { return false; }
    virtual bool IsCancelButton() const { return false; }
    virtual bool WantsReturn() const { return false; }
    // A key for the focused control, offered to it and then to each control around it up to its form
    // (Key numbers with kKey* modifiers); true when taken.
    virtual bool KeyDown(int /*key*/) { return false; }
    // The keyboard focus came to this control (or left it: Focused() tells), by the keyboard or otherwise.
    virtual void FocusChanged(bool /*byKeyboard*/) {}

    AccessibleInfo Accessible() const override;
    // The children in z-order.
    std::vector<TControl*> AccessibleChildren() const override;

    // Paints `rect` (own client coordinates) of a self-painted control onto `surface`, on which its client
    // area begins at `origin`: copied from its backing bitmap, once what is invalid there has been painted
    // again, or, when it keeps none, painted there directly with its visible graphic children.
    // `scale`: device pixels of the surface to a unit of the model (origin in device pixels).
    void PaintTo(const TPixels& surface, TPoint origin, const TRect& rect, double scale = 1.0);
    // Paints the whole client area with every visible windowed descendant, native ones included as the
    // model draws them (a picture to save or print), onto `surface` from `origin` (device pixels); kept
    // backing bitmaps are neither used nor changed, so the screen's painting is left as it is.
    void PaintPicture(const TPixels& surface, TPoint origin, double scale);
    // Paints again what is invalid in the backing bitmaps of this control and its visible windowed descendants.
    void UpdateBackings();
    // The backing bitmap of a control that keeps one, what is invalid in it painted again at `scale` (made
    // anew at the device size of a new scale), for a window system to copy from as it is; nullptr for a
    // control that keeps none.
    const TBitmap* UpdatedBacking(double scale);
    // Where in `rect` (own client coordinates) the model paints more than the control's colour: all of it,
    // unless the control's own painting is its colour alone (PaintsOnlyColor), and then the bounding box of
    // its windowless children there. A window system may fill the rest with the colour itself: the same
    // pixels, without a bitmap of the window's size.
    TRect PaintedOverColor(const TRect& rect) const;

protected:
    void Resized(int oldClientWidth, int oldClientHeight) override;
    // Tells every control inside this one, at any depth, its parent's size (ParentResized).
    void NotifyParentSizes();
    virtual void CreateHandle();
    // Hands the new handle everything but visibility.
    virtual void ConfigureHandle();
    // Tells the window where the control now stands.
    virtual void PlaceHandle() { handle_->SetBounds(BoundsRect()); }
    // The control's Paint draws nothing: erased, it shows its colour alone (its windowless children aside).
    virtual bool PaintsOnlyColor() const { return false; }
    void DestroyHandle();

private:
    friend class TControl;
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);
    void ChangeCtl3D(bool on);
    void PaintArea(const TPixels& surface, TPoint origin, const TRect& rect, double scale);
    // Paints what is invalid into the backing bitmap, made anew at the device size of `scale`.
    void UpdateBacking(double scale);
    void InvalidateWithChildren();

    std::vector<TControl*> controls_;
    std::unique_ptr<WindowHandle> handle_;
    int tabOrder_ = -1;
    bool tabStop_ = false;
    bool ctl3D_ = true;
    bool parentCtl3D_ = true;
    bool aligning_ = false;
    TBitmap backing_;
    TRect invalid_;  // what must be painted again in backing_ (own client coordinates)
};

class TGraphicControl : public TControl {
    UI_CLASS(TGraphicControl, TControl)
public:
    using TControl::TControl;
};

class TCustomControl : public TWinControl {
    UI_CLASS(TCustomControl, TWinControl)
public:
    using TWinControl::TWinControl;
    bool SelfPainted() const override { return true; }
};

// The deepest visible, enabled control under `p` (client coordinates of `root`); `root` itself when none.
TControl* ControlAtPos(TWinControl& root, TPoint p);

}  // namespace ui
