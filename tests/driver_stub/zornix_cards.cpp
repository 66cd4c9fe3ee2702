// Binds the driver library as the program does and exits with the number of cards it reports, 0 when
// nothing was bound. The dynamic loader reads LD_LIBRARY_PATH only when a process starts, so the tests
// run this program to see what a given search path and working folder make the binding load. On Windows
// "--without-search-flags" makes it load as where the loader lacks them (Windows 7 without its update).
#include <cstring>

#include "driver/llzornix.h"

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
    if (argc > 1 && std::strcmp(argv[1], "--without-search-flags") == 0) ui::SetLoaderHasSearchFlagsForTesting(false);
#endif
    llzornix::BindDriverLibrary();
    const llzornix::TGetNumCards count = llzornix::GetNumCards();
    return count ? count() : 0;
}
