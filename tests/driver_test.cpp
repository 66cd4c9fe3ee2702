#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "driver/llzornix.h"
#include "environment.h"

using llzornix::DriverBinding;

namespace {

const std::string kStubs = ZORNIX_STUB_DIR;

// A loader over one folder that counts how often the binding asks for the library.
DriverBinding::Loader From(const std::string& folder, int& loads) {
    return [folder, &loads](const std::string& name) {
        ++loads;
        return ui::LoadLibraryFrom({folder}, name);
    };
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

#ifdef _WIN32
// Libraries built without renaming their exports. On 32-bit Windows they export "Name@N" (GNU) or
// "_Name@N" (Microsoft), with N what the binding expects each entry point to take: a library's own N
// that differed would leave that entry point unbound. On 64-bit Windows they export plain names.
TEST(DriverBinding, LibrariesWithTheirCompilersDecoratedNamesAreBoundWhole) {
    for (const char* build : {"decorated_gnu", "decorated_microsoft"}) {
        SCOPED_TRACE(build);
        int loads = 0;
        DriverBinding binding(From(kStubs + "/" + build, loads));
        binding.BindDriverLibrary();
        ASSERT_TRUE(binding.DriverAvailable());
        EXPECT_EQ(binding.Slots().GetNumCards(), 2);
        EXPECT_EQ(binding.Slots().QueryBARBase(7), -1);
        EXPECT_EQ(binding.Slots().InPort(7, 0), -1);
    }
}
#endif

TEST(BoardSimulator, ItsCardsReadingsAndPulledCardFollowTheEnvironment) {
    const std::string pulled = ::testing::TempDir() + "zornix_pulled";
    std::remove(pulled.c_str());
    SetEnvironment("ZORNIX_SIM_CARDS", "2");
    SetEnvironment("ZORNIX_SIM_PULLED", pulled.c_str());
    int loads = 0;
    DriverBinding binding(From(kStubs + "/simulator", loads));
    binding.BindDriverLibrary();
    ASSERT_TRUE(binding.DriverAvailable());
    EXPECT_EQ(binding.Slots().GetNumCards(), 2);
    const auto base = binding.Slots().QueryBARBase;
    const auto read = binding.Slots().InPort;
    EXPECT_EQ(base(0), 0x300);
    EXPECT_EQ(base(1), 0x320);
    EXPECT_EQ(base(2), -1);
    EXPECT_EQ(read(2, 0), -1) << "a card that is not installed";
    EXPECT_EQ(read(0, 16), -1) << "a channel the card does not have";
    const int32_t first = read(1, 3);
    EXPECT_GE(first, 0);
    EXPECT_LE(first, 4095);
    // The readings drift with the clock.
    bool changed = false;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
         !changed && std::chrono::steady_clock::now() < deadline;)
        changed = read(1, 3) != first;
    EXPECT_TRUE(changed);
    // Pulling the card fails every channel until it is back.
    std::FILE* marker = std::fopen(pulled.c_str(), "wb");
    ASSERT_NE(marker, nullptr);
    std::fclose(marker);
    for (int32_t channel = 0; channel < 16; ++channel) EXPECT_EQ(read(0, channel), -1) << channel;
    std::remove(pulled.c_str());
    EXPECT_GE(read(0, 0), 0);
    SetEnvironment("ZORNIX_SIM_CARDS", nullptr);
    SetEnvironment("ZORNIX_SIM_PULLED", nullptr);
}
