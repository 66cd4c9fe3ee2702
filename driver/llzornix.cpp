#include "driver/llzornix.h"

#include <array>
#include <utility>

namespace llzornix {

namespace {

using Slot = ui::FARPROC DriverSlots::*;
const std::array<std::pair<const char*, Slot>, kEntryPointCount - 3> kProcedures = {{
    {"QueryCardInfo", &DriverSlots::QueryCardInfo},
    {"WaitForIRQ", &DriverSlots::WaitForIRQ},             {"COSWaitForIRQ", &DriverSlots::COSWaitForIRQ},
    {"WDGHandleIRQ", &DriverSlots::WDGHandleIRQ},         {"AbortRequest", &DriverSlots::AbortRequest},
    {"CloseCard", &DriverSlots::CloseCard},               {"WDGInit", &DriverSlots::WDGInit},
    {"WDGSetTimeout", &DriverSlots::WDGSetTimeout},       {"WDGSetResetDuration", &DriverSlots::WDGSetResetDuration},
    {"WDGPet", &DriverSlots::WDGPet},                     {"WDGReadTemp", &DriverSlots::WDGReadTemp},
    {"WDGReadStatus", &DriverSlots::WDGReadStatus},       {"WDGStart", &DriverSlots::WDGStart},
    {"WDGStop", &DriverSlots::WDGStop},                   {"EmergencyReboot", &DriverSlots::EmergencyReboot},
    {"InPortB", &DriverSlots::InPortB},                   {"OutPortB", &DriverSlots::OutPortB},
    {"OutPort", &DriverSlots::OutPort},
    {"InPortL", &DriverSlots::InPortL},                   {"OutPortL", &DriverSlots::OutPortL},
    {"InPortDWord", &DriverSlots::InPortDWord},           {"OutPortDWord", &DriverSlots::OutPortDWord},
    {"RelInPortB", &DriverSlots::RelInPortB},             {"RelOutPortB", &DriverSlots::RelOutPortB},
    {"RelInPort", &DriverSlots::RelInPort},               {"RelOutPort", &DriverSlots::RelOutPort},
    {"RelInPortL", &DriverSlots::RelInPortL},             {"RelOutPortL", &DriverSlots::RelOutPortL},
    {"RelInPortDWord", &DriverSlots::RelInPortDWord},     {"RelOutPortDWord", &DriverSlots::RelOutPortDWord},
}};

// Looks up an entry point into its typed slot; true when it was found.
template <class Function> bool Bind(ui::HMODULE module, const char* name, Function& slot) {
    slot = reinterpret_cast<Function>(ui::GetProcAddress(module, name));
    return slot != nullptr;
}

}  // namespace

void DriverBinding::BindDriverLibrary() {
    if (available_) return;
    ui::HMODULE module = load_("ZORNIX.dll");
    if (!module) return;
    bool all = Bind(module, "GetNumCards", slots_.GetNumCards);
    all = Bind(module, "QueryBARBase", slots_.QueryBARBase) && all;
    all = Bind(module, "InPort", slots_.InPort) && all;
    for (const auto& [name, slot] : kProcedures) {
        slots_.*slot = ui::GetProcAddress(module, name);
        all = all && slots_.*slot != nullptr;
    }
    available_ = all;
}

DriverBinding& Driver() {
    static DriverBinding binding;
    return binding;
}

void BindDriverLibrary() { Driver().BindDriverLibrary(); }
bool DriverAvailable() { return Driver().DriverAvailable(); }
TGetNumCards GetNumCards() { return Driver().Slots().GetNumCards; }

}  // namespace llzornix
