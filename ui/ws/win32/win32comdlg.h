// The system's common dialogs (the file and print dialogs), bound at run time from the system folder the
// first time a picture is saved or printed: a program that never does so never loads them.
#pragma once

#include "ui/ws/win32/windowsapi.h"

#include <commdlg.h>

namespace ui::win32 {

struct CommonDialogLibrary {
    decltype(&::GetSaveFileNameW) GetSaveFileNameW;
    decltype(&::PrintDlgExW) PrintDlgExW;
    decltype(&::CommDlgExtendedError) CommDlgExtendedError;
};

// The entry points, bound on the first call; nullptr when the library or an entry point is missing.
const CommonDialogLibrary* CommonDialogs();

}  // namespace ui::win32
