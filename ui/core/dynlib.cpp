#include "ui/core/dynlib.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace ui {

namespace {

bool IsAbsolute(const std::string& dir) { return !dir.empty() && dir.front() == '/'; }

// A file name, never a path; an empty name would make dlopen answer with the program itself.
bool IsFileName(const std::string& file) { return !file.empty() && file.find('/') == std::string::npos; }

// Only regular files are handed to dlopen: opening a FIFO of the library's name would block.
bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// dlopen maps a library's segments straight from its file, so a copy cut short does not fail to load: the
// process faults (SIGBUS) where the loader touches the missing part. Such a copy is refused here; every
// other fault of a file is left to dlopen, which reports it.
bool SegmentsLieInFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const auto size = static_cast<unsigned long long>(in.tellg());
    in.seekg(0);
    ElfW(Ehdr) header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return true;
    constexpr unsigned char kNativeClass = sizeof(ElfW(Addr)) == 8 ? ELFCLASS64 : ELFCLASS32;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != kNativeClass ||
        header.e_phentsize != sizeof(ElfW(Phdr)))
        return true;
    in.seekg(static_cast<std::streamoff>(header.e_phoff));
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment{};
        if (!in.read(reinterpret_cast<char*>(&segment), sizeof segment)) return true;
        if (segment.p_type == PT_LOAD && (segment.p_offset > size || segment.p_filesz > size - segment.p_offset))
            return false;
    }
    return true;
}

// The directories the dynamic loader searches for a name loaded from this program, in its order and as
// it expanded them ($ORIGIN resolved, an empty entry reported as "."). This file is linked into the
// program, so the program's search path is the one a dlopen from here uses. The directories configured
// in ld.so.conf are not among them: the loader reaches those only through its cache.
std::vector<std::string> LoaderSearchPath() {
    std::vector<std::string> dirs;
    void* program = dlopen(nullptr, RTLD_LAZY);
    if (!program) return dirs;
    Dl_serinfo size{};
    if (dlinfo(program, RTLD_DI_SERINFOSIZE, &size) == 0) {
        std::unique_ptr<std::byte[]> storage(new std::byte[size.dls_size]);
        auto* info = reinterpret_cast<Dl_serinfo*>(storage.get());
        info->dls_size = size.dls_size;
        info->dls_cnt = size.dls_cnt;
        if (dlinfo(program, RTLD_DI_SERINFO, info) == 0)
            for (unsigned i = 0; i < info->dls_cnt; ++i) dirs.emplace_back(info->dls_serpath[i].dls_name);
    }
    dlclose(program);
    return dirs;
}

}  // namespace

std::string SharedLibraryFileName(const std::string& name) {
    const std::string ext = ".dll";
    if (name.size() > ext.size()) {
        std::string tail = name.substr(name.size() - ext.size());
        for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (tail == ext) return "lib" + name.substr(0, name.size() - ext.size()) + ".so";
    }
    return name;
}

LoadedLibrary LoadLibraryFrom(const std::vector<std::string>& directories, const std::string& name) {
    LoadedLibrary library;
    const std::string file = SharedLibraryFileName(name);
    if (!IsFileName(file)) return library;
    const auto refuse = [&library](const std::string& why) {
        library.refusal += (library.refusal.empty() ? "" : "; ") + why;
    };
    for (const std::string& dir : directories) {
        if (!IsAbsolute(dir)) continue;
        const std::string path = dir + "/" + file;
        if (!IsFile(path)) continue;
        if (!SegmentsLieInFile(path)) {
            refuse(path + ": file cut short, its segments lie past its end");
            continue;
        }
        if ((library.module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))) {
            library.refusal.clear();
            return library;
        }
        const char* why = dlerror();
        refuse(why ? why : path + ": not loaded");
    }
    return library;
}

LoadedLibrary LoadLibrary(const std::string& name) {
    const std::vector<std::string> searched = LoaderSearchPath();
    LoadedLibrary library = LoadLibraryFrom(searched, name);
    if (library.module) return library;
    // The directories configured in ld.so.conf the loader reaches only through its cache, which it
    // consults for a bare name while walking the searched directories again. That walk must meet nothing:
    // a relative directory would be the current one, and a copy that failed above would stop it or, cut
    // short, fault the process.
    const std::string file = SharedLibraryFileName(name);
    const auto holdsNothing = [&file](const std::string& dir) {
        std::error_code error;
        return IsAbsolute(dir) && !std::filesystem::exists(dir + "/" + file, error) && !error;
    };
    if (!IsFileName(file) || searched.empty() || !std::all_of(searched.begin(), searched.end(), holdsNothing))
        return library;
    library.module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    return library;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (!module) return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(module, name));
}

// Nothing decorates a function's name here.
FARPROC GetWinapiProcAddress(HMODULE module, const std::string& name, int) {
    return GetProcAddress(module, name.c_str());
}

}  // namespace ui
