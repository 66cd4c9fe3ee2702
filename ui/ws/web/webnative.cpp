/*
 * Builds HTML elements for the core's native controls and registers a handle class for each
 * control type. Each handle derives from ChildHandle, creates its element in the control's font,
 * and fills it in ContentChanged. The constructor calls ContentChanged once, and later calls bring
 * the element back in line with the model. Clicks come back through registered actions whose ids
 * sit in data-action attributes. A handle forgets its actions when it is destroyed or rebuilt, so
 * a stale id finds nothing.
 */
#include "ui/ws/web/webnative.h"

#include "ui/core/comctrls.h"
#include "ui/core/stdctrls.h"
#include "ui/ws/web/webcontext.h"
#include "ui/ws/web/webtext.h"
#include "ui/ws/web/webwindows.h"

namespace ui::web {

namespace {

// Puts a newline between lines and none after the last: {"a","b"} gives "a\nb", and an empty list
// gives "".
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}

// A native control's element in the control's font.
Element Make(const char* tag, Element parent, const char* className, const TFont& font) {
    const Element e = CreateElement(tag, parent, className);
    SetElementStyle(e, "font", CssFont(font));
    return e;
}

class ButtonHandle : public ChildHandle {
public:
    ButtonHandle(TButton& button, Element parent)
            : ChildHandle(button, Make("button", parent, "button", button.Font())),
              button_(button),
              action_(RegisterAction([this] { Shared().events->ControlClicked(button_); })) {
        SetElementAttribute(element_, "data-action", std::to_string(action_));
        ContentChanged();
    }
    // Forgetting the action keeps a later click on the removed element from reaching a destroyed
    // handle.
    ~ButtonHandle() override { ForgetAction(action_); }
    void SetText(const std::string& s) override { SetElementText(element_, s); }
    // Only the default flag follows the model here; the caption arrives through SetText.
    void ContentChanged() override { SetElementAttribute(element_, "data-default", button_.Default() ? "1" : "0"); }

private:
    TButton& button_;
    int action_;
};

class MemoHandle : public ChildHandle {
public:
    MemoHandle(TMemo& memo, Element parent)
            : ChildHandle(memo, Make("textarea", parent, "memo", memo.Font())), memo_(memo) {
        ContentChanged();
    }
    void ContentChanged() override {
        SetElementText(element_, Joined(memo_.Lines().Lines()));
        NameNativeElement(element_, memo_);
        if (memo_.ReadOnly()) SetElementAttribute(element_, "readonly", "");
        SetElementStyle(element_, "white-space", memo_.WordWrap() ? "pre-wrap" : "pre");
        // Each axis gets a permanent bar or none at all; an axis without a bar clips its overflow
        // instead of scrolling.
        const TShownScrollBars shown = ShownScrollBars(memo_.ScrollBars());
        SetElementStyle(element_, "overflow-y", shown.Vertical ? "scroll" : "hidden");
        SetElementStyle(element_, "overflow-x", shown.Horizontal ? "scroll" : "hidden");
    }

private:
    TMemo& memo_;
};

// The document's paragraphs and runs as HTML, each run in its font, size, weight and colour.
class RichEditHandle : public ChildHandle {
public:
    RichEditHandle(TRichEdit& rich, Element parent)
            : ChildHandle(rich, Make("div", parent, "richedit", rich.Font())), rich_(rich) {
        SetElementAttribute(element_, "role", "document");
        // Focusable as the other native controls are, for the core's focus and for scrolling by keys.
        SetElementAttribute(element_, "tabindex", "0");
        NameNativeElement(element_, rich_);
        ContentChanged();
    }
    void ContentChanged() override {
        // Rebuilt from nothing on each change, so paragraphs and runs that left the document leave
        // no element behind.
        EmptyElement(element_);
        SetElementStyle(element_, "background", CssColor(rich_.Color()));
        for (const TRichParagraph& paragraph : rich_.Document().Paragraphs) {
            const Element p = CreateElement("p", element_, "");
            SetElementStyle(p, "position", "static");
            // An empty paragraph keeps a line of the default font's height.
            if (paragraph.empty()) SetElementText(p, "\u00a0");
            for (const TRichRun& run : paragraph) {
                const Element span = CreateElement("span", p, "");
                SetElementStyle(span, "position", "static");
                // The run's own font is tried first, with Tahoma and then sans-serif used when the
                // page lacks it.
                SetElementStyle(span, "font-family", "\"" + run.FontName + "\", Tahoma, sans-serif");
                // Sizes are stored in half points: 21 gives "10.500000pt", since std::to_string
                // prints six decimals.
                SetElementStyle(span, "font-size", std::to_string(run.HalfPoints / 2.0) + "pt");
                SetElementStyle(span, "font-weight", run.Bold ? "bold" : "normal");
                SetElementStyle(span, "color", CssColor(run.Color));
                SetElementText(span, run.Text);
            }
        }
    }

private:
    TRichEdit& rich_;
};

class StatusBarHandle : public ChildHandle {
public:
    StatusBarHandle(TStatusBar& bar, Element parent)
            : ChildHandle(bar, Make("div", parent, "statusbar", bar.Font())), bar_(bar) {
        SetElementAttribute(element_, "role", "status");
        ContentChanged();
    }
    void ContentChanged() override {
        EmptyElement(element_);
        // Rebuilt in full on each change, one span per panel in index order.
        for (int i = 0; i < bar_.PanelCount(); ++i) {
            const TStatusPanel& p = bar_.Panel(i);
            const Element panel = CreateElement("span", element_, p.Bevel ? "panel bevel" : "panel");
            SetElementStyle(panel, "position", "static");
            // Every panel but the last takes its fixed width in pixels, and the last grows into
            // the rest. For example, panels of 100, 80 and 60 show as 100px, 80px and whatever
            // remains, so the last panel's own width is unused.
            if (i + 1 < bar_.PanelCount())
                SetElementStyle(panel, "width", std::to_string(p.Width) + "px");
            else
                SetElementStyle(panel, "flex", "1");
            SetElementText(panel, p.Text);
        }
    }

private:
    TStatusBar& bar_;
};

// The tabs as an ARIA tab list over the pane in which the pages stand.
class PageControlHandle : public ChildHandle {
public:
    PageControlHandle(TPageControl& pc, Element parent)
            : ChildHandle(pc, Make("div", parent, "pagecontrol", pc.Font())), pc_(pc) {
        // The pane sits kTabHeight pixels down, under a tab strip of that same height.
        pane_ = CreateElement("div", element_, "pane");
        tabs_ = CreateElement("div", element_, "tabs");
        SetElementAttribute(tabs_, "role", "tablist");
        SetElementStyle(pane_, "top", std::to_string(TPageControl::kTabHeight) + "px");
        SetElementStyle(tabs_, "height", std::to_string(TPageControl::kTabHeight) + "px");
        ContentChanged();
    }
    ~PageControlHandle() override { Forget(); }
    void ContentChanged() override {
        // The old tabs' actions are forgotten before the tabs are rebuilt, so the ids do not pile
        // up across rebuilds.
        Forget();
        EmptyElement(tabs_);
        const std::vector<TTabSheet*> pages = pc_.Pages();
        for (size_t i = 0; i < pages.size(); ++i) {
            const Element tab = CreateElement("button", tabs_, "tab");
            SetElementStyle(tab, "position", "static");
            SetElementAttribute(tab, "role", "tab");
            SetElementAttribute(tab, "aria-selected", pages[i] == pc_.ActivePage() ? "true" : "false");
            SetElementText(tab, pages[i]->Caption());
            // Each tab reports its index in Pages() as it stood at this rebuild; a change to the
            // pages needs another ContentChanged.
            const int action = RegisterAction([this, i] { Shared().events->PageChosen(pc_, static_cast<int>(i)); });
            actions_.push_back(action);
            SetElementAttribute(tab, "data-action", std::to_string(action));
        }
    }

private:
    void Forget() {
        for (int a : actions_) ForgetAction(a);
        actions_.clear();
    }
    TPageControl& pc_;
    Element pane_, tabs_;
    std::vector<int> actions_;
};

}  // namespace

// Each Add pairs a core control class with the handle class the registry builds for it.
void RegisterNativeControls(NativeControlRegistry<Element>& registry) {
    registry.Add<TButton, ButtonHandle>();
    registry.Add<TMemo, MemoHandle>();
    registry.Add<TRichEdit, RichEditHandle>();
    registry.Add<TStatusBar, StatusBarHandle>();
    registry.Add<TPageControl, PageControlHandle>();
}

}  // namespace ui::web
