// The three markers of a highlight (normal, hot, active) as a highlight paints them: for each, the geometry
// of its box and the marker rendered from the picture beneath into a bitmap of its own. The baseline is
// what a plain routine needs before any blending: the whole box copied three times with a per-pixel loop.
// Sizes: the default 65 x 65 circle, the product sheet's largest circle (121 x 193) and a board-sized
// 600 x 288 box.
#include <benchmark/benchmark.h>

#include "setupctrls/renderring.h"

namespace {

ui::TBitmap Background(int w, int h) {
    ui::TBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.ScanLine(y)[x] = static_cast<uint32_t>(x * 2654435761u ^ y * 40503u) & 0xFFFFFF;
    return b;
}

void BM_PlainCopy(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const ui::TBitmap source = Background(w, h);
    ui::TBitmap target(w, h);
    for (auto _ : state) {
        for (int marker = 0; marker < 3; ++marker)
            for (int y = 0; y < h; ++y) {
                const uint32_t* s = source.ScanLine(y);
                uint32_t* d = target.ScanLine(y);
                for (int x = 0; x < w; ++x) d[x] = s[x];
                benchmark::ClobberMemory();
            }
    }
    state.SetItemsProcessed(state.iterations() * 3 * w * h);
}

void BM_ThreeMarkers(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const ui::TBitmap source = Background(w, h);
    ui::TBitmap normal(w, h), hot(w, h), active(w, h);
    for (auto _ : state) {
        setupctrls::RenderRing(source, normal, setupctrls::RingGeometry(w - 1, h - 1), 0.5f, ui::clYellow, false);
        setupctrls::RenderRing(source, active, setupctrls::RingGeometry(w - 1, h - 1), 0.75f, ui::clYellow, false);
        setupctrls::RenderRing(source, hot, setupctrls::RingGeometry(w - 1, h - 1), 1.0f, ui::clYellow, true);
        benchmark::DoNotOptimize(normal.Pixel(w / 2, h / 2));
        benchmark::DoNotOptimize(hot.Pixel(w / 2, h / 2));
        benchmark::DoNotOptimize(active.Pixel(w / 2, h / 2));
    }
    state.SetItemsProcessed(state.iterations() * 3 * w * h);
}

void Sizes(benchmark::internal::Benchmark* b) { b->Args({65, 65})->Args({121, 193})->Args({600, 288}); }

}  // namespace

BENCHMARK(BM_PlainCopy)->Apply(Sizes);
BENCHMARK(BM_ThreeMarkers)->Apply(Sizes);
BENCHMARK_MAIN();
