/*
 * Renames and removes files through the Windows wide-character calls, converting the UTF-8 names
 * with Widen.
 */
#include "ui/core/renamefile.h"

#include <windows.h>

#include "ui/core/classes.h"
#include "ui/core/systemmessage.h"
#include "ui/core/utf16.h"

namespace ui {

void RenameOver(const std::string& from, const std::string& to) {
    // MOVEFILE_WRITE_THROUGH returns only once the move is on disk. A failure throws the system's
    // message for GetLastError.
    if (!MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw Exception(SystemMessage(GetLastError()));
}

void RemoveFile(const std::string& path) noexcept { DeleteFileW(Widen(path).c_str()); }

}  // namespace ui
