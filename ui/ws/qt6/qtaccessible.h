// Qt's accessibility (AT-SPI on Linux) shows the program as the core describes it (ui/core/accessible.h):
// forms and self-painted controls through interfaces of ours, the controls without a widget of their own
// (circles, labels, pages not shown yet) as virtual children of the nearest control that has one, and
// native controls through Qt's own interfaces, named by the core.
#pragma once

#include <QWidget>

#include "ui/core/controls.h"

namespace ui::qt {

// Once, after the application object exists.
void InstallAccessibility();
// A widget takes the name and description that the core gives its control (Qt's own interfaces read them).
void ShowAccessibleName(QWidget& widget, const TControl& control);
// What `control` gives assistive technology changed: Qt's accessibility clients are told.
void AnnounceAccessibleChange(const TControl& control);

}  // namespace ui::qt
