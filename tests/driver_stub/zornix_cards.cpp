// Binds the driver library as the program does and exits with the number of cards it reports, 0 when
// nothing was bound. The dynamic loader reads LD_LIBRARY_PATH only when a process starts, so the tests
// run this program to see what a given search path and working folder make the binding load.
#include "driver/llzornix.h"

int main() {
    llzornix::BindDriverLibrary();
    const llzornix::TGetNumCards count = llzornix::GetNumCards();
    return count ? count() : 0;
}
