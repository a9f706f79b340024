/*
 * Converts between the settings in memory and what the settings dialog's controls show, without
 * touching a window. On opening, MakeSettingsDialogView gathers the current values by key and
 * ShownInput turns them into control contents. On OK, ApplySettingsDialogOk turns the alert rows
 * into two name lists, takes the values of one control group at a time and stores them in the file
 * and the owners if none was refused. Taking a value changes neither file nor owners, which is
 * what makes refusing a whole group possible. Both directions walk the settings table, whose key
 * ties a row to its entry in the view and the input.
 */
#include "monitor/settings_dialog_rules.h"

#include "monitor/alert_list_text.h"
#include "resources/resource.h"
#include "status/qx_nvme_status.h"
#include "status/qx_sata_wear_status.h"
#include "util/text_convert.h"

#include <algorithm>
#include <optional>
#include <vector>

// The position here is also the index into AlertChoices, so a row's place and its choice move
// together. The names are compared exactly with the watched lists; a changed spelling would leave
// an already stored name without a row.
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

// Exact, case-sensitive match. No value for a name without a row, which lets Choose pass over it.
std::optional<std::size_t> RowOf(const std::string& name)
{
    for (std::size_t i = 0; i < kAlertRows.size(); ++i) {
        if (name == kAlertRows[i].name) {
            return i;
        }
    }
    return std::nullopt;
}

// Overwrites the rows named and leaves the others alone, so callers fill the choices with kNone
// first, and the last call wins for a name in several lists.
void Choose(AlertChoices& choices, const AttributeNames& names, AlertChoice choice)
{
    for (const std::string& name : names) {
        if (const std::optional<std::size_t> row = RowOf(name)) {
            choices[*row] = choice;
        }
    }
}

// With AllSSDs on, the watched names of the two further families, which have no row in the
// dialog: OK keeps them as they were instead of dropping them as unknown.
void KeepFurtherFamilyNames(const AttributeNames& current, AttributeNames& list, bool allSSDs)
{
    // With AllSSDs off nothing is carried over, and the list that OK stores holds the dialog's own
    // rows alone.
    if (!allSSDs) {
        return;
    }
    AttributeNames further = CQXSATAWearStatus::WatchedNames();
    const AttributeNames nvmeNames = CQXNVMeStatus::WatchedNames();
    further.insert(further.end(), nvmeNames.begin(), nvmeNames.end());
    // Walks the current list, so the kept names stay in their present order, behind the row names.
    // The second search keeps a name from being added twice, whether it came from a row or is
    // repeated in the current list.
    for (const std::string& name : current) {
        if (std::find(further.begin(), further.end(), name) != further.end() &&
            std::find(list.begin(), list.end(), name) == list.end()) {
            list.push_back(name);
        }
    }
}

// One key as OK takes it: its value and what the file gets.
struct TakenSetting {
    // Points at the table's own row, so the table must outlive the taken value. An alert column
    // fills names; the other kinds fill number and text.
    const SettingRow* row = nullptr;
    std::int32_t number = 0;
    std::wstring text;
    AttributeNames names;
};

// The key's value from the controls, when the accept rule takes it.
std::optional<TakenSetting> Take(const SettingRow& row, const SettingsDialogInput& input, const AlertLists& lists,
                                 SettingsOwners& owners)
{
    TakenSetting taken;
    taken.row = &row;
    switch (row.control.kind) {
    case SettingControlKind::kSpinEdit: {
        const auto found = input.texts.find(row.key);
        // The text is cut to the edit box's length before it is parsed, so number and file text
        // come from the same characters.
        const std::wstring text =
            found != input.texts.end() ? found->second.substr(0, kSettingsEditTextLength) : std::wstring();
        taken.number = ToCInteger(text);
        // The one check that can refuse a value from a control. Spin rows whose values are not
        // kDialogNumber take whatever number the text gives.
        if (row.values == SettingValues::kDialogNumber && !IsAcceptedSettingValue(taken.number)) {
            return std::nullopt;
        }
        // With writesTypedText the file gets the characters as typed, otherwise the parsed number
        // in decimal; the owner gets the number in both cases.
        taken.text = row.control.writesTypedText ? text : DecimalText(taken.number);
        return taken;
    }
    case SettingControlKind::kRadios: {
        const auto found = input.choices.find(row.key);
        // Without an entry in choices the owner's present value is taken, so the key is still
        // written, with its value unchanged.
        taken.number = found != input.choices.end() ? found->second : row.get(owners);
        taken.text = DecimalText(taken.number);
        return taken;
    }
    case SettingControlKind::kCheckBox: {
        const auto found = input.choices.find(row.key);
        // The comparison covers both sources, so a present value of 5 is stored as 1 too.
        taken.number = (found != input.choices.end() ? found->second : row.get(owners)) != 0 ? 1 : 0;
        taken.text = DecimalText(taken.number);
        return taken;
    }
    case SettingControlKind::kAlertColumn:
        taken.names = row.control.column == AlertChoice::kBalloon ? lists.balloon : lists.dialog;
        // Reads the channel's watched names before Store replaces them; taken after that, the
        // further families' names could no longer be recovered.
        KeepFurtherFamilyNames(owners.alert.Watched(row.channel), taken.names, owners.allSSDs);
        return taken;
    case SettingControlKind::kNone:
        break;
    }
    // A row without a control would count as refused and block its group, which is why ControlRows
    // leaves such rows out.
    return std::nullopt;
}

void Store(const TakenSetting& taken, IProfileFile& file, SettingsOwners& owners)
{
    const SettingRow& row = *taken.row;
    // Alert columns return early because their number and text were never filled; their names go
    // to the owner as a list and to the file as one joined narrow text.
    if (row.control.kind == SettingControlKind::kAlertColumn) {
        owners.alert.SetWatched(row.channel, taken.names);
        file.WriteNarrowText(ToNarrow(row.section), ToNarrow(row.key), JoinAlertList(taken.names));
        return;
    }
    file.WriteText(row.section, row.key, taken.text);
    row.set(owners, taken.number);
}

// The rows with a dialog control, in the order OK writes them.
std::vector<const SettingRow*> ControlRows()
{
    std::vector<const SettingRow*> rows;
    for (const SettingRow& row : SettingsTable()) {
        if (row.control.kind != SettingControlKind::kNone) {
            rows.push_back(&row);
        }
    }
    // A stable sort, so rows with the same order number keep their table order and the writing
    // order stays fixed.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SettingRow* a, const SettingRow* b) { return a->control.order < b->control.order; });
    return rows;
}

}  // namespace

AlertChoices ChoicesFromLists(const AttributeNames& balloonList, const AttributeNames& dialogList)
{
    AlertChoices choices;
    choices.fill(AlertChoice::kNone);
    Choose(choices, balloonList, AlertChoice::kBalloon);
    // Runs after the balloon list so that the dialog choice overwrites it for a name in both.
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
    // Sorts row indices instead of names, so that choices can still be looked up by row. The order
    // begins with 1 (Average Erase Count), 12 (Bad Block Full Flag), 2 (ECC Fail Count). The
    // std::string wrapping matters: comparing the bare pointers would order by address.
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

int RadioButtonFor(const SettingControl& control, std::int32_t value)
{
    // Without radios there is no last button to fall back on, and radioCount - 1 would wrap
    // around.
    if (control.radioCount == 0) {
        return 0;
    }
    for (std::size_t i = 0; i < control.radioCount; ++i) {
        if (control.radios[i].value == value) {
            return control.radios[i].id;
        }
    }
    return control.radios[control.radioCount - 1].id;
}

std::int32_t RadioValueFrom(const SettingControl& control, const std::array<bool, 3>& selected)
{
    if (control.radioCount == 0) {
        return 0;
    }
    // Stops before the last button, whose state is not looked at because its value is the result
    // anyway. With three radios, selected[0] and selected[1] decide.
    for (std::size_t i = 0; i + 1 < control.radioCount; ++i) {
        if (selected[i]) {
            return control.radios[i].value;
        }
    }
    return control.radios[control.radioCount - 1].value;
}

// The alert columns in table order: a name in two lists shows in the later column.
SettingsDialogView MakeSettingsDialogView(SettingsOwners& owners)
{
    SettingsDialogView view;
    view.alerts.fill(AlertChoice::kNone);
    for (const SettingRow& row : SettingsTable()) {
        switch (row.control.kind) {
        case SettingControlKind::kSpinEdit:
        case SettingControlKind::kRadios:
        case SettingControlKind::kCheckBox:
            // The entry also marks the key as shown: ShownInput and the dialog skip keys that have
            // none.
            view.numbers[row.key] = row.get(owners);
            break;
        case SettingControlKind::kAlertColumn:
            Choose(view.alerts, owners.alert.Watched(row.channel), row.control.column);
            break;
        case SettingControlKind::kNone:
            break;
        }
    }
    return view;
}

SettingsDialogInput ShownInput(const SettingsDialogView& view)
{
    SettingsDialogInput input;
    input.alerts = view.alerts;
    for (const SettingRow& row : SettingsTable()) {
        const auto number = view.numbers.find(row.key);
        if (number == view.numbers.end()) {
            continue;
        }
        if (row.control.kind == SettingControlKind::kSpinEdit) {
            // The number is held signed, so for an unsigned setting the cast restores its reading:
            // -1 is shown as 4294967295.
            input.texts[row.key] = row.unsignedInMemory ? DecimalText(static_cast<std::uint32_t>(number->second))
                                                        : DecimalText(number->second);
        } else if (row.control.kind == SettingControlKind::kRadios) {
            input.choices[row.key] = number->second;
        } else if (row.control.kind == SettingControlKind::kCheckBox) {
            input.choices[row.key] = number->second != 0 ? 1 : 0;
        }
    }
    return input;
}

// A group's keys are all taken before any is stored, so that one refused value keeps them all.
void ApplySettingsDialogOk(const SettingsDialogInput& input, IProfileFile& file, SettingsOwners& owners)
{
    // Built once for all groups, since the balloon and dialog columns both draw on the same rows.
    const AlertLists lists = ListsFromChoices(input.alerts);
    const std::vector<const SettingRow*> rows = ControlRows();
    std::vector<int> groupsDone;
    for (const SettingRow* first : rows) {
        const int group = first->control.group;
        // A group is handled whole when its first row comes up; its later rows are skipped here.
        // For groups 1, 1, 2 the second row does nothing.
        if (std::find(groupsDone.begin(), groupsDone.end(), group) != groupsDone.end()) {
            continue;
        }
        groupsDone.push_back(group);
        std::vector<TakenSetting> taken;
        bool accepted = true;
        // Searches all rows, so a group is complete even if its rows do not stand next to each
        // other.
        for (const SettingRow* row : rows) {
            if (row->control.group != group) {
                continue;
            }
            std::optional<TakenSetting> value = Take(*row, input, lists, owners);
            if (!value) {
                // Drops what was taken of this group so far; the groups after it are still
                // handled.
                accepted = false;
                break;
            }
            taken.push_back(std::move(*value));
        }
        if (accepted) {
            for (const TakenSetting& value : taken) {
                Store(value, file, owners);
            }
        }
    }
    // Done on each OK, even when groups were refused or no value changed.
    owners.logger.InvalidateEstimations();
}
