// A stand-in for the maker's driver library: every entry point, unless ZORNIX_WITHOUT_WDGPET leaves one
// out; GetNumCards answers ZORNIX_CARDS, or throws a std::runtime_error (ZORNIX_THROWS_STD) or an int
// (ZORNIX_THROWS_INT) as a faulty driver might. Exported with the calling convention of a Windows driver
// library.
#include <cstdint>
#include <stdexcept>

#include "ui/core/callingconvention.h"

#define ENTRY(name) \
    extern "C" int32_t UI_WINAPI name() { return 0; }

extern "C" int32_t UI_WINAPI GetNumCards() {
#if defined(ZORNIX_THROWS_STD)
    throw std::runtime_error("the card bus did not answer");
#elif defined(ZORNIX_THROWS_INT)
    throw 42;
#else
    return ZORNIX_CARDS;
#endif
}
ENTRY(QueryCardInfo)
ENTRY(QueryBARBase)
ENTRY(WaitForIRQ)
ENTRY(COSWaitForIRQ)
ENTRY(WDGHandleIRQ)
ENTRY(AbortRequest)
ENTRY(CloseCard)
ENTRY(WDGInit)
ENTRY(WDGSetTimeout)
ENTRY(WDGSetResetDuration)
#ifndef ZORNIX_WITHOUT_WDGPET
ENTRY(WDGPet)
#endif
ENTRY(WDGReadTemp)
ENTRY(WDGReadStatus)
ENTRY(WDGStart)
ENTRY(WDGStop)
ENTRY(EmergencyReboot)
ENTRY(InPortB)
ENTRY(OutPortB)
ENTRY(InPort)
ENTRY(OutPort)
ENTRY(InPortL)
ENTRY(OutPortL)
ENTRY(InPortDWord)
ENTRY(OutPortDWord)
ENTRY(RelInPortB)
ENTRY(RelOutPortB)
ENTRY(RelInPort)
ENTRY(RelOutPort)
ENTRY(RelInPortL)
ENTRY(RelOutPortL)
ENTRY(RelInPortDWord)
ENTRY(RelOutPortDWord)
