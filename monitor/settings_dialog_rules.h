#pragma once
// The decisions of the settings dialog: which radio each alert row shows, how OK turns the
// dialog's controls into settings and file keys, and what the dialog shows at its start. The
// controls of the keys are the settings table's (settings_table.h); the dialog procedure itself
// only moves values between these and its controls.
#include "monitor/profile_file.h"
#include "monitor/settings_owners.h"
#include "monitor/settings_table.h"
#include "monitor/settings_value_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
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

// The button a row's radios show for value: its own, the last one for any other value.
int RadioButtonFor(const SettingControl& control, std::int32_t value);
// The value of the first button selected (selected[i] for the row's radio i), the last
// button's when none is.
std::int32_t RadioValueFrom(const SettingControl& control, const std::array<bool, 3>& selected);

// What the dialog shows when it opens: the alert rows, and the number of every key with an
// edit box or radios.
struct SettingsDialogView {
    AlertChoices alerts{};
    std::map<std::wstring, std::int32_t> numbers;
};
SettingsDialogView MakeSettingsDialogView(SettingsOwners& owners);

// What the dialog's controls hold when OK is pressed: the alert rows, the edit boxes' texts as
// read and the radios' values and check boxes' states (1 checked, 0 cleared), by key. A key missing from texts reads as an empty box, one
// missing from choices as its value unchanged.
struct SettingsDialogInput {
    AlertChoices alerts{};
    std::map<std::wstring, std::wstring> texts;
    std::map<std::wstring, std::int32_t> choices;
};
// The controls as they show view: the numbers in decimal (an unsigned one's bits as unsigned).
SettingsDialogInput ShownInput(const SettingsDialogView& view);

// OK, group by group in the order of the table's controls (the use-maximum flag, the polling
// interval, the three erase count settings, the limit type with the two limits, the alert lists,
// then the health verdict's two life limits, its SATA temperature and its three channels): a value
// of a group that is not accepted keeps the whole group as it was.
void ApplySettingsDialogOk(const SettingsDialogInput& input, IProfileFile& file, SettingsOwners& owners);
