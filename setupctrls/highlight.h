// TBoardHighlight: a coloured circle over one part of the board photograph. Hovering it opens its
// popup, clicking pins it, and its menu entry lists it; twins (same Title and kind on one board) act as one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "setupctrls/popupform.h"
#include "setupctrls/radiopanel.h"
#include "setupctrls/renderring.h"
#include "ui/core/menus.h"

namespace setupctrls {

enum THighlightType : uint8_t { htOptions, htSettings, htCalibration };

// The marker a circle shows: normal, active (hovered or lit) or hot (hovered and lit).
enum TMarkerLook : uint8_t { mlNormal, mlActive, mlHot };

class TBoardHighlight : public TGraphicControl {
    UI_CLASS(TBoardHighlight, TGraphicControl)
public:
    explicit TBoardHighlight(TComponent* owner);

    bool CreatePopup() const { return createPopup_; }
    void SetCreatePopup(bool on) { createPopup_ = on; }
    THighlightType HighlightType() const { return highlightType_; }
    void SetHighlightType(THighlightType t);
    TRadioPanel* RadioPanel() const { return radioPanel_; }
    void SetRadioPanel(TRadioPanel* panel);
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);

    void WndProc(TMessage& m) override;
    void Click() override;
    void PinPopup();
    void PinAndFocus();
    void SetLit(bool value);
    void ClearHover();

    // The popup (highlight_popup.cpp).
    void ShowPopup();
    void PopupClosed(TObject* sender, TCloseAction& action);
    void DoneClick(TObject* sender);

    // The menu entry (highlight_menu.cpp).
    void RegisterInMenu();
    void CheckMenuEntry(bool value);
    void MenuClick(TObject* sender);
    void PreviousClick(TObject* sender);
    void NextClick(TObject* sender);

    static std::string StripAmpersands(const std::string& text);
    static std::string MakeIdentifier(const std::string& text);

    // The marker of `look` once the circle has been painted: the ring rendered over what lay beneath the
    // circle at its first paint, in the colour and strengths it had then. What lay beneath is kept with the
    // geometry of the box and the three looks, and each paint renders the marker it shows: a render costs
    // a few copies of the box, while three kept markers would hold three times its pixels for the whole
    // run. Before the first paint the marker is empty.
    TBitmap Marker(TMarkerLook look) const;
    TMarkerLook Look() const;

    // A button, pressed while its popup is pinned, whose action pins it as Enter does (board_accessible.cpp).
    AccessibleInfo Accessible() const override;
    void DoAccessibleAction() override;
    // Tells assistive technology that this circle and its twins may have changed their pressed state.
    void PinnedChanged();

    float NormalStrength() const { return FNormalStrength; }
    float HotStrength() const { return FHotStrength; }
    float ActiveStrength() const { return FActiveStrength; }
    TColor MarkerColor() const { return FMarkerColor; }
    bool MouseInside() const { return FMouseInside; }
    // The popup once it has been made; it stays, hidden, when closed.
    TPopupForm* Popup() const { return FPopup; }
    TMainMenu* Menu() const { return FMenu; }
    bool MarkersBuilt() const { return FMarkersBuilt; }
    bool Pinned() const { return FPinned; }
    bool Lit() const { return FLit; }
    // The board's keyboard focus is on this circle: it looks hovered and shows the focus rectangle.
    bool KeyFocused() const { return FKeyFocused; }
    void SetKeyFocused(bool focused) { FKeyFocused = focused; }
    // Where the circle's entry stands in the menu: group and entry index; unlisted circles come last.
    std::pair<int, int> MenuPlace() const;

protected:
    void Paint() override;

private:
    void KeepMarkerSource();
    void MouseEnter(const TMessage& m);
    void MouseLeave(const TMessage& m);
    bool OnBoardImage() const;
    bool IsTwin(const TControl* c) const;
    // Runs `fn` on each control of the parent that passes the twin test, reading the count once.
    void ForEachTwin(const std::function<void(TBoardHighlight*)>& fn);
    TMenuItem* FindEntry(int* index = nullptr, int* count = nullptr) const;
    // Closes the popup and opens the entry `step` places on in the group, wrapping at both ends.
    void OpenNeighbour(int step);
    // The popup of this circle or of its twins is on screen and pinned.
    bool PopupPinned() const;

    // The circle's own state, under the component library's field names.
    float FNormalStrength = 0, FHotStrength = 0, FActiveStrength = 0;
    TColor FMarkerColor = 0;
    bool FMouseInside = false;
    TPopupForm* FPopup = nullptr;
    std::string FCaptionText;
    std::string FIdentName;
    TMainMenu* FMenu = nullptr;
    bool FMarkersBuilt = false;
    bool FPinned = false;
    bool FLit = false;
    bool FKeyFocused = false;

    bool createPopup_ = true;
    THighlightType highlightType_ = htOptions;
    TRadioPanel* radioPanel_ = nullptr;
    std::string title_;
    // What the markers are made of, fixed at the first paint.
    struct MarkerSource {
        TBitmap beneath;
        std::optional<RingGeometry> geometry;
        std::vector<RingLook> looks;  // by TMarkerLook
    } markerSource_;
};

// Colour, blend strengths and menu group of each kind.
struct THighlightKind {
    TColor color;
    float normal, hot, active;
    const char* group;
    const char* groupPrefix;
};
const THighlightKind& KindOf(THighlightType t);

}  // namespace setupctrls
