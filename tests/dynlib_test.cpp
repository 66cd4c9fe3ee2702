/*
 * Checks that a library copy which fails to load, whether garbage, cut short or built for another
 * machine, does not stop the search: with it in the first folder, the complete stub in the next
 * folder is loaded instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "driver/llzornix.h"
#include "library_copies.h"

using namespace library_copies;

TEST(DynamicLibrary, ACopyThatDoesNotLoadGivesWayToTheNextFolders) {
    const std::string complete = Stub("complete");
    ASSERT_GT(complete.size(), kGarbage.size());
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
        // A fresh scratch per case, so each broken copy sits alone in its own first folder.
        Scratch scratch;
        ui::HMODULE module =
            ui::LoadLibraryFrom({scratch.Put("first", copy.bytes), kStubs + "/complete"}, "ZORNIX.dll").module;
        ASSERT_NE(module, nullptr);
        const auto count = reinterpret_cast<llzornix::TGetNumCards>(ui::GetProcAddress(module, "GetNumCards"));
        ASSERT_NE(count, nullptr);
        // Two cards is the complete stub's answer, so the module came from the second folder.
        EXPECT_EQ(count(), 2);
    }
}
