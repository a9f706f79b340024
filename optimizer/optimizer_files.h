#pragma once
// Where the optimiser keeps its files (the log, the undo files, the record of what it applied):
// beside the program, as the settings file is. Started from the logon task or a shortcut, the
// working directory is System32 (SysWOW64 for this 32-bit program on 64-bit Windows), where
// nobody would look for the undo file.
#include <string>

// The folder itself.
std::wstring OptimizerFolder();

// The folder's path joined with the file name.
std::wstring OptimizerFilePath(const std::wstring& name);

// Tests put their folder in place (nullptr restores the program's folder). Not owned.
void SetOptimizerFolderForTesting(const std::wstring* folder);
