/*
 * Implements the example board's main form. The constructor that reads the description first runs
 * the publishing one, so every field and handler name is registered before ReadAndCreate resolves
 * the description against them. Card listing and calibration both go through the supporter's
 * driver binding: CardString queries one card's base address, BeginCalib binds if needed and fills
 * readings_ for each channel, and CalibString formats a stored reading when asked for it.
 */
#include "products/exampleio/template.h"

#include <cstdio>

namespace {

// The first card is the one a run reads; readings are 12 bits over -5 V to +5 V.
constexpr int32_t kCalibratedCard = 0;
// A reading of 0 gives -5 V, 4095 gives +5 V, and 2048 gives about +0.001 V.
constexpr double kFullScale = 4095, kVoltsSpan = 10, kVoltsLow = -5;

}  // namespace

TMainForm::TMainForm(TComponent* owner, std::string_view description) : TMainForm(owner, PublishOnly{}) {
    // Runs only after the delegated constructor has published every name the description may refer
    // to.
    ReadAndCreate(description);
}

TMainForm::TMainForm(TComponent* owner, PublishOnly) : TProductForm(owner) {
    PublishField("BoardImage1", BoardImage1);
    PublishField("BaseHighlight", BaseHighlight);
    PublishField("DirectionHighlightAB", DirectionHighlightAB);
    PublishField("DirectionHighlightCD", DirectionHighlightCD);
    PublishField("IRQHighlight", IRQHighlight);
    PublishField("ADCHighlight", ADCHighlight);
    PublishField("TrimHighlight", TrimHighlight);
    PublishField("PortsHighlight", PortsHighlight);
    PublishField("LEDHighlight", LEDHighlight);
    PublishField("BasePanel", BasePanel);
    PublishField("DirectionPanel", DirectionPanel);
    PublishField("IRQPanel", IRQPanel);
    PublishField("ADCPanel", ADCPanel);
    PublishField("ADCList", ADCList);
    PublishField("ADCStartButton", ADCStartButton);
    PublishField("ADCHint", ADCHint);
    PublishField("TrimPanel", TrimPanel);
    PublishField("TrimList", TrimList);
    PublishField("TrimStartButton", TrimStartButton);
    PublishField("TrimHint", TrimHint);
    PublishField("PortsPanel", PortsPanel);
    PublishField("LEDPanel", LEDPanel);
    // clang-format off
    PublishMethod("ExampleFormCreate", [this](TObject* s) { ExampleFormCreate(s); }, this);
    PublishMethod("BeginCalib", [this](TObject* s) { BeginCalib(s); }, this);
    // Handlers that are not plain notify events name their signature, which the description's
    // caller must match.
    PublishMethod<std::string(TObject*, int32_t)>("CardString", [this](TObject* s, int32_t card) { return CardString(s, card); }, this);
    // clang-format on
    PublishMethod<std::string(TObject*, uint8_t, bool&)>(
        "CalibString", [this](TObject* s, uint8_t channel, bool& bad) { return CalibString(s, channel, bad); }, this);
}

void TMainForm::ExampleFormCreate(TObject* sender) {
    FormCreate(sender);
    // Stores the addresses of the fields rather than their current values; the supporter reads
    // through them, as StartButtonClick does with ButtonSlot.
    SetSup->FCalibControls = {{&ADCList, &ADCStartButton, &ADCHint}, {&TrimList, &TrimStartButton, &TrimHint}};
}

std::string TMainForm::CardString(TObject*, int32_t cardIndex) {
    const llzornix::TQueryBARBase queryBase = SetSup->Driver().Slots().QueryBARBase;
    // CardString does not bind: while unbound the slot is null, the base is -1 and the card shows
    // as an empty string, just as for a card the library reports as absent.
    const int32_t base = queryBase ? queryBase(cardIndex) : -1;
    if (base < 0) return "";
    char line[128];
    // %03X pads to three hex digits, so card 1 at base 0x300 gives "Card 1: <name> at base address
    // 0x300" and base 8 gives "0x008".
    std::snprintf(line, sizeof line, "Card %d: %s at base address 0x%03X", static_cast<int>(cardIndex),
                  SetSup->CardName().c_str(), static_cast<unsigned>(base));
    return line;
}

void TMainForm::BeginCalib(TObject*) {
    llzornix::DriverBinding& driver = SetSup->Driver();
    driver.BindDriverLibrary();
    const llzornix::TInPort inPort = driver.Slots().InPort;
    // With InPort unbound every channel read gets -1 and later shows "no reading".
    for (int32_t channel = 0; channel < SetSup->Channels; ++channel)
        readings_[static_cast<size_t>(channel)] = inPort ? inPort(kCalibratedCard, channel) : -1;
}

std::string TMainForm::CalibString(TObject*, uint8_t channel, bool& itsAllBad) {
    const int32_t reading = readings_[channel];
    // itsAllBad is only ever cleared here and never set, so it survives a step only when no
    // channel had a reading.
    if (reading < 0) return "no reading";
    itsAllBad = false;
    char text[64];
    std::snprintf(text, sizeof text, "%4d counts  %+.3f V", static_cast<int>(reading),
                  kVoltsLow + reading * kVoltsSpan / kFullScale);
    return text;
}
