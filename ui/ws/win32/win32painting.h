// Painting a window of ours: what the model draws goes on screen as its pixels are, copied from a
// control's backing bitmap where it keeps one; the system fills what is the control's colour alone.
#pragma once

#include "ui/core/controls.h"
#include "ui/ws/win32/windowsapi.h"

namespace ui::win32 {

// The layout of the model's bitmaps for GDI: 32 bits a pixel, rows from the top.
BITMAPINFO BitmapInfo(int width, int height);

// Answers WM_PAINT for `control`'s window: the exposed part copied from its backing bitmap, or what the
// model draws there over the control's colour painted into a bitmap of that part's size (in device pixels,
// every unit it touches) and the rest filled with the colour.
void PaintWindow(::HWND window, TWinControl& control);

}  // namespace ui::win32
