#pragma once
// The command-line report as JSON (schema: docs/report.schema.json): one object per drive with
// its identity, family, verdict and reasons, life used, temperature, estimate and every value
// the report shows; numbers as numbers, an unknown value as null. UTF-8, "\n" line ends.
#include "monitor/drive_facts.h"

#include <string>
#include <vector>

constexpr int kReportSchemaVersion = 1;

struct ReportJsonHead {
    std::string program;  // "QXMonitor"
    std::string version;
    std::string generated;  // local time, "2027-01-03T09:15:00"
};

std::string ReportJson(const ReportJsonHead& head, const std::vector<DriveFacts>& drives);

// A JSON string literal of the text (as valid UTF-8), quotes included.
std::string JsonString(const std::string& text);
