/*
 * Picks Qt's X11 platform before the application object exists, then proves the display opens with
 * one xcb connection, so a missing display becomes a DisplayUnavailable naming the cause.
 */
#include "ui/ws/qt6/qtdisplay.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace ui::qt {

namespace {

// True only for a variable that exists and is not empty, so DISPLAY= counts as unset.
bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

bool DisplayOpens() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opened;
}

}  // namespace

void ChooseX11Display() {
    if (Set("QT_QPA_PLATFORM")) {
        const std::string_view platform = std::getenv("QT_QPA_PLATFORM");
        // Any other named platform, such as offscreen, is kept as asked and no display is checked.
        if (!platform.starts_with("xcb") && !platform.starts_with("wayland")) return;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (DisplayOpens()) return;
    if (Set("DISPLAY")) throw DisplayUnavailable("cannot open the display " + std::string(std::getenv("DISPLAY")));
    if (Set("WAYLAND_DISPLAY"))
        throw DisplayUnavailable(
            "cannot open the display: this Wayland session has no XWayland, which the program's "
            "windows need");
    throw DisplayUnavailable("cannot open the display: DISPLAY is not set");
}

}  // namespace ui::qt
