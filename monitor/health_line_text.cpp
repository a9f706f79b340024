/*
 * Composes a single line from left to right: the level's name, the reasons, then a bar and the
 * temperature.
 */
#include "monitor/health_line_text.h"

#include "util/text_convert.h"

std::wstring HealthLineText(const HealthVerdict& verdict, const VerdictNames& names,
                            std::optional<std::int32_t> temperatureCelsius, const std::wstring& temperatureLabel)
{
    // The level's number is the index, so names must follow the order of HealthLevel.
    std::wstring line = names[static_cast<std::size_t>(verdict.level)];
    for (std::size_t i = 0; i < verdict.reasons.size(); ++i) {
        // Reasons a and b give ": a; b"; an empty list adds nothing after the name.
        line += (i == 0 ? L": " : L"; ") + ToWide(verdict.reasons[i].text);
    }
    line += L" | " + temperatureLabel + L": " +
            (temperatureCelsius ? std::to_wstring(*temperatureCelsius) + L"C"
                                : names[static_cast<std::size_t>(HealthLevel::Unknown)]);
    return line;
}
