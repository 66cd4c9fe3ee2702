// What the system tells about a running process: memory figures and the processor time of its threads.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <fstream>
#include <string>

namespace procstat {

// A "Vm..." or "Rss..." line of /proc/<pid>/status, in kilobytes; -1 when the process is gone.
inline long StatusKb(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return -1;
}

// Milliseconds the process's threads have run on a processor (time spent waiting for one does not
// count, so the figure holds on a busy machine); -1 when the process is gone.
inline double CpuMs(pid_t pid) {
    clockid_t clock;
    timespec t;
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return -1;
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace procstat
