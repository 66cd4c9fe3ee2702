// Native controls: real Qt widgets that show what the model's buttons, memos, rich-text views,
// status bars and tab controls hold.
#pragma once

#include <QColor>
#include <QTextDocument>

#include "ui/core/comctrls.h"
#include "ui/ws/qt6/qtwindows.h"

namespace ui::qt {

// A model colour (system colours resolved) as Qt's.
QColor ToQColor(TColor c);

// The handle for a native control, or nullptr when `control` is not one.
std::unique_ptr<WindowHandle> CreateNativeHandle(TWinControl& control, QWidget* parent);

// Replaces what `target` holds with a rich-text document's paragraphs, fonts, sizes, colours and bold.
void FillDocument(QTextDocument& target, const TRichDocument& document);

}  // namespace ui::qt
