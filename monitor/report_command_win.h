#pragma once
// The monitor's command-line report on Windows: the console it prints to, and the run itself.
#include "monitor/report_command_line.h"

#include <windows.h>

#include <string>
#include <vector>

// The program's arguments after its name, split as the C runtime splits them.
std::vector<std::wstring> ProgramArguments();

// Reads every drive once and delivers the report as the options say; the exit code follows the
// worst verdict (report_command_line.h). A wrong command line prints why and the usage.
int RunReportCommand(HINSTANCE instance, const ReportOptions& options);
