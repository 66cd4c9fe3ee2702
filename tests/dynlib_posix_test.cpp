#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "library_copies.h"

using namespace library_copies;

namespace {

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

TEST(DynamicLibrary, PlatformNamesMapToSharedLibraryNames) {
    EXPECT_EQ(ui::SharedLibraryFileName("ZORNIX.dll"), "libZORNIX.so");
    EXPECT_EQ(ui::SharedLibraryFileName("Tool.DLL"), "libTool.so");
    EXPECT_EQ(ui::SharedLibraryFileName("libm.so.6"), "libm.so.6");
    EXPECT_EQ(ui::LoadLibraryFrom({kStubs + "/complete"}, "../complete/ZORNIX.dll").module, nullptr);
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
