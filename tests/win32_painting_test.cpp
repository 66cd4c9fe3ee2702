// The windows of the native widgetset on screen: each pixel is the one the model paints there, whether the
// system fills the window's colour itself, copies a control's backing bitmap or shows what the model drew
// over the colour, for a whole window and for a part of it exposed again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ui/core/extctrls.h"
#include "ui/core/forms.h"
#include "ui/core/stdctrls.h"
#include "ui/ws/win32/win32painting.h"
#include "ui/ws/win32/win32widgetset.h"
#include "ui/ws/win32/win32windows.h"

#include "ui/ws/win32/windowsapi.h"

using namespace ui;

namespace {

// A panel that keeps what it painted, as the board does.
class KeptPanel : public TPanel {
    UI_CLASS(KeptPanel, TPanel)
public:
    using TPanel::TPanel;
    bool KeepsBacking() const override { return true; }
};

// The client area of a window as it shows, in the model's pixel layout.
TBitmap Shown(::HWND window) {
    RECT client;
    GetClientRect(window, &client);
    const int width = static_cast<int>(client.right), height = static_cast<int>(client.bottom);
    HDC dc = GetDC(window);
    HDC memory = CreateCompatibleDC(dc);
    const BITMAPINFO info = win32::BitmapInfo(width, height);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    GdiFlush();
    TBitmap shown(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            shown.ScanLine(y)[x] = static_cast<const uint32_t*>(bits)[y * width + x] & 0xFFFFFFu;
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(window, dc);
    return shown;
}

// The form as the model paints it: its own pixels, and each windowed child's where it stands.
TBitmap Painted(TForm& form) {
    TBitmap painted(form.ClientWidth(), form.ClientHeight());
    form.PaintTo(painted.View(), {0, 0}, form.ClientRect());
    for (int i = 0; i < form.ControlCount(); ++i)
        if (auto* child = As<TWinControl>(form.Controls(i)); child && child->Visible())
            child->PaintTo(painted.View(), {child->Left(), child->Top()}, child->ClientRect());
    return painted;
}

template <class T> T* Add(TForm& form, TRect bounds, TColor color) {
    auto* control = new T(&form);
    control->SetParent(&form);
    control->SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    control->SetColor(color);
    return control;
}

}  // namespace

TEST(Win32Painting, EveryPixelOfTheWindowIsTheOneTheModelPaints) {
    auto app = std::make_unique<TApplication>(CreateWin32WidgetSet());
    auto* form = app->CreateForm<TForm>();
    form->SetPosition(poDesigned);
    form->SetBounds(40, 40, 320, 240);
    form->SetColor(RGB(250, 240, 200));
    auto* label = Add<TLabel>(*form, Bounds(20, 10, 200, 30), form->Color());
    label->SetCaption("Shown by the model");
    Add<TPanel>(*form, Bounds(20, 60, 100, 60), RGB(200, 0, 0));
    Add<KeptPanel>(*form, Bounds(150, 60, 120, 80), RGB(0, 120, 0));
    form->Show();
    app->ProcessMessages();
    ::HWND window = win32::WindowOf(form);
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"the whole window", [&] { RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN); }},
        {"a label that changed", [&] { label->SetCaption("Changed"); }},
        {"a part across the label and both panels, exposed again",
         [&] {
             const RECT part{60, 20, 200, 100};
             RedrawWindow(window, &part, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
         }},
    };
    for (const auto& c : cases) {
        c.change();
        app->ProcessMessages();
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        const TBitmap shown = Shown(window), painted = Painted(*form);
        ASSERT_EQ(shown.Width(), painted.Width()) << c.what;
        ASSERT_EQ(shown.Height(), painted.Height()) << c.what;
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x)
                ASSERT_EQ(shown.Pixel(x, y), painted.Pixel(x, y)) << c.what << " at " << x << "," << y;
    }
}
