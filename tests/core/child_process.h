#pragma once
// A program started by a test and ended by force, as a crash or a power cut ends one.
#include <string>
#include <vector>

// name with the platform's extension for programs.
std::wstring ProgramFileName(const std::wstring& name);

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Start(const std::wstring& program, const std::vector<std::wstring>& arguments);
    // Ends the program at once (SIGKILL, TerminateProcess) and waits until it is gone.
    void Kill();
    // Whether it is still running.
    bool IsRunning();

private:
    long long id_ = 0;  // process id, or the process handle under Windows
};
