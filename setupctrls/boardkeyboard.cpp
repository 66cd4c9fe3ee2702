// The board by keyboard: a focus that moves from circle to circle and opens their popups.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "setupctrls/boardimage.h"
#include "setupctrls/highlight.h"

namespace setupctrls {

// Visible circles only, sorted by MenuPlace; stable_sort keeps circles with the same place in
// their order among the board's controls.
std::vector<TBoardHighlight*> TBoardImage::CirclesInMenuOrder() const {
    std::vector<TBoardHighlight*> circles;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* h = As<TBoardHighlight>(Controls(i)); h && h->Visible()) circles.push_back(h);
    std::stable_sort(circles.begin(), circles.end(), [](const TBoardHighlight* a, const TBoardHighlight* b) {
        return a->MenuPlace() < b->MenuPlace();
    });
    return circles;
}

// The circle whose centre lies nearest in the direction (dx, dy), straying sideways counting double;
// those within 45 degrees of the direction first, so Right means rather right than up.
TBoardHighlight* TBoardImage::NearestCircle(const TBoardHighlight& from, int dx, int dy) const {
    auto centre = [](const TControl& c) { return TPoint{c.Left() + c.Width() / 2, c.Top() + c.Height() / 2}; };
    const TPoint here = centre(from);
    TBoardHighlight* best = nullptr;
    long bestScore = LONG_MAX;
    for (TBoardHighlight* h : CirclesInMenuOrder()) {
        const TPoint there = centre(*h);
        // along is the projection onto the direction and aside the sideways distance, so aside
        // above along means more than 45 degrees off. From (0,0) going Right, a circle at (30,10)
        // scores 30+2·10 = 50. One at (10,30) scores 10+60 plus 2^30, so it wins only when nothing
        // lies inside the cone.
        const long along = long{there.x - here.x} * dx + long{there.y - here.y} * dy;
        const long aside = std::labs(long{there.x - here.x} * dy) + std::labs(long{there.y - here.y} * dx);
        // The starting circle and any circle level with it or behind it are skipped; when none is
        // left, null comes back.
        if (h == &from || along <= 0) continue;
        constexpr long kOutsideCone = 1L << 30;
        if (const long score = along + 2 * aside + (aside > along ? kOutsideCone : 0); score < bestScore) {
            best = h;
            bestScore = score;
        }
    }
    return best;
}

bool TBoardImage::KeyDown(int key) {
    const std::vector<TBoardHighlight*> circles = CirclesInMenuOrder();
    if (circles.empty()) return false;
    // A focus circle that is unset or no longer visible is replaced by the first circle in menu
    // order.
    auto at = std::find(circles.begin(), circles.end(), keyCircle_);
    if (at == circles.end()) at = circles.begin();
    TBoardHighlight* target = *at;
    const auto index = static_cast<size_t>(at - circles.begin());
    const bool moves = key == KeyCode(Key::Tab) || key == KeyCode(Key::BackTab) ||
                       (key >= KeyCode(Key::Left) && key <= KeyCode(Key::Down));
    // Enter and Space are not held back this way: they pin even as the first key.
    if (moves && !keyboardUsed_) {  // the first key only shows where the focus is
        keyboardUsed_ = true;
        ShowCircleFocus();
        return true;
    }
    switch (static_cast<Key>(key)) {
        case Key::Tab: target = circles[(index + 1) % circles.size()]; break;
        // Adding the size before subtracting keeps the unsigned index from wrapping: with 3
        // circles, index 0 gives (0+3-1)%3 = 2, the last circle.
        case Key::BackTab: target = circles[(index + circles.size() - 1) % circles.size()]; break;
        case Key::Left: target = NearestCircle(*target, -1, 0); break;
        case Key::Right: target = NearestCircle(*target, 1, 0); break;
        case Key::Up: target = NearestCircle(*target, 0, -1); break;
        case Key::Down: target = NearestCircle(*target, 0, 1); break;
        case Key::Enter:
        case Key::Space:
            keyboardUsed_ = true;
            PinCircle(*target);
            return true;
        default: return false;
    }
    keyboardUsed_ = true;
    if (target) keyCircle_ = target;  // no circle that way: the focus stays
    ShowCircleFocus();
    return true;
}

// The empty message carries WParam 0, so the circle's enter and leave also reach its twins.
void TBoardImage::PinCircle(TBoardHighlight& circle) {
    keyCircle_ = &circle;
    ShowCircleFocus();
    OpenAndPin(circle, TMessage{});
}

void TBoardImage::FocusChanged(bool byKeyboard) {
    if (byKeyboard) keyboardUsed_ = true;
    ShowCircleFocus();
}

TBoardHighlight* TBoardImage::FocusedCircle() const {
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* h = As<TBoardHighlight>(Controls(i)); h && h->KeyFocused()) return h;
    return nullptr;
}

// keyCircle_ is first repaired to a visible circle. The focus mark shows only after the keyboard
// has been used and while the board holds the focus. Only circles whose mark changes are repainted
// and reported to assistive technology.
void TBoardImage::ShowCircleFocus() {
    const std::vector<TBoardHighlight*> circles = CirclesInMenuOrder();
    if (std::find(circles.begin(), circles.end(), keyCircle_) == circles.end())
        keyCircle_ = circles.empty() ? nullptr : circles.front();
    const bool shown = keyboardUsed_ && Focused();
    for (TBoardHighlight* h : circles) {
        const bool focused = shown && h == keyCircle_;
        if (h->KeyFocused() == focused) continue;
        h->SetKeyFocused(focused);
        h->Invalidate();
        AccessibleChanged(*h);
    }
}

}  // namespace setupctrls
