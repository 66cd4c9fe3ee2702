#include <gtest/gtest.h>

#include <process.h>
#include <windows.h>
#undef LoadLibrary

#include <filesystem>
#include <string>

#include "library_copies.h"

using namespace library_copies;

namespace {

// Runs a copy of the program's binding that lies in `programFolder`, from the working folder `here`.
// Gives the number of cards found, or -1 when the program did not run.
int CardsFoundBy(const fs::path& programFolder, const fs::path& here) {
    const fs::path program = programFolder / "zornix_cards.exe";
    fs::copy_file(ZORNIX_CARDS_PROGRAM, program, fs::copy_options::overwrite_existing);
    const fs::path previous = fs::current_path();
    fs::current_path(here);
    const intptr_t cards = _wspawnl(_P_WAIT, program.c_str(), program.c_str(), nullptr);
    fs::current_path(previous);
    return static_cast<int>(cards);
}

}  // namespace

TEST(DynamicLibrary, NamesAreTakenAsTheyAreAndPathsRefused) {
    EXPECT_EQ(ui::SharedLibraryFileName("ZORNIX.dll"), "ZORNIX.dll");
    EXPECT_EQ(ui::LoadLibraryFrom({kStubs + "/complete"}, "..\\complete\\ZORNIX.dll"), nullptr);
    EXPECT_EQ(ui::LoadLibrary(kStubs + "/complete/ZORNIX.dll"), nullptr);
}

// The program's own search: its folder, then the system's. The working folder holds a copy of the
// partial library (3 cards), which must never be the one bound.
TEST(DynamicLibrary, TheProgramsFolderIsSearchedButNeverTheWorkingFolder) {
    Scratch scratch;
    const std::string here = scratch.Put("here", Stub("partial"));
    EXPECT_EQ(CardsFoundBy(scratch.Put("program", Stub("complete")), here), 2);
    EXPECT_EQ(CardsFoundBy(scratch.Folder("alone"), here), 0);
}

// The system's own libraries come from the system folder alone: a copy under such a name in a folder a
// plain load searches before it (here the one SetDllDirectory adds) is never the one taken.
TEST(DynamicLibrary, ASystemLibraryComesFromTheSystemFolderOnly) {
    Scratch scratch;
    const fs::path planted = fs::path(scratch.Folder("planted")) / "msimg32.dll";
    std::ofstream(planted, std::ios::binary) << Stub("complete");
    wchar_t system[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
    SetDllDirectoryW(planted.parent_path().c_str());
    const HMODULE loaded = static_cast<HMODULE>(ui::LoadSystemLibrary("msimg32.dll"));
    SetDllDirectoryW(nullptr);
    ASSERT_NE(loaded, nullptr);
    const HMODULE systems = LoadLibraryExW((fs::path(system) / "msimg32.dll").c_str(), nullptr, 0);
    EXPECT_EQ(loaded, systems);
    EXPECT_EQ(ui::GetProcAddress(loaded, "GetNumCards"), nullptr);
    FreeLibrary(systems);
    FreeLibrary(loaded);
    EXPECT_EQ(ui::LoadSystemLibrary(planted.string()), nullptr);
}
