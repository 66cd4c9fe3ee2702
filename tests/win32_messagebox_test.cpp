// The system's message box under the core's modal contract: the program goes on while the box is up.
#include <gtest/gtest.h>

#include <memory>

#include "ui/core/forms.h"
#include "ui/ws/win32/win32widgetset.h"

#include "ui/ws/win32/windowsapi.h"

namespace {

// Finds the box by its caption among the process's dialogs.
::HWND BoxCaptioned(const wchar_t* caption) { return FindWindowW(L"#32770", caption); }

struct Win32App {
    Win32App() : app(std::make_unique<ui::TApplication>(ui::CreateWin32WidgetSet())) {
        owner = new ui::TForm(app.get());
        owner->SetPosition(ui::poDesigned);
        owner->SetBounds(40, 40, 300, 200);
        owner->Show();
        app->ProcessMessages();
    }
    std::unique_ptr<ui::TApplication> app;
    ui::TForm* owner;
};

}  // namespace

TEST(Win32MessageBox, TimersTickWhileTheBoxIsUpAndItsAnswerComesBack) {
    Win32App w;
    int ticks = 0;
    bool answered = false, ownerDisabled = false;
    const ui::HWND timer = ui::AllocateHWnd([&](ui::TMessage& m) {
        if (m.Msg != WM_TIMER) return;
        // Answered at the third tick or the first after it that finds the box on screen.
        if (++ticks < 3 || answered) return;
        ::HWND box = BoxCaptioned(L"Answer me");
        if (box && IsWindowVisible(box)) {
            ownerDisabled = !IsWindowEnabled(GetWindow(box, GW_OWNER));
            PostMessageW(box, WM_COMMAND, IDNO, 0);
            answered = true;
        }
    });
    ui::SetTimer(timer, 1, 20);
    EXPECT_EQ(w.app->MessageBox("Carry on?", "Answer me", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_GE(ticks, 3);
    EXPECT_TRUE(ownerDisabled);
    ui::DeallocateHWnd(timer);
}

TEST(Win32MessageBox, TheProgramEndingTakesTheBoxAway) {
    Win32App w;
    const ui::HWND timer = ui::AllocateHWnd([&](ui::TMessage& m) {
        if (m.Msg == WM_TIMER && BoxCaptioned(L"Left alone")) w.app->Terminate();
    });
    ui::SetTimer(timer, 1, 20);
    EXPECT_EQ(w.app->MessageBox("Nobody answers.", "Left alone", MB_YESNO), IDNO);
    EXPECT_EQ(BoxCaptioned(L"Left alone"), nullptr);
    ui::DeallocateHWnd(timer);
}
