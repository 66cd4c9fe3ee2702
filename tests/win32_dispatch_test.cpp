// The core under the system's dispatch: the system's own modal loops -- a message box, a tracked menu --
// run its timers and posted messages as the program's loop does, and an error inside a window procedure
// reaches the error report instead of ending the process.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "ui/core/forms.h"
#include "ui/core/menus.h"
#include "ui/ws/win32/win32widgetset.h"
#include "ui/ws/win32/win32windows.h"

#include "ui/ws/win32/windowsapi.h"

namespace {

// Finds the box by its caption among the process's dialogs.
::HWND BoxCaptioned(const wchar_t* caption) { return FindWindowW(L"#32770", caption); }

BOOL CALLBACK EndDialogOf(::HWND window, ::LPARAM) {
    wchar_t name[16] = {};
    if (GetClassNameW(window, name, 16) && std::wstring(name) == L"#32770") EndDialog(window, IDABORT);
    return TRUE;
}

// Should the core's timers stop inside a loop of the system's, the system's own timer ends the menu or the
// box after a while, so that the test fails instead of hanging.
void CALLBACK EndTheLoop(::HWND, UINT, UINT_PTR, DWORD) {
    EndMenu();
    EnumThreadWindows(GetCurrentThreadId(), &EndDialogOf, 0);
}

struct Win32App {
    Win32App() : app(std::make_unique<ui::TApplication>(ui::CreateWin32WidgetSet())) {
        rescue = SetTimer(nullptr, 0, 10000, &EndTheLoop);
        main = app->CreateForm<ui::TForm>();
        main->SetPosition(ui::poDesigned);
        main->SetBounds(40, 40, 300, 200);
        main->Show();
        app->ProcessMessages();
    }
    ~Win32App() {
        if (timer) ui::DeallocateHWnd(timer);
        KillTimer(nullptr, rescue);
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
    UINT_PTR rescue = 0;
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
        if (ticks == 3 || !box || !IsWindowVisible(box) || ++ticks != 3) return;
        seen.owner = GetWindow(box, GW_OWNER);
        seen.mainEnabled = IsWindowEnabled(ui::win32::WindowOf(ui::Application()->MainForm()));
        PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
    };
}

// Runs the program's loop until `condition` holds: the window manager takes its time over activation.
void RunUntil(ui::TApplication& app, const std::function<bool()>& condition) {
    for (int i = 0; i < 200 && !condition(); ++i) {
        app.ProcessMessages();
        MsgWaitForMultipleObjectsEx(0, nullptr, 50, QS_ALLINPUT, 0);
    }
    ASSERT_TRUE(condition());
}

}  // namespace

TEST(Win32Dispatch, TimersTickWhileTheBoxIsUpAndItsAnswerComesBack) {
    Win32App w;
    int ticks = 0;
    SeenBox seen;
    w.Every20Ms(AnswerAtTheThirdTick(L"Answer me", IDNO, ticks, seen));
    int answer = 0;
    w.app->MessageBox("Carry on?", "Answer me", MB_YESNO | MB_ICONQUESTION, [&](int a) { answer = a; });
    EXPECT_EQ(answer, IDNO);  // answered by the time it returns, as the platform waits
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(seen.owner, ui::win32::WindowOf(w.main));
    EXPECT_FALSE(seen.mainEnabled);
    EXPECT_TRUE(IsWindowEnabled(ui::win32::WindowOf(w.main)));
}

// The box belongs to the active window, or to the main window while another program is active; the main
// window takes no input while it is up either way.
TEST(Win32Dispatch, TheActiveWindowOrElseTheMainOneOwnsTheBoxAndTheMainWindowWaitsForIt) {
    Win32App w;
    auto* popup = new ui::TForm(w.main);
    popup->SetPosition(ui::poDesigned);
    popup->SetBorderStyle(ui::bsToolWindow);
    popup->SetBounds(400, 40, 200, 100);
    popup->Show();
    // Another program's window.
    ::HWND other = CreateWindowExW(0, L"STATIC", L"Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 40, 200,
                                   100, nullptr, nullptr, nullptr, nullptr);
    struct Case {
        const char* name;
        ::HWND foreground;
        ui::TForm* owner;
    } cases[] = {{"a popup active", ui::win32::WindowOf(popup), popup}, {"another program active", other, w.main}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetForegroundWindow(c.foreground);
        RunUntil(*w.app, [&] {
            return GetForegroundWindow() == c.foreground && w.app->ActiveForm() == (c.owner == popup ? popup : nullptr);
        });
        int ticks = 0;
        SeenBox seen;
        w.Every20Ms(AnswerAtTheThirdTick(L"Owned", IDOK, ticks, seen));
        int answer = 0;
        w.app->MessageBox("Whose?", "Owned", MB_OK, [&](int a) { answer = a; });
        EXPECT_EQ(answer, IDOK);
        EXPECT_EQ(seen.owner, ui::win32::WindowOf(c.owner));
        EXPECT_FALSE(seen.mainEnabled);
        EXPECT_TRUE(IsWindowEnabled(ui::win32::WindowOf(w.main)));
        ui::DeallocateHWnd(w.timer);
        w.timer = 0;
    }
    DestroyWindow(other);
}

TEST(Win32Dispatch, TheProgramEndingTakesTheBoxAway) {
    Win32App w;
    w.Every20Ms([&] {
        if (BoxCaptioned(L"Left alone")) w.app->Terminate();
    });
    int answer = 0;
    w.app->MessageBox("Nobody answers.", "Left alone", MB_YESNO, [&](int a) { answer = a; });
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(BoxCaptioned(L"Left alone"), nullptr);
}

// The menu bar tracked after an access key is a loop of the system's own, inside which the core's
// timers tick; the fifth tick inside it closes the menu.
TEST(Win32Dispatch, TimersTickWhileTheMenuIsHeldOpen) {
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
        // EndMenu only asks: the menu goes at its loop's next message.
        if (ticksInMenu < 5 && GetGUIThreadInfo(GetCurrentThreadId(), &gui) && (gui.flags & GUI_INMENUMODE) &&
            ++ticksInMenu == 5)
            EndMenu();
    });
    // A menu closes when its window loses the activation, which the window manager may still be handing out.
    RunUntil(*w.app,
             [&] { return GetForegroundWindow() == ui::win32::WindowOf(w.main) && w.app->ActiveForm() == w.main; });
    w.main->Handle()->OpenMenu(0);
    w.app->ProcessMessages();  // the menu's loop runs inside this dispatch until the menu closes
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
    ::HWND window =
        CreateWindowExW(0, L"FailingWindow", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, failing.hInstance, nullptr);
    int ticks = 0;
    SeenBox seen;
    w.app->Title = "Failed";
    w.Every20Ms(AnswerAtTheThirdTick(L"Failed", IDOK, ticks, seen));
    EXPECT_EQ(SendMessageW(window, WM_APP, 0, 0), 7);  // through the system's frames
    EXPECT_EQ(ticks, 3);                               // the report's box was up, and answered
    DestroyWindow(window);
}
