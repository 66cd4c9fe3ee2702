// TPopupForm: the small window that explains one highlight circle.
#pragma once

#include "ui/core/comctrls.h"
#include "ui/core/forms.h"

namespace setupctrls {

using namespace ui;
class TBoardHighlight;

class TPopupForm : public TForm {
    UI_CLASS(TPopupForm, TForm)
public:
    using TForm::TForm;
    void WndProc(TMessage& m) override;
    // Esc acts as Done, Alt+Left and Alt+Right as Previous and Next; Ctrl+S and Ctrl+P save and print the
    // popup's content.
    bool KeyDown(int key) override;
    // Its circle reads as pressed while it is pinned on screen, so showing or hiding it is announced.
    void SetVisible(bool v) override;

    TStatusBar* PopupStatus = nullptr;
    TBoardHighlight* FHighlight = nullptr;
    // Set when the mouse went from the circle straight into this window: leaving it then closes it.
    bool FCloseOnLeave = false;
};

}  // namespace setupctrls
