// A stand-in for the maker's driver library, and a simulator of its boards: every entry point, unless
// ZORNIX_WITHOUT_WDGPET leaves one out. GetNumCards answers ZORNIX_CARDS, or throws a std::runtime_error
// (ZORNIX_THROWS_STD) or an int (ZORNIX_THROWS_INT) as a faulty driver might; built without any of them it
// answers the number in the environment variable ZORNIX_SIM_CARDS (none when unset). Each simulated card
// sits at its own base address (QueryBARBase) and its channels (InPort) read values that drift with the
// clock; while the file that ZORNIX_SIM_PULLED names exists the card is pulled and every channel fails.
// Exported with the calling convention of a Windows driver library; the entry points the program never
// calls take a card, an offset or a time, and a value to write, as the program's binding expects.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "ui/core/callingconvention.h"

#define ENTRY(name, ...) \
    extern "C" int32_t UI_WINAPI name(__VA_ARGS__) { return 0; }

namespace {

constexpr int32_t kChannels = 16;
constexpr int32_t kFullScale = 4095;  // 12-bit readings

int32_t SimulatedCards() {
    const char* cards = std::getenv("ZORNIX_SIM_CARDS");
    return cards ? static_cast<int32_t>(std::strtol(cards, nullptr, 10)) : 0;
}

bool Pulled() {
    const char* marker = std::getenv("ZORNIX_SIM_PULLED");
    if (!marker) return false;
    std::FILE* file = std::fopen(marker, "rb");
    if (file) std::fclose(file);
    return file != nullptr;
}

bool Installed(int32_t card) { return card >= 0 && card < SimulatedCards(); }

}  // namespace

extern "C" int32_t UI_WINAPI GetNumCards() {
#if defined(ZORNIX_THROWS_STD)
    throw std::runtime_error("the card bus did not answer");
#elif defined(ZORNIX_THROWS_INT)
    throw 42;
#elif defined(ZORNIX_CARDS)
    return ZORNIX_CARDS;
#else
    return SimulatedCards();
#endif
}

// The card's base address, or -1 for a card that is not installed.
extern "C" int32_t UI_WINAPI QueryBARBase(int32_t card) { return Installed(card) ? 0x300 + 0x20 * card : -1; }

// One reading of a channel, 0 to 4095, a slow wave of its own per channel and card; -1 when the card is
// not installed or pulled, or there is no such channel.
extern "C" int32_t UI_WINAPI InPort(int32_t card, int32_t channel) {
    if (!Installed(card) || channel < 0 || channel >= kChannels || Pulled()) return -1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const double phase = seconds * 2 * 3.14159265358979 / 4 + channel * 0.7 + card;
    return static_cast<int32_t>(std::lround(kFullScale / 2.0 + 1800 * std::sin(phase)));
}

ENTRY(QueryCardInfo, int32_t, int32_t)
ENTRY(WaitForIRQ, int32_t, int32_t)
ENTRY(COSWaitForIRQ, int32_t, int32_t)
ENTRY(WDGHandleIRQ, int32_t)
ENTRY(AbortRequest, int32_t)
ENTRY(CloseCard, int32_t)
ENTRY(WDGInit, int32_t)
ENTRY(WDGSetTimeout, int32_t, int32_t)
ENTRY(WDGSetResetDuration, int32_t, int32_t)
#ifndef ZORNIX_WITHOUT_WDGPET
ENTRY(WDGPet, int32_t)
#endif
ENTRY(WDGReadTemp, int32_t)
ENTRY(WDGReadStatus, int32_t)
ENTRY(WDGStart, int32_t)
ENTRY(WDGStop, int32_t)
ENTRY(EmergencyReboot)
ENTRY(InPortB, int32_t, int32_t)
ENTRY(OutPortB, int32_t, int32_t, int32_t)
ENTRY(OutPort, int32_t, int32_t, int32_t)
ENTRY(InPortL, int32_t, int32_t)
ENTRY(OutPortL, int32_t, int32_t, int32_t)
ENTRY(InPortDWord, int32_t, int32_t)
ENTRY(OutPortDWord, int32_t, int32_t, int32_t)
ENTRY(RelInPortB, int32_t, int32_t)
ENTRY(RelOutPortB, int32_t, int32_t, int32_t)
ENTRY(RelInPort, int32_t, int32_t)
ENTRY(RelOutPort, int32_t, int32_t, int32_t)
ENTRY(RelInPortL, int32_t, int32_t)
ENTRY(RelOutPortL, int32_t, int32_t, int32_t)
ENTRY(RelInPortDWord, int32_t, int32_t)
ENTRY(RelOutPortDWord, int32_t, int32_t, int32_t)
