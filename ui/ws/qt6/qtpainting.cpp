#include "ui/ws/qt6/qtpainting.h"

#include <QBackingStore>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <optional>

#include "ui/ws/qt6/qtwindows.h"

namespace ui::qt {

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
    return WindowSurface{
        {reinterpret_cast<uint32_t*>(image->bits()), image->width(), image->height(), image->bytesPerLine() / 4},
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
            SharedContext().events->PaintControl(control_, surface->pixels, surface->origin, rect, surface->scale);
            if (surface->alpha)
                MakeOpaque(surface->pixels,
                           TCanvas(surface->pixels, surface->origin, {}, surface->scale).ToDevice(rect));
        }
    } else {
        // Elsewhere: through a bitmap of the exposed part's size.
        QPainter painter(this);
        for (const QRect& r : e->region()) {
            TBitmap part(r.width(), r.height());
            SharedContext().events->PaintControl(control_, part.View(), {-r.x(), -r.y()},
                                                 Bounds(r.x(), r.y(), r.width(), r.height()), 1.0);
            painter.drawImage(r.topLeft(), QImage(reinterpret_cast<const uchar*>(part.ScanLine(0)), part.Width(),
                                                  part.Height(), part.Width() * 4, QImage::Format_RGB32));
        }
    }
}

void PaintedWidget::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint g = e->globalPosition().toPoint();
    SharedContext().events->MouseDown(ToPoint(g), FormAt(g));
}

void PaintedWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint g = e->globalPosition().toPoint();
    SharedContext().events->MouseUp(ToPoint(g), FormAt(g));
}

}  // namespace ui::qt
