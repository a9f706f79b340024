// Any command line: the arguments split at NUL bytes and taken as UTF-16 pairs. Parsing never
// fails to decide, a wrong line always says why, and a report always has its files whole.
#include "monitor/report_command_line.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::wstring> arguments(1);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const wchar_t c = static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
        if (c == L'\0') {
            arguments.emplace_back();
        } else {
            arguments.back().push_back(c);
        }
    }
    if (size < 2) {
        arguments.clear();
    }
    const ReportOptions options = ParseCommandLine(arguments);
    if ((options.mode == RunMode::WrongCommandLine) == options.error.empty()) {
        __builtin_trap();
    }
    if (options.mode == RunMode::Tray && !(arguments.empty() || arguments.size() == 1)) {
        __builtin_trap();
    }
    return 0;
}
