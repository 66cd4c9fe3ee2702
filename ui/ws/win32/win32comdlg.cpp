/*
 * Binds the save, print and error entry points from comdlg32.dll on the first call to
 * CommonDialogs and hands every later caller that same table.
 */
#include "ui/ws/win32/win32comdlg.h"

#include <optional>

#include "ui/core/dynlib.h"

namespace ui::win32 {

namespace {

std::optional<CommonDialogLibrary> Load() {
    const ui::HMODULE comdlg = LoadSystemLibrary("comdlg32.dll");
    CommonDialogLibrary library{};
    if (BindExport(library.GetSaveFileNameW, comdlg, "GetSaveFileNameW") &&
        BindExport(library.PrintDlgExW, comdlg, "PrintDlgExW") &&
        BindExport(library.CommDlgExtendedError, comdlg, "CommDlgExtendedError"))
        return library;
    return std::nullopt;
}

}  // namespace

const CommonDialogLibrary* CommonDialogs() {
    // A function-local static, so Load runs once: a failed bind is never retried and stays
    // nullptr.
    static const std::optional<CommonDialogLibrary> library = Load();
    return library ? &*library : nullptr;
}

}  // namespace ui::win32
