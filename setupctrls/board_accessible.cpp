// What assistive technology is told about the board and its circles: the board is a group named after
// the product's card, and each circle a button named like its popup, described by its kind, pressed
// while its popup is pinned and pinned by its action as by Enter.
#include "setupctrls/boardimage.h"
#include "setupctrls/highlight.h"
#include "setupctrls/supporter.h"

namespace setupctrls {

AccessibleInfo TBoardImage::Accessible() const {
    AccessibleInfo info = TCustomPanel::Accessible();
    info.role = AccessibleRole::Group;
    info.name = "Board";
    if (TComponent* owner = Owner())
        for (int i = 0; i < owner->ComponentCount(); ++i)
            if (auto* supporter = As<TSetupSupporter>(owner->Components(i))) {
                info.name = supporter->CardName() + " board";
                break;
            }
    info.description = "photograph with a circle over each part it explains";
    return info;
}

std::vector<TControl*> TBoardImage::AccessibleChildren() const {
    // In the order they were made, which is the menu's, not in z-order, which lighting a circle changes.
    std::vector<TControl*> children;
    if (TComponent* owner = Owner())
        for (int i = 0; i < owner->ComponentCount(); ++i)
            if (auto* c = As<TControl>(owner->Components(i)); c && c->Parent() == this) children.push_back(c);
    for (int i = 0; i < ControlCount(); ++i)
        if (Controls(i)->Owner() != Owner()) children.push_back(Controls(i));
    return children;
}

AccessibleInfo TBoardHighlight::Accessible() const {
    static const char* const kKinds[] = {"information", "setup", "calibration"};
    AccessibleInfo info = TGraphicControl::Accessible();
    info.role = AccessibleRole::PushButton;
    // Named as its popup window is.
    info.name = FCaptionText;
    info.description = kKinds[highlightType_];
    if (PopupPinned()) info.states |= asPressed;
    if (FKeyFocused) info.states |= asFocused;  // the board's keyboard focus is on this circle
    // On a board the keyboard reaches it (boardkeyboard.cpp), and Enter pins it.
    if (As<TBoardImage>(Parent())) {
        info.states |= asFocusable;
        info.action = "Pin";
    }
    return info;
}

void TBoardHighlight::DoAccessibleAction() {
    if (auto* board = As<TBoardImage>(Parent())) board->PinCircle(*this);
}

bool TBoardHighlight::PopupPinned() const {
    auto pinned = [](const TBoardHighlight& h) { return h.FPopup && h.FPopup->Visible() && h.FPinned; };
    if (pinned(*this) || FPopup || !OnBoardImage()) return pinned(*this);
    // A twin without a popup of its own shares the one a twin holds.
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (IsTwin(Parent()->Controls(i)) && pinned(*static_cast<TBoardHighlight*>(Parent()->Controls(i)))) return true;
    return false;
}

void TBoardHighlight::PinnedChanged() {
    if (!OnBoardImage()) return AccessibleChanged(*this);
    ForEachTwin([](TBoardHighlight* twin) { AccessibleChanged(*twin); });
}

}  // namespace setupctrls
