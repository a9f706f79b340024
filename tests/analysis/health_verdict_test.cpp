/*
 * Runs JudgeHealth over a table of drives and compares the level and the exact reason texts. Each
 * row starts from a healthy drive of one family, changes a few fields and states the verdict
 * expected. Separate tests cover changed limits, the ranking of levels, and the helpers for
 * critical warning text and Kelvin conversion.
 */
#include "analysis/health_verdict.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Texts = std::vector<std::string>;

// A healthy SATA drive that the table's rows then spoil. The rows reach attributes by position, so
// the order matters: index 1 is the wear attribute with threshold 5, index 2 the one with
// threshold 0.
HealthInputs Sata()
{
    HealthInputs in;
    in.thresholds = ThresholdsState::Valid;
    in.attributes = {{5, "Reallocated Sectors", 100, 10}, {177, "Wear Leveling Count", 80, 5}, {9, "Power-On Hours", 99, 0}};
    in.lifeUsedPercent = 20;
    in.temperatureCelsius = 35;
    in.reallocatedSectors = 0;
    in.pendingSectors = 0;
    in.uncorrectableSectors = 0;
    return in;
}

// A drive that refuses thresholds, so its attribute has none to compare with. It is judged by its
// watched counts, and both start equal to their first-seen values, which gives Good until one
// rises.
HealthInputs Barefoot()
{
    HealthInputs in;
    in.thresholds = ThresholdsState::Refused;
    in.attributes = {{1, "Raw Read Error Rate", 100, std::nullopt}};
    in.watchedCounts = {{"Runtime Bad Block Count", 12, 12}, {"Uncorrectable ECC Count", 0, 0}};
    return in;
}

// A healthy NVMe drive with limits of its own, 70 and 80 degrees. The warning byte and media
// errors are set to 0, which means reported and clear, not absent.
HealthInputs NVMe()
{
    HealthInputs in;
    in.nvme = true;
    in.criticalWarning = 0;
    in.mediaErrors = 0;
    in.lifeUsedPercent = 12;
    in.temperatureCelsius = 40;
    in.warningTemperatureCelsius = 70;
    in.criticalTemperatureCelsius = 80;
    return in;
}

// The family is a function, not a stored value, so each row gets fresh inputs and its change
// cannot leak into another row. The reasons are listed in the order the verdict must give them.
struct VerdictCase {
    const char* what;
    HealthInputs (*family)();
    std::function<void(HealthInputs&)> change;
    HealthLevel level;
    Texts reasons;
};

// Rows on either side of a boundary fix which comparison is used. An attribute equal to its
// threshold is already Bad, and 90% life used is already Caution while 89.99% is Good. SATA at 60C
// is still Good and needs 61C for Caution, but NVMe is Caution on reaching its 70C warning. Where
// two limits are passed at once, as at 85C with limits 70 and 80, only the graver one is told.
const VerdictCase kCases[] = {
    // Standard-wear SATA
    {"SATA as new", Sata, [](HealthInputs&) {}, HealthLevel::Good, {}},
    {"SATA wear below its threshold", Sata, [](HealthInputs& in) { in.attributes[1].normalized = 1; },
     HealthLevel::Bad, {"Wear Leveling Count: 1 (threshold 5)"}},
    {"SATA wear at its threshold", Sata, [](HealthInputs& in) { in.attributes[1].normalized = 5; },
     HealthLevel::Bad, {"Wear Leveling Count: 5 (threshold 5)"}},
    {"SATA value at a zero threshold never fails", Sata, [](HealthInputs& in) { in.attributes[2].normalized = 0; },
     HealthLevel::Good, {}},
    {"SATA reallocated, pending and uncorrectable sectors", Sata,
     [](HealthInputs& in) { in.reallocatedSectors = 8; in.pendingSectors = 1; in.uncorrectableSectors = 2; },
     HealthLevel::Caution, {"Reallocated Sectors: 8", "Current Pending Sectors: 1", "Offline Uncorrectable: 2"}},
    {"SATA life used 90%", Sata, [](HealthInputs& in) { in.lifeUsedPercent = 90; }, HealthLevel::Caution,
     {"Life Used: 90%"}},
    {"SATA life used 89.99%", Sata, [](HealthInputs& in) { in.lifeUsedPercent = 89.99; }, HealthLevel::Good, {}},
    {"SATA life used up is told once", Sata, [](HealthInputs& in) { in.lifeUsedPercent = 100; }, HealthLevel::Bad,
     {"Life Used: 100%"}},
    {"SATA above the temperature limit", Sata, [](HealthInputs& in) { in.temperatureCelsius = 61; },
     HealthLevel::Caution, {"Temperature: 61C (limit 60C)"}},
    {"SATA at the temperature limit", Sata, [](HealthInputs& in) { in.temperatureCelsius = 60; }, HealthLevel::Good,
     {}},
    {"SATA without temperature or counters", Sata,
     [](HealthInputs& in) {
         // Resetting makes a value absent, which differs from zero; an absent temperature, counter
         // or life figure adds no reason and leaves the level Good.
         in.temperatureCelsius.reset();
         in.reallocatedSectors.reset();
         in.lifeUsedPercent.reset();
     },
     HealthLevel::Good, {}},
    {"SATA refusing thresholds has none", Sata, [](HealthInputs& in) { in.thresholds = ThresholdsState::Refused; },
     HealthLevel::Good, {}},
    {"SATA threshold sector short", Sata, [](HealthInputs& in) { in.thresholds = ThresholdsState::Short; },
     HealthLevel::Unknown, {"Thresholds: short"}},
    {"SATA threshold sector of zeros", Sata, [](HealthInputs& in) { in.thresholds = ThresholdsState::Empty; },
     HealthLevel::Unknown, {"Thresholds: empty"}},
    {"SATA garbage thresholds beside a known trouble", Sata,
     [](HealthInputs& in) {
         // Unreadable thresholds alone give Unknown, but a known trouble ranks higher, so the
         // level is Caution. Both reasons are still listed, the measured one first.
         in.thresholds = ThresholdsState::Garbage;
         in.reallocatedSectors = 3;
     },
     HealthLevel::Caution, {"Reallocated Sectors: 3", "Thresholds: garbage"}},
    // Barefoot and JMF601/602
    {"Barefoot as first seen", Barefoot, [](HealthInputs&) {}, HealthLevel::Good, {}},
    {"Barefoot failure count rose", Barefoot, [](HealthInputs& in) { in.watchedCounts[0].current = 15; },
     HealthLevel::Caution, {"Runtime Bad Block Count: 15 (12 at first sight)"}},
    {"JMF failure count fell (a new drive behind the name) stays Good", Barefoot,
     [](HealthInputs& in) { in.watchedCounts[0].current = 3; }, HealthLevel::Good, {}},
    // NVMe
    {"NVMe as new", NVMe, [](HealthInputs&) {}, HealthLevel::Good, {}},
    {"NVMe reliability degraded past its rated life", NVMe,
     [](HealthInputs& in) {
         // The life figure may pass 100 and is told as it is, not cut to 100.
         in.criticalWarning = 0x04;
         in.lifeUsedPercent = 172;
     },
     HealthLevel::Bad, {"Critical Warning: reliability degraded", "Life Used: 172%"}},
    {"NVMe spare, read-only and backup bits", NVMe, [](HealthInputs& in) { in.criticalWarning = 0x19; },
     HealthLevel::Bad,
     {"Critical Warning: available spare below threshold", "Critical Warning: read-only",
      "Critical Warning: volatile memory backup failed"}},
    {"NVMe temperature bit", NVMe, [](HealthInputs& in) { in.criticalWarning = 0x02; }, HealthLevel::Caution,
     {"Critical Warning: temperature"}},
    {"NVMe reserved bits judge nothing", NVMe, [](HealthInputs& in) { in.criticalWarning = 0xC0; },
     HealthLevel::Good, {}},
    {"NVMe media errors", NVMe, [](HealthInputs& in) { in.mediaErrors = 3; }, HealthLevel::Caution,
     {"Media Errors: 3"}},
    {"NVMe at its warning temperature", NVMe, [](HealthInputs& in) { in.temperatureCelsius = 70; },
     HealthLevel::Caution, {"Temperature: 70C (warning 70C)"}},
    {"NVMe at its critical temperature is told once", NVMe, [](HealthInputs& in) { in.temperatureCelsius = 85; },
     HealthLevel::Bad, {"Temperature: 85C (critical 80C)"}},
    {"NVMe without its limits", NVMe,
     [](HealthInputs& in) {
         // The temperature itself is still 40, so there is a reading with nothing to judge it by,
         // and the verdict is Unknown.
         in.warningTemperatureCelsius.reset();
         in.criticalTemperatureCelsius.reset();
     },
     HealthLevel::Unknown,
     {"Temperature: no critical temperature reported", "Temperature: no warning temperature reported"}},
    {"NVMe reporting 0 K has no temperature", NVMe,
     [](HealthInputs& in) {
         // The conversion gives no value for 0 K. With no temperature to judge, the missing
         // warning limit does not matter, and the level stays Good, unlike the row above.
         in.temperatureCelsius = KelvinToCelsius(0);
         in.warningTemperatureCelsius.reset();
     },
     HealthLevel::Good, {}},
    {"a drive that could not be read", NVMe, [](HealthInputs& in) { in.readable = false; in.mediaErrors = 9; },
     HealthLevel::Unknown, {"Not read"}},
};

TEST(HealthVerdict, RulesOverEveryFamily)
{
    for (const VerdictCase& c : kCases) {
        // EXPECT, not ASSERT, is used below so that one failing row does not hide the rows after
        // it.
        HealthInputs in = c.family();
        c.change(in);
        const HealthVerdict verdict = JudgeHealth(in);
        EXPECT_EQ(verdict.level, c.level) << c.what;
        Texts reasons;
        for (const HealthReason& reason : verdict.reasons) {
            reasons.push_back(reason.text);
        }
        // The whole lists are compared, so a missing, extra or reordered reason fails the row.
        EXPECT_EQ(reasons, c.reasons) << c.what;
    }
}

// Each value lies between the default limit and the changed one. 85.5 is below the default 90 but
// above 80, so it must be told; 65 is above the default 60 but below 70, so it must not. A single
// reason shows that both settings were used.
TEST(HealthVerdict, LimitsAreSettings)
{
    HealthLimits limits;
    limits.lifeCautionPercent = 80;
    limits.sataTemperatureCelsius = 70;
    HealthInputs in = Sata();
    in.lifeUsedPercent = 85.5;
    in.temperatureCelsius = 65;
    const HealthVerdict verdict = JudgeHealth(in, limits);
    EXPECT_EQ(verdict.level, HealthLevel::Caution);
    // ASSERT stops the test here if the list is empty, before the first reason is read.
    ASSERT_EQ(verdict.reasons.size(), 1u);
    EXPECT_EQ(verdict.reasons[0].text, "Life Used: 85.5%");
}

// The rank comes from Severity and is separate from the enumerator's own number, which is pinned
// to 3 because it is given out. Compare levels through Severity, not by casting them.
TEST(HealthVerdict, SeverityRanksUnknownBetweenGoodAndCaution)
{
    EXPECT_LT(Severity(HealthLevel::Good), Severity(HealthLevel::Unknown));
    EXPECT_LT(Severity(HealthLevel::Unknown), Severity(HealthLevel::Caution));
    EXPECT_LT(Severity(HealthLevel::Caution), Severity(HealthLevel::Bad));
    EXPECT_EQ(static_cast<int>(HealthLevel::Unknown), 3) << "the outlets' number";
}

TEST(HealthVerdict, CriticalWarningNamesEachSetBit)
{
    EXPECT_EQ(CriticalWarningText(0x00), "0x00");
    EXPECT_EQ(CriticalWarningText(0x04), "0x04 (reliability degraded)");
    // 0x83 is 0x80 + 0x02 + 0x01, so bits 0, 1 and 7 are set. They are told from the lowest up,
    // and a bit without a name is given by its number.
    EXPECT_EQ(CriticalWarningText(0x83), "0x83 (available spare below threshold, temperature, bit 7)");
    // 313 - 273 = 40: the conversion works in whole degrees.
    EXPECT_EQ(KelvinToCelsius(313), std::optional<std::int32_t>(40));
    EXPECT_FALSE(KelvinToCelsius(0).has_value());
}

}  // namespace
