/*
 * Checks the texts that sum up drive health: the worst verdict of several drives, the tray tip and
 * the line for a single verdict. The sample from Drives() runs through WorstVerdict and TrayTip,
 * while HealthLineText gets verdicts built by hand. The tip and the line take their verdict words
 * from the caller, mostly kNames here, so the tests can compare whole texts.
 */
#include "monitor/tray_health.h"

#include <gtest/gtest.h>

namespace {

const VerdictNames kNames = {L"Good", L"Caution", L"Bad", L"Unknown"};

std::vector<TrayDrive> Drives()
{
    return {{1, L"SIMDRIVE BF 64GB", HealthLevel::Good, std::nullopt, std::nullopt},
            {4, L"Samsung SSD 840 EVO 120GB", HealthLevel::Caution, 3.5, 37},
            {6, L"SIMDRIVE NV 512GB", HealthLevel::Bad, 172, 38}};
}

TEST(TrayHealth, TheWorstVerdictByItsSeverity)
{
    EXPECT_EQ(WorstVerdict(Drives()), HealthLevel::Bad);
    const auto drive = [](HealthLevel level) { return TrayDrive{0, L"", level, std::nullopt, std::nullopt}; };
    // The order from best to worst is Good, Unknown, Caution, Bad, and no drives at all count as
    // Unknown.
    EXPECT_EQ(WorstVerdict({drive(HealthLevel::Good), drive(HealthLevel::Unknown)}), HealthLevel::Unknown);
    EXPECT_EQ(WorstVerdict({drive(HealthLevel::Unknown), drive(HealthLevel::Caution)}), HealthLevel::Caution);
    EXPECT_EQ(WorstVerdict({}), HealthLevel::Unknown);
}

TEST(TrayHealth, EachDriveInTheTipCutToFit)
{
    EXPECT_EQ(TrayTip(L"QXMonitor", Drives(), kNames, 128),
              L"QXMonitor\n#1 SIMDRIVE BF 64GB: Good\n#4 Samsung SSD 840 EVO 120GB: Caution, 3.5%, 37C\n"
              L"#6 SIMDRIVE NV 512GB: Bad, 172%, 38C");
    EXPECT_EQ(TrayTip(L"QXMonitor", Drives(), kNames, 64),
              L"QXMonitor\n#1: Good\n#4: Caution, 3.5%, 37C\n#6: Bad, 172%, 38C")
        << "the models go first";
    // The capacity includes the terminating null. Without models the full tip needs 60 + 1
    // characters and fits 64 but not 48. Two drives and the dots need 45 + 1, which fits 48 but
    // not 40, so there a further drive goes.
    EXPECT_EQ(TrayTip(L"QXMonitor", Drives(), kNames, 48), L"QXMonitor\n#1: Good\n#4: Caution, 3.5%, 37C\n...");
    EXPECT_EQ(TrayTip(L"QXMonitor", Drives(), kNames, 40), L"QXMonitor\n#1: Good\n...");
    for (std::size_t capacity : {0u, 1u, 5u, 11u}) {
        // For capacities 0 and 1 the limit is 1, so the tip must be empty.
        EXPECT_LE(TrayTip(L"QXMonitor", Drives(), kNames, capacity).size() + 1, std::max<std::size_t>(capacity, 1u));
    }
}

}  // namespace

#include "monitor/health_line_text.h"

namespace {

TEST(HealthLine, TheVerdictItsReasonsAndTheTemperature)
{
    HealthVerdict bad;
    bad.level = HealthLevel::Bad;
    bad.reasons = {{HealthLevel::Bad, "Critical Warning: reliability degraded"}, {HealthLevel::Bad, "Life Used: 172%"}};
    EXPECT_EQ(HealthLineText(bad, kNames, 38, L"Temperature"),
              L"Bad: Critical Warning: reliability degraded; Life Used: 172% | Temperature: 38C");
    HealthVerdict good;
    good.level = HealthLevel::Good;
    const VerdictNames japanese = {L"正常", L"注意", L"異常", L"不明"};
    EXPECT_EQ(HealthLineText(good, japanese, std::nullopt, L"温度"), L"正常 | 温度: 不明")
        << "a drive without a temperature: unknown, never 0";
}

}  // namespace
