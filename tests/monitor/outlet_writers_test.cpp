/*
 * Tests the outlets that hand the drives' data to other programs, and the command line that
 * selects them. The parser turns arguments into a run mode and file names, and the two writers
 * turn the same sample facts into metrics and JSON. The UTF-8 helpers and the whole-file
 * replacement are tested apart from them. The writers are pure text functions here; only the last
 * test touches the disk.
 */
#include "monitor/prometheus_text.h"
#include "monitor/report_command_line.h"
#include "monitor/report_json.h"
#include "util/replace_file.h"
#include "util/utf8_text.h"

#include "tests/support/sample_drive_facts.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using Arguments = std::vector<std::wstring>;

// The last three fields are compared only when the mode is Report; in the other rows they are
// fillers.
struct CommandLineCase {
    Arguments arguments;
    RunMode mode;
    bool json;
    std::wstring out;
    std::wstring prometheus;
};

TEST(ReportCommandLine, EveryOption)
{
    // The rows fix these rules: option names ignore case and come in any order, each at most once;
    // /json and /out need /report; /out needs a value; /Startup stands alone. A value starts after
    // the option's own colon, so C:\reports\drives.txt keeps its colon and its case.
    const CommandLineCase cases[] = {
        {{}, RunMode::Tray, false, L"", L""},
        {{L"/Startup"}, RunMode::Tray, false, L"", L""},
        {{L"/report"}, RunMode::Report, false, L"", L""},
        {{L"/REPORT", L"/Json"}, RunMode::Report, true, L"", L""},
        {{L"/json", L"/report"}, RunMode::Report, true, L"", L""},
        {{L"/report", L"/out:C:\\reports\\drives.txt"}, RunMode::Report, false, L"C:\\reports\\drives.txt", L""},
        {{L"/report", L"/prometheus:C:\\prom\\qx.prom", L"/out:a b.json", L"/json"}, RunMode::Report, true,
         L"a b.json", L"C:\\prom\\qx.prom"},
        {{L"/report", L"/OUT:x"}, RunMode::Report, false, L"x", L""},
        {{L"/json"}, RunMode::WrongCommandLine, false, L"", L""},
        {{L"/out:x"}, RunMode::WrongCommandLine, false, L"", L""},
        {{L"/report", L"/report"}, RunMode::WrongCommandLine, false, L"", L""},
        {{L"/report", L"/json", L"/json"}, RunMode::WrongCommandLine, false, L"", L""},
        {{L"/report", L"/out:"}, RunMode::WrongCommandLine, false, L"", L""},
        {{L"/report", L"/out:a", L"/out:b"}, RunMode::WrongCommandLine, false, L"", L""},
        {{L"/report", L"/xml"}, RunMode::WrongCommandLine, false, L"", L""},
        {{L"/report", L"report"}, RunMode::WrongCommandLine, false, L"", L""},
        {{L"/report", L"/Startup"}, RunMode::WrongCommandLine, false, L"", L""},
        {{L"/Startup", L"/Startup"}, RunMode::WrongCommandLine, false, L"", L""},
        {{L""}, RunMode::WrongCommandLine, false, L"", L""},
    };
    for (const CommandLineCase& c : cases) {
        const std::string what = c.arguments.empty() ? "(none)" : std::to_string(c.arguments.size()) + " arguments";
        const ReportOptions options = ParseCommandLine(c.arguments);
        EXPECT_EQ(options.mode, c.mode) << what << ": " << options.error;
        if (c.mode == RunMode::Report) {
            EXPECT_EQ(options.json, c.json) << what;
            EXPECT_EQ(options.outFile, c.out) << what;
            EXPECT_EQ(options.prometheusFile, c.prometheus) << what;
        }
        // An error text must be there exactly when the command line is wrong, so a caller may rely
        // on either one.
        EXPECT_EQ(options.error.empty(), c.mode != RunMode::WrongCommandLine) << what << ": says why";
    }
    EXPECT_NE(ReportUsage().find("/report [/json] [/out:FILE] [/prometheus:FILE]"), std::string::npos);
}

// Compares the whole text, so the order of metrics, drives and labels counts as well as the
// values. Drives keep the order of the list (1, 6, 4), and the samples of one metric stay together
// under its HELP and TYPE lines, as the text format demands.
TEST(PrometheusText, TheDrivesAsMetrics)
{
    const std::string text = PrometheusText(SampleDriveFacts(), 1798963200);
    // A value a drive does not report leaves out its line, and a hidden serial number leaves out
    // its label; neither becomes 0 or an empty text. Units are base units: 172 percent used is the
    // ratio 1.72. In a label, quotes, backslashes and line feeds are escaped.
    const std::string expected =
        "# HELP qxmonitor_drive_info The drive's identity; always 1.\n"
        "# TYPE qxmonitor_drive_info gauge\n"
        "qxmonitor_drive_info{drive=\"1\",model=\"SIMDRIVE BF 64GB\",serial=\"SIMBF0911A00012345\","
        "firmware=\"1916\",family=\"Barefoot\"} 1\n"
        "qxmonitor_drive_info{drive=\"6\",model=\"SIMDRIVE NV 512GB\",serial=\"SIMNV2301A00066666\","
        "firmware=\"2B2QEXM7\",family=\"NVMe\"} 1\n"
        "qxmonitor_drive_info{drive=\"4\",model=\"QUOTE\\\"BACK\\\\SLASH\\nLINE \xE2\x80\x9Cx\xE2\x80\x9D \xEF\xBF\xBD\","
        "firmware=\"1.0\",family=\"Standard Wear SATA\"} 1\n"
        "# HELP qxmonitor_drive_health The drive's health verdict: 0 Good, 1 Caution, 2 Bad, 3 Unknown.\n"
        "# TYPE qxmonitor_drive_health gauge\n"
        "qxmonitor_drive_health{drive=\"1\"} 0\n"
        "qxmonitor_drive_health{drive=\"6\"} 2\n"
        "qxmonitor_drive_health{drive=\"4\"} 3\n"
        "# HELP qxmonitor_drive_life_used_ratio The part of the drive's rated life used (1 = all of it).\n"
        "# TYPE qxmonitor_drive_life_used_ratio gauge\n"
        "qxmonitor_drive_life_used_ratio{drive=\"6\"} 1.72\n"
        "# HELP qxmonitor_drive_temperature_celsius The drive's temperature.\n"
        "# TYPE qxmonitor_drive_temperature_celsius gauge\n"
        "qxmonitor_drive_temperature_celsius{drive=\"6\"} 44\n"
        "# HELP qxmonitor_drive_host_written_bytes_total Bytes the host has written to the drive.\n"
        "# TYPE qxmonitor_drive_host_written_bytes_total counter\n"
        "qxmonitor_drive_host_written_bytes_total{drive=\"6\"} 81920000000000\n"
        "# HELP qxmonitor_drive_power_on_seconds_total The drive's power-on time.\n"
        "# TYPE qxmonitor_drive_power_on_seconds_total counter\n"
        "qxmonitor_drive_power_on_seconds_total{drive=\"1\"} 6566400\n"
        "qxmonitor_drive_power_on_seconds_total{drive=\"6\"} 31536000\n"
        "# HELP qxmonitor_drive_expected_end_of_life_timestamp_seconds When the drive's fitted wear reaches its "
        "rated life, in seconds since 1970.\n"
        "# TYPE qxmonitor_drive_expected_end_of_life_timestamp_seconds gauge\n"
        "qxmonitor_drive_expected_end_of_life_timestamp_seconds{drive=\"1\"} 1906243200\n"
        "# HELP qxmonitor_drive_block_erases Erases per flash block, average or maximum.\n"
        "# TYPE qxmonitor_drive_block_erases gauge\n"
        "qxmonitor_drive_block_erases{drive=\"1\",kind=\"average\"} 1412\n"
        "qxmonitor_drive_block_erases{drive=\"1\",kind=\"maximum\"} 1650\n"
        "# HELP qxmonitor_last_poll_timestamp_seconds When the monitor last read the drives, in seconds since 1970.\n"
        "# TYPE qxmonitor_last_poll_timestamp_seconds gauge\n"
        "qxmonitor_last_poll_timestamp_seconds 1798963200\n";
    EXPECT_EQ(text, expected);
}

// Metrics without a sample lose their HELP and TYPE lines too. The poll time remains, so a monitor
// that finds no drive can be told from one that has stopped.
TEST(PrometheusText, NoDriveStillTellsThePoll)
{
    EXPECT_EQ(PrometheusText({}, 5),
              "# HELP qxmonitor_last_poll_timestamp_seconds When the monitor last read the drives, in seconds since "
              "1970.\n# TYPE qxmonitor_last_poll_timestamp_seconds gauge\nqxmonitor_last_poll_timestamp_seconds 5\n");
}

// Unlike the metrics, the JSON keeps the key of a value that is not known and sets it to null, so
// a reader finds the same fields for each drive.
TEST(ReportJson, NumbersAsNumbersAndUnknownAsNull)
{
    const std::string json = ReportJson({"QXMonitor", "1.2.3", "2027-01-03T09:15:00"}, SampleDriveFacts());
    // Looks for parts of the text, which leaves room for new fields, but the spacing and line
    // breaks inside a part must match exactly.
    const auto has = [&json](const std::string& part) { return json.find(part) != std::string::npos; };
    EXPECT_TRUE(has("\"schema_version\": 1,"));
    EXPECT_TRUE(has("\"life_used_percent\": 172,"));
    EXPECT_TRUE(has("\"temperature_celsius\": null,")) << "the Barefoot drive reports none";
    EXPECT_TRUE(has("\"serial\": null,")) << "a hidden serial number";
    EXPECT_TRUE(has("\"reasons\": [\"Critical Warning: reliability degraded\", \"Life Used: 172%\"],"));
    // Both forms name the same day: 1906243200 seconds are 22063 whole days after 1970, midnight
    // UTC on 2030/05/29.
    EXPECT_TRUE(has("\"estimate\": {\n        \"end_of_life\": \"2030/05/29\",\n        \"end_of_life_timestamp\": 1906243200\n      }"));
    EXPECT_TRUE(has("{\"name\": \"Flash\", \"value\": \"MLC\"}"));
    EXPECT_TRUE(has("{\"name\": \"Temperature\", \"value\": null}"));
    EXPECT_TRUE(has("\"model\": \"QUOTE\\\"BACK\\\\SLASH\\u000aLINE \xE2\x80\x9Cx\xE2\x80\x9D \xEF\xBF\xBD\""));
    EXPECT_EQ(json.back(), '\n');
    EXPECT_NE(ReportJson({"QXMonitor", "1", "2027-01-03T09:15:00"}, {}).find("\"drives\": []"), std::string::npos)
        << "no drive: an empty list";
}

// Bytes that are not valid UTF-8 become U+FFFD, one for each byte in these cases: two for the
// overlong slash, three for the surrogate, two for the cut character. Valid text passes unchanged.
TEST(Utf8Text, ValidOrReplaced)
{
    // One, two and three bytes for the three characters.
    EXPECT_EQ(ToUtf8(L"A\u00E9\u65E5"), "A\xC3\xA9\xE6\x97\xA5");
    EXPECT_EQ(ValidUtf8("ok \xE6\x97\xA5"), "ok \xE6\x97\xA5");
    EXPECT_EQ(ValidUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD") << "an overlong slash";
    EXPECT_EQ(ValidUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD") << "a surrogate";
    EXPECT_EQ(ValidUtf8("\xE6\x97"), "\xEF\xBF\xBD\xEF\xBF\xBD") << "cut short";
}

TEST(ReplaceFile, WholeOrNotAtAll)
{
    TempFolder folder;
    const std::filesystem::path target = folder.Path() / "qx.prom";
    std::string error;
    ASSERT_TRUE(ReplaceFileWhole(target.wstring(), "first\n", error)) << error;
    // The target exists by now, so this call has to replace it, not just create it.
    ASSERT_TRUE(ReplaceFileWhole(target.wstring(), "second\n", error)) << error;
    EXPECT_EQ(ReadBytes(target), "second\n");
    // The parent folder does not exist and is not created: the call fails and gives a reason.
    EXPECT_FALSE(ReplaceFileWhole((folder.Path() / "missing" / "qx.prom").wstring(), "x", error));
    EXPECT_FALSE(error.empty());
    // Counted after two successes and one failure, so only the target may be there.
    EXPECT_EQ(folder.Count(), 1u) << "no temporary file is left behind";
}

}  // namespace
