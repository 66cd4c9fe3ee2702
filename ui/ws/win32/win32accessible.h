// The model's accessible description (ui/core/accessible.h) through the Windows accessibility interface
// (IAccessible): our forms and self-painted controls answer WM_GETOBJECT with it, their windowless
// children (the board's circles, labels) as simple elements addressed by child ids. Native controls keep
// the system's own.
#pragma once

#include "ui/ws/win32/win32windows.h"

namespace ui::win32 {

// COM on this thread while it lives, apartment-threaded, so that clients call the objects we hand them on
// this thread alone, between its messages. Where it cannot be entered (the thread already belongs to a
// multithreaded apartment), WM_GETOBJECT is left to the system.
class OleApartment {
public:
    OleApartment();
    ~OleApartment();
    OleApartment(const OleApartment&) = delete;
    OleApartment& operator=(const OleApartment&) = delete;

private:
    const bool entered_;
};

// The answer to WM_GETOBJECT for the client area of `window`, which stands for `control`; 0 for other
// objects, which the system's proxies answer, and wherever ours cannot be handed over.
::LRESULT AnswerGetObject(::HWND window, ::WPARAM w, ::LPARAM l, TWinControl& control);

// Tells assistive technology that the name or states of `control` changed; for a windowless control that
// has become the focused one, that it has the focus.
void NotifyAccessibleChange(const TControl& control);
// `window`, which stands for `control`, got or lost the keyboard focus: the focused windowless child of
// `control`, if any, is announced after the window the system announces.
void AccessibleFocusArrived(::HWND window, const TWinControl& control);
void AccessibleFocusLeft(::HWND window);

}  // namespace ui::win32
