/*
 * Loads the driver library through the binding's loader and looks up each entry point of a fixed
 * table, storing each function found in its typed slot. Once a call has found every entry point,
 * later calls do nothing; otherwise each call loads again and refills every slot, so a partial
 * binding keeps the functions it found but reports the driver unavailable. The free functions all
 * work on one binding, a function-local static made on first use, so every caller shares its slots
 * and its availability.
 */
#include "driver/llzornix.h"

#include <array>
#include <type_traits>
#include <vector>

#include "ui/core/log.h"

namespace llzornix {

namespace {

const std::string kLibrary = "ZORNIX.dll";

// Stores a function found in the library in its slot, as the slot's type.
template <auto Slot> void Store(DriverSlots& slots, ui::FARPROC function) {
    // slots.*Slot is a reference to the member, so removing the reference gives the member's
    // declared type, either a typed function pointer or ui::FARPROC. Each table row instantiates
    // its own Store, which lets one loop fill members of different types.
    slots.*Slot = reinterpret_cast<std::remove_reference_t<decltype(slots.*Slot)>>(function);
}

// One table row: the exported name, the argument size passed with it to the lookup, and the Store
// that fills its slot.
struct EntryPoint {
    const char* name;
    // What its arguments take on 32-bit Windows, where a library may export it under a name that says so.
    // The entry points that are called take what their types say; the others take a card, an offset or a
    // time and a value to write, each a 32-bit integer.
    int argumentBytes;
    void (*store)(DriverSlots&, ui::FARPROC);
};

// In lookup order.
constexpr std::array<EntryPoint, kEntryPointCount> kEntryPoints = {{
    {"GetNumCards", 0, Store<&DriverSlots::GetNumCards>},
    {"QueryCardInfo", 8, Store<&DriverSlots::QueryCardInfo>},
    {"QueryBARBase", 4, Store<&DriverSlots::QueryBARBase>},
    {"WaitForIRQ", 8, Store<&DriverSlots::WaitForIRQ>},
    {"COSWaitForIRQ", 8, Store<&DriverSlots::COSWaitForIRQ>},
    {"WDGHandleIRQ", 4, Store<&DriverSlots::WDGHandleIRQ>},
    {"AbortRequest", 4, Store<&DriverSlots::AbortRequest>},
    {"CloseCard", 4, Store<&DriverSlots::CloseCard>},
    {"WDGInit", 4, Store<&DriverSlots::WDGInit>},
    {"WDGSetTimeout", 8, Store<&DriverSlots::WDGSetTimeout>},
    {"WDGSetResetDuration", 8, Store<&DriverSlots::WDGSetResetDuration>},
    {"WDGPet", 4, Store<&DriverSlots::WDGPet>},
    {"WDGReadTemp", 4, Store<&DriverSlots::WDGReadTemp>},
    {"WDGReadStatus", 4, Store<&DriverSlots::WDGReadStatus>},
    {"WDGStart", 4, Store<&DriverSlots::WDGStart>},
    {"WDGStop", 4, Store<&DriverSlots::WDGStop>},
    {"EmergencyReboot", 0, Store<&DriverSlots::EmergencyReboot>},
    {"InPortB", 8, Store<&DriverSlots::InPortB>},
    {"OutPortB", 12, Store<&DriverSlots::OutPortB>},
    {"InPort", 8, Store<&DriverSlots::InPort>},
    {"OutPort", 12, Store<&DriverSlots::OutPort>},
    {"InPortL", 8, Store<&DriverSlots::InPortL>},
    {"OutPortL", 12, Store<&DriverSlots::OutPortL>},
    {"InPortDWord", 8, Store<&DriverSlots::InPortDWord>},
    {"OutPortDWord", 12, Store<&DriverSlots::OutPortDWord>},
    {"RelInPortB", 8, Store<&DriverSlots::RelInPortB>},
    {"RelOutPortB", 12, Store<&DriverSlots::RelOutPortB>},
    {"RelInPort", 8, Store<&DriverSlots::RelInPort>},
    {"RelOutPort", 12, Store<&DriverSlots::RelOutPort>},
    {"RelInPortL", 8, Store<&DriverSlots::RelInPortL>},
    {"RelOutPortL", 12, Store<&DriverSlots::RelOutPortL>},
    {"RelInPortDWord", 8, Store<&DriverSlots::RelInPortDWord>},
    {"RelOutPortDWord", 12, Store<&DriverSlots::RelOutPortDWord>},
}};

// Puts ", " only between names, so {"InPort", "WDGPet"} gives "InPort, WDGPet" and an empty list
// gives "".
std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

}  // namespace

void DriverBinding::BindDriverLibrary() {
    // A complete binding is kept for good, so repeated calls from handlers cost nothing once it
    // has succeeded.
    if (available_) return;
    const ui::LoadedLibrary library = load_(kLibrary);
    // No module and an empty refusal means the library is not there, which is logged as nothing.
    if (!library.module) {
        if (!library.refusal.empty()) ui::Log(kLibrary + ": refused by the loader: " + library.refusal);
        return;
    }
    std::vector<std::string> missing;
    for (const EntryPoint& entry : kEntryPoints) {
        // Every entry point is looked up even after one is missing, so a single log line names all
        // of them.
        const ui::FARPROC function = ui::GetWinapiProcAddress(library.module, entry.name, entry.argumentBytes);
        // A name that is not found stores null, so its slot stays empty.
        entry.store(slots_, function);
        if (!function) missing.emplace_back(entry.name);
    }
    // With two entry points missing the log reads "ZORNIX.dll: entry points A, B not found"; with
    // one it says "entry point".
    available_ = missing.empty();
    if (!available_)
        ui::Log(kLibrary + (missing.size() == 1 ? ": entry point " : ": entry points ") + Join(missing) + " not found");
}

DriverBinding& Driver() {
    // Built on the first call with the default loader, ui::LoadLibrary.
    static DriverBinding binding;
    return binding;
}

void BindDriverLibrary() { Driver().BindDriverLibrary(); }
bool DriverAvailable() { return Driver().DriverAvailable(); }
TGetNumCards GetNumCards() { return Driver().Slots().GetNumCards; }

}  // namespace llzornix
