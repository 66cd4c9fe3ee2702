// TMainForm: the serial board's main window, built from its compiled-in description.
#pragma once

#include "products/productform.h"
#include "ui/core/comctrls.h"

class TMainForm : public TProductForm {
    UI_CLASS(TMainForm, TProductForm)
public:
    explicit TMainForm(TComponent* owner, std::string_view description = TemplateDescription());
    TMainForm(TComponent* owner, PublishOnly);

    // One reference per component of the description, under its name.
    TBoardImage* BoardImage1 = nullptr;
    TBoardHighlight* DCHighlight = nullptr;
    TBoardHighlight* USBHighlight = nullptr;
    TBoardHighlight* RS232Highlight = nullptr;
    TBoardHighlight* LEDHighlight = nullptr;
    TRadioPanel* RS232Panel = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet* DB9Sheet = nullptr;
    TLabel* DB9Label = nullptr;
    TLabel* Label1 = nullptr;
    TTabSheet* RJ12Sheet = nullptr;
    TLabel* RJ12Label = nullptr;
    TLabel* Label2 = nullptr;
    TTabSheet* RJ45Sheet = nullptr;
    TLabel* RJ45Label = nullptr;
    TLabel* Label3 = nullptr;
    TRadioPanel* USBPanel = nullptr;
    TRadioPanel* LEDPanel = nullptr;
    TRadioPanel* DCPanel = nullptr;
    TImage* Image1 = nullptr;

    // The LED popup grows once, when it first gets the focus, to give its thirteen lines room.
    void LEDPanelEnter(TObject* sender);
};
