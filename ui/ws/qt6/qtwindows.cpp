#include "ui/ws/qt6/qtwindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/ws/qt6/qttext.h"

namespace ui::qt {

QWidget* ClientWidgetOf(const TWinControl* control) {
    if (!control || !control->Handle()) return nullptr;
    if (auto* h = dynamic_cast<WidgetHandle*>(control->Handle())) return h->ClientWidget();
    return nullptr;
}

TWinControl* ControlOf(const QWidget* w) {
    return w ? static_cast<TWinControl*>(w->property("uiControl").value<void*>()) : nullptr;
}

// ---------------------------------------------------------------- FormWindow

FormWindow::FormWindow(TForm& form) : QWidget(nullptr), form_(form) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    layout->setMenuBar(menuBar_);
    client_ = new PaintedWidget(form, this);
    layout->addWidget(client_);
    setMouseTracking(true);
    ApplyStyle();
}

Qt::WindowFlags WindowFlagsFor(const TForm& form) {
    // The caption's buttons are only those the form asks for, so the window manager shows no others.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (form.BorderStyle()) {
        case bsNone: flags = Qt::Window | Qt::FramelessWindowHint; break;
        case bsToolWindow:
        case bsSizeToolWin: flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint; break;
        case bsDialog:
        case bsSingle:
        case bsSizeable: break;
    }
    const TBorderIcons icons = form.CaptionButtons();
    if (icons & biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons & biMinimize) flags |= Qt::WindowMinimizeButtonHint;
    if (icons & biMaximize) flags |= Qt::WindowMaximizeButtonHint;
    if (form.FormStyle() == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

void FormWindow::ApplyStyle() {
    const Qt::WindowFlags flags = WindowFlagsFor(form_);
    if (flags != windowFlags()) {
        const bool wasVisible = isVisible();
        setWindowFlags(flags);
        if (wasVisible) show();
    }
    const FrameMetrics f = Frame();
    const TSizeConstraints& c = form_.Constraints();
    setMinimumSize(std::max(0, c.MinWidth - f.left - f.right),
                   std::max(0, c.MinHeight - (f.top - MenuHeight()) - f.bottom));
    if (form_.WindowState() == wsMaximized && isVisible() && !isMaximized()) showMaximized();
}

FrameMetrics FormWindow::WindowFrame() const { return framed_ ? DrawnFrame() : EstimatedFrame(form_); }

FrameMetrics FormWindow::DrawnFrame() const {
    const QRect frame = frameGeometry(), inner = geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

FrameMetrics FormWindow::Frame() const {
    FrameMetrics f = WindowFrame();
    f.top += MenuHeight();
    return f;
}

namespace {
std::vector<QPointer<FormWindow>>& AwaitingPaint() {
    static std::vector<QPointer<FormWindow>> windows;
    return windows;
}
}  // namespace

void FormWindow::AwaitPaint() {
    constexpr int kPatienceMs = 2000;
    paintAwaited_ = true;
    AwaitingPaint().emplace_back(this);
    QTimer::singleShot(kPatienceMs, this, [this] { Painted(); });
}

bool FormWindow::AnyAwaitsPaint() {
    std::erase_if(AwaitingPaint(),
                  [](const QPointer<FormWindow>& w) { return !w || !w->paintAwaited_ || !w->isVisible(); });
    return !AwaitingPaint().empty();
}

void FormWindow::SetOuterBounds(const TRect& outer) {
    // What the window system itself reported is not sent back to it.
    if (reporting_ || isMaximized()) return;
    // Placed by its inside, whose position the window manager keeps as asked, so the frame lands on
    // `outer` whether or not the window has been framed yet (then the usual frame is assumed, and the
    // window is placed again should the real one differ).
    const FrameMetrics f = WindowFrame();
    const QRect inner(outer.left + f.left, outer.top + f.top, outer.Width() - f.left - f.right,
                      outer.Height() - f.top - f.bottom);
    if (geometry() != inner) setGeometry(inner);
}

void FormWindow::LearnFrameSoon() {
    if (framed_) return;
    QPointer<FormWindow> self(this);
    QTimer::singleShot(0, [self] {
        if (self) self->ReportGeometry();
    });
}

bool FormWindow::LearnFrame() {
    if (framed_) return true;
    if (!isVisible() || (form_.BorderStyle() != bsNone && frameGeometry() == geometry())) return false;
    // While the window manager is still at work Qt may hold a frame that does not surround the inside
    // (seen under load): it is not taken as the window's frame, which would misplace and resize it.
    const FrameMetrics seen = DrawnFrame();
    if (seen.left < 0 || seen.top < 0 || seen.right < 0 || seen.bottom < 0) return false;
    framed_ = true;
    if (isMaximized() || WindowFrame() == EstimatedFrame(form_)) return true;
    RememberFrame(form_.BorderStyle(), WindowFrame());
    SetOuterBounds(form_.BoundsRect());
    return true;
}

void FormWindow::ReportGeometry() {
    // Until the window manager has framed the window, the model's bounds are the ones it was asked for.
    if (!LearnFrame()) return;
    const FrameMetrics f = Frame();
    const QRect inner = geometry();
    const TRect outer = Bounds(inner.x() - f.left, inner.y() - (f.top - MenuHeight()), inner.width() + f.left + f.right,
                               inner.height() + (f.top - MenuHeight()) + f.bottom);
    reporting_ = true;
    SharedContext().events->FormGeometryChanged(form_, outer, f);
    reporting_ = false;
}

void FormWindow::closeEvent(QCloseEvent* e) {
    e->ignore();
    SharedContext().events->CloseRequested(form_);
}

void FormWindow::moveEvent(QMoveEvent*) { ReportGeometry(); }
void FormWindow::resizeEvent(QResizeEvent*) { ReportGeometry(); }

void FormWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange) {
        const TWindowState state = isMinimized() ? wsMinimized : isMaximized() ? wsMaximized : wsNormal;
        SharedContext().events->FormStateChanged(form_, state);
    }
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            SharedContext().events->FormActivated(form_);
        else
            SharedContext().events->FormDeactivated(form_);
    }
    QWidget::changeEvent(e);
}

// ---------------------------------------------------------------- handles

FormHandle::FormHandle(TForm& form) : window_(new FormWindow(form)) {}
FormHandle::~FormHandle() { delete window_.data(); }

void FormHandle::SetBounds(const TRect& r) {
    if (window_) window_->SetOuterBounds(r);
}

void FormHandle::SetVisible(bool v) {
    if (!window_) return;
    if (!v) {
        window_->hide();
        return;
    }
    if (!window_->isVisible()) window_->AwaitPaint();
    if (window_->Form().WindowState() == wsMaximized)
        window_->showMaximized();
    else
        window_->show();
}

void FormHandle::SetText(const std::string& s) {
    if (window_) window_->setWindowTitle(ToQString(s));
}

void FormHandle::SetEnabled(bool e) {
    if (window_) window_->setEnabled(e);
}

void FormHandle::Invalidate(const TRect& r) {
    if (window_) window_->Client()->update(ToQRect(r));
}

void FormHandle::BringToFront() {
    if (window_) window_->raise();
}

void FormHandle::OpenMenu(int index) {
    if (window_) window_->OpenMenu(index);
}

void FormHandle::Activate() {
    if (!window_) return;
    window_->raise();
    window_->activateWindow();
    // A window manager that focuses the window clicked in would undo an activation asked for during
    // the click: ask again once the button is up.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) SharedContext().activateAfterClick = window_;
}

void FormHandle::StyleChanged() {
    if (window_) window_->ApplyStyle();
}

void FormHandle::MenuChanged() {
    if (window_) window_->QueueMenuRebuild();
}

ChildHandle::ChildHandle(TWinControl& control, QWidget* widget) : widget_(widget) {
    widget->setProperty("uiControl", QVariant::fromValue<void*>(&control));
    widget->setMouseTracking(true);
}
ChildHandle::~ChildHandle() { delete widget_.data(); }

void ChildHandle::SetBounds(const TRect& r) {
    if (widget_) widget_->setGeometry(ToQRect(r));
}
void ChildHandle::SetVisible(bool v) {
    if (widget_) widget_->setVisible(v);
}
void ChildHandle::SetEnabled(bool e) {
    if (widget_) widget_->setEnabled(e);
}
void ChildHandle::Invalidate(const TRect& r) {
    if (widget_) widget_->update(ToQRect(r));
}
void ChildHandle::SetFocus(bool byKeyboard) {
    // A focus moved by Tab shows the style's focus ring, as the platform does after keyboard use.
    if (widget_) widget_->setFocus(byKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
}
void ChildHandle::BringToFront() {
    if (widget_) widget_->raise();
}

}  // namespace ui::qt
