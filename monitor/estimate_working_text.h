#pragma once
// How an expected T.E.C. date came about, for the user to check it: the likely range of dates,
// the changes the line was fitted to and the days they span, the rate, and how closely the line
// follows the changes. The report's lines are English, as the report is; the drive window's tip
// over the graph's heading is in the program's language.
#include "analysis/erase_count_graph_input.h"
#include "util/life_span_estimation.h"
#include "util/ui_language.h"

#include <cstdint>
#include <ostream>
#include <string>

// What the estimation of a drive fits: erase counts (the two controller families) or the life
// used in hundredths of a percent (the standard-wear SATA and NVMe families).
enum class LifeSpanBasis { EraseCount, LifeUsed };

// The report's lines that follow "T.E.C. Calculated using:", each ended by "\r\n", their labels
// padded to the report's value column: "T.E.C. Likely Range:", "T.E.C. Fitted To:", "T.E.C. Rate:"
// and "T.E.C. Fit Quality:". capacity: the drive's bytes (0: no written volume is shown).
void WriteEstimateWorkingLines(const EstimationResult& result, LifeSpanBasis basis, std::uint64_t capacity,
                               std::ostream& out);

// The drive window's tip: the date with its likely range (or why there is none), then the same
// working, one item a line.
std::wstring EstimateWorkingTip(const EstimationResult& result, LifeSpanBasis basis, std::uint64_t capacity,
                                UiLanguage language);

// The tip of the graph's heading for what the graph shows: the series its TEC text follows, of
// the selected drive's family and capacity.
std::wstring GraphHeadingTip(const EraseCountGraphInput& input, UiLanguage language);
