#pragma once
// Every whole-program test runs its programs from a folder of its own, because the programs read
// and write files next to themselves (QXMonitor.ini, FlashData.dat, history logs).
#include <filesystem>
#include <functional>
#include <string>

// The name of what runs now ("Suite.Name" in the whole-program tests); "outside_test" without one.
using RunNameSource = std::function<std::string()>;
void SetRunNameSource(RunNameSource source);

// An empty folder named after the running test, made afresh: under --runs=DIR when the test was
// given one (the build folder, so that screenshots and logs stay for a person to look at), else
// under the Windows temp folder. Fails the test and returns an empty path when it cannot be made.
std::filesystem::path FreshTestFolder();

// Copies the program named by --option=PATH into the folder; returns the copy's path, or an
// empty path (and a failed test) when the option is missing or the copy fails.
std::filesystem::path CopyProgram(const std::wstring& option, const std::filesystem::path& folder);
