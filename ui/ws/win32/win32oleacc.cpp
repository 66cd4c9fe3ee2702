#include "ui/ws/win32/win32oleacc.h"

#include <optional>

#include "ui/core/dynlib.h"

namespace ui::win32 {

namespace {

std::optional<AccessibilityLibrary> Load() {
    const ui::HMODULE oleacc = LoadSystemLibrary("oleacc.dll");
    const ui::HMODULE oleaut = LoadSystemLibrary("oleaut32.dll");
    AccessibilityLibrary library{};
    if (BindExport(library.LresultFromObject, oleacc, "LresultFromObject") &&
        BindExport(library.AccessibleObjectFromWindow, oleacc, "AccessibleObjectFromWindow") &&
        BindExport(library.SysAllocString, oleaut, "SysAllocString"))
        return library;
    return std::nullopt;
}

}  // namespace

const AccessibilityLibrary* Accessibility() {
    // Kept loaded for the rest of the run: objects handed to clients live on in their code.
    static const std::optional<AccessibilityLibrary> library = Load();
    return library ? &*library : nullptr;
}

}  // namespace ui::win32
