// What each widgetset's native controls are checked against: a form on the widgetset's windows and kinds of
// control it has no factory of its own for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "ui/core/forms.h"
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
