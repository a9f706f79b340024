/*
 * Gives each end-to-end test its own empty folder, named after the running test, and copies the
 * program under test into it. The parent folder comes from the "runs" option or, without it, from
 * the user's temp path. Failures are recorded with ADD_FAILURE and return an empty path, which
 * does not stop the calling test.
 */
#include "tests/e2e/test_folder.h"

#include "tests/e2e/test_arguments.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <system_error>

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

// "Suite.Name", with the '/' of parameterised names made safe for a file name.
std::wstring RunningTestName()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test gtest has no current test info. "Programs/SecondCopy" with
    // "ShowsAlreadyOpenedAndEndsOnOk/QXMonitor" becomes
    // "Programs_SecondCopy.ShowsAlreadyOpenedAndEndsOnOk_QXMonitor".
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "outside_test";
    for (char& c : name) {
        if (c == '/' || c == '\\' || c == ':') {
            c = '_';
        }
    }
    return std::wstring(name.begin(), name.end());
}

}  // namespace

// Call it once per test and keep the path: a second call in the same test deletes what the first
// folder holds.
fs::path FreshTestFolder()
{
    const fs::path folder = RunsFolder() / RunningTestName();
    std::error_code error;
    fs::remove_all(folder, error);
    // create_directories returns false for a folder that already exists, so leftovers that
    // remove_all could not clear also end up here.
    if (!fs::create_directories(folder, error)) {
        ADD_FAILURE() << "cannot make the test folder " << folder.wstring() << ": " << error.message();
        return fs::path();
    }
    return folder;
}

fs::path CopyProgram(const std::wstring& option, const fs::path& folder)
{
    const fs::path source = ToWindowsPath(CommandLineOption(option));
    if (source.empty()) {
        ADD_FAILURE() << "the test needs --" << option << "=PATH";
        return fs::path();
    }
    const fs::path copy = folder / source.filename();
    std::error_code error;
    if (!fs::copy_file(source, copy, fs::copy_options::overwrite_existing, error)) {
        ADD_FAILURE() << "cannot copy " << source.wstring() << ": " << error.message();
        return fs::path();
    }
    return copy;
}
