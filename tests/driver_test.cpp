#include <gtest/gtest.h>

#include <elf.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "driver/llzornix.h"

using llzornix::DriverBinding;
namespace fs = std::filesystem;

namespace {

const std::string kStubs = ZORNIX_STUB_DIR;

// A loader over one folder that counts how often the binding asks for the library.
DriverBinding::Loader From(const std::string& folder, int& loads) {
    return [folder, &loads](const std::string& name) {
        ++loads;
        return ui::LoadLibraryFrom({folder}, name);
    };
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes of a stand-in library, "complete" or "partial".
std::string Stub(const std::string& folder) { return Contents(kStubs + "/" + folder + "/libZORNIX.so"); }

const std::string kGarbage(4096, '\x5a');

std::string CutShort(const std::string& library) { return library.substr(0, library.size() / 2); }

std::string ForAnotherMachine(std::string library) {
    const uint16_t machine = EM_AARCH64;
    std::memcpy(&library[offsetof(Elf64_Ehdr, e_machine)], &machine, sizeof machine);
    return library;
}

// A fresh folder under the temporary directory, removed with the test, to lay copies of the library in.
class Scratch {
public:
    Scratch() {
        std::string name = (fs::temp_directory_path() / "zornix-XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
        root_ = name;
    }
    ~Scratch() { fs::remove_all(root_); }
    // Writes `bytes` as libZORNIX.so in `folder` and gives the folder's full path.
    std::string Put(const std::string& folder, const std::string& bytes) const {
        const fs::path dir = root_ / folder;
        fs::create_directories(dir);
        std::ofstream(dir / "libZORNIX.so", std::ios::binary) << bytes;
        return dir.string();
    }

private:
    fs::path root_;
};

// Runs the program's binding in `folder` with LD_LIBRARY_PATH set before the process starts, which is
// when the loader reads it. Gives the number of cards found, or -1 when the process did not end normally.
int CardsFoundIn(const std::string& folder, const std::string& libraryPath) {
    std::vector<std::string> variables = {"LD_LIBRARY_PATH=" + libraryPath};
    for (char** variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "LD_LIBRARY_PATH=", 16) != 0) variables.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = ZORNIX_CARDS_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

TEST(DriverBinding, AbsentLibraryLeavesEverythingEmptyAndIsTriedAgain) {
    int loads = 0;
    DriverBinding binding(From(kStubs + "/none", loads));
    binding.BindDriverLibrary();
    EXPECT_FALSE(binding.DriverAvailable());
    EXPECT_EQ(binding.Slots().GetNumCards, nullptr);
    EXPECT_EQ(binding.Slots().RelOutPortDWord, nullptr);
    binding.BindDriverLibrary();
    EXPECT_EQ(loads, 2);
}

TEST(DriverBinding, CompleteLibraryIsBoundOnceWithEveryEntryPoint) {
    int loads = 0;
    DriverBinding binding(From(kStubs + "/complete", loads));
    binding.BindDriverLibrary();
    ASSERT_TRUE(binding.DriverAvailable());
    ASSERT_NE(binding.Slots().GetNumCards, nullptr);
    EXPECT_EQ(binding.Slots().GetNumCards(), 2);
    EXPECT_NE(binding.Slots().QueryCardInfo, nullptr);
    EXPECT_NE(binding.Slots().RelOutPortDWord, nullptr);
    binding.BindDriverLibrary();
    EXPECT_EQ(loads, 1);
}

TEST(DriverBinding, PartialLibraryKeepsWhatItFoundAndIsTriedAgain) {
    int loads = 0;
    DriverBinding binding(From(kStubs + "/partial", loads));
    binding.BindDriverLibrary();
    EXPECT_FALSE(binding.DriverAvailable());
    ASSERT_NE(binding.Slots().GetNumCards, nullptr);
    EXPECT_EQ(binding.Slots().GetNumCards(), 3);
    EXPECT_EQ(binding.Slots().WDGPet, nullptr);
    EXPECT_NE(binding.Slots().WDGReadTemp, nullptr);
    binding.BindDriverLibrary();
    EXPECT_EQ(loads, 2);
}

TEST(DynamicLibrary, PlatformNamesMapToSharedLibraryNames) {
    EXPECT_EQ(ui::SharedLibraryFileName("ZORNIX.dll"), "libZORNIX.so");
    EXPECT_EQ(ui::SharedLibraryFileName("Tool.DLL"), "libTool.so");
    EXPECT_EQ(ui::SharedLibraryFileName("libm.so.6"), "libm.so.6");
    EXPECT_EQ(ui::LoadLibraryFrom({kStubs + "/complete"}, "../complete/ZORNIX.dll"), nullptr);
}

TEST(DynamicLibrary, ACopyThatDoesNotLoadGivesWayToTheNextFolders) {
    const std::string complete = Stub("complete");
    ASSERT_GT(complete.size(), sizeof(Elf64_Ehdr));
    const struct {
        const char* fault;
        std::string bytes;
    } broken[] = {
        {"garbage", kGarbage},
        {"cut short", CutShort(complete)},
        {"another machine", ForAnotherMachine(complete)},
    };
    for (const auto& copy : broken) {
        SCOPED_TRACE(copy.fault);
        Scratch scratch;
        ui::HMODULE module = ui::LoadLibraryFrom({scratch.Put("first", copy.bytes), kStubs + "/complete"}, "ZORNIX.dll");
        ASSERT_NE(module, nullptr);
        const auto count = reinterpret_cast<llzornix::TGetNumCards>(ui::GetProcAddress(module, "GetNumCards"));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count(), 2);
    }
}

// The program's own search: the loader's path as it read LD_LIBRARY_PATH at start-up. The working folder
// and its "lib" hold copies of the partial library (3 cards), which must never be the one bound.
TEST(DynamicLibrary, TheLoadersPathIsSearchedButNeverTheWorkingFolder) {
    Scratch scratch;
    const std::string here = scratch.Put("here", Stub("partial"));
    scratch.Put("here/lib", Stub("partial"));
    const std::string garbage = scratch.Put("garbage", kGarbage);
    const std::string cut = scratch.Put("cut", CutShort(Stub("complete")));
    const struct {
        std::string libraryPath;
        int cards;
    } cases[] = {
        // Empty and relative entries mean the working folder to the loader: neither they nor the loader's
        // cache, which it would consult after them, are used.
        {":.:lib", 0},
        {":.:lib:" + garbage + ":" + kStubs + "/complete", 2},
        // The loader would meet this copy again on its way to the cache, and fault.
        {cut, 0},
    };
    for (const auto& search : cases) {
        SCOPED_TRACE(search.libraryPath);
        EXPECT_EQ(CardsFoundIn(here, search.libraryPath), search.cards);
    }
}
