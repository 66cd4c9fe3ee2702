// Copies of the stand-in driver libraries, whole and broken, laid out in scratch folders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "ui/core/dynlib.h"

#ifndef _WIN32
#include <elf.h>
#endif

namespace library_copies {

namespace fs = std::filesystem;

const std::string kStubs = ZORNIX_STUB_DIR;
// The driver library's file name on this platform.
const std::string kFile = ui::SharedLibraryFileName("ZORNIX.dll");

inline std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes of a stand-in library, "complete" or "partial".
inline std::string Stub(const std::string& folder) { return Contents(kStubs + "/" + folder + "/" + kFile); }

const std::string kGarbage(4096, '\x5a');

// The headers whole, the code and data after them missing (debug information makes up much of the
// file, so cutting it in half could leave every loaded part in place).
inline std::string CutShort(const std::string& library) { return library.substr(0, 4096); }

// The library marked as built for a 64-bit ARM machine.
inline std::string ForAnotherMachine(std::string library) {
#ifdef _WIN32
    // The machine field follows the "PE\0\0" signature, whose offset the DOS header keeps at 0x3c.
    uint32_t signature = 0;
    std::memcpy(&signature, &library[0x3c], sizeof signature);
    const size_t offset = signature + 4;
    const uint16_t machine = 0xaa64;
#else
    const size_t offset = offsetof(Elf64_Ehdr, e_machine);
    const uint16_t machine = EM_AARCH64;
#endif
    std::memcpy(&library[offset], &machine, sizeof machine);
    return library;
}

// A fresh folder under the temporary directory, removed with the test, to lay copies of the library in.
class Scratch {
public:
    Scratch() {
        std::random_device random;
        do root_ = fs::temp_directory_path() / ("zornix-" + std::to_string(random()));
        while (!fs::create_directory(root_));
    }
    ~Scratch() { fs::remove_all(root_); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    // Writes `bytes` as the library in `folder` and gives the folder's full path.
    std::string Put(const std::string& folder, const std::string& bytes) const {
        const fs::path dir = root_ / folder;
        fs::create_directories(dir);
        std::ofstream(dir / kFile, std::ios::binary) << bytes;
        return dir.string();
    }
    // An empty folder's full path.
    std::string Folder(const std::string& folder) const {
        fs::create_directories(root_ / folder);
        return (root_ / folder).string();
    }

private:
    fs::path root_;
};

}  // namespace library_copies
