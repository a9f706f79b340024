#pragma once
// The drives as Prometheus metrics, in the text exposition format that windows_exporter's and
// node_exporter's textfile collectors read: UTF-8, one "# HELP" and "# TYPE" per metric, base
// units, "_total" for counters, no time stamps (the collectors refuse them), "\n" line ends and
// one at the end. A value a drive does not report has no sample.
#include "monitor/drive_facts.h"

#include <cstdint>
#include <string>
#include <vector>

// lastPollSeconds: the time of the poll the facts come from, seconds since 1970 (UTC).
std::string PrometheusText(const std::vector<DriveFacts>& drives, std::int64_t lastPollSeconds);

// A label value with backslash, double quote and line feed escaped, as valid UTF-8.
std::string PrometheusLabelValue(const std::string& text);
