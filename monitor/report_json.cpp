/*
 * Builds the JSON report as text from the inside out: arrays and inner objects are finished
 * strings by the time JsonObject::Field puts them behind a key. Field does not check or escape its
 * value, so texts must go through JsonString and numbers through JsonNumber first. Each nested
 * writer is told the depth, in steps of two spaces, at which its closing bracket will stand, which
 * makes the pieces line up when they are joined.
 */
#include "monitor/report_json.h"

#include "util/utf8_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

std::string JsonNumber(double value)
{
    if (!std::isfinite(value)) {
        return "null";  // JSON has no infinity
    }
    // The cast keeps whole numbers in plain digits: to_chars would write 1000000000 as 1e+09, its
    // shortest form. The bound keeps the value inside long long.
    if (std::trunc(value) == value && std::fabs(value) < 1e18) {
        return std::to_string(static_cast<long long>(value));
    }
    // to_chars ignores the locale, so the decimal sign is the point that JSON demands. It writes
    // no terminator; result.ptr is the end.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Integers pass through double, which holds whole numbers exactly up to 2^53, about 9.0e15.
template <class T>
std::string OrNull(const std::optional<T>& value)
{
    return value ? JsonNumber(static_cast<double>(*value)) : "null";
}

// The key stays in the object with null as its value; a hidden serial number arrives here as an
// empty text.
std::string TextOrNull(const std::string& text)
{
    return text.empty() ? "null" : JsonString(text);
}

// A small writer of "key": value pairs, one per line, indented by depth.
class JsonObject {
public:
    // Writes the opening brace at once and keeps a reference, so the string must outlive the
    // object and take no other text before Close.
    JsonObject(std::string& out, int depth) : out_(out), depth_(depth) { out_ += "{"; }

    // The separator goes in front of each pair, so no comma is left behind the last one.
    JsonObject& Field(const char* key, const std::string& json)
    {
        out_ += first_ ? "\n" : ",\n";
        first_ = false;
        // Pairs stand one step deeper than the braces: at depth 2 a key has six spaces before it
        // and the closing brace four.
        out_.append(static_cast<std::size_t>(2 * (depth_ + 1)), ' ');
        out_ += JsonString(key) + ": " + json;
        return *this;
    }

    // To be called once, after the last Field; the destructor does not close the object.
    void Close()
    {
        out_ += "\n";
        out_.append(static_cast<std::size_t>(2 * depth_), ' ');
        out_ += "}";
    }

private:
    std::string& out_;
    int depth_;
    bool first_ = true;
};

std::string Strings(const std::vector<std::string>& texts)
{
    std::string json = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        json += (i == 0 ? "" : ", ") + JsonString(texts[i]);
    }
    return json + "]";
}

// An array of name and value pairs keeps the report's order and allows a name to occur twice.
std::string Values(const std::vector<FactValue>& values, int depth)
{
    if (values.empty()) {
        return "[]";
    }
    std::string json = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        const FactValue& value = values[i];
        const std::string item = value.number ? JsonNumber(*value.number)
                                 : value.text ? JsonString(*value.text)
                                              : "null";
        json += (i == 0 ? "\n" : ",\n") + std::string(static_cast<std::size_t>(2 * (depth + 1)), ' ') +
                "{\"name\": " + JsonString(value.name) + ", \"value\": " + item + "}";
    }
    return json + "\n" + std::string(static_cast<std::size_t>(2 * depth), ' ') + "]";
}

std::string Drive(const DriveFacts& drive, int depth)
{
    std::string json;
    JsonObject object(json, depth);
    object.Field("drive", std::to_string(drive.driveNumber))
        .Field("model", JsonString(drive.model))
        .Field("serial", TextOrNull(drive.serialNumber))
        .Field("firmware", JsonString(drive.firmware))
        .Field("family", JsonString(drive.family))
        .Field("verdict", JsonString(HealthLevelName(drive.verdict)))
        .Field("reasons", Strings(drive.reasons))
        .Field("life_used_percent", OrNull(drive.lifeUsedPercent))
        .Field("temperature_celsius", OrNull(drive.temperatureCelsius))
        .Field("host_written_bytes", OrNull(drive.hostWrittenBytes))
        .Field("power_on_hours", OrNull(drive.powerOnHours))
        .Field("average_erase_count", OrNull(drive.averageEraseCount))
        .Field("maximum_erase_count", OrNull(drive.maximumEraseCount));
    std::string estimate = "null";
    if (drive.endOfLifeSeconds) {
        // JsonObject appends, so the preset null has to go first, or the text would begin with
        // null{.
        estimate.clear();
        JsonObject inner(estimate, depth + 1);
        inner.Field("end_of_life", JsonString(drive.endOfLifeDate))
            .Field("end_of_life_timestamp", JsonNumber(static_cast<double>(*drive.endOfLifeSeconds)));
        inner.Close();
    }
    object.Field("estimate", estimate).Field("values", Values(drive.values, depth + 1));
    object.Close();
    return json;
}

}  // namespace

std::string JsonString(const std::string& text)
{
    std::string json = "\"";
    for (const char c : ValidUtf8(text)) {
        // char may be signed: without the cast a UTF-8 byte such as 0xC3 would be negative and
        // pass for a control character.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json.push_back('\\');
            json.push_back(c);
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            json += escape;
        } else {
            json.push_back(c);
        }
    }
    return json + "\"";
}

std::string ReportJson(const ReportJsonHead& head, const std::vector<DriveFacts>& drives)
{
    std::string drivesJson = "[";
    for (std::size_t i = 0; i < drives.size(); ++i) {
        // The drives array is a field of the root at two spaces, so its objects stand at four,
        // which is depth 2.
        drivesJson += (i == 0 ? "\n    " : ",\n    ") + Drive(drives[i], 2);
    }
    drivesJson += drives.empty() ? "]" : "\n  ]";
    std::string json;
    JsonObject root(json, 0);
    root.Field("schema_version", std::to_string(kReportSchemaVersion))
        .Field("program", JsonString(head.program))
        .Field("version", JsonString(head.version))
        .Field("generated", JsonString(head.generated))
        .Field("drives", drivesJson);
    root.Close();
    return json + "\n";
}
