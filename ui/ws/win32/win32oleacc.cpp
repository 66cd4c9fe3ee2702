#include "ui/ws/win32/win32oleacc.h"

#include <optional>

#include "ui/core/dynlib.h"

namespace ui::win32 {

namespace {

template <class Function> bool Bind(Function& function, ui::HMODULE library, const char* name) {
    function = reinterpret_cast<Function>(ui::GetProcAddress(library, name));
    return function != nullptr;
}

std::optional<AccessibilityLibrary> Load() {
    const ui::HMODULE oleacc = LoadSystemLibrary("oleacc.dll");
    const ui::HMODULE oleaut = LoadSystemLibrary("oleaut32.dll");
    AccessibilityLibrary library{};
    if (Bind(library.LresultFromObject, oleacc, "LresultFromObject") &&
        Bind(library.AccessibleObjectFromWindow, oleacc, "AccessibleObjectFromWindow") &&
        Bind(library.SysAllocString, oleaut, "SysAllocString"))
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
