// Painting a window of ours: the model paints the exposed part into a bitmap of the device's pixels, which
// goes on screen as it is.
#pragma once

#include "ui/core/controls.h"
#include "ui/ws/win32/windowsapi.h"

namespace ui::win32 {

// The layout of the model's bitmaps for GDI: 32 bits a pixel, rows from the top.
BITMAPINFO BitmapInfo(int width, int height);

// Answers WM_PAINT for `control`'s window: the exposed part painted by the model into a bitmap of its size
// (in device pixels, every unit it touches) and put on screen as it is.
void PaintWindow(::HWND window, TWinControl& control);

}  // namespace ui::win32
