// LLZORNIX: binds the maker's driver library at run time, so that the program runs without it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/core/callingconvention.h"
#include "ui/core/dynlib.h"

namespace llzornix {

using TGetNumCards = int32_t(UI_WINAPI*)();
// The base address of a card, or -1 when there is no such card.
using TQueryBARBase = int32_t(UI_WINAPI*)(int32_t card);
// One reading of a card's channel, or -1 when the channel cannot be read.
using TInPort = int32_t(UI_WINAPI*)(int32_t card, int32_t channel);

// One slot per entry point; empty until bound. The entry points that are called have
// their own types; the others keep the generic function type.
struct DriverSlots {
    TGetNumCards GetNumCards;
    TQueryBARBase QueryBARBase;
    TInPort InPort;
    ui::FARPROC QueryCardInfo, WaitForIRQ, COSWaitForIRQ, WDGHandleIRQ, AbortRequest, CloseCard, WDGInit, WDGSetTimeout,
        WDGSetResetDuration, WDGPet, WDGReadTemp, WDGReadStatus, WDGStart, WDGStop, EmergencyReboot, InPortB, OutPortB,
        OutPort, InPortL, OutPortL, InPortDWord, OutPortDWord, RelInPortB, RelOutPortB, RelInPort, RelOutPort,
        RelInPortL, RelOutPortL, RelInPortDWord, RelOutPortDWord;
};

constexpr int kEntryPointCount = 33;

// The binding's state; the program uses one for the whole process (Driver()).
class DriverBinding {
public:
    using Loader = std::function<ui::LoadedLibrary(const std::string& name)>;
    explicit DriverBinding(Loader loader = ui::LoadLibrary) : load_(std::move(loader)) {}

    // Binds once all entry points were found; a failed or partial binding is tried again next time.
    // A library that is there but cannot be used (refused by the loader, an entry point missing) says why
    // in the program's log; one that is not there is no fault. The library is never released.
    void BindDriverLibrary();
    bool DriverAvailable() const { return available_; }
    const DriverSlots& Slots() const { return slots_; }

private:
    Loader load_;
    DriverSlots slots_{};
    bool available_ = false;
};

DriverBinding& Driver();
void BindDriverLibrary();
bool DriverAvailable();
// The GetNumCards slot of the process's binding (nullptr while unbound).
TGetNumCards GetNumCards();

}  // namespace llzornix
