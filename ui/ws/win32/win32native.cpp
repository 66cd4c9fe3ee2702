/*
 * Wraps system controls (push button, multiline edit, status bar, tab control, and a rich edit
 * built elsewhere) as the windows of model controls. Each NativeHandle creates its window through
 * Create, stores itself in a window property and subclasses the window with NativeProc, which lets
 * the system procedure answer first and then reports focus and mouse. The parent's WM_COMMAND,
 * WM_NOTIFY and color messages reach the handle through NativeNotification, which finds it by that
 * property on the sending window. ContentChanged brings the window in line with the model and may
 * recreate it through Create when its style must change.
 */
#include "ui/ws/win32/win32native.h"

#include <optional>
#include <vector>

#include "ui/core/textchange.h"
#include "ui/ws/win32/win32screens.h"
#include "ui/ws/win32/win32richedit.h"
#include "ui/ws/win32/win32text.h"

#include <commctrl.h>

namespace ui::win32 {

namespace {

// Property under which each subclassed window keeps its NativeHandle; HandleOf reads it to tell
// our controls from any other window.
constexpr const wchar_t* kHandleProperty = L"SettingsNativeHandle";

NativeHandle* HandleOf(::HWND window) {
    return window ? static_cast<NativeHandle*>(GetPropW(window, kHandleProperty)) : nullptr;
}

// Lets the control have each message, then reports the user's focus and the mouse over it.
::LRESULT CALLBACK NativeProc(::HWND window, UINT msg, ::WPARAM w, ::LPARAM l) {
    // Once Release has removed the property, any message still arriving here goes to
    // DefWindowProcW.
    NativeHandle* handle = HandleOf(window);
    if (!handle) return DefWindowProcW(window, msg, w, l);
    // The control's answer is returned unchanged; the reports below do not alter it.
    const ::LRESULT result = CallWindowProcW(handle->SystemProc(), window, msg, w, l);
    if (Events())
        Reported([&] {
            if (msg == WM_SETFOCUS)
                Events()->ControlFocused(handle->Control());
            else
                ReportMouse(window, msg, l);
            return ::LRESULT{0};
        });
    return result;
}

// Gives the window back its own procedure.
void Release(::HWND window, WNDPROC systemProc) {
    // The procedure goes back before the property is removed, so no message reaches NativeProc in
    // between and falls through to DefWindowProcW instead of the control.
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc));
    RemovePropW(window, kHandleProperty);
}

class ButtonHandle : public NativeHandle {
public:
    ButtonHandle(TButton& button, ::HWND parent) : NativeHandle(button, parent), button_(button) {
        Create(L"BUTTON", Style());
    }
    void SetText(const std::string& s) override { Win32Handle::SetText(s); }
    // BM_SETSTYLE with TRUE redraws, so a change of the model's default button switches the style
    // without recreating the window.
    void ContentChanged() override { SendMessageW(Window(), BM_SETSTYLE, Style(), TRUE); }
    void Command(unsigned code) override {
        if (code == BN_CLICKED) Events()->ControlClicked(button_);
    }

private:
    DWORD Style() const { return button_.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }
    TButton& button_;
};

class MemoHandle : public NativeHandle {
public:
    // Window() is still null here, so ContentChanged creates the edit window and sets its whole
    // text.
    MemoHandle(TMemo& memo, ::HWND parent) : NativeHandle(memo, parent), memo_(memo) { ContentChanged(); }
    ~MemoHandle() override {
        if (brush_) DeleteObject(brush_);
    }
    void ContentChanged() override {
        // An edit control takes its wrapping and scroll bars when it is made.
        const DWORD style = ES_MULTILINE | ES_AUTOVSCROLL | (memo_.WordWrap() ? 0 : ES_AUTOHSCROLL) |
                            (memo_.ReadOnly() ? ES_READONLY : 0) | ScrollBarStyle(memo_.ScrollBars());
        // A recreated window starts empty, so shown_ is cleared and the full text is set below.
        if (!Window() || style != CreatedStyle()) {
            Create(L"EDIT", style, WS_EX_CLIENTEDGE);
            shown_.reset();
        }
        // Lines {"ab", "c"} give L"ab\r\nc", the line break an edit control expects.
        const std::wstring wide = JoinLines();
        if (!shown_) {
            SetWindowTextW(Window(), wide.c_str());
        } else if (*shown_ != wide) {
            // Only the span that differs between what the window holds and the new text is
            // replaced.
            Replace(ChangeBetween(std::wstring_view(*shown_), std::wstring_view(wide)), wide);
        }
        shown_ = wide;
    }
    // Answers WM_CTLCOLOREDIT and WM_CTLCOLORSTATIC (a read-only edit sends the latter); the brush
    // is remade only when the model's color changes, and the destructor deletes the last one.
    HBRUSH Background(HDC dc) override {
        const TColor color = ColorToRGB(memo_.Color());
        if (!brush_ || color != brushColor_) {
            if (brush_) DeleteObject(brush_);
            brush_ = CreateSolidBrush(color);
            brushColor_ = color;
        }
        SetBkColor(dc, color);
        SetTextColor(dc, ColorToRGB(memo_.Font().Color));
        return brush_;
    }

private:
    // Replaces only what changed, keeping the user's selection and the lines in view.
    void Replace(const TextChange& change, const std::wstring& text) {
        ::HWND edit = Window();
        DWORD start = 0, end = 0;
        // Selection and scroll position are read before the edit so they can be put back
        // afterwards.
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<::WPARAM>(&start), reinterpret_cast<::LPARAM>(&end));
        const ::LRESULT firstVisible = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
        // With redraw off, the intermediate selection and replacement are not painted; the
        // InvalidateRect below repaints once at the end.
        SendMessageW(edit, WM_SETREDRAW, FALSE, 0);
        // Example: at 3 with removed 2 selects characters 3 to 5, which EM_REPLACESEL then
        // overwrites with the inserted part; FALSE leaves it off the undo buffer.
        SendMessageW(edit, EM_SETSEL, change.at, change.at + change.removed);
        const std::wstring inserted = text.substr(change.at, change.inserted);
        SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<::LPARAM>(inserted.c_str()));
        // PositionAfter maps the old selection ends to where they lie after the change.
        SendMessageW(edit, EM_SETSEL, PositionAfter(change, start), PositionAfter(change, end));
        SendMessageW(edit, EM_LINESCROLL, 0, firstVisible - SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
        SendMessageW(edit, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(edit, nullptr, TRUE);
    }
    std::wstring JoinLines() const {
        std::string text;
        const auto& lines = memo_.Lines().Lines();
        for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
        return Widen(text);
    }
    TMemo& memo_;
    std::optional<std::wstring> shown_;  // what the window holds, once set
    HBRUSH brush_ = nullptr;
    TColor brushColor_ = 0;
};

class StatusBarHandle : public NativeHandle {
public:
    StatusBarHandle(TStatusBar& bar, ::HWND parent) : NativeHandle(bar, parent), bar_(bar) {
        // Placed by the model, not by the parent's size; as on the platform, with a size grip.
        Create(STATUSCLASSNAMEW, CCS_NOPARENTALIGN | CCS_NORESIZE | SBARS_SIZEGRIP);
        // The parts and texts are set once the window exists, since Window() is needed for the
        // scale.
        ContentChanged();
    }
    void ContentChanged() override {
        // Each panel but the last as wide as it asks; the last takes the rest.
        std::vector<int> rightEdges;
        int right = 0;
        const double scale = WindowScale(Window());
        // Widths accumulate in model units and are then scaled; widths 100, 50, 80 at scale 1.5
        // give right edges 150, 225 and -1, where -1 runs to the bar's right edge.
        for (int i = 0; i < bar_.PanelCount(); ++i) {
            right += bar_.Panel(i).Width;
            rightEdges.push_back(i + 1 == bar_.PanelCount() ? -1 : ScaleRect({0, 0, right, 0}, scale).right);
        }
        // A bar with no panels still gets one part spanning the whole bar.
        if (rightEdges.empty()) rightEdges.push_back(-1);
        SendMessageW(Window(), SB_SETPARTS, rightEdges.size(), reinterpret_cast<::LPARAM>(rightEdges.data()));
        for (int i = 0; i < bar_.PanelCount(); ++i) {
            const TStatusPanel& panel = bar_.Panel(i);
            const std::wstring text = Widen(panel.Text);
            // The panel index sits in the low bits of wParam; SBT_NOBORDERS drops the bevel for
            // panels that ask for none.
            SendMessageW(Window(), SB_SETTEXTW, static_cast<::WPARAM>(i) | (panel.Bevel ? 0 : SBT_NOBORDERS),
                         reinterpret_cast<::LPARAM>(text.c_str()));
        }
    }

private:
    TStatusBar& bar_;
};

class PageControlHandle : public NativeHandle {
public:
    PageControlHandle(TPageControl& pc, ::HWND parent) : NativeHandle(pc, parent), pc_(pc) {
        // The pages are child windows of the tab control, which must not paint over them.
        Create(WC_TABCONTROLW, WS_CLIPCHILDREN);
        ContentChanged();
    }
    void ContentChanged() override {
        // The model's tab height, scaled to the window's DPI.
        const int tabHeight = ScaleRect({0, 0, 0, TPageControl::kTabHeight}, WindowScale(Window())).bottom;
        SendMessageW(Window(), TCM_SETITEMSIZE, 0, MAKELPARAM(0, tabHeight));
        const std::vector<TTabSheet*> pages = pc_.Pages();
        std::vector<std::wstring> captions;
        // Stays -1 when no page is the active page, and is passed on as such.
        int active = -1;
        for (size_t i = 0; i < pages.size(); ++i) {
            captions.push_back(Widen(pages[i]->Caption()));
            if (pages[i] == pc_.ActivePage()) active = static_cast<int>(i);
        }
        // The tabs are made again only when they change: a choice being reported keeps its tabs.
        if (captions != captions_) {
            SendMessageW(Window(), TCM_DELETEALLITEMS, 0, 0);
            for (size_t i = 0; i < captions.size(); ++i) {
                TCITEMW item{};
                item.mask = TCIF_TEXT;
                item.pszText = captions[i].data();
                SendMessageW(Window(), TCM_INSERTITEMW, i, reinterpret_cast<::LPARAM>(&item));
            }
            captions_ = std::move(captions);
        }
        // TCM_SETCURSEL does not send TCN_SELCHANGE, so syncing from the model is not reported
        // back as the user's choice.
        if (SendMessageW(Window(), TCM_GETCURSEL, 0, 0) != active) SendMessageW(Window(), TCM_SETCURSEL, active, 0);
    }
    void Notify(const NMHDR& header) override {
        if (header.code != TCN_SELCHANGE) return;
        const auto index = static_cast<int>(SendMessageW(Window(), TCM_GETCURSEL, 0, 0));
        // -1 means no tab is selected; nothing is reported then.
        if (index >= 0) Events()->PageChosen(pc_, index);
    }

private:
    TPageControl& pc_;
    std::vector<std::wstring> captions_;
};

}  // namespace

void LoadNativeControls() {
    // Registers the status bar, tab and standard control classes; this must happen before windows
    // of those classes are created.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

DWORD ScrollBarStyle(TScrollStyle s) {
    const TShownScrollBars shown = ShownScrollBars(s);
    return (shown.Vertical ? WS_VSCROLL : 0) | (shown.Horizontal ? WS_HSCROLL : 0);
}

NativeHandle::~NativeHandle() {
    // The window gets its own procedure back, so later messages never reach NativeProc for a
    // handle that no longer exists.
    if (Window()) Release(Window(), systemProc_);
}

void NativeHandle::Create(const wchar_t* windowClass, DWORD style, DWORD exStyle) {
    ::HWND old = window_;
    // On recreation the new window keeps the old one's visibility and disabled state.
    const auto kept = old ? static_cast<DWORD>(GetWindowLongPtrW(old, GWL_STYLE)) & (WS_VISIBLE | WS_DISABLED) : 0;
    const double scale = WindowScale(parent_);
    const TRect r = ScaleRect(control_.BoundsRect(), scale);
    style_ = style;
    window_ = CreateWindowExW(exStyle, windowClass, L"",
                              WS_CHILD | WS_CLIPSIBLINGS | (control_.TabStop() ? WS_TABSTOP : 0) | style | kept, r.left,
                              r.top, r.Width(), r.Height(), parent_, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<::WPARAM>(Fonts().Get(control_.Font(), scale)), FALSE);
    // systemProc_ is overwritten below, yet the old window must get back its own procedure.
    const WNDPROC oldProc = systemProc_;
    // The property is set before subclassing, so NativeProc finds the handle from the first
    // message it sees; messages sent during CreateWindowExW only reach the system procedure.
    SetPropW(window_, kHandleProperty, this);
    systemProc_ =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NativeProc)));
    if (!old) return;
    // Inserted right after the old window in the z-order, so once the old one is destroyed the new
    // one takes its place among its siblings.
    SetWindowPos(window_, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Release(old, oldProc);
    DestroyWindow(old);
}

void NativeHandle::Rescale(const TWinControl& control) {
    Win32Handle::Rescale(control);
    // Fonts are fetched per scale, so a new DPI needs a new font; ContentChanged then recomputes
    // the scaled part edges and tab height.
    SendMessageW(Window(), WM_SETFONT, reinterpret_cast<::WPARAM>(Fonts().Get(control_.Font(), WindowScale(Window()))),
                 TRUE);
    ContentChanged();
}

void RegisterNativeControls(NativeControlRegistry<::HWND>& registry) {
    registry.Add<TButton, ButtonHandle>();
    registry.Add<TMemo, MemoHandle>();
    // The rich edit handle comes from a factory function rather than a handle class.
    registry.Add<TRichEdit>(CreateRichEditHandle);
    registry.Add<TStatusBar, StatusBarHandle>();
    registry.Add<TPageControl, PageControlHandle>();
}

bool NativeNotification(UINT msg, ::WPARAM w, ::LPARAM l, ::LRESULT& result) {
    switch (msg) {
        case WM_COMMAND:
            // Menu commands carry a zero lParam, which HandleOf turns into nullptr, so they fall
            // through to the caller.
            if (NativeHandle* handle = HandleOf(reinterpret_cast<::HWND>(l))) {
                handle->Command(HIWORD(w));
                result = 0;
                return true;
            }
            return false;
        case WM_NOTIFY:
            if (NativeHandle* handle = HandleOf(reinterpret_cast<const NMHDR*>(l)->hwndFrom)) {
                handle->Notify(*reinterpret_cast<const NMHDR*>(l));
                result = 0;
                return true;
            }
            return false;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            if (NativeHandle* handle = HandleOf(reinterpret_cast<::HWND>(l)))
                if (HBRUSH brush = handle->Background(reinterpret_cast<HDC>(w))) {
                    result = reinterpret_cast<::LRESULT>(brush);
                    return true;
                }
            return false;
        default: return false;
    }
}

}  // namespace ui::win32
