/*
 * Turns the values a drive reports into a health verdict. For a readable drive JudgeHealth runs a
 * table of rules in order; each rule's check reads the inputs through a RuleContext, writes its
 * findings to a text list and returns an Outcome. The worst outcome sets the level, and the texts
 * become the reasons. The checks share nothing beyond that context, which is made anew for each
 * rule. The Caution rules for life used and NVMe temperature hold back where their Bad
 * counterparts fire. The functions after JudgeHealth rank and name levels and decode NVMe values.
 */
#include "analysis/health_verdict.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sstream>

namespace {

// JudgeHealth treats NotApplicable and Passed alike: neither adds a reason nor moves the level.
// Unknown replaces the rule's own level, so a Bad rule that cannot be decided counts as Unknown,
// not as Bad.
enum class Outcome { NotApplicable, Passed, Fired, Unknown };

struct RuleContext {
    const HealthInputs& in;
    const HealthLimits& limits;
    // A check must leave this empty unless it returns Fired or Unknown, since the texts of other
    // outcomes are dropped.
    std::vector<std::string>& texts;  // one per finding of a fired rule, or why it is unknown
};

using Check = Outcome (*)(RuleContext& context);

// The level is what the rule gives when it fires; a check knows nothing of it, so one check can
// serve at any level.
struct HealthRule {
    HealthLevel level;
    Check check;
};

// NVMe critical warning bits that make a drive Bad, and the one that makes it Caution.
constexpr std::uint8_t kBadWarningBits = 0x01 | 0x04 | 0x08 | 0x10;
// Kept apart from the Bad bits so that a warning of 0x06 gives two reasons: 0x04 through the Bad
// rule and 0x02 through the Caution rule.
constexpr std::uint8_t kTemperatureWarningBit = 0x02;

// Indexed by bit number, so the order is fixed: entry 2 belongs to mask 0x04.
const char* const kWarningMeanings[8] = {
    "available spare below threshold",
    "temperature",
    "reliability degraded",
    "read-only",
    "volatile memory backup failed",
    "persistent memory region read-only",
    "bit 6",
    "bit 7",
};

// 172%, 92.5%, 90.25%: as precise as the drive reports it (hundredths at most).
std::string Percent(double value)
{
    std::ostringstream text;
    text << std::fixed;
    text.precision(2);
    text << value;
    std::string digits = text.str();
    // The two fixed decimals guarantee a point, which stops the stripping: 100 becomes "100.00",
    // then "100." and never "1". 92.5 becomes "92.50", then "92.5".
    digits.erase(digits.find_last_not_of('0') + 1);
    if (!digits.empty() && digits.back() == '.') {
        digits.pop_back();
    }
    return digits + '%';
}

// Refused and NotRead are not faults here: AttributeAtThreshold takes them as a rule that does not
// apply.
bool IsFaulted(ThresholdsState state)
{
    return state == ThresholdsState::Short || state == ThresholdsState::Empty || state == ThresholdsState::Garbage;
}

// An empty list means Passed, so a check may call this only after it has made sure that its input
// is there.
Outcome Findings(const std::vector<std::string>& texts)
{
    return texts.empty() ? Outcome::Passed : Outcome::Fired;
}

Outcome AttributeAtThreshold(RuleContext& c)
{
    // These cases come before the fault test, so that a drive with no attribute table to judge is
    // not made Unknown by the state of its thresholds.
    if (c.in.nvme || c.in.attributes.empty() || c.in.thresholds == ThresholdsState::Refused ||
        c.in.thresholds == ThresholdsState::NotRead) {
        return Outcome::NotApplicable;
    }
    if (IsFaulted(c.in.thresholds)) {
        c.texts.push_back(std::string("Thresholds: ") + ThresholdsStateName(c.in.thresholds));
        return Outcome::Unknown;
    }
    for (const AttributeHealth& attribute : c.in.attributes) {
        // Reaching the threshold already fires: 10 against a threshold of 10 does, 11 does not. A
        // threshold of 0 is skipped, otherwise an attribute at 0 would fire against it.
        if (attribute.threshold && *attribute.threshold != 0 && attribute.normalized <= *attribute.threshold) {
            c.texts.push_back(attribute.name + ": " + std::to_string(attribute.normalized) + " (threshold " +
                              std::to_string(*attribute.threshold) + ")");
        }
    }
    return Findings(c.texts);
}

Outcome WarningBits(RuleContext& c, std::uint8_t bits)
{
    if (!c.in.criticalWarning) {
        return Outcome::NotApplicable;
    }
    // Masking first leaves just the bits of the calling rule, so each set bit is reported at that
    // rule's level.
    for (const std::string& meaning : CriticalWarningMeanings(*c.in.criticalWarning & bits)) {
        c.texts.push_back("Critical Warning: " + meaning);
    }
    return Findings(c.texts);
}

Outcome CriticalWarningBad(RuleContext& c) { return WarningBits(c, kBadWarningBits); }
Outcome CriticalWarningTemperature(RuleContext& c) { return WarningBits(c, kTemperatureWarningBit); }

// The limit itself counts as reached. The value may exceed 100 and is shown as it is, such as
// 172%.
Outcome LifeUsedAtLeast(RuleContext& c, double limit)
{
    if (!c.in.lifeUsedPercent) {
        return Outcome::NotApplicable;
    }
    if (*c.in.lifeUsedPercent >= limit) {
        c.texts.push_back("Life Used: " + Percent(*c.in.lifeUsedPercent));
    }
    return Findings(c.texts);
}

Outcome LifeUsedUp(RuleContext& c) { return LifeUsedAtLeast(c, c.limits.lifeBadPercent); }
Outcome LifeUsedMostly(RuleContext& c)
{
    // A drive already Bad by its life says so once.
    if (c.in.lifeUsedPercent && *c.in.lifeUsedPercent >= c.limits.lifeBadPercent) {
        // With the default limits, 95% is a Caution here, while 100% passes and is left to
        // LifeUsedUp, which fires at the same limit.
        return Outcome::Passed;
    }
    return LifeUsedAtLeast(c, c.limits.lifeCautionPercent);
}

std::string Celsius(std::int32_t value)
{
    return std::to_string(value) + "C";
}

// An NVMe drive is judged by its own limits; without them its temperature cannot be.
Outcome NVMeTemperature(RuleContext& c, const std::optional<std::int32_t>& limit, const char* limitName)
{
    if (!c.in.nvme || !c.in.temperatureCelsius) {
        return Outcome::NotApplicable;
    }
    // Reached only with a temperature at hand, so an NVMe drive that reports none is left out
    // rather than made Unknown.
    if (!limit) {
        c.texts.push_back(std::string("Temperature: no ") + limitName + " temperature reported");
        return Outcome::Unknown;
    }
    if (*c.in.temperatureCelsius >= *limit) {
        c.texts.push_back("Temperature: " + Celsius(*c.in.temperatureCelsius) + " (" + limitName + " " +
                          Celsius(*limit) + ")");
    }
    return Findings(c.texts);
}

Outcome TemperatureCritical(RuleContext& c)
{
    return NVMeTemperature(c, c.in.criticalTemperatureCelsius, "critical");
}

Outcome TemperatureWarning(RuleContext& c)
{
    if (c.in.nvme) {
        // At 85C with a warning limit of 80 and a critical limit of 85, just the critical rule
        // reports. Without a critical limit this is false, and the warning limit is still tested.
        const bool critical = c.in.temperatureCelsius && c.in.criticalTemperatureCelsius &&
                              *c.in.temperatureCelsius >= *c.in.criticalTemperatureCelsius;
        return critical ? Outcome::Passed : NVMeTemperature(c, c.in.warningTemperatureCelsius, "warning");
    }
    if (!c.in.temperatureCelsius) {
        return Outcome::NotApplicable;
    }
    // Strictly above, unlike the NVMe limits: with the default of 60, 60C passes and 61C fires.
    if (*c.in.temperatureCelsius > c.limits.sataTemperatureCelsius) {
        c.texts.push_back("Temperature: " + Celsius(*c.in.temperatureCelsius) + " (limit " +
                          Celsius(c.limits.sataTemperatureCelsius) + ")");
    }
    return Findings(c.texts);
}

// Sets any for a count that is present, even at 0, and never clears it, so that SectorCounts can
// tell counts that are all 0 (Passed) from no counts at all (NotApplicable).
void AboveZero(RuleContext& c, const std::optional<std::uint64_t>& count, const char* name, bool& any)
{
    if (count) {
        any = true;
        if (*count > 0) {
            c.texts.push_back(std::string(name) + ": " + std::to_string(*count));
        }
    }
}

Outcome SectorCounts(RuleContext& c)
{
    bool any = false;
    AboveZero(c, c.in.reallocatedSectors, "Reallocated Sectors", any);
    AboveZero(c, c.in.pendingSectors, "Current Pending Sectors", any);
    AboveZero(c, c.in.uncorrectableSectors, "Offline Uncorrectable", any);
    AboveZero(c, c.in.mediaErrors, "Media Errors", any);
    return any ? Findings(c.texts) : Outcome::NotApplicable;
}

Outcome WatchedCountsRose(RuleContext& c)
{
    if (c.in.watchedCounts.empty()) {
        return Outcome::NotApplicable;
    }
    for (const WatchedCount& count : c.in.watchedCounts) {
        // Only a rise counts: 12 at first sight and 12 now passes, 13 fires, and a lower value is
        // ignored.
        if (count.current > count.atFirstSight) {
            c.texts.push_back(count.name + ": " + std::to_string(count.current) + " (" +
                              std::to_string(count.atFirstSight) + " at first sight)");
        }
    }
    return Findings(c.texts);
}

// The rules, worst level first; the README's health table lists the same.
const HealthRule kRules[] = {
    {HealthLevel::Bad, AttributeAtThreshold},
    {HealthLevel::Bad, CriticalWarningBad},
    {HealthLevel::Bad, LifeUsedUp},
    {HealthLevel::Bad, TemperatureCritical},
    {HealthLevel::Caution, LifeUsedMostly},
    {HealthLevel::Caution, SectorCounts},
    {HealthLevel::Caution, WatchedCountsRose},
    {HealthLevel::Caution, CriticalWarningTemperature},
    {HealthLevel::Caution, TemperatureWarning},
};

}  // namespace

HealthVerdict JudgeHealth(const HealthInputs& inputs, const HealthLimits& limits)
{
    HealthVerdict verdict;
    if (!inputs.readable) {
        // The level stays at the verdict's default, Unknown.
        verdict.reasons.push_back({HealthLevel::Unknown, "Not read"});
        return verdict;
    }
    // Held back and appended after the loop, because an undecided Bad rule runs before the Caution
    // rules but ranks below them.
    std::vector<HealthReason> unknown;
    // Starting at Good means that a readable drive to which no rule applies is judged Good.
    int worst = Severity(HealthLevel::Good);
    // No early exit after a Bad finding: the verdict lists every reason, not just the first.
    for (const HealthRule& rule : kRules) {
        // Must be new for each rule, since Findings takes any text in it as a finding.
        std::vector<std::string> texts;
        RuleContext context{inputs, limits, texts};
        const Outcome outcome = rule.check(context);
        const HealthLevel level = outcome == Outcome::Unknown ? HealthLevel::Unknown : rule.level;
        if (outcome != Outcome::Fired && outcome != Outcome::Unknown) {
            continue;
        }
        std::vector<HealthReason>& into = outcome == Outcome::Unknown ? unknown : verdict.reasons;
        for (std::string& text : texts) {
            into.push_back({level, std::move(text)});
        }
        worst = std::max(worst, Severity(level));
    }
    verdict.reasons.insert(verdict.reasons.end(), std::make_move_iterator(unknown.begin()),
                           std::make_move_iterator(unknown.end()));
    // The inverse of Severity, and the two must change together; HealthLevel's own numbers cannot
    // serve, as they put Unknown last. An unknown threshold state (1) with a reallocated sector
    // (2) gives 2, so Caution.
    const HealthLevel byRank[] = {HealthLevel::Good, HealthLevel::Unknown, HealthLevel::Caution, HealthLevel::Bad};
    verdict.level = byRank[worst];
    return verdict;
}

int Severity(HealthLevel level)
{
    switch (level) {
    case HealthLevel::Good:
        return 0;
    case HealthLevel::Unknown:
        return 1;
    case HealthLevel::Caution:
        return 2;
    case HealthLevel::Bad:
        return 3;
    }
    // A value outside the enumeration ranks as Unknown.
    return 1;
}

const char* HealthLevelName(HealthLevel level)
{
    switch (level) {
    case HealthLevel::Good:
        return "Good";
    case HealthLevel::Caution:
        return "Caution";
    case HealthLevel::Bad:
        return "Bad";
    case HealthLevel::Unknown:
        break;
    }
    return "Unknown";
}

std::vector<std::string> CriticalWarningMeanings(std::uint8_t warning)
{
    std::vector<std::string> meanings;
    for (int bit = 0; bit < 8; ++bit) {
        if (warning & (1u << bit)) {
            meanings.emplace_back(kWarningMeanings[bit]);
        }
    }
    return meanings;
}

std::string CriticalWarningText(std::uint8_t warning)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", warning);
    std::string text = hex;
    const std::vector<std::string> meanings = CriticalWarningMeanings(warning);
    for (std::size_t i = 0; i < meanings.size(); ++i) {
        // The first meaning opens the bracket and the return closes it only if there was one: 0x06
        // gives "0x06 (temperature, reliability degraded)".
        text += (i == 0 ? " (" : ", ") + meanings[i];
    }
    return meanings.empty() ? text : text + ")";
}

std::optional<std::int32_t> KelvinToCelsius(std::uint32_t kelvin)
{
    if (kelvin == 0) {
        return std::nullopt;
    }
    // Made signed before the subtraction, so that 263 K gives -10 instead of wrapping around.
    return static_cast<std::int32_t>(kelvin) - 273;
}
