// Forms as positioned elements with a caption drawn in HTML, and the elements of child controls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/core/forms.h"
#include "ui/ws/web/webaccessible.h"
#include "ui/ws/web/webdom.h"
#include "ui/ws/web/webpainting.h"

namespace ui::web {

// The frame the page draws around a form's client area: border, caption and menu bar.
FrameMetrics FrameOf(const TForm& form);

// A handle over an element; children of its control are placed in Container().
class ElementHandle : public WindowHandle {
public:
    virtual Element Container() const = 0;
};

// The element that children of `control` are placed in (the desktop for none).
Element ContainerOf(const TWinControl* control);

class FormHandle : public ElementHandle {
public:
    explicit FormHandle(TForm& form);
    ~FormHandle() override;
    Element Container() const override { return client_; }
    // The id of the element that shows the window's caption.
    std::string TitleId() const { return "title-" + std::to_string(title_); }
    void SetBounds(const TRect& r) override;
    void SetVisible(bool v) override;
    void SetText(const std::string& s) override;
    void Invalidate(const TRect&) override { surface_.Invalidate(); }
    void BringToFront() override { Raise(); }
    void StyleChanged() override;
    void MenuChanged() override;
    void Activate() override;
    // Above the other windows of its band (those that stay on top, or the others).
    void Raise();
    void OpenMenu(int index) override;
    // Some shown form still waits for its first paint.
    static bool AnyAwaitsPaint();
    // The viewport changed size: maximised windows cover the new work area.
    static void FollowWorkArea();
    // The user drags the caption: the window moves by (dx, dy), unless maximised.
    void MoveBy(int dx, int dy);

private:
    // Puts the window at `outer` and tells the core, as a window manager does.
    void Put(const TRect& outer);
    void Layout();
    void BuildMenu();
    void CloseMenus();
    TForm& form_;
    Element outer_, caption_, title_, closeBox_, menuBar_, client_;
    int closeAction_;
    std::vector<int> menuActions_;
    std::vector<Element> dropDowns_;
    std::vector<Element> firstEntries_;  // of each drop-down, the first enabled entry (kDesktop: none)
    CanvasSurface surface_;
    TRect placed_, restored_;
    TWindowState state_ = wsNormal;
};

// Bounds, visibility, focus and stacking of a child control's element.
class ChildHandle : public ElementHandle {
public:
    ChildHandle(TWinControl& control, Element element);
    ~ChildHandle() override;
    Element Container() const override { return element_; }
    void SetBounds(const TRect& r) override { PlaceElement(element_, r); }
    void SetVisible(bool v) override { ShowElement(element_, v); }
    void SetEnabled(bool e) override { SetElementDisabled(element_, !e); }
    void SetFocus(bool) override { FocusElement(element_); }
    void BringToFront() override { RaiseElement(element_, false); }

protected:
    TWinControl& control_;
    Element element_;
};

// A self-painted control: a canvas under its children's elements, and what it tells assistive technology.
class PaintedHandle : public ChildHandle {
public:
    PaintedHandle(TWinControl& control, Element parent);
    void SetBounds(const TRect& r) override;
    // What changes the picture may change the parts it shows (circles added, moved or pinned).
    void Invalidate(const TRect&) override {
        surface_.Invalidate();
        accessible_.Update();
    }
    void AccessibleChanged() { accessible_.Update(); }

private:
    CanvasSurface surface_;
    AccessibleElements accessible_;
};

}  // namespace ui::web
