// Top-level windows and self-painted controls: real widgets that mirror the model and report input.
#pragma once

#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "ui/ws/qt6/qtcontext.h"
#include "ui/ws/qt6/qtpainting.h"

namespace ui::qt {

// A form: the window manager's frame around a menu bar and the client area.
class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm& form);
    TForm& Form() { return form_; }
    PaintedWidget* Client() { return client_; }
    QMenuBar* MenuBar() { return menuBar_; }
    void RebuildMenu();
    // Opens the drop-down of the shown top entry `index` of the menu bar, the window raised and active.
    void OpenMenu(int index);
    void QueueMenuRebuild();
    void ApplyStyle();
    void SetOuterBounds(const TRect& outer);
    // Frame around the client area as the window system has drawn it (menu bar included in `top`).
    FrameMetrics Frame() const;
    // The window manager's frame alone: the real one once the window is framed, else the usual one.
    FrameMetrics WindowFrame() const;
    // Notes the window manager's frame once the event at hand is done, if not known yet.
    void LearnFrameSoon();
    // Height of the menu bar inside the window (0 without one).
    int MenuHeight() const;
    // The window was shown: its first paint is awaited, for a while (a window manager may keep it off screen).
    void AwaitPaint();
    void Painted() { paintAwaited_ = false; }
    // Some shown window still awaits its first paint.
    static bool AnyAwaitsPaint();

protected:
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    void ReportGeometry();
    // Notes the real frame once the window manager has drawn it; false until then.
    bool LearnFrame();
    // The frame as Qt holds it now.
    FrameMetrics DrawnFrame() const;
    TForm& form_;
    QMenuBar* menuBar_;
    PaintedWidget* client_;
    std::vector<QMenu*> menus_;
    bool menuRebuildQueued_ = false;
    bool reporting_ = false;
    bool framed_ = false;
    bool paintAwaited_ = false;
};

// A handle over a real widget; its ClientWidget holds the widgets of child controls.
class WidgetHandle : public WindowHandle {
public:
    virtual QWidget* ClientWidget() const = 0;
};

class FormHandle : public WidgetHandle {
public:
    explicit FormHandle(TForm& form);
    ~FormHandle() override;
    QWidget* ClientWidget() const override { return window_ ? window_->Client() : nullptr; }
    void SetBounds(const TRect& r) override;
    void SetVisible(bool v) override;
    void SetText(const std::string& s) override;
    void SetEnabled(bool e) override;
    void Invalidate(const TRect& r) override;
    void BringToFront() override;
    void StyleChanged() override;
    void MenuChanged() override;
    void Activate() override;
    void OpenMenu(int index) override;

private:
    QPointer<FormWindow> window_;
};

// Bounds, visibility, focus and stacking of a child control's widget.
class ChildHandle : public WidgetHandle {
public:
    ChildHandle(TWinControl& control, QWidget* widget);
    ~ChildHandle() override;
    QWidget* ClientWidget() const override { return widget_; }
    void SetBounds(const TRect& r) override;
    void SetVisible(bool v) override;
    void SetEnabled(bool e) override;
    void Invalidate(const TRect& r) override;
    void SetFocus(bool byKeyboard) override;
    void BringToFront() override;

protected:
    QPointer<QWidget> widget_;
};

class PaintedHandle : public ChildHandle {
public:
    PaintedHandle(TWinControl& control, QWidget* parent) : ChildHandle(control, new PaintedWidget(control, parent)) {}
};

// The control a widget of ours stands for, or nullptr.
TWinControl* ControlOf(const QWidget* w);

// The widget that children of `control` are placed in.
QWidget* ClientWidgetOf(const TWinControl* control);

}  // namespace ui::qt
