// The accessible descriptions of the component layer's controls, derived from their model state.
#include "ui/core/accessible.h"

#include "ui/core/comctrls.h"
#include "ui/core/extctrls.h"
#include "ui/core/forms.h"
#include "ui/core/stdctrls.h"

namespace ui {

// An "&" is skipped and the next character kept whatever it is, so "&&File" gives "&File" and
// "&Open" gives "Open"; a lone trailing "&" is dropped.
std::string StripAccessKeys(std::string_view caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 == caption.size()) break;
            ++i;
        }
        out += caption[i];
    }
    return out;
}

// Only a CR directly followed by LF is dropped, so "a\r\nb" gives "a\nb" and a lone CR stays.
std::string PlainLines(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

void AccessibleChanged(const TControl& control) {
    // Does nothing when there is no application.
    if (TApplication* app = Application()) app->WS().AccessibleChanged(control);
}

// The role stays Pane, and the bounds are the screen position from ClientOrigin with the control's
// own width and height.
AccessibleInfo TControl::Accessible() const {
    AccessibleInfo info;
    if (!Showing()) info.states |= asInvisible;
    if (!enabled_) info.states |= asUnavailable;
    const TPoint origin = ClientOrigin();
    info.bounds = Bounds(origin.x, origin.y, width_, height_);
    return info;
}

AccessibleInfo TWinControl::Accessible() const {
    AccessibleInfo info = TControl::Accessible();
    // Focusable needs both the tab stop and CanFocus.
    if (tabStop_ && CanFocus()) info.states |= asFocusable;
    if (Focused()) info.states |= asFocused;
    return info;
}

std::vector<TControl*> TWinControl::AccessibleChildren() const { return controls_; }

AccessibleInfo TForm::Accessible() const {
    AccessibleInfo info = TWinControl::Accessible();
    // The main window is the program's frame; every other window stands over it.
    const TApplication* app = Application();
    // Frame only when an application exists and this is its main form.
    info.role = app && app->MainForm() == this ? AccessibleRole::Frame : AccessibleRole::Dialog;
    info.name = Caption();
    if (Active()) info.states |= asActive;
    // Overwrites the base bounds with the form's outer rectangle.
    info.bounds = BoundsRect();
    return info;
}

AccessibleInfo TLabel::Accessible() const {
    AccessibleInfo info = TGraphicControl::Accessible();
    info.role = AccessibleRole::Label;
    // Painted as it is written, "&" included.
    info.name = info.text = PlainLines(Caption());
    return info;
}

AccessibleInfo TButton::Accessible() const {
    AccessibleInfo info = TNativeControl::Accessible();
    info.role = AccessibleRole::PushButton;
    info.name = StripAccessKeys(Caption());
    if (default_) info.states |= asDefault;
    return info;
}

AccessibleInfo TMemo::Accessible() const {
    AccessibleInfo info = TNativeControl::Accessible();
    info.role = AccessibleRole::Text;
    // Lines are joined by "\n" with no trailing break; an empty memo gives empty text.
    for (int i = 0; i < lines_.Count(); ++i) info.text += (i ? "\n" : "") + lines_[i];
    // Multi-line is always set; read-only is added only when set.
    info.states |= asMultiLine | (readOnly_ ? asReadOnly : 0);
    return info;
}

AccessibleInfo TRichEdit::Accessible() const {
    AccessibleInfo info = TNativeControl::Accessible();
    info.role = AccessibleRole::Text;
    // The rich edit's plain text goes through PlainLines, whereas memo lines are joined directly.
    info.text = PlainLines(document_.PlainText());
    info.states |= asMultiLine | (readOnly_ ? asReadOnly : 0);
    return info;
}

AccessibleInfo TStatusBar::Accessible() const {
    AccessibleInfo info = TNativeControl::Accessible();
    info.role = AccessibleRole::StatusBar;
    // Empty panels are skipped, so no double spaces appear: "Ready", "" and "Ln 3" give "Ready Ln
    // 3".
    for (const TStatusPanel& p : panels_) {
        if (p.Text.empty()) continue;
        if (!info.name.empty()) info.name += ' ';
        info.name += p.Text;
    }
    return info;
}

AccessibleInfo TPageControl::Accessible() const {
    AccessibleInfo info = TNativeControl::Accessible();
    info.role = AccessibleRole::PageTabList;
    return info;
}

AccessibleInfo TTabSheet::Accessible() const {
    AccessibleInfo info = TCustomControl::Accessible();
    info.role = AccessibleRole::PageTab;
    info.name = StripAccessKeys(Caption());
    return info;
}

// Named by its caption as written; the role stays Pane.
AccessibleInfo TCustomPanel::Accessible() const {
    AccessibleInfo info = TCustomControl::Accessible();
    info.name = Caption();
    return info;
}

// An image gets no name.
AccessibleInfo TImage::Accessible() const {
    AccessibleInfo info = TGraphicControl::Accessible();
    info.role = AccessibleRole::Image;
    return info;
}

}  // namespace ui
