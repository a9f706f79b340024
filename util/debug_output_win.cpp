/*
 * Hands text to the Windows debugger output, up to its first null.
 */
#include "util/debug_log.h"

#include <windows.h>

void WriteDebuggerOutput(const std::string& text)
{
    OutputDebugStringA(text.c_str());
}
