// Any WearData.dat content through the loader; every rule it keeps is whole, and a model made of
// the input is looked up and decoded by the rule found.
#include "drive/standard_wear_decoding.h"
#include "drive/wear_table.h"

#include <cstring>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream stream(text);
    WearTable table;
    LoadWearTable(stream, table);
    for (const WearRule& rule : table.Rules()) {
        if (rule.pattern.empty() || (rule.wearIds.empty() != (rule.source == WearSource::None)) ||
            (rule.source == WearSource::RawEraseCount && (rule.ratedEraseCount == 0) == (rule.ratedCountId == 0))) {
            __builtin_trap();
        }
        if (!MatchModelPattern(rule.pattern, rule.pattern) && rule.pattern.find_first_of("*?") == std::string::npos) {
            __builtin_trap();  // a pattern without wildcards matches itself
        }
    }
    const std::string model = text.substr(0, 40);
    std::uint8_t sector[ata::kSectorSize] = {};
    std::memcpy(sector, data, size < sizeof sector ? size : sizeof sector);
    SmartData smart;
    smart.Assign(sector);
    if (const WearRule* rule = FindFittingRule(table, model, smart)) {
        const StandardWearValues values = DecodeStandardWear(smart, *rule);
        const bool normalized = rule->source == WearSource::NormalizedLeft || rule->source == WearSource::NormalizedUsed;
        if (values.lifeUsed.valid && (rule->source == WearSource::None || (normalized && values.lifeUsed.hundredths > 10000))) {
            __builtin_trap();
        }
        std::uint64_t gigabytes = 0;
        CounterGigabytes(values.hostWrites, rule->writes.unit, gigabytes);
    }
    return 0;
}
