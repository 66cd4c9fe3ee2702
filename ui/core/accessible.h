// What assistive technology (a screen reader) is told about a control: its role, name, description,
// states and place on the screen. Each control describes itself (TControl::Accessible and
// AccessibleChildren, defaults in accessible.cpp); a widgetset only maps the description onto the
// desktop's accessibility interfaces, so every widgetset names things alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/core/types.h"

namespace ui {

class TControl;

enum class AccessibleRole : uint8_t {
    Frame,   // a main window
    Dialog,  // a window over the main window
    Group,   // controls that belong together under one name
    Pane,    // a plain container
    PushButton,
    Text,   // a text field (read-only ones included)
    Label,  // static text
    Image,
    StatusBar,
    PageTabList,  // a tab control
    PageTab,      // one of its pages
};

enum AccessibleState : uint16_t {
    asFocusable = 1 << 0,
    asFocused = 1 << 1,
    asPressed = 1 << 2,
    asInvisible = 1 << 3,
    asUnavailable = 1 << 4,  // disabled
    asReadOnly = 1 << 5,
    asMultiLine = 1 << 6,
    asActive = 1 << 7,   // the active window
    asDefault = 1 << 8,  // the button that Enter presses
};
using AccessibleStates = uint16_t;

struct AccessibleInfo {
    AccessibleRole role = AccessibleRole::Pane;
    std::string name;
    std::string description;
    AccessibleStates states = 0;
    // What a text field or label reads, lines separated by "\n".
    std::string text;
    // Screen coordinates: a form's outer rectangle, any other control's own.
    TRect bounds;
    // What the control's default action does, in the word a screen reader speaks ("Pin"); empty when it has
    // none. TControl::DoAccessibleAction performs it when assistive technology asks
    // (WidgetSetEvents::AccessibleActionRequested).
    std::string action;
};

// A caption as the user reads it: each "&" that marks an access key goes, "&&" stands for "&".
std::string StripAccessKeys(std::string_view caption);
// Text with the platform's CR LF line breaks as "\n".
std::string PlainLines(std::string_view text);

// Tells the widgetset that what `control` gives assistive technology has changed (its name or states).
void AccessibleChanged(const TControl& control);

}  // namespace ui
