/*
 * Makes a folder for the running test and copies programs into it. The folder's name comes from
 * the function given to SetRunNameSource, so that has to be set first; until then callers share
 * "outside_test". Failures are reported through AutomationFailure and an empty path, which callers
 * have to check for.
 */
#include "tools/automation/test_folder.h"

#include "tools/automation/automation_failure.h"
#include "tools/automation/test_arguments.h"

#include <windows.h>

#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

fs::path RunsFolder()
{
    const std::wstring runs = CommandLineOption(L"runs");
    if (!runs.empty()) {
        return ToWindowsPath(runs);
    }
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    return fs::path(temp) / L"qx_e2e";
}

// Being local, the source is constructed on first use, whatever the order in which other files'
// statics are initialised.
RunNameSource& NameSource()
{
    static RunNameSource source;
    return source;
}

// The run's name, with the '/' of parameterised test names made safe for a file name.
std::wstring RunningTestName()
{
    std::string name = NameSource() ? NameSource()() : "outside_test";
    // "Suite/Name.Case/0" becomes "Suite_Name.Case_0", one folder instead of three nested ones.
    for (char& c : name) {
        if (c == '/' || c == '\\' || c == ':') {
            c = '_';
        }
    }
    return std::wstring(name.begin(), name.end());
}

}  // namespace

void SetRunNameSource(RunNameSource source)
{
    NameSource() = std::move(source);
}

fs::path FreshTestFolder()
{
    const fs::path folder = RunsFolder() / RunningTestName();
    std::error_code error;
    fs::remove_all(folder, error);
    // The result is also false for a folder that already exists, so one that could not be removed
    // fails the test instead of passing old files on.
    if (!fs::create_directories(folder, error)) {
        AutomationFailure() << "cannot make the test folder " << folder.wstring() << ": " << error.message();
        return fs::path();
    }
    return folder;
}

fs::path CopyProgram(const std::wstring& option, const fs::path& folder)
{
    const fs::path source = ToWindowsPath(CommandLineOption(option));
    if (source.empty()) {
        AutomationFailure() << "the test needs --" << option << "=PATH";
        return fs::path();
    }
    const fs::path copy = folder / source.filename();
    std::error_code error;
    if (!fs::copy_file(source, copy, fs::copy_options::overwrite_existing, error)) {
        AutomationFailure() << "cannot copy " << source.wstring() << ": " << error.message();
        return fs::path();
    }
    return copy;
}
