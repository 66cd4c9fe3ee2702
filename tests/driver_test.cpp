#include <gtest/gtest.h>

#include <string>

#include "driver/llzornix.h"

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
