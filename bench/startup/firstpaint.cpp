// firstpaint [--dx N] [--exe NAME] <program> [args...]: starts a program on $DISPLAY and reports when a
// 64 x 64 block at the middle of the screen (moved N pixels across) first showed what it finally shows (its
// first painted frame there), the processor time the program had used by then (which a busy machine does
// not inflate), and its peak memory one second after that frame. With --exe the figures are those of the
// process, the one started or one it started, whose command line begins with a file named NAME: under
// Wine, the process that runs NAME.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/procstat.h"

namespace {

uint64_t Hash(XImage* image) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) h = (h ^ XGetPixel(image, x, y)) * 1099511628211ull;
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    int dx = 0;
    if (argc > 2 && std::strcmp(argv[1], "--dx") == 0) {
        dx = std::atoi(argv[2]);
        argv += 2;
        argc -= 2;
    }
    std::string exe;
    if (argc > 2 && std::strcmp(argv[1], "--exe") == 0) {
        exe = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: firstpaint [--dx N] [--exe NAME] <program> [args...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "firstpaint: no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const int cx = DisplayWidth(display, 0) / 2 - 32 + dx, cy = DisplayHeight(display, 0) / 2 - 32;
    auto sample = [&] {
        XImage* image = XGetImage(display, root, cx, cy, 64, 64, AllPlanes, ZPixmap);
        const uint64_t h = Hash(image);
        XDestroyImage(image);
        return h;
    };
    const uint64_t before = sample();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    struct Sample {
        double ms;
        uint64_t hash;
        long peakKb;
        double cpuMs;
    };
    std::vector<Sample> samples;
    auto elapsed = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    // Sample until the picture has been still for two seconds (or ten seconds have passed).
    double lastChange = 0;
    pid_t measured = pid, found = 0;
    while (elapsed() < 10000 && (elapsed() - lastChange < 2000 || samples.size() < 2)) {
        const uint64_t h = sample();
        if (samples.empty() || samples.back().hash != h) lastChange = elapsed();
        // Wine's loader, once it has replaced itself, is as a rule the program's process; one it started
        // instead is looked for only now and then, since reading every process costs the machine more.
        if (!exe.empty() && !found) {
            if (procstat::Runs(pid, exe))
                found = pid;
            else if (samples.size() % 50 == 0)
                found = procstat::ProcessUnder(pid, exe);
            if (found) measured = found;
        }
        samples.push_back({elapsed(), h, procstat::StatusKb(measured, "VmHWM"), procstat::CpuMs(measured)});
        usleep(1000);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    const uint64_t final = samples.back().hash;
    if (final == before) {
        std::printf("first_paint_ms=nan cpu_ms=nan peak_kb=-1\n");
        return 1;
    }
    double first = samples.back().ms, cpu = samples.back().cpuMs;
    for (auto it = samples.rbegin(); it != samples.rend() && it->hash == final; ++it) {
        first = it->ms;
        cpu = it->cpuMs;
    }
    // The peak so far (VmHWM only grows) as it stood one second after the first frame.
    long peak = samples.back().peakKb;
    for (const Sample& s : samples)
        if (s.ms >= first + 1000) {
            peak = s.peakKb;
            break;
        }
    std::printf("first_paint_ms=%.1f cpu_ms=%.1f peak_kb=%ld\n", first, cpu, peak);
    XCloseDisplay(display);
    return 0;
}
