#pragma once
// What ctest passes to a whole-program test after GoogleTest's own flags: --name=VALUE options,
// the programs' paths among them (Unix paths, as the build knows them).
#include <string>

// The value of --name=VALUE on the process's command line; empty when it is absent.
std::wstring CommandLineOption(const std::wstring& name);

// A Unix path as this Wine process sees it (Z:\ is /). A path that is already a Windows path
// comes back unchanged.
std::wstring ToWindowsPath(const std::wstring& path);
