// The drive the drive window opens on: the worst verdict, else the longest history, else the
// first.
#include "monitor/first_shown_drive.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Each drive is a verdict and the length of its history, and shown is the index expected back. The
// name ends up in the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct Case {
    const char* name;
    std::vector<DriveAttention> drives;
    std::size_t shown;
};

// An empty optional is not the same as kUnknown, which is itself a verdict. The cases below fix
// the ranking as Bad, Caution, Unknown, Good, then no verdict.
const std::optional<HealthLevel> kNoVerdict;
constexpr HealthLevel kGood = HealthLevel::Good;
constexpr HealthLevel kCaution = HealthLevel::Caution;
constexpr HealthLevel kBad = HealthLevel::Bad;
constexpr HealthLevel kUnknown = HealthLevel::Unknown;

class FirstShownDriveCase : public testing::TestWithParam<Case> {};

// The first of equals wins: histories of 5, 9 and 9 give index 1. An empty list also gives 0, so
// the result alone does not prove that there is a drive.
TEST_P(FirstShownDriveCase, PicksTheDriveThatNeedsAttentionFirst)
{
    EXPECT_EQ(FirstShownDrive(GetParam().drives), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Drives, FirstShownDriveCase,
    testing::Values(
        Case{"NoDrives", {}, 0},
        Case{"OneDrive", {{kNoVerdict, 0}}, 0},
        // Today no drive has a verdict: the history decides.
        Case{"LongestHistoryFirstWithoutVerdicts", {{kNoVerdict, 0}, {kNoVerdict, 0}, {kNoVerdict, 365}, {kNoVerdict, 12}}, 2},
        Case{"EqualHistoriesKeepTheListOrder", {{kNoVerdict, 5}, {kNoVerdict, 9}, {kNoVerdict, 9}}, 1},
        Case{"NoHistoryAnywhereShowsTheFirst", {{kNoVerdict, 0}, {kNoVerdict, 0}}, 0},
        Case{"WorstVerdictBeatsALongerHistory", {{kGood, 400}, {kBad, 2}, {kCaution, 50}}, 1},
        Case{"CautionBeatsUnknownBeatsGood", {{kGood, 90}, {kUnknown, 10}, {kCaution, 1}}, 2},
        Case{"UnknownBeatsGood", {{kGood, 90}, {kUnknown, 10}}, 1},
        Case{"EqualVerdictsGoByHistory", {{kCaution, 10}, {kCaution, 30}, {kGood, 99}}, 1},
        Case{"AnyVerdictRanksAboveNone", {{kNoVerdict, 500}, {kGood, 1}}, 1}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
