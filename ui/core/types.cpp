/*
 * Provides rectangle intersection and union, and the rules by which a message box's flags choose
 * its buttons. The default, dismiss and Esc answers are each chosen from the button list that
 * MessageBoxButtons returns.
 */
#include "ui/core/types.h"

#include <algorithm>

namespace ui {

TRect TRect::Intersect(const TRect& o) const {
    TRect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    // Disjoint rectangles give the default rectangle rather than one with crossed edges. For
    // example, {0,0,10,10} with {20,20,30,30} gives {}.
    if (r.Empty()) return {};
    return r;
}

TRect TRect::Union(const TRect& o) const {
    if (o.Empty()) return *this;
    if (Empty()) return o;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
}

const std::vector<int>& MessageBoxButtons(unsigned flags) {
    static const std::vector<std::vector<int>> sets = {
        {IDOK},        {IDOK, IDCANCEL},   {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO}, {IDRETRY, IDCANCEL}};
    // The sets are in MB_ type order, from OK to RETRYCANCEL. Types 6 to 15 are clamped to the
    // last set, Retry and Cancel.
    return sets.at(std::min<size_t>(flags & MB_TYPEMASK, sets.size() - 1));
}

int DefaultAnswer(unsigned flags) {
    const auto& set = MessageBoxButtons(flags);
    // MB_DEFBUTTON2 gives index 1 and MB_DEFBUTTON3 gives 2. An index past the end takes the last
    // button, so MB_OK|MB_DEFBUTTON3 answers IDOK.
    const size_t index = (flags & MB_DEFMASK) >> 8;
    return set.at(std::min(index, set.size() - 1));
}

int DismissAnswer(unsigned flags) {
    const auto& set = MessageBoxButtons(flags);
    // The buttons are tried in the order Cancel, No, Abort. YESNOCANCEL answers Cancel, YESNO
    // answers No and ABORTRETRYIGNORE answers Abort; only MB_OK falls through to its first button.
    for (int cautious : {IDCANCEL, IDNO, IDABORT})
        if (std::find(set.begin(), set.end(), cautious) != set.end()) return cautious;
    return set.front();
}

int EscapeAnswer(unsigned flags) {
    const auto& set = MessageBoxButtons(flags);
    // An OK box closes on Esc with OK. YESNO and ABORTRETRYIGNORE have no Cancel button and give
    // 0.
    if (set.size() == 1) return set.front();
    return std::find(set.begin(), set.end(), IDCANCEL) != set.end() ? IDCANCEL : 0;
}

const char* MessageBoxButtonCaption(int id) {
    switch (id) {
        case IDCANCEL: return "Cancel";
        case IDABORT: return "&Abort";
        case IDRETRY: return "&Retry";
        case IDIGNORE: return "&Ignore";
        case IDYES: return "&Yes";
        case IDNO: return "&No";
        default: return "OK";
    }
}

}  // namespace ui
