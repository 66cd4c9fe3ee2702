// The X display the program's windows go to. Its popups place themselves in screen coordinates, which
// only X11 allows: on a Wayland session the program runs through XWayland.
#pragma once

#include <stdexcept>

namespace ui::qt {

// There is no display to open; the text names the problem in one line.
class DisplayUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Before the Qt application object exists: chooses Qt's X11 platform (unless another one that is not
// Wayland was asked for by name, such as the offscreen one) and checks that its display opens, since
// Qt aborts the process when it does not. Throws DisplayUnavailable.
void ChooseX11Display();

}  // namespace ui::qt
