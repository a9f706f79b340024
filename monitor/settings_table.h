#pragma once
// Every key of the settings file "QXMonitor.ini", once: its section and name, its built-in
// default, the values it takes, who reads it, and its control in the settings dialog. The
// settings load (settings_load.h), the settings dialog's rules (settings_dialog_rules.h) and the
// README's table of the settings follow from it: a new setting is a new row, and a new dialog
// control the row's control.
#include "analysis/alert_channel.h"
#include "monitor/profile_file.h"
#include "monitor/settings_owners.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The values a key takes.
enum class SettingValues {
    kLanguage,      // "ja", "en" or "auto"; any other text reads as "ja"
    kSwitch,        // 0 off, any other number on
    kInteger,       // any 32-bit integer (an unsigned setting takes its bits)
    kDialogNumber,  // what the settings dialog takes: neither 0 (nor a text without a number) nor
                    // -2147483648; the settings load keeps the default for those, with a trace line
    kNameList,      // attribute names joined by ","
    kText,          // a text as written; empty for none
};

// Who reads a key. The settings load reads the owners' keys in this order, each in table order.
enum class SettingOwner {
    kWhereUsed,   // read and written where it is used, when it is used
    kDriveSet,    // read at start, before the drive set is made
    kStart,       // the settings load, first: the monitor's own values and the estimation settings
    kAlert,       // the settings load: the alert channels' lists; then the alerts are attached
    kHistoryLog,  // the settings load: the estimation's limits; then the history log is attached
};

// Which radio of an alert row of the settings dialog a row's name list stands for.
enum class AlertChoice { kNone, kBalloon, kDialog };

enum class SettingControlKind {
    kNone,
    kSpinEdit,     // an edit box with its up-down control
    kRadios,       // one radio button per value
    kAlertColumn,  // a column of the dialog's alert rows
    kCheckBox,     // a check box: checked 1, cleared 0
};

// The default the settings load passes to a number's read.
enum class LoadDefault { kValueInMemory, kBuiltIn };
// What OK writes of an edit box.
enum class OkWrites { kNumber, kTypedText };

struct SettingRadio {
    int id = 0;
    std::int32_t value = 0;
};

// A key's control in the settings dialog, and how OK takes it.
struct SettingControl {
    SettingControlKind kind = SettingControlKind::kNone;
    int edit = 0;  // spin edit: the edit box, its up-down control and the up-down's range
    int spin = 0;
    int low = 0;
    int high = 0;
    // Radios: shown, the button of the value (the last one for any other); read, the value of
    // the first button selected (the last one's when none is).
    std::array<SettingRadio, 3> radios{};
    std::size_t radioCount = 0;
    AlertChoice column = AlertChoice::kNone;
    int check = 0;  // the check box
    // OK takes the keys of one group together or not at all, and writes them in this order.
    int group = 0;
    int order = 0;
    bool writesTypedText = false;  // OK writes the edit box's text as typed, not the number
};

struct SettingRow {
    SettingRow(const wchar_t* section, const wchar_t* key, SettingValues values) :
        section(section), key(key), values(values)
    {
    }

    const wchar_t* section;
    const wchar_t* key;
    SettingValues values;
    std::string meaning;  // for the README
    // The built-in default: a number, a text, or the names of an alert channel.
    std::int32_t defaultNumber = 0;
    const wchar_t* defaultText = nullptr;
    AttributeNames (*defaultNames)() = nullptr;
    SettingOwner owner = SettingOwner::kWhereUsed;
    // Where the settings load and the dialog find a number in memory. The load reads it with
    // the value in memory as the default unless loadsBuiltInDefault; loadSet, when given, is
    // how the load stores it (else set).
    std::int32_t (*get)(SettingsOwners&) = nullptr;
    void (*set)(SettingsOwners&, std::int32_t) = nullptr;
    void (*loadSet)(SettingsOwners&, std::int32_t) = nullptr;
    bool loadsBuiltInDefault = false;
    // The owner holds the number unsigned (get and set pass its bits): the dialog shows it so.
    bool unsignedInMemory = false;
    // A name list: the alert channel whose watched names it holds, made when the alert has no
    // channel of that name yet.
    const char* channel = nullptr;
    AlertChannelFactory makeChannel = nullptr;
    AlertSeverity channelSeverity = AlertSeverity::kInformation;
    SettingControl control;

    SettingRow Meaning(std::string text) &&;
    SettingRow Default(std::int32_t number) &&;
    SettingRow Default(const wchar_t* text) &&;
    SettingRow Default(AttributeNames (*names)()) &&;
    SettingRow ReadBy(SettingOwner reader) &&;
    SettingRow Number(std::int32_t (*getter)(SettingsOwners&), void (*setter)(SettingsOwners&, std::int32_t)) &&;
    SettingRow LoadedAs(LoadDefault loadDefault, void (*setter)(SettingsOwners&, std::int32_t)) &&;
    SettingRow Unsigned() &&;
    SettingRow Channel(const char* name, AlertChannelFactory make, AlertSeverity severity) &&;
    SettingRow SpinEdit(int editId, int spinId, int lowest, int highest) &&;
    SettingRow Radios(std::initializer_list<SettingRadio> buttons) &&;
    SettingRow Column(AlertChoice choice) &&;
    SettingRow CheckBox(int checkId) &&;
    SettingRow OkGroup(int groupNumber, int writeOrder, OkWrites writes = OkWrites::kNumber) &&;
};

// Every key, in the README's order.
const std::vector<SettingRow>& SettingsTable();
// The row of key; the program's own keys are all there, so a missing one throws
// std::out_of_range.
const SettingRow& SettingRowOf(const std::wstring& key);

// The default as the file would hold it: the number in decimal, the text, the names joined.
std::wstring DefaultText(const SettingRow& row);

// A number key as the settings load takes it from file: its read with fallback as the
// default, refused values of a dialog number giving the fallback with a trace line.
std::int32_t ReadSettingNumber(IProfileFile& file, const SettingRow& row, std::int32_t fallback);
// A switch or number key read where it is used, with its built-in default.
std::int32_t ReadSettingNumber(IProfileFile& file, const std::wstring& key);
// A text key read where it is used (in the narrow code page, as the file holds it).
std::wstring ReadSettingText(IProfileFile& file, const std::wstring& key);
