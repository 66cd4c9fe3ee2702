/*
 * Builds the serial board's main window from its description. The reading constructor first runs
 * the PublishOnly one, so every field and the LEDPanelEnter handler are published under their
 * names before ReadAndCreate fills them. The LED panel's handler grows its parent once.
 */
#include "products/usbserial/template.h"

// Delegation comes first: reading before publishing would leave the names in the description with
// nothing to bind to.
TMainForm::TMainForm(TComponent* owner, std::string_view description) : TMainForm(owner, PublishOnly{}) {
    ReadAndCreate(description);
}

TMainForm::TMainForm(TComponent* owner, PublishOnly) : TProductForm(owner) {
    PublishField("BoardImage1", BoardImage1);
    PublishField("DCHighlight", DCHighlight);
    PublishField("USBHighlight", USBHighlight);
    PublishField("RS232Highlight", RS232Highlight);
    PublishField("LEDHighlight", LEDHighlight);
    PublishField("RS232Panel", RS232Panel);
    PublishField("PageControl1", PageControl1);
    PublishField("DB9Sheet", DB9Sheet);
    PublishField("DB9Label", DB9Label);
    PublishField("Label1", Label1);
    PublishField("RJ12Sheet", RJ12Sheet);
    PublishField("RJ12Label", RJ12Label);
    PublishField("Label2", Label2);
    PublishField("RJ45Sheet", RJ45Sheet);
    PublishField("RJ45Label", RJ45Label);
    PublishField("Label3", Label3);
    PublishField("USBPanel", USBPanel);
    PublishField("LEDPanel", LEDPanel);
    PublishField("DCPanel", DCPanel);
    PublishField("Image1", Image1);
    // clang-format off
    PublishMethod("LEDPanelEnter", [this](TObject* s) { LEDPanelEnter(s); }, this);
    // clang-format on
}

void TMainForm::LEDPanelEnter(TObject*) {
    // Clearing the handler makes the growth one-shot; without it, each later entry would add
    // another 160.
    LEDPanel->OnEnter.Clear();
    if (TWinControl* parent = LEDPanel->Parent()) parent->SetHeight(parent->Height() + 160);
}
