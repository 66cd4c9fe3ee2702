// What the Qt windows share: the core's event sink and the map from real windows to forms.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "ui/core/forms.h"
#include "ui/core/widgetset.h"

namespace ui::qt {

struct Context {
    WidgetSetEvents* events = nullptr;
    // The window the program activated while a mouse button was down.
    QPointer<QWidget> activateAfterClick;
};
Context& SharedContext();

// UTF-8 inside, UTF-16 in Qt.
inline QString ToQString(const std::string& s) { return QString::fromStdString(s); }

inline TPoint ToPoint(QPoint p) { return {p.x(), p.y()}; }
inline QRect ToQRect(const TRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// The frame the window manager drew around the last framed window of the form's style or, before any,
// the one it says it would draw.
FrameMetrics EstimatedFrame(const TForm& form);
// The window flags that give a form's window its border, caption buttons and stacking.
Qt::WindowFlags WindowFlagsFor(const TForm& form);
// Notes the frame of a framed window in its normal (not maximised) state.
void RememberFrame(TBorderStyle style, const FrameMetrics& frame);

// Our form under a screen point: the real window there or, over a window frame, the model's stacking order.
TForm* FormAt(QPoint global);
// Reports the cursor to the core; while it is outside our windows' client areas, keeps polling it.
void ReportCursor(QPoint global);

}  // namespace ui::qt
