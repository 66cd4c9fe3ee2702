// Native controls: real Qt widgets that show what the model's buttons, memos, rich-text views,
// status bars and tab controls hold.
#pragma once

#include <QColor>
#include <QTextDocument>

#include "ui/core/comctrls.h"
#include "ui/core/nativeregistry.h"
#include "ui/ws/qt6/qtwindows.h"

namespace ui::qt {

// A model colour (system colours resolved) as Qt's.
QColor ToQColor(TColor c);

// Adds the factories of the buttons, memos, rich-text views, status bars and tab controls.
void RegisterNativeControls(NativeControlRegistry<QWidget*>& registry);

// Replaces what `target` holds with a rich-text document's paragraphs, fonts, sizes, colours and bold.
void FillDocument(QTextDocument& target, const TRichDocument& document);

}  // namespace ui::qt
