// The main window's start-up work, each part on its own, against decoding the photograph (which every
// start-up pays, the baseline's too): reading the description without that decode, and building the
// window and painting it through the real widgetset (Qt on its offscreen platform, with fonts).
// Run each benchmark in a process of its own (bench/ratios.py does), so that none inherits the
// allocator state that another left behind.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>

#include <cstdlib>
#include <memory>

#include "products/usbserial/template.h"
#include "tests/bmp_builder.h"
#include "ui/core/jpeg.h"
#include "ui/core/resources.h"
#include "ui/ws/headless/headless.h"
#include "ui/ws/qt6/qtwidgetset.h"

namespace {

void BM_DecodePhotograph(benchmark::State& state) {
    RegisterTemplate();
    auto data = *ui::FindResource("board.jpg");
    for (auto _ : state) {
        ui::TJPEGImage image;
        image.LoadFromBytes(data);
        benchmark::DoNotOptimize(image.Bitmap().Pixel(0, 0));
    }
}
BENCHMARK(BM_DecodePhotograph)->Unit(benchmark::kMillisecond);

// The description with a one-pixel picture in place of the photograph: everything but the decode.
void BM_ReadDescriptionWithoutDecode(benchmark::State& state) {
    ui::TApplication app(std::make_unique<ui::headless::HeadlessWidgetSet>());
    RegisterTemplate();
    static const std::vector<uint8_t> pixel = MakeBmp24(1, 1, [](int, int) { return 0x808080u; });
    ui::RegisterResource("board.jpg", pixel);
    for (auto _ : state) {
        auto* form = new TMainForm(&app);
        benchmark::DoNotOptimize(form->BoardImage1);
        state.PauseTiming();
        form->Free();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadDescriptionWithoutDecode)->Unit(benchmark::kMillisecond);

// Notes when a widget standing for `control` is about to be painted.
class PaintWatch : public QObject {
public:
    const void* control = nullptr;
    bool painted = false;
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->property("uiControl").value<void*>() == control) painted = true;
        return false;
    }
};

// From nothing to the board painted on the maximised window, as at start-up (the idle work comes after).
void BM_BuildAndPaintMainWindow(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "mainwindow_bench";
    char* argv[] = {name, nullptr};
    ui::TApplication app(ui::CreateQtWidgetSet(argc, argv));
    RegisterTemplate();
    PaintWatch watch;
    QCoreApplication::instance()->installEventFilter(&watch);
    for (auto _ : state) {
        auto* form = new TMainForm(&app);
        watch.control = form->BoardImage1;
        watch.painted = false;
        form->Show();
        while (!watch.painted) app.ProcessMessages();
        state.PauseTiming();
        form->Free();
        app.ProcessMessages();
        state.ResumeTiming();
    }
    QCoreApplication::instance()->removeEventFilter(&watch);
}
BENCHMARK(BM_BuildAndPaintMainWindow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
