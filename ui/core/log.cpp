/*
 * Sends each line to the sink set for tests when there is one, and otherwise to WriteToSystemLog.
 */
#include "ui/core/log.h"

namespace ui {

namespace {

LogSink& Sink() {
    static LogSink sink;
    return sink;
}

}  // namespace

void Log(const std::string& line) {
    if (Sink())
        Sink()(line);
    else
        WriteToSystemLog(line);
}

void SetLogSinkForTesting(LogSink sink) { Sink() = std::move(sink); }

}  // namespace ui
