// The core under the system's dispatch: the system's own modal loops -- a message box, a tracked menu --
// run its timers and posted messages as the program's loop does, and an error inside a window procedure
// reaches the error report instead of ending the process.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "ui/core/forms.h"
#include "ui/core/menus.h"
#include "ui/ws/win32/win32widgetset.h"
#include "ui/ws/win32/win32windows.h"

#include "ui/ws/win32/windowsapi.h"

namespace {

// Finds the box by its caption among the process's dialogs.
::HWND BoxCaptioned(const wchar_t* caption) { return FindWindowW(L"#32770", caption); }

struct Win32App {
    Win32App() : app(std::make_unique<ui::TApplication>(ui::CreateWin32WidgetSet())) {
        main = app->CreateForm<ui::TForm>();
        main->SetPosition(ui::poDesigned);
        main->SetBounds(40, 40, 300, 200);
        main->Show();
        app->ProcessMessages();
    }
    ~Win32App() {
        if (timer) ui::DeallocateHWnd(timer);
    }
    // Calls `tick` every 20 ms of the core's clock, from whatever loop is running.
    void Every20Ms(std::function<void()> tick) {
        timer = ui::AllocateHWnd([tick = std::move(tick)](ui::TMessage& m) {
            if (m.Msg == WM_TIMER) tick();
        });
        ui::SetTimer(timer, 1, 20);
    }
    std::unique_ptr<ui::TApplication> app;
    ui::TForm* main;
    ui::HWND timer = 0;
};

// What a box looked like to the program while it was up.
struct SeenBox {
    ::HWND owner = nullptr;
    bool mainEnabled = true;
};

// Answers the box captioned `caption` with `answer` at the third tick that finds it on screen.
std::function<void()> AnswerAtTheThirdTick(const wchar_t* caption, int answer, int& ticks, SeenBox& seen) {
    return [caption, answer, &ticks, &seen] {
        ::HWND box = BoxCaptioned(caption);
        if (!box || !IsWindowVisible(box) || ++ticks != 3) return;
        seen.owner = GetWindow(box, GW_OWNER);
        seen.mainEnabled = IsWindowEnabled(ui::win32::WindowOf(ui::Application()->MainForm()));
        PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
    };
}

}  // namespace

TEST(Win32MessageBox, TimersTickWhileTheBoxIsUpAndItsAnswerComesBack) {
    Win32App w;
    int ticks = 0;
    SeenBox seen;
    w.Every20Ms(AnswerAtTheThirdTick(L"Answer me", IDNO, ticks, seen));
    EXPECT_EQ(w.app->MessageBox("Carry on?", "Answer me", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(seen.owner, ui::win32::WindowOf(w.main));
    EXPECT_FALSE(seen.mainEnabled);
    EXPECT_TRUE(IsWindowEnabled(ui::win32::WindowOf(w.main)));
}

// The box belongs to the active window, or to the main window while another program is active; the main
// window takes no input while it is up either way.
TEST(Win32MessageBox, TheActiveWindowOrElseTheMainOneOwnsTheBoxAndTheMainWindowWaitsForIt) {
    Win32App w;
    auto* popup = new ui::TForm(w.main);
    popup->SetPosition(ui::poDesigned);
    popup->SetBorderStyle(ui::bsToolWindow);
    popup->SetBounds(400, 40, 200, 100);
    popup->Show();
    struct Case {
        const char* name;
        ui::TForm* active;
        ui::TForm* owner;
    } cases[] = {{"a popup active", popup, popup}, {"no window of ours active", nullptr, w.main}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.app->ActivateForm(c.active);
        w.app->ProcessMessages();
        int ticks = 0;
        SeenBox seen;
        w.Every20Ms(AnswerAtTheThirdTick(L"Owned", IDOK, ticks, seen));
        EXPECT_EQ(w.app->MessageBox("Whose?", "Owned", MB_OK), IDOK);
        EXPECT_EQ(seen.owner, ui::win32::WindowOf(c.owner));
        EXPECT_FALSE(seen.mainEnabled);
        EXPECT_TRUE(IsWindowEnabled(ui::win32::WindowOf(w.main)));
        ui::DeallocateHWnd(w.timer);
        w.timer = 0;
    }
}

TEST(Win32MessageBox, TheProgramEndingTakesTheBoxAway) {
    Win32App w;
    w.Every20Ms([&] {
        if (BoxCaptioned(L"Left alone")) w.app->Terminate();
    });
    EXPECT_EQ(w.app->MessageBox("Nobody answers.", "Left alone", MB_YESNO), IDNO);
    EXPECT_EQ(BoxCaptioned(L"Left alone"), nullptr);
}

// Should the core's timers stop inside a loop of the system's, the system's own timer ends the menu, so
// that the test fails instead of hanging.
void CALLBACK EndTheMenu(::HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

// The menu bar tracked after an access key is a loop of the system's own, inside which the core's
// timers tick; the fifth tick inside it closes the menu.
TEST(Win32Loops, TimersTickWhileTheMenuIsHeldOpen) {
    Win32App w;
    auto* menu = new ui::TMainMenu(w.main);
    auto* file = new ui::TMenuItem(menu);
    file->SetCaption("&File");
    auto* exit = new ui::TMenuItem(menu);
    exit->SetCaption("E&xit");
    file->Add(exit);
    menu->Items()->Add(file);
    w.main->SetMenu(menu);
    w.app->ProcessMessages();
    int ticksInMenu = 0;
    w.Every20Ms([&] {
        GUITHREADINFO gui{};
        gui.cbSize = sizeof gui;
        if (GetGUIThreadInfo(GetCurrentThreadId(), &gui) && (gui.flags & GUI_INMENUMODE) && ++ticksInMenu == 5) EndMenu();
    });
    w.main->Handle()->OpenMenu(0);
    const UINT_PTR rescue = SetTimer(nullptr, 0, 5000, &EndTheMenu);
    w.app->ProcessMessages();  // the menu's loop runs inside this dispatch until the menu closes
    KillTimer(nullptr, rescue);
    EXPECT_EQ(ticksInMenu, 5);
}

// A window procedure whose work fails, through the same guard as the program's own.
::LRESULT CALLBACK FailingProc(::HWND window, UINT msg, ::WPARAM wp, ::LPARAM lp) {
    if (msg != WM_APP) return DefWindowProcW(window, msg, wp, lp);
    return ui::win32::Reported([]() -> ::LRESULT { throw std::runtime_error("the paint failed"); }, 7);
}

TEST(Win32Dispatch, AnErrorInsideAWindowProcedureIsReportedAndTheProgramCarriesOn) {
    Win32App w;
    WNDCLASSEXW failing{};
    failing.cbSize = sizeof failing;
    failing.lpszClassName = L"FailingWindow";
    failing.hInstance = GetModuleHandleW(nullptr);
    failing.lpfnWndProc = &FailingProc;
    RegisterClassExW(&failing);
    ::HWND window = CreateWindowExW(0, L"FailingWindow", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, failing.hInstance, nullptr);
    int ticks = 0;
    SeenBox seen;
    w.app->Title = "Failed";
    w.Every20Ms(AnswerAtTheThirdTick(L"Failed", IDOK, ticks, seen));
    EXPECT_EQ(SendMessageW(window, WM_APP, 0, 0), 7);  // through the system's frames
    EXPECT_EQ(ticks, 3);                                 // the report's box was up, and answered
    DestroyWindow(window);
}
