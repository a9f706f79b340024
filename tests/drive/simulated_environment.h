#pragma once
// Sets or clears QX_SIMULATION_DIR for the running test program, before anything reads it.
#include <cstdlib>
#include <string>

#ifdef _WIN32
inline void SetSimulationVariable(const std::wstring& folder)
{
    _wputenv((L"QX_SIMULATION_DIR=" + folder).c_str());  // empty removes it
}
#else
#include "util/text_convert.h"

inline void SetSimulationVariable(const std::wstring& folder)
{
    if (folder.empty()) {
        unsetenv("QX_SIMULATION_DIR");
    } else {
        setenv("QX_SIMULATION_DIR", ToNarrow(folder).c_str(), 1);
    }
}
#endif
