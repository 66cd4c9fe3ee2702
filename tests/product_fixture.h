// The product's main window, shown on a simulated desktop.
#pragma once

#include "products/usbserial/template.h"
#include "desktop.h"

class ProductTest : public DesktopTest {
protected:
    ProductTest() {
        desktop->SetScreenSize({1280, 1024});
        RegisterTemplate();
        form = app->CreateForm<TMainForm>();
        form->Show();
        app->ProcessMessages();
    }
    // Chooses the circle's entry in the Options menu and returns the circle's popup.
    setupctrls::TPopupForm* Open(const char* title) {
        EXPECT_TRUE(desktop->ChooseMenu(*form, {"&Options", title}));
        for (TBoardHighlight* h : {form->DCHighlight, form->USBHighlight, form->RS232Highlight, form->LEDHighlight})
            if (h->Title() == title) return h->Popup();
        return nullptr;
    }
    TMainForm* form;
};
