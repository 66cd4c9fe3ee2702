/*
 * Reads X server state through the xcb connection Qt already holds: the connection itself, the
 * first screen's root window, atoms by name and 32-bit window properties. Each reply xcb allocates
 * goes into a Reply, which frees it with std::free on every path out.
 */
#include "ui/ws/qt6/qtx11.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace ui::qt {

namespace {
template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
}  // namespace

xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t RootWindow(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// Asks with only_if_exists set to 0, so the server makes the atom when it has none by that name; a
// failed request gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
                                     &std::free);
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The length argument counts 4-byte units, so at most 1024 values are read; a failed request or a
// property of another format gives an empty vector, and the byte length of the value is divided by
// 4 to count values.
std::vector<uint32_t> Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 1024), nullptr), &std::free);
    if (!r || r->format != 32) return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(r.get()) / 4);
}

}  // namespace ui::qt
