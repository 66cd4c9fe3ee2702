// The three markers of a highlight (normal, hot, active) rendered one after another: the geometry of the
// box once, then for each marker a copy of the background and RenderRing over it. The baseline copies
// the whole box three times with a plain per-pixel loop. Sizes: the default 65 x 65 circle, the product
// sheet's largest circle (121 x 193) and a board-sized 600 x 288 box.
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
    ui::TBitmap target(w, h);
    const struct {
        float strength;
        bool hot;
    } markers[] = {{0.5f, false}, {1.0f, true}, {0.75f, false}};
    for (auto _ : state) {
        const setupctrls::RingGeometry geometry(w - 1, h - 1);
        for (const auto& m : markers) {
            target.Assign(source);
            setupctrls::RenderRing(target, geometry, m.strength, ui::clYellow, m.hot);
            benchmark::DoNotOptimize(target.Pixel(w / 2, h / 2));
        }
    }
    state.SetItemsProcessed(state.iterations() * 3 * w * h);
}

void Sizes(benchmark::internal::Benchmark* b) { b->Args({65, 65})->Args({121, 193})->Args({600, 288}); }

}  // namespace

BENCHMARK(BM_PlainCopy)->Apply(Sizes);
BENCHMARK(BM_ThreeMarkers)->Apply(Sizes);
BENCHMARK_MAIN();
