// Input as the application routes it: the mouse to the control under it, the activation and the focus,
// the keys a window acts on (default and cancel buttons, Tab, Ctrl+Tab, access keys and shortcuts of the
// menu bar).
#include "ui/core/forms.h"

#include "ui/core/comctrls.h"
#include "ui/core/shortcut.h"

#include <algorithm>
#include <functional>

namespace ui {

// Drops every pointer the application and each form keep to `c` (mouse, pressed, focused, active
// and entered control), so that no later mouse, focus or key event reaches a control that is
// leaving through one of them.
void TApplication::ControlLeaving(TControl* c) {
    if (mouseControl_ == c) mouseControl_ = nullptr;
    if (pressed_ == c) pressed_ = nullptr;
    if (focused_ == c) focused_ = nullptr;
    for (TForm* f : screen_.forms_) {
        if (f->activeControl_ == c) f->activeControl_ = nullptr;
        if (f->entered_ == c) f->entered_ = nullptr;
    }
}

void TApplication::ActivateForm(TForm* form) { SwitchActiveForm(form, true); }

// `tellWidgetSet` is true when the core asks for the change and the widgetset's window must be
// activated too, and false when the widgetset reports an activation that has already happened. The
// focus is cleared first, so the old focused control hears FocusChanged(false) before its form is
// told it is inactive.
void TApplication::SwitchActiveForm(TForm* form, bool tellWidgetSet) {
    if (form == activeForm_) return;
    TForm* old = activeForm_;
    activeForm_ = form;
    SetFocused(nullptr, false);
    if (form) {
        screen_.Raise(form);
        // A form with no handle yet is still made the active one in the model.
        if (tellWidgetSet && form->Handle()) form->Handle()->Activate();
    }
    if (old) {
        old->Perform(WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(form));
        if (old->OnDeactivate.Assigned()) old->OnDeactivate(old);
    }
    // Checked again because the old form's WM_ACTIVATE or OnDeactivate handler may have switched
    // to another form; then this one is not told it became active.
    if (form && activeForm_ == form) {
        form->Perform(WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
        if (form->OnActivate.Assigned()) form->OnActivate(form);
    }
}

// focused_ is set before either control is told, so the handlers read the new state. If the old
// control's FocusChanged moves the focus elsewhere, the new control is not told it gained it.
void TApplication::SetFocused(TWinControl* control, bool byKeyboard) {
    if (control == focused_) return;
    TWinControl* old = focused_;
    focused_ = control;
    if (old) old->FocusChanged(false);
    if (control && focused_ == control) control->FocusChanged(byKeyboard);
}

// The steps run in this order: remember the control as its form's active control, activate the
// form, move the focus, run OnExit and OnEnter, and only then set the platform's focus. Focusing
// the form itself leaves activeControl_ as it was and empties entered_, so the control entered
// before it gets OnExit. It throws for a control other than the form that cannot take the focus.
void TApplication::FocusControl(TWinControl* control, bool byKeyboard) {
    if (!control) return;
    TForm* form = control->GetParentForm();
    if (!form) return;
    if (control != form && !control->CanFocus()) throw Exception("Cannot focus a disabled or invisible window");
    if (control != form) form->activeControl_ = control;
    if (activeForm_ != form) SwitchActiveForm(form, true);
    TWinControl* target = control == form ? nullptr : control;
    SetFocused(control, byKeyboard);
    // entered_ is updated before the handlers run; the old control's OnExit comes before the new
    // control's OnEnter.
    if (target != form->entered_) {
        TWinControl* old = form->entered_;
        form->entered_ = target;
        if (old && old->OnExit.Assigned()) old->OnExit(old);
        if (target && target->OnEnter.Assigned()) target->OnEnter(target);
    }
    // A window gets its activation through ActivateForm; only controls inside it take the focus here.
    if (focused_ == control && control != form && control->Handle()) control->Handle()->SetFocus(byKeyboard);
}

// Gives null for a hidden form or a point outside it, and the form itself for a point on its
// frame; inside the client area ControlAtPos chooses, in client coordinates.
TControl* TApplication::ControlUnder(TPoint screen, TForm* under) const {
    if (!under || !under->Visible() || !under->BoundsRect().Contains(screen)) return nullptr;
    TPoint p = under->ScreenToClient(screen);
    if (!under->ClientRect().Contains(p)) return under;  // the frame belongs to the window
    return ControlAtPos(*under, p);
}

// For example, when the mouse leaves a button that sits in a panel on a form, the button gets
// CM_MOUSELEAVE with 0 and the panel and the form each get it with the button as lParam; the
// control now under the mouse then gets CM_MOUSEENTER.
void TApplication::UpdateMouseControl(TPoint screen, TForm* under) {
    TControl* now = ControlUnder(screen, under);
    if (now == mouseControl_) return;
    TControl* old = mouseControl_;
    mouseControl_ = now;
    if (old) {
        old->Perform(CM_MOUSELEAVE, 0, 0);
        // The parents hear of it too, so a window learns when the mouse leaves any control in it.
        for (TControl* p = old->Parent(); p; p = p->Parent())
            p->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(old));
    }
    // It is entered only if no leave handler has changed mouseControl_ in the meantime.
    if (now && mouseControl_ == now) now->Perform(CM_MOUSEENTER, 0, 0);
}

void TApplication::MouseMove(TPoint screen, TForm* under) {
    if (InModalBox()) return;
    DispatchWithReport(this, [&] {
        UpdateMouseControl(screen, under);
        // The control that took the button down hears the moves until it is released, as a captured window does.
        TControl* target = pressed_ ? pressed_ : mouseControl_;
        if (target) target->Perform(WM_MOUSEMOVE, pressed_ ? MK_LBUTTON : 0, PackPoint(target->ScreenToClient(screen)));
    });
}

void TApplication::MouseDown(TPoint screen, TForm* under) {
    if (InModalBox()) return;
    DispatchWithReport(this, [&] {
        UpdateMouseControl(screen, under);
        // pressed_ keeps the control that took the press, so it gets every move and the release
        // even after the mouse has left it.
        pressed_ = mouseControl_;
        if (under && under != activeForm_) {
            // Activation comes before the focus with false, because the click has already
            // activated the window on the desktop; FocusControl then finds the form active and
            // does not ask the widgetset again.
            SwitchActiveForm(under, false);
        }
        // As on the platform, a click puts the focus on a windowed control that takes it.
        if (auto* w = dynamic_cast<TWinControl*>(pressed_); w && w != focused_ && w->TabStop() && w->CanFocus())
            FocusControl(w);
        // The press is sent after the focus has moved, so the control already has the focus while
        // it handles it.
        if (pressed_) pressed_->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PackPoint(pressed_->ScreenToClient(screen)));
    });
}

void TApplication::MouseUp(TPoint screen, TForm* under) {
    if (InModalBox()) return;
    DispatchWithReport(this, [&] {
        UpdateMouseControl(screen, under);
        TControl* target = pressed_;
        // pressed_ is cleared before WM_LBUTTONUP, so the control's handler sees no press in
        // progress.
        pressed_ = nullptr;
        if (!target) return;
        target->Perform(WM_LBUTTONUP, 0, PackPoint(target->ScreenToClient(screen)));
        // A click counts only when the button comes up over the control that took it down; a press
        // dragged off the control and released elsewhere clicks nothing.
        if (target == mouseControl_) target->Click();
    });
}

void TApplication::ControlClicked(TControl& control) {
    if (InModalBox()) return;
    DispatchWithReport(&control, [&] { control.Click(); });
}

void TApplication::MenuItemChosen(TMenuItem& item) {
    if (InModalBox()) return;
    DispatchWithReport(&item, [&] { item.Click(); });
}

void TApplication::AccessibleActionRequested(TControl& control) { PostMessage(&control, CM_ACCESSIBLEACTION); }

// A focus that the desktop reports is taken only when the control can still take it and does not
// already have it.
void TApplication::ControlFocused(TWinControl& control) {
    if (InModalBox()) return;
    DispatchWithReport(&control, [&] {
        if (focused_ != &control && control.CanFocus()) FocusControl(&control);
    });
}

void TApplication::PageChosen(TWinControl& control, int index) {
    if (InModalBox()) return;
    DispatchWithReport(&control, [&] {
        // A control that is not a TPageControl, or an index outside its pages, is ignored.
        if (auto* pc = As<TPageControl>(&control); pc && index >= 0 && index < static_cast<int>(pc->Pages().size()))
            pc->SetActivePage(pc->Pages()[static_cast<size_t>(index)]);
    });
}

namespace {
// Depth-first in Controls order: each child is checked, and then everything inside it, before its
// next sibling. A hidden windowed control is skipped together with all it contains.
TPageControl* FindPageControl(TWinControl& within) {
    for (int i = 0; i < within.ControlCount(); ++i) {
        auto* c = dynamic_cast<TWinControl*>(within.Controls(i));
        if (!c || !c->Visible()) continue;
        if (auto* pages = As<TPageControl>(c)) return pages;
        if (TPageControl* inner = FindPageControl(*c)) return inner;
    }
    return nullptr;
}

// The same depth-first order, skipping hidden or disabled windowed controls and all they contain;
// the first default button (or cancel button) found wins.
TWinControl* FindButton(TWinControl& within, bool wantDefault) {
    for (int i = 0; i < within.ControlCount(); ++i) {
        auto* c = dynamic_cast<TWinControl*>(within.Controls(i));
        if (!c || !c->Visible() || !c->Enabled()) continue;
        if (wantDefault ? c->IsDefaultButton() : c->IsCancelButton()) return c;
        if (TWinControl* inner = FindButton(*c, wantDefault)) return inner;
    }
    return nullptr;
}
}  // namespace

// The key goes to the focused control when it is in this form, otherwise to the form, and then up
// the chain of parents; the first KeyDown that returns true takes it. When none does, FormKey
// decides. While InModalBox() is true it returns false and nothing is dispatched.
bool TApplication::KeyPressed(TForm& form, int key) {
    if (InModalBox()) return false;
    // A handler that fails has still taken its key.
    bool taken = true;
    DispatchWithReport(&form, [&] {
        // A focus that lies in another form is ignored.
        TWinControl* first = focused_ && focused_->GetParentForm() == &form ? focused_ : &form;
        for (TWinControl* c = first; c; c = c->Parent())
            if (c->KeyDown(key)) return;
        taken = FormKey(form, key);
    });
    return taken;
}

// The keys are tried in this order: Enter and Escape, Tab and BackTab, Ctrl+Tab and Ctrl+BackTab,
// then menu shortcuts, and last Alt+letter. False means the key was not taken.
bool TApplication::FormKey(TForm& form, int key) {
    const bool tab = key == KeyCode(Key::Tab) || key == KeyCode(Key::BackTab);
    const bool ctrlTab = key == (kKeyCtrl | KeyCode(Key::Tab)) || key == (kKeyCtrl | KeyCode(Key::BackTab));
    if (key == KeyCode(Key::Enter) || key == KeyCode(Key::Escape)) {
        // Enter stays with a focused control that wants Return, and the default button is not
        // clicked.
        if (key == KeyCode(Key::Enter) && focused_ && focused_->WantsReturn()) return false;
        // Enter looks for the default button and Escape for the cancel button; when there is none
        // the key is not taken.
        TWinControl* button = FindButton(form, key == KeyCode(Key::Enter));
        if (button) button->Click();
        return button != nullptr;
    }
    if (tab) {
        // A depth-first walk of the TabList order. Controls that cannot take the focus themselves
        // still add the ones inside them.
        std::vector<TWinControl*> order;
        std::function<void(TWinControl&)> collect = [&](TWinControl& w) {
            for (TWinControl* c : w.TabList()) {
                if (c->TabStop() && c->CanFocus()) order.push_back(c);
                collect(*c);
            }
        };
        collect(form);
        if (order.empty()) return false;
        // Reversing the list lets the same "next one after the focus" step below move backwards.
        if (key == KeyCode(Key::BackTab)) std::reverse(order.begin(), order.end());
        auto it = std::find(order.begin(), order.end(), focused_);
        // For example, with order [A, B, C]: a focus on B gives C, a focus on C wraps round to A,
        // and no focus, or a focus outside the list, gives A. BackTab works on [C, B, A], so a
        // focus on B gives A.
        TWinControl* next = it == order.end() || std::next(it) == order.end() ? order.front() : *std::next(it);
        FocusControl(next, true);
        return true;
    }
    if (ctrlTab) {
        // The pages of the tab control around the focus, else of the window's first one.
        TPageControl* pages = nullptr;
        // The nearest TPageControl among the focused control and its parents.
        for (TControl* c = focused_; c && !pages; c = c->Parent()) pages = As<TPageControl>(c);
        if (!pages) pages = FindPageControl(form);
        // Ctrl+Tab moves forward and Ctrl+BackTab moves back.
        if (pages) pages->SelectNextPage(key == (kKeyCtrl | KeyCode(Key::Tab)));
        return pages != nullptr;
    }
    // Shortcuts in this form's menu bar come before Alt+letter, which opens the main form's menu.
    return ChooseMenuByShortCut(form, key) || OpenMainMenuByKey(key);
}

// Groups and entries are searched in the bar's order, so the first entry with a matching shortcut
// wins when two share one.
bool TApplication::ChooseMenuByShortCut(TForm& form, int key) {
    // The bar lists only what is visible; an entry in a disabled group cannot be chosen either.
    for (const MenuBarEntry& group : form.MenuBar()) {
        if (!group.enabled) continue;
        for (const MenuBarEntry& entry : group.entries)
            if (entry.enabled && ShortCutKey(entry.item->ShortCut()) == key) {
                MenuItemChosen(*entry.item);
                return true;
            }
    }
    return false;
}

// Only Alt with a capital code from A to Z is handled. It always opens the main form's menu bar,
// whichever form got the key, and needs the main form's handle because the widgetset opens the
// menu. The first enabled group with that access letter wins, and it is passed to the widgetset by
// its index in the bar.
bool TApplication::OpenMainMenuByKey(int key) {
    const int letter = key & ~kKeyAlt;
    if (!(key & kKeyAlt) || letter < 'A' || letter > 'Z' || !mainForm_ || !mainForm_->Handle()) return false;
    const MenuBarDescription bar = mainForm_->MenuBar();
    for (size_t i = 0; i < bar.size(); ++i)
        if (bar[i].enabled && bar[i].accessLetter == letter) {
            mainForm_->Handle()->OpenMenu(static_cast<int>(i));
            return true;
        }
    return false;
}

// The widgetset reports this activation, so it is not told again.
void TApplication::FormActivated(TForm& form) {
    DispatchWithReport(&form, [&] { SwitchActiveForm(&form, false); });
}

// Nothing happens when another form has already become the active one, as a late report of
// deactivation would find.
void TApplication::FormDeactivated(TForm& form) {
    DispatchWithReport(&form, [&] {
        if (activeForm_ == &form) SwitchActiveForm(nullptr, false);
    });
}

}  // namespace ui
