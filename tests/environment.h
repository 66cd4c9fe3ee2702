// Environment variables of the test process, where a loaded driver library reads them.
#pragma once

#include <cstdlib>

// Sets the variable, or removes it (nullptr).
inline void SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value ? value : "");
#else
    value ? setenv(name, value, 1) : unsetenv(name);
#endif
}
