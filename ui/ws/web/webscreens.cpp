#include "ui/ws/web/webscreens.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "ui/core/forms.h"
#include "ui/ws/web/webdom.h"
#include "ui/ws/web/webwindows.h"

// The desktop element laid out at 1/scale of the viewport and scaled back by a transform, so that its
// children keep the model's units; the input glue divides the pointer's place by Module.uiScale.
// clang-format off
EM_JS(void, web_scale_desktop, (double scale), {
    if (Module.uiScale === scale) return;
    Module.uiScale = scale;
    const s = document.getElementById("desktop").style;
    s.transformOrigin = "0 0";
    s.transform = scale === 1 ? "" : "scale(" + scale + ")";
    s.width = scale === 1 ? "" : 100 / scale + "%";
    s.height = scale === 1 ? "" : 100 / scale + "%";
});
// clang-format on

namespace ui::web {

double DesktopScale() {
    const TApplication* app = Application();
    const TForm* main = app ? app->MainForm() : nullptr;
    if (!main) return 1;
    const FrameMetrics frame = FrameOf(*main);
    const int designed = main->NormalBounds().Width() - frame.left - frame.right;
    const int viewport = ViewportSize().x;
    return designed > 0 && viewport < designed ? static_cast<double>(viewport) / designed : 1.0;
}

TPoint FitDesktop() {
    const double scale = DesktopScale();
    web_scale_desktop(scale);
    const TPoint viewport = ViewportSize();
    return {static_cast<int>(std::lround(viewport.x / scale)), static_cast<int>(std::lround(viewport.y / scale))};
}

}  // namespace ui::web
