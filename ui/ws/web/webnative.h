// The native controls as HTML elements: <button>, a read-only <textarea> for memos, the rich text as HTML
// paragraphs, the status bar's panels, and an ARIA tab list for tab controls.
#pragma once

#include "ui/core/nativeregistry.h"
#include "ui/ws/web/webdom.h"

namespace ui::web {

void RegisterNativeControls(NativeControlRegistry<Element>& registry);

}  // namespace ui::web
