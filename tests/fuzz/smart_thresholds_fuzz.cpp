// Any bytes as a threshold sector, and the verdict over them with any attribute table: decoding
// never reads past what came back, and a sector that is not valid never gives a threshold.
#include "analysis/health_verdict.h"
#include "drive/smart_thresholds.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> sector(data, data + size);  // exactly as long as the input
    const SmartThresholds thresholds = DecodeSmartThresholds(sector.data(), sector.size());
    HealthInputs in;
    in.thresholds = thresholds.State();
    for (std::size_t i = 0; i + 1 < size && in.attributes.size() < 30; i += 12) {
        const std::uint8_t id = data[i];
        if (!thresholds.IsValid() && thresholds.Threshold(id).has_value()) {
            __builtin_trap();
        }
        in.attributes.push_back({id, "Attribute", data[i + 1], thresholds.Threshold(id)});
    }
    if (size > 2) {
        in.nvme = (data[0] & 1) != 0;
        in.criticalWarning = data[1];
        in.temperatureCelsius = KelvinToCelsius(data[2] * 2u);
    }
    const HealthVerdict verdict = JudgeHealth(in);
    if (verdict.level != HealthLevel::Good && verdict.reasons.empty()) {
        __builtin_trap();  // a verdict other than Good always says why
    }
    CriticalWarningText(size > 0 ? data[0] : 0);
    return 0;
}
