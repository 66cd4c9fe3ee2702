// Settings: the process entry. Creates the main window from its description and runs the message loop.
#include "app/template.h"
#ifdef _WIN32
#include "ui/ws/win32/win32widgetset.h"
#else
#include "ui/ws/qt6/qtwidgetset.h"
#endif

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
    TApplication application(ui::CreateWin32WidgetSet());
#else
    TApplication application(ui::CreateQtWidgetSet(argc, argv));
#endif
    RegisterTemplate();
    try {
        application.CreateForm<TMainForm>();
    } catch (const std::exception& e) {
        // A broken description never shows a half-built window: only the error, which names the line.
        application.MessageBox(e.what(), application.Title, MB_OK | MB_ICONSTOP);
        return 1;
    }
    application.Run();
    return 0;
}
