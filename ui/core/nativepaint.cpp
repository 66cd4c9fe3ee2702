// How the native controls look in a picture of a window (saved or printed). On screen the platform draws
// them; a picture is the model's own painting, so it draws them plainly from what they show: the same on
// every desktop, with no window of the platform read back.
#include <algorithm>

#include "ui/core/accessible.h"
#include "ui/core/comctrls.h"
#include "ui/core/stdctrls.h"

namespace ui {
namespace {

constexpr TColor kEdge = 0x808080;
constexpr int kTextInset = 3;

void Frame(TCanvas& c, const TRect& r, TColor color) {
    c.BrushColor = color;
    c.FrameRect(r);
}

// A line of text centred across the height of `r`.
void MiddleText(TCanvas& c, const TRect& r, const std::string& text, unsigned flags) {
    TextService* ts = GetTextService();
    const int h = ts ? ts->TextHeight(c.Font) : 0;
    const int top = r.top + (r.Height() - h) / 2;
    c.TextRect({r.left, top, r.right, top + h}, text, flags);
}

std::string JoinedLines(const TStrings& lines) {
    std::string text;
    for (const std::string& line : lines.Lines()) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

void TButton::Paint() {
    TCanvas& c = *Canvas();
    c.BrushColor = clBtnFace;
    c.FillRect(ClientRect());
    Frame(c, ClientRect(), kEdge);
    if (default_) Frame(c, ClientRect().Inflate(-1, -1), kEdge);
    MiddleText(c, ClientRect(), StripAccessKeys(Caption()), TextService::Center);
}

void TMemo::Paint() {
    TCanvas& c = *Canvas();
    c.BrushColor = Color();
    c.FillRect(ClientRect());
    Frame(c, ClientRect(), kEdge);
    unsigned flags = TextService::ExpandTabs;
    if (wordWrap_) flags |= TextService::WordBreak;
    c.TextRect(ClientRect().Inflate(-kTextInset, -kTextInset), JoinedLines(lines_), flags);
}

void TStatusBar::Paint() {
    TCanvas& c = *Canvas();
    c.BrushColor = clBtnFace;
    c.FillRect(ClientRect());
    c.BrushColor = kEdge;
    c.FillRect({0, 0, Width(), 1});
    int left = 0;
    for (size_t i = 0; i < panels_.size(); ++i) {
        // The last panel takes what is left of the bar.
        const int right = i + 1 == panels_.size() ? Width() : std::min(Width(), left + panels_[i].Width);
        const TRect panel{left, 1, right, Height()};
        if (panels_[i].Bevel && i + 1 < panels_.size()) c.FillRect({right - 1, 3, right, Height() - 2});
        MiddleText(c, panel.Inflate(-kTextInset, 0), panels_[i].Text, TextService::Left);
        left = right;
    }
}

void TPageControl::Paint() {
    TCanvas& c = *Canvas();
    c.BrushColor = clBtnFace;
    c.FillRect(ClientRect());
    Frame(c, {0, kTabHeight, Width(), Height()}, kEdge);
    TextService* ts = GetTextService();
    int left = 2;
    for (const TTabSheet* page : Pages()) {
        const std::string caption = StripAccessKeys(page->Caption());
        const int width = (ts ? ts->TextWidth(c.Font, caption) : 0) + 2 * (kTextInset + 3);
        // The chosen tab stands taller and opens onto its page.
        const bool chosen = page == active_;
        const TRect tab{left, chosen ? 0 : 2, left + width, kTabHeight + (chosen ? 1 : 0)};
        c.BrushColor = clBtnFace;
        c.FillRect(tab);
        Frame(c, tab, kEdge);
        if (chosen) {
            c.BrushColor = clBtnFace;
            c.FillRect({tab.left + 1, kTabHeight, tab.right - 1, kTabHeight + 1});
        }
        MiddleText(c, tab, caption, TextService::Center);
        left += width;
    }
}

}  // namespace ui
