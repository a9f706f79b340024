/*
 * Runs a child by CreateProcessW and keeps its process handle, as an integer, until Kill closes
 * it. Zero means nothing was started or it was already killed.
 */
#include "tests/core/child_process.h"

#include <windows.h>

namespace {

HANDLE AsHandle(long long id)
{
    return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(id));
}

}  // namespace

std::wstring ProgramFileName(const std::wstring& name)
{
    return name + L".exe";
}

ChildProcess::~ChildProcess()
{
    Kill();
}

bool ChildProcess::Start(const std::wstring& program, const std::vector<std::wstring>& arguments)
{
    // The program comes first, as the child takes its argv[0] from this line.
    std::wstring commandLine = L"\"" + program + L"\"";
    for (const std::wstring& argument : arguments) {
        commandLine += L" \"" + argument + L"\"";
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, hence the mutable buffer.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    id_ = reinterpret_cast<INT_PTR>(process.hProcess);
    return true;
}

void ChildProcess::Kill()
{
    if (id_ == 0) {
        return;
    }
    TerminateProcess(AsHandle(id_), 1);
    // TerminateProcess returns before the process is gone; the wait makes sure its files are
    // closed.
    WaitForSingleObject(AsHandle(id_), INFINITE);
    CloseHandle(AsHandle(id_));
    id_ = 0;
}

bool ChildProcess::IsRunning()
{
    return id_ != 0 && WaitForSingleObject(AsHandle(id_), 0) == WAIT_TIMEOUT;
}
