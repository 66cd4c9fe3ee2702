// What the system tells about a running process: memory figures, the processor time of its threads, and
// which process runs a program (under Wine, one the loader started).
#pragma once

#include <dirent.h>
#include <sys/types.h>
#include <time.h>

#include <cstdlib>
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

// The parent of a process, or 0 when it is gone.
inline pid_t ParentOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t end = line.rfind(')');  // the name in brackets may hold spaces
    return end == std::string::npos ? 0 : std::atoi(line.c_str() + end + 4);
}

// Whether the first word of the process's command line is a file named `name`, with a Unix or Windows path.
inline bool Runs(pid_t pid, const std::string& name) {
    std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline");
    std::string first;
    std::getline(cmdline, first, '\0');
    const size_t slash = first.find_last_of("/\\");
    return first.substr(slash == std::string::npos ? 0 : slash + 1) == name;
}

// The process under `started` that runs `name`, or 0 while there is none.
inline pid_t ProcessUnder(pid_t started, const std::string& name) {
    DIR* proc = opendir("/proc");
    pid_t found = 0;
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0 || !Runs(pid, name)) continue;
        for (pid_t p = ParentOf(pid); p > 1 && !found; p = ParentOf(p))
            if (p == started) found = pid;
        if (found) break;
    }
    closedir(proc);
    return found;
}

}  // namespace procstat
