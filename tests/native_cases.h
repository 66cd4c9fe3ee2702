// What each widgetset's native controls are checked against: a form on the widgetset's windows, kinds of
// control it has no factory of its own for, the scroll bars a memo shows, and a menu with a shortcut.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/core/forms.h"
#include "ui/core/shortcut.h"
#include "ui/core/stdctrls.h"

// A form of 320 by 240 at (100, 100) on the widgetset's windows, not shown yet.
class NativeFormTest : public ::testing::Test {
protected:
    explicit NativeFormTest(std::unique_ptr<ui::WidgetSet> widgetSet) : app(std::move(widgetSet)) {
        form = new ui::TForm(&app);
        form->SetPosition(ui::poDesigned);
        form->SetBounds(100, 100, 320, 240);
    }
    template <class T> T* Add(ui::TRect bounds) {
        auto* c = new T(form);
        c->SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
        c->SetParent(form);
        return c;
    }
    ui::TApplication app;
    ui::TForm* form;
};

// A kind of button derived from one the widgetsets know.
class TCommandButton : public ui::TButton {
    UI_CLASS(TCommandButton, ui::TButton)
public:
    using TButton::TButton;
};

// A native kind no widgetset knows: painted by the model.
class TGauge : public ui::TNativeControl {
    UI_CLASS(TGauge, ui::TNativeControl)
public:
    using TNativeControl::TNativeControl;
};

// A memo's scroll bars by its ScrollBars, with text that overflows both ways or with text that fits.
struct MemoScrollBarsCase {
    ui::TScrollStyle style;
    bool textFits, vertical, horizontal;
};
inline const MemoScrollBarsCase kMemoScrollBarsCases[] = {
    {ui::ssNone, false, false, false}, {ui::ssVertical, false, true, false}, {ui::ssHorizontal, false, false, true},
    {ui::ssBoth, false, true, true},   {ui::ssBoth, true, true, true},
};

// A memo for each case, side by side on `form`, whose client area must be 480 wide and 120 high at least.
inline std::vector<std::pair<const MemoScrollBarsCase*, ui::TMemo*>> AddMemoForEachCase(ui::TForm& form) {
    std::vector<std::pair<const MemoScrollBarsCase*, ui::TMemo*>> memos;
    int left = 0;
    for (const MemoScrollBarsCase& c : kMemoScrollBarsCases) {
        auto* memo = new ui::TMemo(&form);
        memo->SetBounds(left, 40, 90, 80);
        memo->SetParent(&form);
        left += 95;
        memo->SetWordWrap(false);
        memo->SetScrollBars(c.style);
        if (c.textFits) {
            memo->Lines().Add("one");
        } else {
            for (int i = 0; i < 40; ++i) memo->Lines().Add(std::string(200, 'w'));
        }
        memos.emplace_back(&c, memo);
    }
    return memos;
}

// A menu bar whose one group, "&File", holds "&Save" with Ctrl+S; `saves` counts its choices.
inline void AddSaveMenu(ui::TForm& form, int& saves) {
    auto* menu = new ui::TMainMenu(&form);
    auto* file = new ui::TMenuItem(&form);
    file->SetCaption("&File");
    menu->Items()->Add(file);
    auto* save = new ui::TMenuItem(&form);
    save->SetCaption("&Save");
    save->SetShortCut(ui::kShortCutCtrl | 'S');
    save->OnClick = ui::TNotifyEvent([&saves](ui::TObject*) { ++saves; }, nullptr);
    file->Add(save);
    form.SetMenu(menu);
}
