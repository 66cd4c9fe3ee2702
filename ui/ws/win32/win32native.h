// Native controls: the system's own buttons, edit controls, rich-text views, status bars and tab controls,
// showing what the model's controls hold and reporting the user's clicks, focus and page choices.
#pragma once

#include <memory>
#include <string>

#include "ui/core/comctrls.h"
#include "ui/core/nativeregistry.h"
#include "ui/ws/win32/win32windows.h"

namespace ui::win32 {

// Loads the common controls; once per process. The rich-text library waits for the first rich-text view.
void LoadNativeControls();

class NativeHandle : public Win32Handle {
public:
    ~NativeHandle() override;
    TWinControl& Control() const { return control_; }
    // The window procedure of the control's class, which ours passes every message to.
    WNDPROC SystemProc() const { return systemProc_; }
    // What a native control shows comes with its content, not with the control's caption.
    void SetText(const std::string&) override {}
    // A WM_COMMAND notification from the control.
    virtual void Command(unsigned) {}
    // A WM_NOTIFY from the control.
    virtual void Notify(const NMHDR&) {}
    // The brush for WM_CTLCOLOR*, or nullptr for the system's.
    virtual HBRUSH Background(HDC) { return nullptr; }
    // Placed again, with its font and what it shows at the new scale.
    void Rescale(const TWinControl& control) override;

protected:
    NativeHandle(TWinControl& control, ::HWND parent) : control_(control), parent_(parent) {}
    // Creates the window, or makes it again in the same place when its style must change.
    void Create(const wchar_t* windowClass, DWORD style, DWORD exStyle = 0);
    DWORD CreatedStyle() const { return style_; }

private:
    TWinControl& control_;
    ::HWND parent_;
    DWORD style_ = 0;
    WNDPROC systemProc_ = nullptr;
};

// The window styles of the scroll bars a text control shows (ShownScrollBars).
DWORD ScrollBarStyle(TScrollStyle s);

// Adds the factories of the buttons, memos, rich-text views, status bars and tab controls.
void RegisterNativeControls(NativeControlRegistry<::HWND>& registry);

// Hands WM_COMMAND, WM_NOTIFY and WM_CTLCOLOR* that a native child sends its parent to the child's handle.
// True when handled.
bool NativeNotification(UINT msg, ::WPARAM w, ::LPARAM l, ::LRESULT& result);

}  // namespace ui::win32
