/*
 * Carries a report from the parsed options to the exit code: it loads the settings, opens the
 * drives, has the report made and delivers it to files, a redirected output or the parent's
 * console. The order matters. Message boxes are redirected before settings and drives are touched,
 * the settings are loaded before CQXSmart is asked for, and the logger takes in the statuses
 * before MakeReport reads estimates from it.
 */
#include "monitor/report_command_win.h"

#include "analysis/qx_alert.h"
#include "core/message_box.h"
#include "core/qx_logger.h"
#include "core/qx_smart.h"
#include "monitor/health_settings.h"
#include "monitor/private_profile_file.h"
#include "monitor/report_mode.h"
#include "monitor/settings_file.h"
#include "monitor/settings_load.h"
#include "resources/resource.h"
#include "status/estimation_settings.h"
#include "util/clock.h"
#include "util/exe_directory.h"
#include "util/localized_resource_win.h"
#include "util/replace_file.h"
#include "util/scoped_handle_win.h"
#include "util/text_convert.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr std::size_t kStringCapacity = 100;

// Standard output when it is redirected to a file or a pipe; else the console the program was
// started from (a GUI program has none of its own and must attach to it); else nowhere.
class ReportConsole {
public:
    // The console is opened as soon as one of the two streams is not redirected, so with the
    // output sent to a file the errors still show on the console.
    ReportConsole()
    {
        output_ = Redirected(STD_OUTPUT_HANDLE);
        error_ = Redirected(STD_ERROR_HANDLE);
        if ((output_ == nullptr || error_ == nullptr) && AttachConsole(ATTACH_PARENT_PROCESS)) {
            // CONOUT$ names the attached console's screen buffer, whatever the standard handles
            // are.
            console_.Reset(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
        }
    }

    void Out(const std::string& text) { Write(output_, text); }
    void Error(const std::string& text) { Write(error_, text); }

private:
    // Accepts disk files and pipes only. A console handle is a character device and gives null,
    // which sends Write down its wide text path.
    static HANDLE Redirected(DWORD which)
    {
        const HANDLE handle = GetStdHandle(which);
        if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
            return nullptr;
        }
        const DWORD type = GetFileType(handle);
        return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE ? handle : nullptr;
    }

    // A redirected stream gets the bytes unchanged. With neither a redirected handle nor a console
    // the text is dropped, and a failed write is not reported.
    void Write(HANDLE redirected, const std::string& text)
    {
        DWORD written = 0;
        if (redirected != nullptr) {
            WriteFile(redirected, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        } else if (console_) {
            // The console shows wide text whatever its code page.
            const std::wstring wide = ToWide(text);
            WriteConsoleW(console_.Get(), wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        }
    }

    // Both handles belong to the process and are not closed here; null means that the stream is
    // not redirected. Only console_ is owned.
    HANDLE output_ = nullptr;
    HANDLE error_ = nullptr;
    ScopedFileHandle console_;
};

std::string NarrowResource(HINSTANCE instance, UINT id)
{
    return ToNarrow(LoadLocalizedString(instance, id, kStringCapacity));
}

// The ISO text may go on with a fraction of a second. Its first 19 characters, 10 for the date,
// the T and 8 for the time, end at the seconds.
std::string LocalTimeText()
{
    return boost::posix_time::to_iso_extended_string(LocalNow()).substr(0, 19);
}

}  // namespace

// The C runtime has split the command line already; shell32's CommandLineToArgvW would load
// shell32 and user32 for it, which is most of a report's time under Wine.
std::vector<std::wstring> ProgramArguments()
{
    std::vector<std::wstring> result;
    // Index 0 is the program itself. __wargv is null when the program starts through a narrow
    // entry point, and the list is then empty.
    for (int i = 1; __wargv != nullptr && i < __argc; ++i) {
        result.emplace_back(__wargv[i]);
    }
    return result;
}

int RunReportCommand(HINSTANCE instance, const ReportOptions& options)
{
    ReportConsole console;
    if (options.mode == RunMode::WrongCommandLine) {
        console.Error("QXMonitor: " + options.error + "\r\n" + ReportUsage());
        return kExitWrongCommandLine;
    }
    // Nobody may be there to answer a box: each becomes a line of the error output.
    RedirectMessageBoxes([&console](const std::wstring& caption, const std::wstring& text) {
        console.Error(ToNarrow(caption) + ": " + ToNarrow(text) + "\r\n");
    });
    PrivateProfileFile settings(SettingsFilePath());
    // Needed twice below: by the settings owners and when CQXSmart is asked for.
    const bool allSSDs = LoadDriveFamilies(settings);
    CQXLogger reader(GetExeDirectory(), LogAccess::ReadOnly);
    // Here only because SettingsOwners needs a place for it; a single report does not poll.
    std::uint32_t pollingInterval = 0;
    HealthSettings health = LoadHealthSettings(settings);
    SettingsOwners owners{pollingInterval, EstimationSettings::Instance(), CQXAlert::Instance(), reader, health, allSSDs};
    LoadSettings(settings, owners, nullptr, [](CObserver<CQXSmart>&) {});
    CQXSmart& smart = CQXSmart::Instance(allSSDs);
    // The run goes on without a drive: the report is still made and delivered, and ReportExitCode
    // turns the empty list into kExitUnknown.
    if (smart.Statuses().empty()) {
        console.Error("QXMonitor: No Suitable Drive!\r\n");
    }
    reader.UpdateFrom(smart.Statuses());

    const ReportHeader header{NarrowResource(instance, IDS_APP_TITLE), NarrowResource(instance, IDS_VERSION),
                              NarrowResource(instance, IDS_ABOUT_TEXT)};
    const ReportSources sources{smart.Statuses(), smart.States(), reader, header, header.version,
                                EstimationSettings::Instance().UseMaximum(),
                                settings.ReadInt(kGeneralSection, kHideSerialKey, 0) != 0, health.limits};
    // The same moment is passed in two forms: local text for the report, UTC seconds for the
    // metrics.
    const ReportOutput output = MakeReport(options, sources, LocalTimeText(), static_cast<std::int64_t>(std::time(nullptr)));

    std::string error;
    // The metrics file comes first, so when it cannot be written the report is not delivered
    // either.
    if (!options.prometheusFile.empty() && !ReplaceFileWhole(options.prometheusFile, output.prometheus, error)) {
        console.Error("QXMonitor: " + ToNarrow(options.prometheusFile) + " " + error + "\r\n");
        return kExitWrongCommandLine;
    }
    if (options.outFile.empty()) {
        console.Out(output.report);
    } else if (!ReplaceFileWhole(options.outFile, output.report, error)) {
        console.Error("QXMonitor: " + ToNarrow(options.outFile) + " " + error + "\r\n");
        return kExitWrongCommandLine;
    }
    // Reached only when no file write failed. Codes 0 to 3 therefore speak of the drives, while 4
    // stands for a wrong command line or a file that could not be written.
    return output.exitCode;
}
