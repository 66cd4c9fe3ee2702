#include "ui/ws/qt6/qtframe.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "ui/ws/qt6/qtx11.h"

namespace ui::qt {

std::optional<FrameMetrics> AskFrameExtents(QWidget& window) {
    xcb_connection_t* c = X11Connection();
    if (!c) return std::nullopt;
    const xcb_window_t root = RootWindow(c);
    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS"), extents = Atom(c, "_NET_FRAME_EXTENTS");
    // Only a window manager that says it answers is asked: the others would leave us waiting.
    const std::vector<uint32_t> supported = Property(c, root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (std::find(supported.begin(), supported.end(), request) == supported.end()) return std::nullopt;

    const xcb_window_t w = static_cast<xcb_window_t>(window.winId());  // creates the window, unmapped
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = w;
    event.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    // The answer is a property on the window; a window manager sets it within a few milliseconds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    do {
        const std::vector<uint32_t> v = Property(c, w, extents, XCB_ATOM_CARDINAL);
        if (v.size() == 4) {
            // In device pixels; the model's, as Qt rounds a window's frame margins on a scaled screen.
            const double scale = window.devicePixelRatio();
            auto logical = [scale](uint32_t device) { return static_cast<int>(std::lround(device / scale)); };
            return FrameMetrics{logical(v[0]), logical(v[2]), logical(v[1]), logical(v[3])};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
}

}  // namespace ui::qt
