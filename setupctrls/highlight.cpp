/*
 * Implements the board's highlight circles. A kind gives each circle its marker colour and three
 * strengths, and a title gives its caption and identifier. The first paint captures what lies
 * beneath to build ring markers from and registers the circle in the board's menu. On a board,
 * circles with the same title and kind are twins: mouse enter and leave are forwarded among them,
 * pinning and lighting reach all of them, and a popup opened on hover is pinned or closed when the
 * mouse leaves.
 */
#include "setupctrls/highlight.h"

#include "setupctrls/boardimage.h"

namespace setupctrls {

// Indexed directly by the type, so the rows run in its order; each row ends with a caption with
// its ampersand and one without.
const THighlightKind& KindOf(THighlightType t) {
    static const THighlightKind kinds[] = {
        {0x00FF0000, 0.25f, 1.0f, 0.5f, "&Options", "Options"},
        {0x0000FFFF, 0.5f, 1.0f, 0.75f, "&Settings", "Settings"},
        {0x000000FF, 0.5f, 1.0f, 0.75f, "&Calibration", "Calibration"},
    };
    return kinds[t];
}

TBoardHighlight::TBoardHighlight(TComponent* owner) : TGraphicControl(owner) {
    SetControlStyle(ControlStyle() | csReplicatable);
    SetBoundsQuiet(Left(), Top(), 65, 65);
    // The stored kind starts as htOptions, so this write sets the colour and strengths of htSettings.
    SetHighlightType(htSettings);
}

// Compares the class name, so a control derived from TBoardImage does not count as a board.
bool TBoardHighlight::OnBoardImage() const { return Parent() && Parent()->ClassNameIs("TBoardImage"); }

// A circle is its own twin, so ForEachTwin also visits the caller; SetLit skips it explicitly, and
// MouseEnter returns early on it.
bool TBoardHighlight::IsTwin(const TControl* c) const {
    const auto* h = As<TBoardHighlight>(c);
    if (!h) return false;
    return h->title_ == title_ && h->highlightType_ == highlightType_;
}

void TBoardHighlight::ForEachTwin(const std::function<void(TBoardHighlight*)>& fn) {
    if (!OnBoardImage()) return;
    TWinControl* parent = Parent();
    const int count = parent->ControlCount();
    // Controls added during the walk are not visited, and a list that shrinks is not overrun.
    for (int i = 0; i < count && i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (IsTwin(c)) fn(static_cast<TBoardHighlight*>(c));
    }
}

// Writing the current type changes nothing, so the colour and strengths are set only on a real
// change.
void TBoardHighlight::SetHighlightType(THighlightType t) {
    if (t == highlightType_) return;
    highlightType_ = t;
    const THighlightKind& k = KindOf(t);
    FMarkerColor = k.color;
    FNormalStrength = k.normal;
    FHotStrength = k.hot;
    FActiveStrength = k.active;
    Invalidate();
}

void TBoardHighlight::SetTitle(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    // The title "&Serial 2" gives the caption "Serial 2" and the identifier "Serial2"; leading
    // digits are dropped, so "2 Port" gives "Port".
    FCaptionText = StripAmpersands(title);
    FIdentName = MakeIdentifier(title);
}

std::string TBoardHighlight::StripAmpersands(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '&') out += c;
    return out;
}

std::string TBoardHighlight::MakeIdentifier(const std::string& text) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string out;
    for (char c : text) {
        if (out.empty() ? letter(c) : (letter(c) || digit(c))) out += c;
    }
    return out;
}

void TBoardHighlight::SetRadioPanel(TRadioPanel* panel) {
    // Null always clears. A panel already held by a non-twin circle under the same parent is
    // refused, and the old panel stays.
    if (panel == radioPanel_) return;
    if (!panel) {
        radioPanel_ = nullptr;
        return;
    }
    // Without a parent there are no other highlights to conflict with: the panel is stored.
    if (TWinControl* parent = Parent()) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            const auto* other = As<TBoardHighlight>(parent->Controls(i));
            if (!other || other == this) continue;
            if (other->radioPanel_ == panel && !IsTwin(other)) return;  // refused silently
        }
    }
    radioPanel_ = panel;
}

void TBoardHighlight::Paint() {
    // The first paint captures the canvas before this circle draws anything, so the source holds
    // the board and the lower circles.
    if (!FMarkersBuilt) {
        KeepMarkerSource();
        if (OnBoardImage()) {
            FMenu = static_cast<TBoardImage*>(Parent())->Menu();
            RegisterInMenu();
        } else {
            FMenu = nullptr;
        }
        FMarkersBuilt = true;
    }
    // On a screen of another scale, the marker is made again from what lies beneath at that resolution.
    if (markerSource_.beneath.Scale() != Canvas()->Scale()) KeepMarkerSource();
    TBitmap marker = Marker(Look());
    // The focus rectangle goes on the copy, so the cached source stays unmarked.
    if (FKeyFocused) marker.Canvas().DrawFocusRect({0, 0, marker.Width(), marker.Height()});
    BitBlt(*Canvas(), 0, 0, Width(), Height(), marker.Canvas(), 0, 0, SRCCOPY);
}

// Lit and hovered gives hot, either one alone gives active, and neither gives normal; keyboard
// focus counts as hover.
TMarkerLook TBoardHighlight::Look() const {
    const bool hovered = FMouseInside || FKeyFocused;
    if (FLit && hovered) return mlHot;
    return FLit || hovered ? mlActive : mlNormal;
}

void TBoardHighlight::KeepMarkerSource() {
    const int w = Width(), h = Height();
    MarkerSource& s = markerSource_;
    // In the device's pixels on a scaled screen, so that the ring is rendered sharp at that resolution.
    const double scale = Canvas()->Scale();
    const TRect device = TCanvas({}, {0, 0}, {}, scale).ToDevice({0, 0, w, h});
    s.beneath.SetSize(device.Width(), device.Height());
    s.beneath.SetScale(scale);
    // The control's canvas shows what its parent and the lower highlights painted beneath it.
    s.beneath.Canvas().CopyRect({0, 0, w, h}, *Canvas(), {0, 0, w, h});
    s.geometry.emplace(device.Width() - 1, device.Height() - 1);
    // The looks are indexed by TMarkerLook, so they must be added in the order the assert pins
    // down.
    static_assert(mlNormal == 0 && mlActive == 1 && mlHot == 2);
    s.looks.clear();
    s.looks.emplace_back(FNormalStrength, FMarkerColor, false);
    s.looks.emplace_back(FActiveStrength, FMarkerColor, false);
    s.looks.emplace_back(FHotStrength, FMarkerColor, true);
}

TBitmap TBoardHighlight::Marker(TMarkerLook look) const {
    const MarkerSource& s = markerSource_;
    TBitmap marker(s.beneath.Width(), s.beneath.Height());
    marker.SetScale(s.beneath.Scale());
    if (s.geometry) RenderRing(s.beneath, marker, *s.geometry, s.looks[look]);
    return marker;
}

void TBoardHighlight::WndProc(TMessage& m) {
    switch (m.Msg) {
        case CM_MOUSEENTER: MouseEnter(m); return;
        case CM_MOUSELEAVE: MouseLeave(m); return;
        default: TGraphicControl::WndProc(m);
    }
}

// WParam 1 marks a message forwarded from a twin, which is not forwarded again, so twins never
// bounce it back and forth.
void TBoardHighlight::MouseEnter(const TMessage& m) {
    if (FMouseInside) return;
    FMouseInside = true;
    Invalidate();
    if (createPopup_) ShowPopup();
    if (m.WParam == 1) return;
    ForEachTwin([](TBoardHighlight* twin) { twin->Perform(CM_MOUSEENTER, 1, 0); });
}

void TBoardHighlight::MouseLeave(const TMessage& m) {
    if (!FMouseInside) return;
    // An unpinned popup the cursor has moved into is pinned and marked to close when the mouse
    // leaves it; otherwise the popup closes.
    if (FPopup && !FPinned) {
        const TPoint cursor = GetCursorPos();
        const TPoint p{cursor.x - FPopup->Left(), cursor.y - FPopup->Top()};
        if (PtInRect({0, 0, FPopup->Width(), FPopup->Height()}, p)) {
            FPopup->FCloseOnLeave = true;
            PinPopup();
        } else {
            FPopup->Close();
        }
    } else if (!FPopup) {
        // With no popup here or at a twin, nothing would ever close: the hover ends with the mouse.
        bool twinHasPopup = false;
        ForEachTwin([&](TBoardHighlight* twin) { twinHasPopup = twinHasPopup || twin->FPopup; });
        if (!twinHasPopup) ClearHover();
    }
    if (m.WParam == 1) return;
    ForEachTwin([](TBoardHighlight* twin) { twin->Perform(CM_MOUSELEAVE, 1, 0); });
}

void TBoardHighlight::Click() {
    TGraphicControl::Click();
    PinPopup();
}

// The twins' pass also reaches this circle, so its own popup gets the focus too.
void TBoardHighlight::PinPopup() {
    if (FPopup) {
        FPinned = true;
        CheckMenuEntry(true);
    }
    ForEachTwin([](TBoardHighlight* twin) { twin->PinAndFocus(); });
    PinnedChanged();
}

void TBoardHighlight::PinAndFocus() {
    if (!FPopup) return;
    FPinned = true;
    CheckMenuEntry(true);
    FPopup->SetFocus();
}

void TBoardHighlight::SetLit(bool value) {
    auto light = [value](TBoardHighlight* h) {
        h->FLit = value;
        h->BringToFront();
        h->Invalidate();
    };
    light(this);
    if (!OnBoardImage()) return;
    // A twin that has been lit moves to the end of the list, beyond the shrinking limit: each once.
    TWinControl* parent = Parent();
    // BringToFront moves a lit twin to the end of the list, so i stays and the limit shrinks. With
    // [this, B, C] and B a twin, B is lit and moves behind C, n drops to 2, C is checked, and the
    // walk ends.
    int i = 0, n = parent->ControlCount();
    while (i < n) {
        TControl* c = parent->Controls(i);
        if (c != this && IsTwin(c)) {
            light(static_cast<TBoardHighlight*>(c));
            --n;
        } else {
            ++i;
        }
    }
}

void TBoardHighlight::ClearHover() {
    FMouseInside = false;
    Invalidate();
}

}  // namespace setupctrls
