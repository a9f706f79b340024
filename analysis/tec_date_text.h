#pragma once
// The expected T.E.C. date as the report and the graph write it.
#include "util/life_span_estimation.h"

#include <string>

// 2010/01/15; "unavailable" for the empty estimation (and for a date that is not one).
std::string TecDateText(const EstimationResult& result);
