// The rich-text view: the model's document written as RTF and streamed into the system's rich edit control.
#pragma once

#include <memory>
#include <string>

#include "ui/core/comctrls.h"
#include "ui/ws/win32/win32native.h"

namespace ui::win32 {

// The RTF that shows `document` with its fonts, sizes, colours and bold; runs without a font name take
// `defaultFont`.
std::string DocumentToRtf(const TRichDocument& document, const std::string& defaultFont);

// The first one loads the library of the rich edit control, the system's own copy: a program that shows
// no rich text, or not yet, goes without it.
std::unique_ptr<WindowHandle> CreateRichEditHandle(TRichEdit& rich, ::HWND parent);

}  // namespace ui::win32
