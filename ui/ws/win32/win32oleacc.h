// The accessibility libraries, bound at run time from the system folder the first time assistive
// technology asks for an object: a program nobody reads with a screen reader never loads them, and
// oleacc.dll, which is not one of the system's known libraries, is never taken from the program's folder,
// where a planted copy may lie beside a downloaded program.
#pragma once

#include "ui/ws/win32/windowsapi.h"

#include <oleacc.h>

namespace ui::win32 {

struct AccessibilityLibrary {
    decltype(&::LresultFromObject) LresultFromObject;
    decltype(&::AccessibleObjectFromWindow) AccessibleObjectFromWindow;
    decltype(&::SysAllocString) SysAllocString;
};

// The entry points, bound on the first call; nullptr when a library or an entry point is missing.
const AccessibilityLibrary* Accessibility();

}  // namespace ui::win32
