#include "ui/ws/qt6/qtwindows.h"

#include <QApplication>
#include <QBackingStore>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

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

// ---------------------------------------------------------------- PaintedWidget

PaintedWidget::PaintedWidget(TWinControl& control, QWidget* parent) : QWidget(parent), control_(control) {
    setMouseTracking(true);
    setProperty("uiControl", QVariant::fromValue<void*>(&control));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

namespace {
// The memory of the window that a widget is painted into, where Qt paints into a plain image of the model's
// pixel layout (as on X11 and the offscreen platform). On a scaled screen it holds device pixels.
struct WindowSurface {
    TPixels pixels;
    TPoint origin;  // where the widget begins in it, in device pixels
    double scale;   // device pixels to one of the model's
    bool alpha;     // the image has an alpha channel, which an opaque window must fill
};

std::optional<WindowSurface> SurfaceOf(QWidget& widget) {
    QBackingStore* store = widget.backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    const bool alpha = image->format() == QImage::Format_ARGB32_Premultiplied;
    if (!alpha && image->format() != QImage::Format_RGB32) return std::nullopt;
    const double scale = image->devicePixelRatio();
    const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
    return WindowSurface{{reinterpret_cast<uint32_t*>(image->bits()), image->width(), image->height(), image->bytesPerLine() / 4},
                         {static_cast<int>(std::lround(at.x() * scale)), static_cast<int>(std::lround(at.y() * scale))},
                         scale,
                         alpha};
}

void MakeOpaque(const TPixels& pixels, const TRect& rect) {
    const TRect area = rect.Intersect(pixels.Rect());
    for (int y = area.top; y < area.bottom; ++y)
        for (uint32_t *p = pixels.ScanLine(y) + area.left, *end = p + area.Width(); p != end; ++p) *p |= 0xFF000000u;
}
}  // namespace

void PaintedWidget::paintEvent(QPaintEvent* e) {
    if (auto* form = dynamic_cast<FormWindow*>(parentWidget()); form && form->Client() == this) {
        form->Painted();
        // A window is painted once mapped, and so framed: a window manager that kept the inside where it
        // was asked sends no move to learn the frame from.
        form->LearnFrameSoon();
    }
    if (const std::optional<WindowSurface> surface = SurfaceOf(*this)) {
        // Straight into the window's memory, exposed part by exposed part.
        for (const QRect& r : e->region()) {
            const TRect rect = Bounds(r.x(), r.y(), r.width(), r.height());
            Ctx().events->PaintControl(control_, surface->pixels, surface->origin, rect, surface->scale);
            if (surface->alpha)
                MakeOpaque(surface->pixels, TCanvas(surface->pixels, surface->origin, {}, surface->scale).ToDevice(rect));
        }
    } else {
        // Elsewhere: through a bitmap of the exposed part's size.
        QPainter painter(this);
        for (const QRect& r : e->region()) {
            TBitmap part(r.width(), r.height());
            Ctx().events->PaintControl(control_, part.View(), {-r.x(), -r.y()}, Bounds(r.x(), r.y(), r.width(), r.height()), 1.0);
            painter.drawImage(r.topLeft(), QImage(reinterpret_cast<const uchar*>(part.ScanLine(0)), part.Width(),
                                                  part.Height(), part.Width() * 4, QImage::Format_RGB32));
        }
    }
}

void PaintedWidget::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint g = e->globalPosition().toPoint();
    Ctx().events->MouseDown(ToPoint(g), FormAt(g));
}

void PaintedWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint g = e->globalPosition().toPoint();
    Ctx().events->MouseUp(ToPoint(g), FormAt(g));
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
    TBorderIcons icons = form.BorderIcons();
    switch (form.BorderStyle()) {
        case bsNone: flags = Qt::Window | Qt::FramelessWindowHint; break;
        case bsToolWindow:
        case bsSizeToolWin:
            flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            icons &= biSystemMenu;
            break;
        case bsDialog: icons &= biSystemMenu; break;
        case bsSingle:
        case bsSizeable: break;
    }
    if (form.BorderStyle() != bsNone) {
        if (icons & biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (icons & biMinimize) flags |= Qt::WindowMinimizeButtonHint;
        if (icons & biMaximize) flags |= Qt::WindowMaximizeButtonHint;
    }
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
    setMinimumSize(std::max(0, c.MinWidth - f.left - f.right), std::max(0, c.MinHeight - (f.top - MenuHeight()) - f.bottom));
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

int FormWindow::MenuHeight() const {
    if (!menuBar_->isVisibleTo(this)) return 0;
    return isVisible() ? menuBar_->height() : menuBar_->sizeHint().height();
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
    std::erase_if(AwaitingPaint(), [](const QPointer<FormWindow>& w) { return !w || !w->paintAwaited_ || !w->isVisible(); });
    return !AwaitingPaint().empty();
}

void FormWindow::QueueMenuRebuild() {
    // A hidden window's menus are not in use: built at once, so that it appears with them.
    if (!isVisible()) return RebuildMenu();
    // Never rebuild from inside a menu's own signal: the menu would be deleted under it.
    if (menuRebuildQueued_) return;
    menuRebuildQueued_ = true;
    QPointer<FormWindow> self(this);
    QTimer::singleShot(0, [self] {
        if (self) self->RebuildMenu();
    });
}

void FormWindow::RebuildMenu() {
    menuRebuildQueued_ = false;
    menuBar_->clear();
    for (QMenu* old : menus_) old->deleteLater();
    menus_.clear();
    TMainMenu* menu = form_.Menu();
    bool any = false;
    if (menu) {
        TMenuItem* root = menu->Items();
        for (int i = 0; i < root->Count(); ++i) {
            TMenuItem* group = root->Items(i);
            if (!group->Visible()) continue;
            any = true;
            QMenu* m = menuBar_->addMenu(QString::fromStdString(group->Caption()));
            menus_.push_back(m);
            m->setEnabled(group->Enabled());
            for (int j = 0; j < group->Count(); ++j) {
                TMenuItem* item = group->Items(j);
                if (!item->Visible()) continue;
                QAction* a = m->addAction(QString::fromStdString(item->Caption()));
                a->setEnabled(item->Enabled());
                a->setCheckable(item->Checked());
                a->setChecked(item->Checked());
                QPointer<FormWindow> self(this);
                QObject::connect(a, &QAction::triggered, [self, item] {
                    if (self) Ctx().events->MenuItemChosen(*item);
                });
            }
        }
    }
    menuBar_->setVisible(any);
    ReportGeometry();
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
    Ctx().events->FormGeometryChanged(form_, outer, f);
    reporting_ = false;
}

void FormWindow::closeEvent(QCloseEvent* e) {
    e->ignore();
    Ctx().events->CloseRequested(form_);
}

void FormWindow::moveEvent(QMoveEvent*) { ReportGeometry(); }
void FormWindow::resizeEvent(QResizeEvent*) { ReportGeometry(); }

void FormWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange) {
        const TWindowState state = isMinimized() ? wsMinimized : isMaximized() ? wsMaximized : wsNormal;
        Ctx().events->FormStateChanged(form_, state);
    }
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Ctx().events->FormActivated(form_);
        else
            Ctx().events->FormDeactivated(form_);
    }
    QWidget::changeEvent(e);
}

// Tab order is the model's, both ways.
bool FormWindow::focusNextPrevChild(bool next) {
    Ctx().events->KeyPressed(form_, KeyCode(next ? Key::Tab : Key::BackTab));
    return true;
}

namespace {
// The core's number for a key that the focused widget left, or 0 for one the core does not act on:
// letters only with Alt, as access keys.
int CoreKey(const QKeyEvent& e) {
    int key = 0;
    switch (e.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: key = KeyCode(Key::Enter); break;
        case Qt::Key_Escape: key = KeyCode(Key::Escape); break;
        case Qt::Key_Space: key = KeyCode(Key::Space); break;
        case Qt::Key_Tab: key = KeyCode(Key::Tab); break;
        case Qt::Key_Backtab: key = KeyCode(Key::BackTab); break;
        case Qt::Key_Left: key = KeyCode(Key::Left); break;
        case Qt::Key_Right: key = KeyCode(Key::Right); break;
        case Qt::Key_Up: key = KeyCode(Key::Up); break;
        case Qt::Key_Down: key = KeyCode(Key::Down); break;
        default:
            if (e.key() < Qt::Key_A || e.key() > Qt::Key_Z || !(e.modifiers() & Qt::AltModifier)) return 0;
            key = 'A' + (e.key() - Qt::Key_A);
    }
    if (e.modifiers() & Qt::ControlModifier) key |= kKeyCtrl;
    if (e.modifiers() & Qt::AltModifier) key |= kKeyAlt;
    return key;
}
}  // namespace

void FormWindow::keyPressEvent(QKeyEvent* e) {
    if (const int key = CoreKey(*e))
        Ctx().events->KeyPressed(form_, key);
    else
        QWidget::keyPressEvent(e);
}

void FormWindow::OpenMenu(int index) {
    if (index < 0 || index >= static_cast<int>(menus_.size())) return;
    raise();
    activateWindow();
    QMenu* menu = menus_[static_cast<size_t>(index)];
    menuBar_->setActiveAction(menu->menuAction());
    // As when opened by its access key in this window: the first entry chosen, for the arrows to go on from.
    for (QAction* a : menu->actions())
        if (a->isEnabled() && !a->isSeparator()) {
            menu->setActiveAction(a);
            break;
        }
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
    if (window_) window_->setWindowTitle(QString::fromStdString(s));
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
    if (QGuiApplication::mouseButtons() != Qt::NoButton) Ctx().activateAfterClick = window_;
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
