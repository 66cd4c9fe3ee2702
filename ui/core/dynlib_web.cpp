// A web page loads no library of the machine's: every library it looks for is absent, as one that is not
// installed on a desktop.
#include "ui/core/dynlib.h"

namespace ui {

std::string SharedLibraryFileName(const std::string& name) { return name; }

LoadedLibrary LoadLibraryFrom(const std::vector<std::string>&, const std::string&) { return {}; }

LoadedLibrary LoadLibrary(const std::string&) { return {}; }

FARPROC GetProcAddress(HMODULE, const char*) { return nullptr; }

FARPROC GetWinapiProcAddress(HMODULE, const std::string&, int) { return nullptr; }

}  // namespace ui
