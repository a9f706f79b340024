/*
 * Turns the split command line into ReportOptions, or into the reason why it is wrong.
 * ParseCommandLine goes through the arguments once and returns at the first fault with fresh
 * options from Wrong. A command line that passes the loop still needs /report among its options,
 * in whatever place.
 */
#include "monitor/report_command_line.h"

#include "util/text_compare.h"
#include "util/text_convert.h"

namespace {

constexpr wchar_t kReport[] = L"/report";
constexpr wchar_t kJson[] = L"/json";
// The colon is part of the prefix, so "/out" without it ends up as an unknown option.
constexpr wchar_t kOut[] = L"/out:";
constexpr wchar_t kPrometheus[] = L"/prometheus:";
// The logon start's argument, which the tray monitor takes and does not read.
constexpr wchar_t kStartup[] = L"/startup";

// Compares the head alone; the file name behind it is left as typed.
bool HasPrefix(const std::wstring& argument, const wchar_t* prefix)
{
    const std::wstring head(prefix);
    return argument.size() >= head.size() && EqualIgnoringCase(argument.substr(0, head.size()), head);
}

// Starts from fresh options, so nothing parsed before the fault reaches the caller.
ReportOptions Wrong(const std::string& why)
{
    ReportOptions options;
    options.mode = RunMode::WrongCommandLine;
    options.error = why;
    return options;
}

// "/out:FILE": the file after the colon, which may not be empty or given twice.
bool TakeFile(const std::wstring& argument, std::size_t prefixLength, std::wstring& file, std::string& error)
{
    // The prefix length counts the colon; one less leaves "/out" for the message, in the user's
    // own spelling.
    const std::string name = ToNarrow(argument.substr(0, prefixLength - 1));
    // A non-empty file shows that the option came before. This works because an empty name is
    // refused below.
    if (!file.empty()) {
        error = name + " is given twice";
        return false;
    }
    file = argument.substr(prefixLength);
    if (file.empty()) {
        error = name + ": a file name is needed after the colon";
        return false;
    }
    return true;
}

}  // namespace

ReportOptions ParseCommandLine(const std::vector<std::wstring>& arguments)
{
    // /startup counts only when it stands alone; beside other options it is an unknown option.
    if (arguments.empty() || (arguments.size() == 1 && EqualIgnoringCase(arguments[0], kStartup))) {
        return ReportOptions();
    }
    ReportOptions options;
    bool report = false;
    std::string error;
    for (const std::wstring& argument : arguments) {
        if (EqualIgnoringCase(argument, kReport)) {
            if (report) {
                return Wrong("/report is given twice");
            }
            report = true;
        } else if (EqualIgnoringCase(argument, kJson)) {
            if (options.json) {
                return Wrong("/json is given twice");
            }
            options.json = true;
        } else if (HasPrefix(argument, kOut)) {
            if (!TakeFile(argument, std::wstring(kOut).size(), options.outFile, error)) {
                return Wrong(error);
            }
        } else if (HasPrefix(argument, kPrometheus)) {
            if (!TakeFile(argument, std::wstring(kPrometheus).size(), options.prometheusFile, error)) {
                return Wrong(error);
            }
        } else {
            return Wrong("unknown option " + ToNarrow(argument));
        }
    }
    // Checked after the loop because /report may come last. "/json" alone ends here.
    if (!report) {
        return Wrong("the options need /report");
    }
    options.mode = RunMode::Report;
    return options;
}

std::string ReportUsage()
{
    return "Usage: QXMonitor.exe /report [/json] [/out:FILE] [/prometheus:FILE]\r\n"
           "  /report            read every drive once, print the report and exit\r\n"
           "  /json              the report as JSON instead of text\r\n"
           "  /out:FILE          write the report to FILE instead of the console\r\n"
           "  /prometheus:FILE   also write the drives' metrics to FILE (Prometheus text format)\r\n"
           "Exit code: 0 Good, 1 Caution, 2 Bad, 3 a drive Unknown or no drive, 4 a wrong command line.\r\n"
           "Without options QXMonitor runs in the notification area.\r\n";
}
