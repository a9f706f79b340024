// The settings dialog's edit box texts of any content, pressed OK on: each text reads as the C
// library's decimal conversion of what the box shows, and a value reaches the settings and the
// file only when it and the rest of its group are accepted, in a form that reads back the same.
#include "monitor/settings_dialog_rules.h"
#include "monitor/settings_file.h"
#include "monitor/settings_value_text.h"
#include "tests/monitor/memory_profile_file.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBoxes = 6;

// Bytes as typed characters: the high ones become full-width digits, signs and blanks, which are
// none of the C library's.
std::vector<std::wstring> Boxes(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::wstring> boxes(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n' && boxes.size() < kBoxes) {
            boxes.emplace_back();
        } else if (data[i] >= 0xF0) {
            boxes.back().push_back(static_cast<wchar_t>(0xFF10 + (data[i] & 0x0F)));
        } else if (data[i] >= 0xE0) {
            boxes.back().push_back(data[i] & 1 ? L'\x3000' : L'\xFF0D');
        } else {
            boxes.back().push_back(static_cast<wchar_t>(data[i]));
        }
    }
    boxes.resize(kBoxes);
    return boxes;
}

// The decimal conversion by another road: the digits as text, their count deciding the range.
std::int32_t ReferenceInteger(const std::wstring& typed)
{
    const std::wstring text = typed.substr(0, kSettingsEditTextLength);
    std::size_t i = text.find_first_not_of(L" \t\n\v\f\r");
    if (i == std::wstring::npos) {
        return 0;
    }
    const bool negative = text[i] == L'-';
    if (text[i] == L'-' || text[i] == L'+') {
        ++i;
    }
    std::string digits;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        if (!digits.empty() || text[i] != L'0') {
            digits += static_cast<char>(text[i]);
        }
    }
    if (digits.size() > 10) {
        return negative ? INT32_MIN : INT32_MAX;
    }
    const long long magnitude = digits.empty() ? 0 : std::stoll(digits);
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}

std::optional<std::int32_t> Accepted(const std::wstring& text)
{
    const std::int32_t value = ReferenceInteger(text);
    if (ToCInteger(text.substr(0, kSettingsEditTextLength)) != value) {
        std::abort();
    }
    return IsAcceptedSettingValue(value) ? std::optional<std::int32_t>(value) : std::nullopt;
}

// What the file holds for key reads back as value.
void CheckStored(MemoryProfileFile& file, const wchar_t* section, const wchar_t* key, std::int32_t value)
{
    const std::optional<std::wstring> text = file.Get(section, key);
    if (!text || ToCInteger(*text) != value) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096) {
        return 0;
    }
    const std::vector<std::wstring> boxes = Boxes(data, size);
    SettingsDialogInput input;
    input.texts[L"PollingInterval"] = boxes[0];
    input.texts[L"MLCMaxNum"] = boxes[1];
    input.texts[L"SLCMaxNum"] = boxes[2];
    input.texts[L"IDXMultiply"] = boxes[3];
    input.texts[L"LimitDay"] = boxes[4];
    input.texts[L"LimitNum"] = boxes[5];
    input.choices[L"LimitType"] = size > 0 ? data[0] % 3 : 0;

    std::uint32_t pollingInterval = kDefaultPollingInterval;
    EstimationSettings& estimation = EstimationSettings::Instance();
    estimation.SetMLCLimit(EstimationSettings::kDefaultMLCLimit);
    CQXAlert alert;
    CQXLogger logger(L"");
    HealthSettings health;
    SettingsOwners owners{pollingInterval, estimation, alert, logger, health};
    MemoryProfileFile file;
    ApplySettingsDialogOk(input, file, owners);

    const std::optional<std::int32_t> seconds = Accepted(input.texts[L"PollingInterval"]);
    if (seconds) {
        CheckStored(file, kGeneralSection, kPollingIntervalKey, *seconds);
    }
    if (pollingInterval != (seconds ? static_cast<std::uint32_t>(*seconds) : kDefaultPollingInterval)) {
        std::abort();
    }

    const std::optional<std::int32_t> mlc = Accepted(input.texts[L"MLCMaxNum"]);
    const std::optional<std::int32_t> slc = Accepted(input.texts[L"SLCMaxNum"]);
    const std::optional<std::int32_t> percent = Accepted(input.texts[L"IDXMultiply"]);
    if (mlc && slc && percent) {
        CheckStored(file, kLifeSpanSection, L"MLCMaxNum", *mlc);
        CheckStored(file, kLifeSpanSection, L"SLCMaxNum", *slc);
        CheckStored(file, kLifeSpanSection, L"IDXMultiply", *percent);
    }
    if (estimation.MLCLimit() != (mlc && slc && percent ? *mlc : EstimationSettings::kDefaultMLCLimit) ||
        file.Get(kLifeSpanSection, L"MLCMaxNum").has_value() != (mlc && slc && percent)) {
        std::abort();
    }

    const std::optional<std::int32_t> days = Accepted(input.texts[L"LimitDay"]);
    const std::optional<std::int32_t> count = Accepted(input.texts[L"LimitNum"]);
    if (days && count) {
        CheckStored(file, kLifeSpanSection, L"LimitDay", *days);
        CheckStored(file, kLifeSpanSection, L"LimitNum", *count);
        if (logger.Estimation().LimitDays() != *days ||
            logger.Estimation().LimitCount() != static_cast<std::uint32_t>(*count)) {
            std::abort();
        }
    } else if (file.Get(kLifeSpanSection, L"LimitDay") || file.Get(kLifeSpanSection, L"LimitNum")) {
        std::abort();
    }
    return 0;
}
