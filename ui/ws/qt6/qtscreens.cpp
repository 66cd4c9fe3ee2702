/*
 * Finds which monitor shows a rectangle, works out that monitor's work area, and tells the core
 * when work areas change. PanelStrips reads each client window's EWMH strut from the X server.
 * PanelFreePart maps a monitor from Qt's units into server pixels about its corner, removes the
 * strips with WorkAreaOf and maps the result back. MonitorShowing uses that only when there are
 * several screens, and Qt's available geometry otherwise.
 */
#include "ui/ws/qt6/qtscreens.h"

#include <QScreen>
#include <algorithm>
#include <cmath>

#include "ui/ws/qt6/qtcontext.h"
#include "ui/ws/qt6/qtx11.h"

namespace ui::qt {

std::vector<ReservedStrip> PanelStrips() {
    xcb_connection_t* c = X11Connection();
    // Without an X connection there are no strips.
    if (!c) return {};
    // Only the setup's first root screen is used.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const int width = screen->width_in_pixels, height = screen->height_in_pixels;
    const xcb_atom_t partial = Atom(c, "_NET_WM_STRUT_PARTIAL"), whole = Atom(c, "_NET_WM_STRUT");
    std::vector<ReservedStrip> strips;
    for (uint32_t window : Property(c, screen->root, Atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)) {
        // left, right, top, bottom, then the first and last pixel each one spans along its edge; a window
        // that gives the widths only spans the whole edge.
        std::vector<uint32_t> s = Property(c, window, partial, XCB_ATOM_CARDINAL);
        // Fewer than 12 values means there is no partial strut, so the older four-value
        // _NET_WM_STRUT is tried.
        if (s.size() < 12) {
            s = Property(c, window, whole, XCB_ATOM_CARDINAL);
            if (s.size() < 4) continue;
            s.resize(4);
            // For an old-style strut, the left and right spans are set to 0…height−1 and the top
            // and bottom spans to 0…width−1, so each covers its whole edge.
            s.insert(s.end(), {0, uint32_t(height - 1), 0, uint32_t(height - 1), 0, uint32_t(width - 1), 0,
                               uint32_t(width - 1)});
        }
        // Held to the X server's coordinates, whatever a window claims.
        auto v = [&s](int i) { return static_cast<int>(std::min<uint32_t>(s[static_cast<size_t>(i)], 32767)); };
        // Spans are inclusive, so +1 makes the exclusive end: a left panel 40 wide spanning 0…767
        // gives {0,0,40,768}.
        if (v(0) > 0) strips.push_back({ReservedStrip::Left, {0, v(4), v(0), v(5) + 1}});
        // The width is counted in from the screen's right edge: a 30-pixel strut on a 1920-pixel
        // screen starts at 1890.
        if (v(1) > 0) strips.push_back({ReservedStrip::Right, {width - v(1), v(6), width, v(7) + 1}});
        if (v(2) > 0) strips.push_back({ReservedStrip::Top, {v(8), 0, v(9) + 1, v(2)}});
        if (v(3) > 0) strips.push_back({ReservedStrip::Bottom, {v(10), height - v(3), v(11) + 1, height}});
    }
    return strips;
}

TRect PanelFreePart(const TRect& monitor, double scale) {
    // Scaling is about the monitor's corner: left 1920, right 2880 at scale 2 gives right 1920 +
    // 960×2 = 3840.
    auto toPixels = [scale](int v, int corner) { return corner + static_cast<int>(std::lround((v - corner) * scale)); };
    auto toUnits = [scale](int v, int corner) { return corner + static_cast<int>(std::lround((v - corner) / scale)); };
    const TRect& m = monitor;
    const TRect work = WorkAreaOf({m.left, m.top, toPixels(m.right, m.left), toPixels(m.bottom, m.top)}, PanelStrips());
    return {toUnits(work.left, m.left), toUnits(work.top, m.top), toUnits(work.right, m.left),
            toUnits(work.bottom, m.top)};
}

Monitor MonitorShowing(const TRect& r) {
    const QRect wanted(r.left, r.top, r.Width(), r.Height());
    // The primary screen stays the answer when no screen overlaps `r`, because a screen wins only
    // with strictly more area.
    QScreen* best = QGuiApplication::primaryScreen();
    qint64 most = 0;
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect shared = s->geometry().intersected(wanted);
        // 64-bit area avoids int overflow, and an empty intersection has zero area, so it never
        // wins.
        if (const qint64 area = qint64{shared.width()} * shared.height(); area > most) {
            most = area;
            best = s;
        }
    }
    // The right and bottom edges are exclusive here, one past QRect::right() and bottom().
    auto rect = [](const QRect& q) { return TRect{q.left(), q.top(), q.left() + q.width(), q.top() + q.height()}; };
    const TRect bounds = rect(best->geometry());
    // With several monitors Qt reports each whole: the panels' strips are taken off here.
    return {bounds, QGuiApplication::screens().size() > 1 ? PanelFreePart(bounds, best->devicePixelRatio())
                                                          : rect(best->availableGeometry())};
}

void FollowWorkAreas(QGuiApplication& app) {
    auto follow = [](QScreen* screen) {
        QObject::connect(screen, &QScreen::availableGeometryChanged, [] {
            // A signal that arrives while no core events are attached is dropped.
            if (SharedContext().events) SharedContext().events->WorkAreaChanged();
        });
    };
    for (QScreen* screen : QGuiApplication::screens()) follow(screen);
    // screenAdded passes the new screen, so later monitors are connected the same way.
    QObject::connect(&app, &QGuiApplication::screenAdded, follow);
}

}  // namespace ui::qt
