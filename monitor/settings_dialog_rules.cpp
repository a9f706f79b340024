#include "monitor/settings_dialog_rules.h"

#include "monitor/alert_list_text.h"
#include "monitor/settings_file.h"
#include "monitor/settings_value_text.h"
#include "resources/resource.h"
#include "status/qx_nvme_status.h"
#include "status/qx_sata_wear_status.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

const std::array<AlertRow, kAlertRowCount> kAlertRows = {{
    {"Maximum Erase Count", IDC_SETTINGS_ALERT_MAXIMUM_ERASE_NONE, IDC_SETTINGS_ALERT_MAXIMUM_ERASE_BALLOON,
     IDC_SETTINGS_ALERT_MAXIMUM_ERASE_DIALOG},
    {"Average Erase Count", IDC_SETTINGS_ALERT_AVERAGE_ERASE_NONE, IDC_SETTINGS_ALERT_AVERAGE_ERASE_BALLOON,
     IDC_SETTINGS_ALERT_AVERAGE_ERASE_DIALOG},
    {"ECC Fail Count", IDC_SETTINGS_ALERT_ECC_FAIL_NONE, IDC_SETTINGS_ALERT_ECC_FAIL_BALLOON,
     IDC_SETTINGS_ALERT_ECC_FAIL_DIALOG},
    {"System Block Count", IDC_SETTINGS_ALERT_SYSTEM_BLOCK_NONE, IDC_SETTINGS_ALERT_SYSTEM_BLOCK_BALLOON,
     IDC_SETTINGS_ALERT_SYSTEM_BLOCK_DIALOG},
    {"Good Block Count", IDC_SETTINGS_ALERT_GOOD_BLOCK_NONE, IDC_SETTINGS_ALERT_GOOD_BLOCK_BALLOON,
     IDC_SETTINGS_ALERT_GOOD_BLOCK_DIALOG},
    {"Minimum Erase Count", IDC_SETTINGS_ALERT_MINIMUM_ERASE_NONE, IDC_SETTINGS_ALERT_MINIMUM_ERASE_BALLOON,
     IDC_SETTINGS_ALERT_MINIMUM_ERASE_DIALOG},
    {"Read Error Rate", IDC_SETTINGS_ALERT_READ_ERROR_RATE_NONE, IDC_SETTINGS_ALERT_READ_ERROR_RATE_BALLOON,
     IDC_SETTINGS_ALERT_READ_ERROR_RATE_DIALOG},
    {"Program Failure Block Count", IDC_SETTINGS_ALERT_PROGRAM_FAILURE_NONE,
     IDC_SETTINGS_ALERT_PROGRAM_FAILURE_BALLOON, IDC_SETTINGS_ALERT_PROGRAM_FAILURE_DIALOG},
    {"Erase Failure Block Count", IDC_SETTINGS_ALERT_ERASE_FAILURE_NONE, IDC_SETTINGS_ALERT_ERASE_FAILURE_BALLOON,
     IDC_SETTINGS_ALERT_ERASE_FAILURE_DIALOG},
    {"Read Failure Block Count", IDC_SETTINGS_ALERT_READ_FAILURE_NONE, IDC_SETTINGS_ALERT_READ_FAILURE_BALLOON,
     IDC_SETTINGS_ALERT_READ_FAILURE_DIALOG},
    {"Total Error Bits Count", IDC_SETTINGS_ALERT_ERROR_BITS_NONE, IDC_SETTINGS_ALERT_ERROR_BITS_BALLOON,
     IDC_SETTINGS_ALERT_ERROR_BITS_DIALOG},
    {"Read Sectors with CBE Count", IDC_SETTINGS_ALERT_CBE_SECTORS_NONE, IDC_SETTINGS_ALERT_CBE_SECTORS_BALLOON,
     IDC_SETTINGS_ALERT_CBE_SECTORS_DIALOG},
    {"Bad Block Full Flag", IDC_SETTINGS_ALERT_BAD_BLOCK_FULL_NONE, IDC_SETTINGS_ALERT_BAD_BLOCK_FULL_BALLOON,
     IDC_SETTINGS_ALERT_BAD_BLOCK_FULL_DIALOG},
}};

namespace {

std::optional<std::size_t> RowOf(const std::string& name)
{
    for (std::size_t i = 0; i < kAlertRows.size(); ++i) {
        if (name == kAlertRows[i].name) {
            return i;
        }
    }
    return std::nullopt;
}

void Choose(AlertChoices& choices, const AttributeNames& names, AlertChoice choice)
{
    for (const std::string& name : names) {
        if (const std::optional<std::size_t> row = RowOf(name)) {
            choices[*row] = choice;
        }
    }
}

// A value typed into an edit box, when the accept rule takes it.
std::optional<std::int32_t> AcceptedValue(const std::wstring& text)
{
    const std::int32_t value = ToCInteger(text.substr(0, kSettingsEditTextLength));
    if (!IsAcceptedSettingValue(value)) {
        return std::nullopt;
    }
    return value;
}

void ApplyPollingInterval(const std::wstring& text, IProfileFile& file, SettingsOwners& owners)
{
    if (const std::optional<std::int32_t> seconds = AcceptedValue(text)) {
        owners.pollingInterval = static_cast<std::uint32_t>(*seconds);
        file.WriteText(kGeneralSection, kPollingIntervalKey, text.substr(0, kSettingsEditTextLength));
    }
}

void ApplyEraseCountLimits(const SettingsDialogInput& input, IProfileFile& file, EstimationSettings& estimation)
{
    const std::optional<std::int32_t> mlc = AcceptedValue(input.mlcLimit);
    const std::optional<std::int32_t> slc = AcceptedValue(input.slcLimit);
    const std::optional<std::int32_t> percent = AcceptedValue(input.idxMultiply);
    if (!mlc || !slc || !percent) {
        return;
    }
    file.WriteText(kLifeSpanSection, kMLCMaxNumKey, DecimalText(*mlc));
    file.WriteText(kLifeSpanSection, kSLCMaxNumKey, DecimalText(*slc));
    file.WriteText(kLifeSpanSection, kIDXMultiplyKey, DecimalText(*percent));
    estimation.SetMLCLimit(*mlc);
    estimation.SetSLCLimit(*slc);
    estimation.SetBarefootMultiplier(*percent / 100.0);
}

void ApplyEstimationLimits(const SettingsDialogInput& input, IProfileFile& file, CLifeSpanEstimation& estimation)
{
    const std::optional<std::int32_t> days = AcceptedValue(input.limitDays);
    const std::optional<std::int32_t> count = AcceptedValue(input.limitCount);
    if (!days || !count) {
        return;
    }
    file.WriteText(kLifeSpanSection, kLimitTypeKey, DecimalText(input.limitType));
    file.WriteText(kLifeSpanSection, kLimitDayKey, DecimalText(*days));
    file.WriteText(kLifeSpanSection, kLimitNumKey, DecimalText(*count));
    estimation.SetLimitType(input.limitType);
    estimation.SetLimitCount(static_cast<std::uint32_t>(*count));
    estimation.SetLimitDays(*days);
}

}  // namespace

AlertChoices ChoicesFromLists(const AttributeNames& balloonList, const AttributeNames& dialogList)
{
    AlertChoices choices;
    choices.fill(AlertChoice::kNone);
    Choose(choices, balloonList, AlertChoice::kBalloon);
    Choose(choices, dialogList, AlertChoice::kDialog);
    return choices;
}

AlertChoice ChoiceFromButtons(bool noneSelected, bool balloonSelected)
{
    if (noneSelected) {
        return AlertChoice::kNone;
    }
    return balloonSelected ? AlertChoice::kBalloon : AlertChoice::kDialog;
}

AlertLists ListsFromChoices(const AlertChoices& choices)
{
    std::vector<std::size_t> order(kAlertRows.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
        return std::string(kAlertRows[a].name) < std::string(kAlertRows[b].name);
    });
    AlertLists lists;
    for (const std::size_t row : order) {
        if (choices[row] == AlertChoice::kBalloon) {
            lists.balloon.push_back(kAlertRows[row].name);
        } else if (choices[row] == AlertChoice::kDialog) {
            lists.dialog.push_back(kAlertRows[row].name);
        }
    }
    return lists;
}

int LimitTypeButton(std::int32_t limitType)
{
    switch (limitType) {
    case kLimitAllData:
        return IDC_SETTINGS_ALL_DATA;
    case kLimitNewestChanges:
        return IDC_SETTINGS_LAST_COUNT;
    default:
        return IDC_SETTINGS_LAST_DAYS;
    }
}

std::int32_t LimitTypeFromButtons(bool allDataSelected, bool lastCountSelected)
{
    if (allDataSelected) {
        return kLimitAllData;
    }
    return lastCountSelected ? kLimitNewestChanges : kLimitLastDays;
}

// Rounded, not cut: 115 % is the multiplier 1.15, which times 100 is a hair below 115, and
// cutting would show (and on OK save) 114.
std::int32_t MultiplierPercent(double multiplier)
{
    const double percent = std::round(multiplier * 100.0);
    if (!(percent >= INT32_MIN)) {
        return INT32_MIN;
    }
    if (percent > INT32_MAX) {
        return INT32_MAX;
    }
    return static_cast<std::int32_t>(percent);
}

SettingsDialogView MakeSettingsDialogView(SettingsOwners& owners)
{
    SettingsDialogView view;
    view.alerts = ChoicesFromLists(owners.alert.BalloonList(), owners.alert.DialogList());
    view.pollingInterval = owners.pollingInterval;
    view.slcLimit = owners.estimation.SLCLimit();
    view.mlcLimit = owners.estimation.MLCLimit();
    view.limitCount = owners.logger.Estimation().LimitCount();
    view.limitDays = owners.logger.Estimation().LimitDays();
    view.idxMultiply = MultiplierPercent(owners.estimation.BarefootMultiplier());
    view.limitTypeButton = LimitTypeButton(owners.logger.Estimation().LimitType());
    view.useMaximum = owners.estimation.UseMaximum();
    return view;
}

// With AllSSDs on, the watched names of the two further families, which have no row in the
// dialog: OK keeps them as they were instead of dropping them as unknown.
void KeepFurtherFamilyNames(const AttributeNames& current, AttributeNames& list, bool allSSDs)
{
    if (!allSSDs) {
        return;
    }
    AttributeNames further = CQXSATAWearStatus::WatchedNames();
    const AttributeNames nvmeNames = CQXNVMeStatus::WatchedNames();
    further.insert(further.end(), nvmeNames.begin(), nvmeNames.end());
    for (const std::string& name : current) {
        if (std::find(further.begin(), further.end(), name) != further.end() &&
            std::find(list.begin(), list.end(), name) == list.end()) {
            list.push_back(name);
        }
    }
}

void ApplySettingsDialogOk(const SettingsDialogInput& input, IProfileFile& file, SettingsOwners& owners)
{
    AlertLists lists = ListsFromChoices(input.alerts);
    KeepFurtherFamilyNames(owners.alert.BalloonList(), lists.balloon, owners.allSSDs);
    KeepFurtherFamilyNames(owners.alert.DialogList(), lists.dialog, owners.allSSDs);
    owners.alert.SetBalloonList(lists.balloon);
    owners.alert.SetDialogList(lists.dialog);
    owners.estimation.SetUseMaximum(input.useMaximum);
    file.WriteText(kLifeSpanSection, kUseMaxKey, input.useMaximum ? L"1" : L"0");
    ApplyPollingInterval(input.pollingInterval, file, owners);
    ApplyEraseCountLimits(input, file, owners.estimation);
    ApplyEstimationLimits(input, file, owners.logger.Estimation());
    file.WriteNarrowText(kAlertSection, kDialogAlertsKey, JoinAlertList(lists.dialog));
    file.WriteNarrowText(kAlertSection, kBalloonAlertsKey, JoinAlertList(lists.balloon));
    owners.logger.InvalidateEstimations();
}
