#include <gtest/gtest.h>

#include <process.h>
#include <windows.h>
#undef LoadLibrary

#include <filesystem>
#include <optional>
#include <string>

#include <windows.h>
#undef LoadLibrary

#include "library_copies.h"

using namespace library_copies;

namespace {

// Runs a copy of the program's binding that lies in `programFolder`, from the working folder `here`,
// with the loader's search flags or as where it has none. Gives the number of cards found, or -1 when
// the program did not run.
int CardsFoundBy(const fs::path& programFolder, const fs::path& here, bool searchFlags) {
    const fs::path program = programFolder / "zornix_cards.exe";
    fs::copy_file(ZORNIX_CARDS_PROGRAM, program, fs::copy_options::overwrite_existing);
    const fs::path previous = fs::current_path();
    fs::current_path(here);
    const intptr_t cards =
        _wspawnl(_P_WAIT, program.c_str(), program.c_str(), searchFlags ? nullptr : L"--without-search-flags", nullptr);
    fs::current_path(previous);
    return static_cast<int>(cards);
}

fs::path ModuleFile(ui::HMODULE module) {
    std::wstring file(32768, L'\0');
    file.resize(GetModuleFileNameW(static_cast<::HMODULE>(module), file.data(), static_cast<DWORD>(file.size())));
    return file;
}

// The loader as on Windows 7 without the update that brought its search flags, for one test.
class WithoutSearchFlags {
public:
    WithoutSearchFlags() { ui::SetLoaderHasSearchFlagsForTesting(false); }
    ~WithoutSearchFlags() { ui::SetLoaderHasSearchFlagsForTesting(std::nullopt); }
};

}  // namespace

TEST(DynamicLibrary, NamesAreTakenAsTheyAreAndPathsRefused) {
    EXPECT_EQ(ui::SharedLibraryFileName("ZORNIX.dll"), "ZORNIX.dll");
    EXPECT_EQ(ui::LoadLibraryFrom({kStubs + "/complete"}, "..\\complete\\ZORNIX.dll").module, nullptr);
    EXPECT_EQ(ui::LoadLibrary(kStubs + "/complete/ZORNIX.dll").module, nullptr);
    EXPECT_EQ(ui::LoadSystemLibrary(kStubs + "/complete/ZORNIX.dll"), nullptr);
}

// The program's own search: its folder, then the system's, with the loader's search flags and by full
// path where it has none. The working folder holds a copy of the partial library (3 cards), which must
// never be the one bound.
TEST(DynamicLibrary, TheProgramsFolderIsSearchedButNeverTheWorkingFolder) {
    for (const bool searchFlags : {true, false}) {
        SCOPED_TRACE(searchFlags ? "with the search flags" : "without them");
        Scratch scratch;
        const std::string here = scratch.Put("here", Stub("partial"));
        EXPECT_EQ(CardsFoundBy(scratch.Put("program", Stub("complete")), here, searchFlags), 2);
        EXPECT_EQ(CardsFoundBy(scratch.Folder("alone"), here, searchFlags), 0);
    }
}

// Entries that do not start from a root (empty, relative, relative to a drive's current folder or to the
// current drive's root) would be looked for from the working folder: they are skipped though the working
// folder holds a copy that loads, and the same folder by its full path is searched; with the loader's
// search flags and without them, where the loader itself would take a relative path.
TEST(DynamicLibrary, OnlyFoldersFromARootAreSearched) {
    Scratch scratch;
    const std::string here = scratch.Put("here", Stub("complete"));
    ASSERT_EQ(here.substr(1, 2), ":\\") << here;
    const struct {
        const char* entry;
        std::string folder;
        bool searched;
    } cases[] = {
        {"empty", "", false},
        {"relative", "here", false},
        {"relative to the drive's current folder", here.substr(0, 2) + "here", false},
        {"from the current drive's root", here.substr(2), false},
        {"full path", here, true},
        {"full path with a closing separator", here + "\\", true},
    };
    const fs::path previous = fs::current_path();
    fs::current_path(fs::path(here).parent_path());
    for (const bool searchFlags : {true, false}) {
        SCOPED_TRACE(searchFlags ? "with the search flags" : "without them");
        std::optional<WithoutSearchFlags> old;
        if (!searchFlags) old.emplace();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.entry);
            const ui::HMODULE module = ui::LoadLibraryFrom({c.folder}, kFile).module;
            // Loaded from the scratch folder, it would keep the folder from being removed.
            if (module) FreeLibrary(static_cast<::HMODULE>(module));
            EXPECT_EQ(module != nullptr, c.searched) << c.folder;
        }
    }
    fs::current_path(previous);
}

// The system's libraries come from the system folder: a copy planted in the working folder is never
// loaded, neither in place of one the system has nor of one it lacks.
TEST(DynamicLibrary, SystemLibrariesComeFromTheSystemFolderOnly) {
    std::wstring system(MAX_PATH, L'\0');
    system.resize(GetSystemDirectoryW(system.data(), static_cast<UINT>(system.size())));
    for (const bool searchFlags : {true, false}) {
        SCOPED_TRACE(searchFlags ? "with the search flags" : "without them");
        std::optional<WithoutSearchFlags> old;
        if (!searchFlags) old.emplace();
        Scratch scratch;
        const std::string here = scratch.Put("here", Stub("complete"));
        fs::copy_file(fs::path(here) / kFile, fs::path(here) / "msftedit.dll");
        const fs::path previous = fs::current_path();
        fs::current_path(here);
        const ui::HMODULE richEdit = ui::LoadSystemLibrary("msftedit.dll");
        const ui::HMODULE driver = ui::LoadSystemLibrary("ZORNIX.dll");
        fs::current_path(previous);
        ASSERT_NE(richEdit, nullptr);
        EXPECT_TRUE(fs::equivalent(ModuleFile(richEdit).parent_path(), system)) << ModuleFile(richEdit);
        EXPECT_EQ(ui::GetProcAddress(richEdit, "GetNumCards"), nullptr);
        EXPECT_EQ(driver, nullptr);
    }
}
