// Any drive texts and values through the metrics and JSON writers: every label and string comes
// out escaped and valid UTF-8, whatever bytes went in (quotes, backslashes, line ends, bytes of
// no encoding).
#include "monitor/prometheus_text.h"
#include "monitor/report_json.h"
#include "util/utf8_text.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// A line of Prometheus text holds no raw line feed inside a label: every line is a comment, a
// sample "name{...} value", or empty at the very end.
bool LinesAreWhole(const std::string& text)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            return false;  // the text ends with a line end
        }
        const std::string line = text.substr(begin, end - begin);
        if (line.rfind("# ", 0) != 0 && line.rfind("qxmonitor_", 0) != 0) {
            return false;
        }
        begin = end + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t third = size / 3;
    DriveFacts drive;
    drive.model = bytes.substr(0, third);
    drive.serialNumber = bytes.substr(third, third);
    drive.firmware = bytes.substr(2 * third);
    drive.family = drive.model;
    drive.reasons = {drive.serialNumber};
    if (size >= 8) {
        double number = 0;
        std::memcpy(&number, data, sizeof number);
        drive.lifeUsedPercent = number;
        drive.values.push_back({drive.firmware, number, std::nullopt});
        drive.values.push_back({drive.model, std::nullopt, drive.serialNumber});
        drive.endOfLifeSeconds = static_cast<std::int64_t>(data[0]) << 40;
        drive.endOfLifeDate = drive.firmware;
    }
    const std::string prometheus = PrometheusText({drive, drive}, 0);
    if (ValidUtf8(prometheus) != prometheus || !LinesAreWhole(prometheus)) {
        __builtin_trap();
    }
    const std::string json = ReportJson({drive.model, drive.firmware, drive.serialNumber}, {drive});
    if (ValidUtf8(json) != json) {
        __builtin_trap();
    }
    for (const char c : json) {
        if (c != '\n' && static_cast<unsigned char>(c) < 0x20) {
            __builtin_trap();  // control characters only as escapes
        }
    }
    return 0;
}
