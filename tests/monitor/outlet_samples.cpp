// Writes the sample drives' metrics file and JSON report into a folder, for the checks against
// the real peers (promtool, a JSON schema validator, node_exporter and Prometheus).
#include "monitor/prometheus_text.h"
#include "monitor/report_json.h"
#include "util/replace_file.h"

#include "tests/support/sample_drive_facts.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: outlet_samples FOLDER LAST_POLL_SECONDS\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::string error;
    const bool written =
        ReplaceFileWhole((folder / "qxmonitor.prom").wstring(),
                         PrometheusText(SampleDriveFacts(), std::stoll(argv[2])), error) &&
        ReplaceFileWhole((folder / "report.json").wstring(),
                         ReportJson({"QXMonitor", "1.0.0", "2027-01-03T09:15:00"}, SampleDriveFacts()), error);
    if (!written) {
        std::fprintf(stderr, "outlet_samples: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
