// Settings: the process entry of every product. Creates the main window from its description and runs the
// message loop.
// The product: its TMainForm and RegisterTemplate(), chosen by the build.
#include <cstdio>

#include SETTINGS_PRODUCT_HEADER
#ifdef _WIN32
#include "ui/ws/win32/win32widgetset.h"
#elif defined(__EMSCRIPTEN__)
#include "ui/ws/web/webwidgetset.h"
#else
#include "ui/core/resources.h"
#include "ui/ws/qt6/qtwidgetset.h"

void RegisterWindowIconResources();  // generated from the icon's pictures

namespace {

ui::DesktopIdentity Identity() {
    RegisterWindowIconResources();
    ui::DesktopIdentity identity{SETTINGS_APP_ID, {}};
    for (const char* picture : {"settings-16.png", "settings-32.png"})
        identity.iconPngs.push_back(*ui::FindResource(picture));
    return identity;
}

}  // namespace
#endif

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
    TApplication application(ui::CreateWin32WidgetSet());
#elif defined(__EMSCRIPTEN__)
    // The browser runs the loop once main has returned: the application stays (the runtime never exits).
    static TApplication application(ui::CreateWebWidgetSet());
#else
    std::unique_ptr<ui::WidgetSet> widgetSet;
    try {
        widgetSet = ui::CreateQtWidgetSet(argc, argv, Identity());
    } catch (const ui::qt::DisplayUnavailable& e) {
        std::fprintf(stderr, "Settings: %s; set DISPLAY or run through scripts/run.sh\n", e.what());
        return 1;
    }
    TApplication application(std::move(widgetSet));
#endif
    RegisterTemplate();
    try {
        application.CreateForm<TMainForm>();
    } catch (const std::exception& e) {
        // A broken description never shows a half-built window: only the error, which names the line. It goes
        // to the standard error as well, for a log, and for when no box can be shown.
        std::fprintf(stderr, "Settings: %s\n", e.what());
        application.MessageBox(e.what(), application.Title, MB_OK | MB_ICONSTOP);
        return 1;
    }
#ifdef __EMSCRIPTEN__
    application.Start();
#else
    application.Run();
#endif
    return 0;
}
