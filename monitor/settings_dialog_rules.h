#pragma once
// The decisions of the settings dialog: which radio each alert row shows, how OK turns the
// dialog's controls into settings and file keys, and what the dialog shows at its start. The
// dialog procedure itself only moves values between these and its controls.
#include "monitor/profile_file.h"
#include "monitor/settings_owners.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// One alert row: the attribute name as the lists hold it, and its three radio buttons.
struct AlertRow {
    const char* name;
    int noneId;
    int balloonId;
    int dialogId;
};

constexpr std::size_t kAlertRowCount = 13;
// In the dialog's order, top to bottom.
extern const std::array<AlertRow, kAlertRowCount> kAlertRows;

enum class AlertChoice { kNone, kBalloon, kDialog };
using AlertChoices = std::array<AlertChoice, kAlertRowCount>;

// A row shows "なし" unless its name is in a list; a name in both lists shows "ダイアログ".
// Names that are no row's are ignored.
AlertChoices ChoicesFromLists(const AttributeNames& balloonList, const AttributeNames& dialogList);

// A row whose "なし" is not selected alerts by balloon if "バルーン" is selected, else by dialog.
AlertChoice ChoiceFromButtons(bool noneSelected, bool balloonSelected);

struct AlertLists {
    AttributeNames balloon;
    AttributeNames dialog;
};
// The lists of the rows' choices, each in ascending byte order of the names.
AlertLists ListsFromChoices(const AlertChoices& choices);

// The radio button shown for a limit type: 0 all data, 1 the newest changes, any other the days.
int LimitTypeButton(std::int32_t limitType);
std::int32_t LimitTypeFromButtons(bool allDataSelected, bool lastCountSelected);

// The Barefoot multiplier as the dialog shows it: a whole percentage, the nearest one.
std::int32_t MultiplierPercent(double multiplier);

// What the dialog shows when it opens.
struct SettingsDialogView {
    AlertChoices alerts{};
    std::uint32_t pollingInterval = 0;
    std::int32_t slcLimit = 0;
    std::int32_t mlcLimit = 0;
    std::uint32_t limitCount = 0;
    std::int32_t limitDays = 0;
    std::int32_t idxMultiply = 0;  // percent
    int limitTypeButton = 0;
    bool useMaximum = false;
};
SettingsDialogView MakeSettingsDialogView(SettingsOwners& owners);

// What the dialog's controls hold when OK is pressed; texts as read from the edit boxes.
struct SettingsDialogInput {
    AlertChoices alerts{};
    bool useMaximum = false;
    std::wstring pollingInterval;
    std::wstring mlcLimit;
    std::wstring slcLimit;
    std::wstring idxMultiply;
    std::int32_t limitType = 0;
    std::wstring limitDays;
    std::wstring limitCount;
};

// OK: the alert lists, the use-maximum flag, the polling interval, the three erase count
// settings as one group, the limit type with the two limits as another group, then both lists
// to the file. A value of a group that is not accepted keeps the whole group as it was.
void ApplySettingsDialogOk(const SettingsDialogInput& input, IProfileFile& file, SettingsOwners& owners);
