// TBoardImage: the board photograph on the main window, parent of the highlight circles.
#pragma once

#include "ui/core/extctrls.h"
#include "ui/core/menus.h"

namespace setupctrls {

using namespace ui;

// Sent by the help window's Start button.
constexpr unsigned WM_BOARDSTART = WM_USER + 162;

class TBoardHighlight;

class TBoardImage : public TCustomPanel {
    UI_CLASS(TBoardImage, TCustomPanel)
public:
    explicit TBoardImage(TComponent* owner);

    TPicture& Picture() { return picture_; }
    // What a picture of the view shows (ui/core/picture.h): the board with its circles as they stand, and
    // the popups of its circles that are on screen.
    std::vector<TWinControl*> ViewParts();
    void SetPicture(const TPicture& p) { picture_.Assign(p); }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on) { SetFlag(stretch_, on); }
    bool Center() const { return center_; }
    void SetCenter(bool on) { SetFlag(center_, on); }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on) { SetFlag(transparent_, on); }
    bool Scale() const { return scale_; }
    void SetScale(bool on) { SetFlag(scale_, on); }
    bool CenterOnForm() const { return centerOnForm_; }
    void SetCenterOnForm(bool on);
    TBoardHighlight* First() const { return first_; }
    void SetFirst(TBoardHighlight* h) { first_ = h; }
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* m) { menu_ = m; }

    // What it painted is kept: its circles build their markers from what lies beneath them at their first
    // paint, and the photograph is then only copied where it shows.
    bool KeepsBacking() const override { return true; }
    // Where the picture is drawn, in client coordinates.
    TRect DrawRect() const;
    bool CanAutoSize(int& newWidth, int& newHeight) override;
    uintptr_t GetPalette() const;
    // WM_BOARDSTART opens and pins the popup of First, as a visit of the mouse with a click would.
    void WndProc(TMessage& m) override;
    // The keyboard (boardkeyboard.cpp): the arrows move the focus to the nearest circle their way, Tab and
    // Shift+Tab in the menu's order, Enter and Space open and pin the focused circle's popup as a click
    // does. The focused circle shows it once the keyboard has been used here.
    bool KeyDown(int key) override;
    void FocusChanged(bool byKeyboard) override;
    // The circle the keyboard focus is on, while it shows.
    TBoardHighlight* FocusedCircle() const;
    // What Enter does on `circle`: the focus goes to it, and its popup opens pinned.
    void PinCircle(TBoardHighlight& circle);
    // A group of the circles, named after the product's card (board_accessible.cpp).
    AccessibleInfo Accessible() const override;
    std::vector<TControl*> AccessibleChildren() const override;

    // The position the description gave the control, recorded when it first hears of its parent's size,
    // before it centres itself and before its first paint.
    int DesignLeft() const { return FDesignLeft; }
    int DesignTop() const { return FDesignTop; }
    bool PositionRecorded() const { return FPositionRecorded; }

protected:
    void Paint() override;
    // With CenterOnForm, the board stands in the middle of its parent whenever either changes size.
    void ParentResized() override;
    void Resized(int oldClientWidth, int oldClientHeight) override;

private:
    void CentreOnParent();
    void PictureUpdated(TObject* sender);
    void SetFlag(bool& flag, bool on);
    static void OpenAndPin(TBoardHighlight& circle, const TMessage& m);
    std::vector<TBoardHighlight*> CirclesInMenuOrder() const;
    TBoardHighlight* NearestCircle(const TBoardHighlight& from, int dx, int dy) const;
    void ShowCircleFocus();

    // The board's own state, under the component library's field names.
    int FDesignLeft = 0;
    int FDesignTop = 0;
    bool FPositionRecorded = false;
    bool FDrawing = false;

    TPicture picture_;
    bool stretch_ = false, center_ = false, transparent_ = false, scale_ = true, centerOnForm_ = true;
    TBoardHighlight* first_ = nullptr;
    TMainMenu* menu_ = nullptr;
    TBoardHighlight* keyCircle_ = nullptr;
    bool keyboardUsed_ = false;
};

}  // namespace setupctrls
