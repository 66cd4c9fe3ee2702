// TMainForm: the main window of the example multi-port I/O board, built from its compiled-in description.
// Besides the shared handlers it lists the installed cards and supplies a calibration run with the
// readings of the first card's channels, both through the driver library.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "products/productform.h"
#include "ui/core/stdctrls.h"

class TMainForm : public TProductForm {
    UI_CLASS(TMainForm, TProductForm)
public:
    explicit TMainForm(TComponent* owner, std::string_view description = TemplateDescription());
    TMainForm(TComponent* owner, PublishOnly);

    // One reference per component of the description, under its name.
    TBoardImage* BoardImage1 = nullptr;
    TBoardHighlight* BaseHighlight = nullptr;
    TBoardHighlight* DirectionHighlightAB = nullptr;
    TBoardHighlight* DirectionHighlightCD = nullptr;
    TBoardHighlight* IRQHighlight = nullptr;
    TBoardHighlight* ADCHighlight = nullptr;
    TBoardHighlight* TrimHighlight = nullptr;
    TBoardHighlight* PortsHighlight = nullptr;
    TBoardHighlight* LEDHighlight = nullptr;
    TRadioPanel* BasePanel = nullptr;
    TRadioPanel* DirectionPanel = nullptr;
    TRadioPanel* IRQPanel = nullptr;
    TRadioPanel* ADCPanel = nullptr;
    TMemo* ADCList = nullptr;
    TButton* ADCStartButton = nullptr;
    TControl* ADCHint = nullptr;
    TRadioPanel* TrimPanel = nullptr;
    TMemo* TrimList = nullptr;
    TButton* TrimStartButton = nullptr;
    TControl* TrimHint = nullptr;
    TRadioPanel* PortsPanel = nullptr;
    TRadioPanel* LEDPanel = nullptr;

    // Also hands the supporter both calibration panels' lists, Start buttons and hints.
    void ExampleFormCreate(TObject* sender);
    // "Card <n>: <card name> at base address 0x<base>", empty for a card the library does not know.
    std::string CardString(TObject* sender, int32_t cardIndex);
    // Reads every channel of the first card once, so that a step shows one moment.
    void BeginCalib(TObject* sender);
    // The channel's reading in counts and volts; clears itsAllBad when the channel was read.
    std::string CalibString(TObject* sender, uint8_t channel, bool& itsAllBad);

private:
    std::array<int32_t, 256> readings_{};
};
