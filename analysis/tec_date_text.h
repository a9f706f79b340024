#pragma once
// The expected T.E.C. date as the report and the graph write it.
#include "util/life_span_estimation.h"

#include <string>

// The text for a drive at or past its rated count, in place of a date.
constexpr char kTecReachedText[] = "already reached";

// 2010/01/15; "unavailable" for the empty estimation (and for a date that is not one);
// kTecReachedText for a drive at or past its rated count, whatever the line says.
std::string TecDateText(const EstimationResult& result);

// 2010/01/15, the date of the line's moment whatever the drive's count; "unavailable" for a
// time that is not a date.
std::string TecDayText(const boost::posix_time::ptime& time);

// 2010/01 (the year and month of a date); "unavailable" for a time that is not a date.
std::string TecMonthText(const boost::posix_time::ptime& time);
