/*
 * Handles the popup window's messages and keys on behalf of its circle. Activation lights or dims
 * the circle and is then swallowed. A mouse leave closes the window only when FCloseOnLeave is
 * set. Each change of visibility tells the circle that its pressed state may have changed. Keys
 * press the popup's own buttons, found by name.
 */
#include "setupctrls/popupform.h"

#include "setupctrls/highlight.h"
#include "ui/core/picturefile.h"
#include "ui/core/stdctrls.h"

namespace setupctrls {

void TPopupForm::WndProc(TMessage& m) {
    switch (m.Msg) {
        case WM_ACTIVATE:
            // Lights the circle; the standard activation (moving the focus into the window) is skipped.
            if (FHighlight) FHighlight->SetLit(m.WParam != WA_INACTIVE);
            m.Result = 0;
            return;
        case CM_MOUSELEAVE: {
            const TPoint cursor = GetCursorPos();
            // The cursor is measured from the window's outer top-left corner, so a leave reported
            // while the cursor still lies within the outer bounds keeps the popup open.
            const TPoint p{cursor.x - Left(), cursor.y - Top()};
            if (!PtInRect({0, 0, Width(), Height()}, p) && FCloseOnLeave) {
                Close();
                return;
            }
            break;
        }
        default: break;
    }
    TForm::WndProc(m);
}

bool TPopupForm::KeyDown(int key) {
    // The main window's Save Picture and Print keys take this popup's content alone.
    if ((key == (kKeyCtrl | 'S') || key == (kKeyCtrl | 'P')) && PicturesAvailable()) {
        (key == (kKeyCtrl | 'S') ? SavePicture : PrintPicture)({this}, Caption());
        return true;
    }
    const char* name = key == KeyCode(Key::Escape)              ? "DoneButton"
                       : key == (kKeyAlt | KeyCode(Key::Left))  ? "PreviousButton"
                       : key == (kKeyAlt | KeyCode(Key::Right)) ? "NextButton"
                                                                : nullptr;
    auto* button = name ? As<TButton>(FindComponent(name)) : nullptr;
    if (!button || !button->Visible() || !button->Enabled()) return false;
    button->Click();
    return true;
}

void TPopupForm::SetVisible(bool v) {
    TForm::SetVisible(v);
    if (FHighlight) FHighlight->PinnedChanged();
}

}  // namespace setupctrls
