/*
 * Runs a child by fork and execv, and keeps its process id until waitpid has collected it. A zero
 * id_ means no child is left, so Kill and the destructor may run again without harm.
 */
#include "tests/core/child_process.h"

#include "util/text_convert.h"

#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

std::wstring ProgramFileName(const std::wstring& name)
{
    return name;
}

ChildProcess::~ChildProcess()
{
    Kill();
}

bool ChildProcess::Start(const std::wstring& program, const std::vector<std::wstring>& arguments)
{
    std::vector<std::string> texts{ToNarrow(program)};
    for (const std::wstring& argument : arguments) {
        texts.push_back(ToNarrow(argument));
    }
    std::vector<char*> argv;
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        return false;
    }
    if (pid == 0) {
        execv(argv[0], argv.data());
        // Reached only if execv fails. By then the parent's Start returns true, so the failure
        // shows as a child that has ended.
        _exit(127);
    }
    id_ = pid;
    return true;
}

void ChildProcess::Kill()
{
    if (id_ == 0) {
        return;
    }
    kill(static_cast<pid_t>(id_), SIGKILL);
    int status = 0;
    waitpid(static_cast<pid_t>(id_), &status, 0);
    id_ = 0;
}

bool ChildProcess::IsRunning()
{
    if (id_ == 0) {
        return false;
    }
    int status = 0;
    // Zero means still running; otherwise the id is cleared, so Kill can't signal a number since
    // reused.
    if (waitpid(static_cast<pid_t>(id_), &status, WNOHANG) == 0) {
        return true;
    }
    id_ = 0;
    return false;
}
