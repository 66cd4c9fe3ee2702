/*
 * Status bars, tab sheets, page controls and the rich-text control give themselves default sizes
 * in their constructors and call ContentChanged after each content edit. A tab sheet and its page
 * control work as a pair: when a sheet is parented it takes the page control's DisplayRect, and
 * both the page control it leaves and the one it joins run PagesChanged. PagesChanged keeps
 * active_ pointing at a current page and makes only that page visible. The rich document flattens
 * to plain text with its paragraphs separated by CR LF.
 */
#include "ui/core/comctrls.h"

#include <algorithm>

namespace ui {

TStatusBar::TStatusBar(TComponent* owner) : TNativeControl(owner) {
    SetBoundsQuiet(0, 0, 185, 19);
    SetAlign(alBottom);
}

// The reference points into panels_, so a later AddPanel may reallocate the vector and leave it
// dangling.
TStatusPanel& TStatusBar::AddPanel() {
    panels_.emplace_back();
    ContentChanged();
    return panels_.back();
}

void TStatusBar::SetPanelText(int i, const std::string& text) {
    panels_.at(static_cast<size_t>(i)).Text = text;
    ContentChanged();
    AccessibleChanged(*this);  // named by its panels' text
}

TTabSheet::TTabSheet(TComponent* owner) : TCustomControl(owner) {
    SetBoundsQuiet(0, 0, 100, 100);
    SetControlStyle(ControlStyle() | csAcceptsControls);
    // A sheet starts hidden; the page control shows it only when it becomes the active page.
    TCustomControl::SetVisible(false);
}

// The old page control is read before reparenting, so that after the sheet leaves, PagesChanged
// there can clear or replace an active_ that pointed at it.
void TTabSheet::SetParent(TWinControl* parent) {
    auto* old = As<TPageControl>(Parent());
    TCustomControl::SetParent(parent);
    if (old) old->PagesChanged();
    if (auto* pc = As<TPageControl>(parent)) {
        const TRect r = pc->DisplayRect();
        SetBounds(r.left, r.top, r.Width(), r.Height());
        pc->PagesChanged();
    }
}

// The caption is the tab's text, so the page control is told and can draw its tabs again.
void TTabSheet::SetCaption(const std::string& text) {
    TCustomControl::SetCaption(text);
    if (auto* pc = As<TPageControl>(Parent())) pc->PagesChanged();
}

TPageControl::TPageControl(TComponent* owner) : TNativeControl(owner) {
    SetBoundsQuiet(0, 0, 289, 193);
    SetTabStop(true);
}

std::vector<TTabSheet*> TPageControl::Pages() const {
    std::vector<TTabSheet*> pages;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* sheet = As<TTabSheet>(Controls(i))) pages.push_back(sheet);
    return pages;
}

// For the default 289 by 193 size this gives left 4, top 24, right 285, bottom 189; the max calls
// keep right and bottom from falling below left and top when the control is tiny.
TRect TPageControl::DisplayRect() const {
    return {kBorder, kTabHeight + kBorder, std::max(kBorder, Width() - kBorder),
            std::max(kTabHeight + kBorder, Height() - kBorder)};
}

void TPageControl::SetActivePage(TTabSheet* page) {
    // A sheet with a different parent is ignored. nullptr is accepted and hides every page.
    if (page && page->Parent() != this) return;
    active_ = page;
    for (TTabSheet* p : Pages()) p->SetVisible(p == active_);
    ContentChanged();
}

void TPageControl::SelectNextPage(bool forward) {
    const auto pages = Pages();
    if (pages.empty()) return;
    const auto at = std::find(pages.begin(), pages.end(), active_);
    const auto index = at == pages.end() ? 0 : static_cast<size_t>(at - pages.begin());
    // Adding size - 1 is the unsigned form of stepping back one: with three pages and index 1,
    // forward gives (1 + 1) % 3 = 2 and backward gives (1 + 2) % 3 = 0. With no active page, index
    // 0 is the starting point.
    const size_t step = forward ? 1 : pages.size() - 1;
    SetActivePage(pages[(index + step) % pages.size()]);
}

void TPageControl::PagesChanged() {
    const auto pages = Pages();
    // A page that has left or been destroyed stops being active. While loading no page is picked,
    // because Loaded calls this again once every sheet has been read.
    if (std::find(pages.begin(), pages.end(), active_) == pages.end()) active_ = nullptr;
    if (!active_ && !pages.empty() && !Loading()) active_ = pages.front();
    for (TTabSheet* p : pages) p->SetVisible(p == active_);
    ContentChanged();
}

void TPageControl::Loaded() {
    TNativeControl::Loaded();
    PagesChanged();
}

// Pages keep filling the display rect after the page control changes size.
void TPageControl::Resized(int oldClientWidth, int oldClientHeight) {
    TNativeControl::Resized(oldClientWidth, oldClientHeight);
    const TRect r = DisplayRect();
    for (TTabSheet* p : Pages()) p->SetBounds(r.left, r.top, r.Width(), r.Height());
}

// Unlike TStrings::Text, there is no CR LF after the last paragraph.
std::string TRichDocument::PlainText() const {
    std::string text;
    for (size_t i = 0; i < Paragraphs.size(); ++i) {
        if (i) text += "\r\n";
        for (const TRichRun& run : Paragraphs[i]) text += run.Text;
    }
    return text;
}

TRichEdit::TRichEdit(TComponent* owner) : TNativeControl(owner) {
    SetBoundsQuiet(0, 0, 185, 89);
    SetTabStop(true);
    SetColor(clWindow);
}

void TRichEdit::SetDocument(TRichDocument document) {
    document_ = std::move(document);
    ContentChanged();
}

}  // namespace ui
