#include <gtest/gtest.h>

#include <process.h>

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
