/*
 * Turns the drives' facts into one text, metric by metric rather than drive by drive, because the
 * format wants the samples of a metric together under its HELP and TYPE lines. A table pairs each
 * metric with a function that hands one drive's samples, if there are any, to a callback.
 * PrometheusText walks the table and the drives, and its callback adds the metric name, the drive
 * label and the formatted number. The time of the last poll closes the text, with or without
 * drives.
 */
#include "monitor/prometheus_text.h"

#include "util/utf8_text.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>

namespace {

using Sample = std::optional<double>;

enum class Kind { Gauge, Counter };

// One metric over every drive: each drive gives its sample (or none) under extra labels.
struct Metric {
    const char* name;
    Kind kind;
    const char* help;
    // Calls the given function once per sample. The text it passes is appended behind the drive
    // label, so it is either empty or starts with a comma.
    std::function<void(const DriveFacts&, const std::function<void(const std::string&, double)>&)> samples;
};

// Whole numbers as integers (counters read exactly), others in the shortest form that reads back.
std::string Number(double value)
{
    // The bound keeps the cast inside long long, which ends near 9.2e18. Infinities fail the bound
    // and NaN fails the comparison, so neither reaches the cast.
    if (std::trunc(value) == value && std::fabs(value) < 1e18) {
        return std::to_string(static_cast<long long>(value));
    }
    // The shortest form of a double needs at most 24 characters. to_chars writes no terminator, so
    // result.ptr marks the end of the text.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Label(const char* name, const std::string& value)
{
    return std::string(name) + "=\"" + PrometheusLabelValue(value) + "\"";
}

std::string DriveLabel(const DriveFacts& drive)
{
    return Label("drive", std::to_string(drive.driveNumber));
}

// Emits an optional fact without extra labels, or nothing when it is empty. The scale converts to
// the metric's base unit: 10 power-on hours times 3600 give 36000 seconds.
template <class T>
void One(const std::optional<T>& value, const std::function<void(const std::string&, double)>& emit,
         double scale = 1)
{
    if (value) {
        emit("", static_cast<double>(*value) * scale);
    }
}

const Metric kMetrics[] = {
    {"qxmonitor_drive_info", Kind::Gauge, "The drive's identity; always 1.",
     [](const DriveFacts& d, const auto& emit) {
         std::string labels = "," + Label("model", d.model);
         // An empty serial number, which is also what a hidden one becomes, leaves the label out.
         if (!d.serialNumber.empty()) {
             labels += "," + Label("serial", d.serialNumber);
         }
         emit(labels + "," + Label("firmware", d.firmware) + "," + Label("family", d.family), 1);
     }},
    {"qxmonitor_drive_health", Kind::Gauge, "The drive's health verdict: 0 Good, 1 Caution, 2 Bad, 3 Unknown.",
     [](const DriveFacts& d, const auto& emit) { emit("", static_cast<double>(d.verdict)); }},
    {"qxmonitor_drive_life_used_ratio", Kind::Gauge, "The part of the drive's rated life used (1 = all of it).",
     [](const DriveFacts& d, const auto& emit) { One(d.lifeUsedPercent, emit, 0.01); }},
    {"qxmonitor_drive_temperature_celsius", Kind::Gauge, "The drive's temperature.",
     [](const DriveFacts& d, const auto& emit) { One(d.temperatureCelsius, emit); }},
    {"qxmonitor_drive_host_written_bytes_total", Kind::Counter, "Bytes the host has written to the drive.",
     [](const DriveFacts& d, const auto& emit) { One(d.hostWrittenBytes, emit); }},
    {"qxmonitor_drive_power_on_seconds_total", Kind::Counter, "The drive's power-on time.",
     [](const DriveFacts& d, const auto& emit) { One(d.powerOnHours, emit, 3600); }},
    {"qxmonitor_drive_expected_end_of_life_timestamp_seconds", Kind::Gauge,
     "When the drive's fitted wear reaches its rated life, in seconds since 1970.",
     [](const DriveFacts& d, const auto& emit) { One(d.endOfLifeSeconds, emit); }},
    {"qxmonitor_drive_block_erases", Kind::Gauge, "Erases per flash block, average or maximum.",
     [](const DriveFacts& d, const auto& emit) {
         // Both samples belong to one metric; without the kind label they would be the same series
         // given twice.
         if (d.averageEraseCount) {
             emit("," + Label("kind", "average"), *d.averageEraseCount);
         }
         if (d.maximumEraseCount) {
             emit("," + Label("kind", "maximum"), *d.maximumEraseCount);
         }
     }},
};

}  // namespace

std::string PrometheusLabelValue(const std::string& text)
{
    std::string escaped;
    // Going byte by byte is enough on valid UTF-8: the three escaped characters are ASCII and
    // cannot occur inside a multi-byte sequence.
    for (const char c : ValidUtf8(text)) {
        if (c == '\\') {
            escaped += "\\\\";
        } else if (c == '"') {
            escaped += "\\\"";
        } else if (c == '\n') {
            escaped += "\\n";
        } else {
            escaped.push_back(c);
        }
    }
    return escaped;
}

std::string PrometheusText(const std::vector<DriveFacts>& drives, std::int64_t lastPollSeconds)
{
    std::string text;
    for (const Metric& metric : kMetrics) {
        // The samples are gathered first, since only then is it known whether the HELP and TYPE
        // lines are wanted.
        std::string lines;
        for (const DriveFacts& drive : drives) {
            // Drive 0 at 35 degrees gives qxmonitor_drive_temperature_celsius{drive="0"} 35.
            metric.samples(drive, [&](const std::string& labels, double value) {
                lines += std::string(metric.name) + "{" + DriveLabel(drive) + labels + "} " + Number(value) + "\n";
            });
        }
        if (lines.empty()) {
            continue;  // a metric without a sample says nothing
        }
        text += std::string("# HELP ") + metric.name + " " + metric.help + "\n";
        text += std::string("# TYPE ") + metric.name + (metric.kind == Kind::Gauge ? " gauge\n" : " counter\n");
        text += lines;
    }
    text += "# HELP qxmonitor_last_poll_timestamp_seconds When the monitor last read the drives, in seconds since "
            "1970.\n# TYPE qxmonitor_last_poll_timestamp_seconds gauge\nqxmonitor_last_poll_timestamp_seconds " +
            Number(static_cast<double>(lastPollSeconds)) + "\n";
    return text;
}
