// hover [--exe NAME] [--baseline] <program> [args...]: starts the program on $DISPLAY (with a window
// manager running) and closes its instructions window. Then
//  1. pins the popups of the product's four circles one after another by clicking them, printing the
//     resident memory each one adds once it is on screen;
//  2. closes them and hovers one circle again and again with XTest, printing the time from the pointer's
//     move to the popup being mapped, and to its first content reaching the screen (X damage on the popup's
//     window), as median and 95th percentile, with the processor time the program used meanwhile (which a
//     busy machine does not inflate).
// With --exe the memory and processor time are those of the process whose command line begins with a file
// named NAME (under Wine, the process running NAME). With --baseline the program is the fair Win32 window
// (bench/startup/bare_win32_window.cpp): its main window is "Bare", it opens no instructions and pins
// nothing, so only the hovers run.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <thread>
#include <vector>

#include "bench/procstat.h"

namespace {

constexpr int kHovers = 30;
constexpr int kBoardWidth = 600, kBoardHeight = 288;

// The product's circles on the photograph: title and centre.
struct Circle {
    const char* title;
    int x, y;
};
constexpr Circle kCircles[] = {
    {"DC Power Connector", 44, 200}, {"USB Connector", 52, 112}, {"Serial Connector", 539, 144}, {"LEDs", 176, 256}};

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }
void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "hover: %s\n", what.c_str());
    std::exit(1);
}

class Desktop {
public:
    Desktop() : display_(XOpenDisplay(nullptr)) {
        if (!display_) Fail("no display");
        root_ = DefaultRootWindow(display_);
        int event, error, major, minor;
        if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) Fail("no XTest");
        if (!XDamageQueryExtension(display_, &damageEvent_, &error) || !XDamageQueryVersion(display_, &major, &minor))
            Fail("no DAMAGE");
    }
    ~Desktop() { XCloseDisplay(display_); }
    Display* X() const { return display_; }
    int DamageEvent() const { return damageEvent_; }

    std::vector<unsigned long> Property(Window w, const char* name, Atom type) {
        Atom actual;
        int format;
        unsigned long count, rest;
        unsigned char* data = nullptr;
        std::vector<unsigned long> out;
        if (XGetWindowProperty(display_, w, XInternAtom(display_, name, False), 0, 1024, False, type, &actual, &format,
                               &count, &rest, &data) == Success &&
            data) {
            if (format == 32)
                out.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
            if (format == 8) out.assign(data, data + count);
            XFree(data);
        }
        return out;
    }
    std::string Title(Window w) {
        auto bytes = Property(w, "_NET_WM_NAME", XInternAtom(display_, "UTF8_STRING", False));
        return std::string(bytes.begin(), bytes.end());
    }
    bool Viewable(Window w) {
        XWindowAttributes a;
        return XGetWindowAttributes(display_, w, &a) && a.map_state == IsViewable;
    }
    // A viewable client window of that title, or 0.
    Window Find(const std::string& title) {
        for (unsigned long w : Property(root_, "_NET_CLIENT_LIST", XA_WINDOW))
            if (Title(w) == title && Viewable(w)) return w;
        return 0;
    }
    Window WaitFor(const std::string& title, int timeoutMs = 10000) {
        const auto start = Clock::now();
        while (MsSince(start) < timeoutMs) {
            if (Window w = Find(title)) return w;
            Sleep(10);
        }
        Fail("no window " + title);
    }
    void WaitGone(Window w) {
        const auto start = Clock::now();
        while (Viewable(w))
            if (MsSince(start) > 10000)
                Fail("a window stays on screen");
            else
                Sleep(5);
    }
    // Asks the window manager to close a window, as its close box does.
    void Close(Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(display_, "_NET_CLOSE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = CurrentTime;
        e.xclient.data.l[1] = 2;
        XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(display_);
    }
    void Move(int x, int y) {
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        XFlush(display_);
    }
    void Click(int x, int y) {
        Move(x, y);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
    }
    // Where the board stands: centred on the window's outer size, below the menu bar and frame.
    void LocateBoard(Window main, int& boardX, int& boardY) {
        XWindowAttributes a;
        XGetWindowAttributes(display_, main, &a);
        int x, y;
        Window child;
        XTranslateCoordinates(display_, main, root_, 0, 0, &x, &y, &child);
        const auto frame = Property(main, "_NET_FRAME_EXTENTS", XA_CARDINAL);
        if (frame.size() != 4) Fail("no frame extents");
        const int outerWidth = a.width + static_cast<int>(frame[0] + frame[1]);
        const int outerHeight = a.height + static_cast<int>(frame[2] + frame[3]);
        // The client area begins at the first white row below the menu bar.
        XImage* strip = XGetImage(display_, root_, x, y, 200, 60, AllPlanes, ZPixmap);
        int clientTop = -1;
        for (int row = 0; row < 60 && clientTop < 0; ++row) {
            bool white = true;
            for (int col = 2; col < 200 && white; col += 7) white = (XGetPixel(strip, col, row) & 0xFFFFFF) == 0xFFFFFF;
            if (white) clientTop = y + row;
        }
        XDestroyImage(strip);
        if (clientTop < 0) Fail("no client area found");
        boardX = x + (outerWidth - kBoardWidth) / 2;
        boardY = clientTop + (outerHeight - kBoardHeight) / 2;
    }

private:
    Display* display_;
    Window root_;
    int damageEvent_ = 0;
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

// Waits for the next event of the display, up to `timeoutMs`; false on timeout.
bool NextEvent(Display* d, XEvent& e, int timeoutMs) {
    const auto start = Clock::now();
    while (!XPending(d)) {
        const int left = timeoutMs - static_cast<int>(MsSince(start));
        if (left <= 0) return false;
        pollfd fd{ConnectionNumber(d), POLLIN, 0};
        poll(&fd, 1, left);
    }
    XNextEvent(d, &e);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string exe;
    bool baseline = false;
    for (; argc > 1 && argv[1][0] == '-'; --argc, ++argv)
        if (std::strcmp(argv[1], "--exe") == 0 && argc > 2) {
            exe = argv[2];
            --argc, ++argv;
        } else if (std::strcmp(argv[1], "--baseline") == 0) {
            baseline = true;
        } else {
            break;
        }
    if (argc < 2) {
        std::fprintf(stderr, "usage: hover [--exe NAME] [--baseline] <program> [args...]\n");
        return 2;
    }
    Desktop desktop;
    Display* x = desktop.X();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    const Window main = desktop.WaitFor(baseline ? "Bare" : "Setup");
    // By the time its window shows, the program's own process has been started.
    pid_t measured = pid;
    if (!exe.empty() && !procstat::Runs(pid, exe) && !(measured = procstat::ProcessUnder(pid, exe)))
        Fail("no process runs " + exe);
    if (!baseline) desktop.Close(desktop.WaitFor("Instructions for Settings utility"));
    Sleep(500);
    int bx, by;
    desktop.LocateBoard(main, bx, by);
    int mx, my;
    Window child;
    XTranslateCoordinates(x, main, DefaultRootWindow(x), 0, 0, &mx, &my, &child);
    // A point of the main window away from the board and from where the popups open.
    const int restX = mx + 20, restY = by + kBoardHeight / 2;
    desktop.Move(restX, restY);
    Sleep(1000);

    // 1. Four popups pinned, one after another.
    if (!baseline) {
        std::vector<Window> popups;
        long before = procstat::StatusKb(measured, "VmRSS");
        for (const Circle& c : kCircles) {
            desktop.Click(bx + c.x, by + c.y);
            popups.push_back(desktop.WaitFor(c.title));
            desktop.Move(restX, restY);
            Sleep(1000);
            const long now = procstat::StatusKb(measured, "VmRSS");
            std::printf("popup %-20s adds %6.2f MB resident\n", c.title, static_cast<double>(now - before) / 1024);
            before = now;
        }
        for (Window w : popups) {
            desktop.Close(w);
            desktop.WaitGone(w);
        }
    }

    // 2. Hovers over the first circle; its popup window, found by a first hover, exists from then on.
    const Circle& target = kCircles[0];
    desktop.Move(bx + target.x, by + target.y);
    const Window popup = desktop.WaitFor(target.title);
    XSelectInput(x, popup, StructureNotifyMask);
    const Damage damage = XDamageCreate(x, popup, XDamageReportNonEmpty);
    std::vector<double> mapped, painted, cpu;
    for (int i = 0; i < kHovers; ++i) {
        desktop.Move(restX, restY);
        desktop.WaitGone(popup);
        Sleep(300);
        XDamageSubtract(x, damage, None, None);
        XSync(x, False);
        while (XPending(x)) {
            XEvent e;
            XNextEvent(x, &e);
        }
        const auto start = Clock::now();
        const double cpuBefore = procstat::CpuMs(measured);
        desktop.Move(bx + target.x, by + target.y);
        double mapMs = -1, paintMs = -1;
        XEvent e;
        while (paintMs < 0 && NextEvent(x, e, 3000)) {
            if (e.type == MapNotify && e.xmap.window == popup) mapMs = MsSince(start);
            if (e.type == desktop.DamageEvent() + XDamageNotify && mapMs >= 0) paintMs = MsSince(start);
        }
        cpu.push_back(procstat::CpuMs(measured) - cpuBefore);
        if (paintMs < 0) Fail("the popup did not appear");
        mapped.push_back(mapMs);
        painted.push_back(paintMs);
    }
    std::printf("hover -> popup mapped              (%d hovers): median %6.2f ms   95th percentile %6.2f ms\n", kHovers,
                Percentile(mapped, 0.5), Percentile(mapped, 0.95));
    std::printf("hover -> popup mapped and painted  (%d hovers): median %6.2f ms   95th percentile %6.2f ms\n", kHovers,
                Percentile(painted, 0.5), Percentile(painted, 0.95));
    std::printf("program's processor time meanwhile (%d hovers): median %6.2f ms   95th percentile %6.2f ms\n", kHovers,
                Percentile(cpu, 0.5), Percentile(cpu, 0.95));
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return 0;
}
