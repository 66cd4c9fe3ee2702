#include <gtest/gtest.h>

#include <string>

#include "ui/core/log.h"
#include "ui/core/programname.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

const std::string kLine = "ZORNIX.dll: entry point WDGPet not found";

#ifdef _WIN32
// What the last OutputDebugString handed to a debugger. The system raises it as an exception, which a
// vectored handler sees before the function's own handler ends it: wide, or (on older systems and Wine)
// converted to the code page.
std::wstring debuggerSaw;

LONG CALLBACK SeeDebugString(EXCEPTION_POINTERS* exception) {
    constexpr DWORD kPrint = 0x40010006, kWidePrint = 0x4001000A;  // DBG_PRINTEXCEPTION_C, ..._WIDE_C
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (record.NumberParameters < 2) return EXCEPTION_CONTINUE_SEARCH;
    if (record.ExceptionCode == kWidePrint) {
        debuggerSaw = reinterpret_cast<const wchar_t*>(record.ExceptionInformation[1]);
    } else if (record.ExceptionCode == kPrint) {
        const char* text = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
        debuggerSaw.assign(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0)), L'\0');
        MultiByteToWideChar(CP_ACP, 0, text, -1, debuggerSaw.data(), static_cast<int>(debuggerSaw.size()));
        debuggerSaw.pop_back();  // the terminating zero
    }
    return EXCEPTION_CONTINUE_SEARCH;
}
#endif

}  // namespace

// Support reads the log on standard error; each line names the program.
TEST(Log, ALineGoesToStandardErrorAfterTheProgramsName) {
    ::testing::internal::CaptureStderr();
    ui::Log(kLine);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), ui::ProgramName() + ": " + kLine + "\n");
}

#ifdef _WIN32
// A program started from its icon has no standard error: there support reads a debugger's output.
TEST(Log, OnWindowsALineGoesToTheDebuggerToo) {
    void* handler = AddVectoredExceptionHandler(1, SeeDebugString);
    ui::Log(kLine);
    RemoveVectoredExceptionHandler(handler);
    const std::string expected = ui::ProgramName() + ": " + kLine + "\n";
    EXPECT_EQ(debuggerSaw, std::wstring(expected.begin(), expected.end()));
}
#endif
