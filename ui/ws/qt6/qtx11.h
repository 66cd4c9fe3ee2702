// The X server's window properties, read through Qt's own connection.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

namespace ui::qt {

// Qt's connection to the X server, or nullptr on another platform.
xcb_connection_t* X11Connection();
xcb_window_t RootWindow(xcb_connection_t* c);
xcb_atom_t Atom(xcb_connection_t* c, const char* name);
// The 32-bit values of a window property, or none.
std::vector<uint32_t> Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type);

}  // namespace ui::qt
