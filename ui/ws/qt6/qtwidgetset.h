// Real windows with Qt 6 Widgets. This folder is the only place that includes Qt.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/core/widgetset.h"
#include "ui/ws/qt6/qtdisplay.h"

namespace ui {

// What the desktop knows a program by: the application id, which is its windows' class and names its
// desktop entry, and its icon as PNG pictures of several sizes, which every window shows.
struct DesktopIdentity {
    std::string applicationId;
    std::vector<std::span<const uint8_t>> iconPngs;
};

// Creates the Qt application object (on X11, through XWayland on a Wayland session) and the widgetset.
// Throws qt::DisplayUnavailable when there is no display to open.
std::unique_ptr<WidgetSet> CreateQtWidgetSet(int& argc, char** argv, const DesktopIdentity& identity = {});

}  // namespace ui
