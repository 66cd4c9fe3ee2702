// The three markers of a highlight (normal, active, hot) as its paints render them. A highlight keeps the
// geometry of its box and the looks of its markers from its first paint; a paint renders the marker it
// shows from the picture beneath into a bitmap allocated and cleared for it (so in the cache), which the
// next paint's bitmap of the same size most likely reuses. BM_ThreeMarkers_<path> is three paints, into
// one bitmap as the baselines copy into one, on each path of the blend that the processor runs;
// BM_MarkersPrepared is what the first paint computes before.
// The baselines are what a plain routine needs before any blending: the whole box copied three times with
// a per-pixel loop (BM_PlainCopy) and with memcpy (BM_Memcpy). Sizes: the default 65 x 65 circle, the
// product sheet's largest circle (121 x 193) and a board-sized 600 x 288 box.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "setupctrls/highlight.h"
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

// The same bytes with one memcpy for each marker, as the blend copies a box.
void BM_Memcpy(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const ui::TBitmap source = Background(w, h);
    ui::TBitmap target(w, h);
    const size_t bytes = sizeof(uint32_t) * static_cast<size_t>(w) * static_cast<size_t>(h);
    for (auto _ : state)
        for (int marker = 0; marker < 3; ++marker) {
            std::memcpy(target.ScanLine(0), source.ScanLine(0), bytes);
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * 3 * w * h);
}

// The colour and strengths of the product's Settings circles.
setupctrls::RingLook Look(setupctrls::TMarkerLook look) {
    const float strengths[] = {0.5f, 0.75f, 1.0f};
    return setupctrls::RingLook(strengths[look], ui::clYellow, look == setupctrls::mlHot);
}

void ThreeMarkers(benchmark::State& state, setupctrls::BlendPath path) {
    setupctrls::UseBlendPath(path);
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const ui::TBitmap source = Background(w, h);
    ui::TBitmap marker(w, h);
    const setupctrls::RingGeometry geometry(w - 1, h - 1);
    const setupctrls::RingLook looks[] = {Look(setupctrls::mlNormal), Look(setupctrls::mlActive),
                                          Look(setupctrls::mlHot)};
    for (auto _ : state) {
        for (const setupctrls::RingLook& look : looks) {
            setupctrls::RenderRing(source, marker, geometry, look);
            benchmark::DoNotOptimize(marker.Pixel(w / 2, h / 2));
        }
    }
    state.SetItemsProcessed(state.iterations() * 3 * w * h);
}

void BM_MarkersPrepared(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    for (auto _ : state) {
        const setupctrls::RingGeometry geometry(w - 1, h - 1);
        const setupctrls::RingLook looks[] = {Look(setupctrls::mlNormal), Look(setupctrls::mlActive),
                                              Look(setupctrls::mlHot)};
        benchmark::DoNotOptimize(geometry.Rows().data());
        benchmark::DoNotOptimize(&looks);
    }
    state.SetItemsProcessed(state.iterations() * 3 * w * h);
}

void Sizes(benchmark::internal::Benchmark* b) { b->Args({65, 65})->Args({121, 193})->Args({600, 288}); }

}  // namespace

BENCHMARK(BM_PlainCopy)->Apply(Sizes);
BENCHMARK(BM_Memcpy)->Apply(Sizes);
BENCHMARK(BM_MarkersPrepared)->Apply(Sizes);

int main(int argc, char** argv) {
    for (setupctrls::BlendPath path : setupctrls::BlendPaths())
        benchmark::RegisterBenchmark(("BM_ThreeMarkers_" + std::string(setupctrls::BlendPathName(path))).c_str(),
                                     ThreeMarkers, path)
            ->Apply(Sizes);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
