/*
 * Renames and removes files through the C library's rename and remove. A failed rename throws
 * Exception with strerror's text for errno.
 */
#include "ui/core/renamefile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ui/core/classes.h"

namespace ui {

void RenameOver(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) throw Exception(std::strerror(errno));
}

void RemoveFile(const std::string& path) noexcept { std::remove(path.c_str()); }

}  // namespace ui
