/*
 * Builds the one table of settings and answers reads by row or by key from it. Each row is put
 * together by a chain of calls that add its default, owner, memory access and dialog control, and
 * the finished table is created at first use and then stays constant. The settings load walks the
 * rows by owner, while code that needs a single key finds its row by name and falls back on the
 * built-in default. Numbers of either path go through the same refusal rule, so a hand-edited file
 * cannot bring in what the dialog would turn down.
 */
#include "monitor/settings_table.h"

#include "analysis/qx_alert.h"
#include "monitor/alert_list_text.h"
#include "monitor/settings_file.h"
#include "monitor/settings_value_text.h"
#include "resources/resource.h"
#include "util/debug_log.h"
#include "util/text_convert.h"
#include "util/ui_language.h"

#include <stdexcept>
#include <utility>

// Each step of the chain works on a temporary row and returns it by value, moved. Returning a
// reference instead would leave a caller that keeps the result holding a destroyed temporary. A
// named row must be passed through std::move to be extended.
SettingRow SettingRow::Meaning(std::string text) &&
{
    meaning = std::move(text);
    return std::move(*this);
}

// A literal 0 picks this overload, since int matches exactly while the two pointer overloads would
// need a null pointer conversion.
SettingRow SettingRow::Default(std::int32_t number) &&
{
    defaultNumber = number;
    return std::move(*this);
}

// Only the pointer is kept, so the text must live as long as the table, as a literal does. Being
// non-null is what marks the row as having a text default, even when the text is empty.
SettingRow SettingRow::Default(const wchar_t* text) &&
{
    defaultText = text;
    return std::move(*this);
}

// The function is stored, not its result, so the names are made anew each time a default is asked
// for.
SettingRow SettingRow::Default(AttributeNames (*names)()) &&
{
    defaultNames = names;
    return std::move(*this);
}

SettingRow SettingRow::ReadBy(SettingOwner reader) &&
{
    owner = reader;
    return std::move(*this);
}

SettingRow SettingRow::Number(std::int32_t (*getter)(SettingsOwners&), void (*setter)(SettingsOwners&, std::int32_t)) &&
{
    get = getter;
    set = setter;
    return std::move(*this);
}

// Gives the load its own setter beside the one from Number, which stays in place for the dialog.
// With kBuiltIn, LoadNumber passes defaultNumber to the read instead of calling get.
SettingRow SettingRow::LoadedAs(LoadDefault loadDefault, void (*setter)(SettingsOwners&, std::int32_t)) &&
{
    loadsBuiltInDefault = loadDefault == LoadDefault::kBuiltIn;
    loadSet = setter;
    return std::move(*this);
}

// Changes no conversion itself: get and set must already pass the bits through. 3000000000 in
// memory travels as -1294967296 and is cast back to 3000000000 on the way in.
SettingRow SettingRow::Unsigned() &&
{
    unsignedInMemory = true;
    return std::move(*this);
}

// LoadNameList uses the maker and the severity only when the alert has no channel of this name. A
// null maker means the alert must already have the channel, as nothing is added for it here.
SettingRow SettingRow::Channel(const char* name, AlertChannelFactory make, AlertSeverity severity) &&
{
    channel = name;
    makeChannel = make;
    channelSeverity = severity;
    return std::move(*this);
}

// The bounds are those of the up-down control. ReadSettingNumber does not look at them, so a
// polling interval of 2 in the file is loaded although the control starts at 5.
SettingRow SettingRow::SpinEdit(int editId, int spinId, int lowest, int highest) &&
{
    control.kind = SettingControlKind::kSpinEdit;
    control.edit = editId;
    control.spin = spinId;
    control.low = lowest;
    control.high = highest;
    return std::move(*this);
}

// The order of the buttons matters: the last one is shown for a value that matches none of them.
SettingRow SettingRow::Radios(std::initializer_list<SettingRadio> buttons) &&
{
    control.kind = SettingControlKind::kRadios;
    control.radioCount = 0;
    for (const SettingRadio& button : buttons) {
        // The array holds three buttons, and a fourth would be dropped without a message. A
        // control with more choices needs a larger array in SettingControl.
        if (control.radioCount < control.radios.size()) {
            control.radios[control.radioCount++] = button;
        }
    }
    return std::move(*this);
}

SettingRow SettingRow::Column(AlertChoice choice) &&
{
    control.kind = SettingControlKind::kAlertColumn;
    control.column = choice;
    return std::move(*this);
}

SettingRow SettingRow::CheckBox(int checkId) &&
{
    control.kind = SettingControlKind::kCheckBox;
    control.check = checkId;
    return std::move(*this);
}

// Group and order are independent of the row's place in the table. Rows sharing a group number are
// accepted or refused together, and the order number decides when each is written.
SettingRow SettingRow::OkGroup(int groupNumber, int writeOrder, OkWrites writes) &&
{
    control.group = groupNumber;
    control.order = writeOrder;
    control.writesTypedText = writes == OkWrites::kTypedText;
    return std::move(*this);
}

namespace {

// Table order is also load order among rows of one owner. A new row is loaded only if it has a
// setter, or is a name list with a channel, and LoadSettings reaches it only with a fitting
// ReadBy. Its key must differ from the keys of all sections, because SettingRowOf searches by key
// alone.
std::vector<SettingRow> MakeSettingsTable()
{
    using V = SettingValues;
    using O = SettingOwner;
    std::vector<SettingRow> rows;
    rows.push_back(SettingRow(kGeneralSection, kLanguageKey, V::kLanguage)
                       .Meaning("the language of dialogs, menus and messages of both programs, read at start: \"ja\" "
                                "Japanese, \"en\" English, \"auto\" English unless the user's Windows language is "
                                "Japanese")
                       .Default(kLanguageJapanese));
    // The one row whose edit box is written as typed. It belongs to kStart, so the interval is in
    // memory before any observer is attached.
    rows.push_back(
        SettingRow(kGeneralSection, kPollingIntervalKey, V::kDialogNumber)
            .Meaning("seconds between polls (an interval beyond what the system timer counts, about 24.8 days, "
                     "polls at that longest period)")
            .Default(static_cast<std::int32_t>(kDefaultPollingInterval))
            .ReadBy(O::kStart)
            .Number([](SettingsOwners& o) { return static_cast<std::int32_t>(o.pollingInterval); },
                    [](SettingsOwners& o, std::int32_t v) { o.pollingInterval = static_cast<std::uint32_t>(v); })
            .Unsigned()
            .SpinEdit(IDC_SETTINGS_POLLING, IDC_SETTINGS_POLLING_SPIN, 5, 99999)
            .OkGroup(2, 2, OkWrites::kTypedText));
    // Without Number there is no place in memory for the value, so LoadSettingRow does nothing
    // with this row. Such keys are read by name, with the default given here.
    rows.push_back(SettingRow(kGeneralSection, kStartUpKey, V::kSwitch)
                       .Meaning("1 while the logon start is registered (the menu's check mark)")
                       .Default(0));
    rows.push_back(SettingRow(kGeneralSection, kShowWarningDialogKey, V::kSwitch)
                       .Meaning("0 skips the registry warning before the optimiser")
                       .Default(kDefaultShowWarningDialog));
    rows.push_back(SettingRow(kGeneralSection, kHideSerialKey, V::kSwitch)
                       .Meaning("the drive window's check box \"Hide the Serial Number\"")
                       .Default(0));
    rows.push_back(SettingRow(kGeneralSection, kDisableTooltipsKey, V::kSwitch)
                       .Meaning("the drive window's check box \"Disable the Tooltips\"")
                       .Default(0));
    // LoadSettings does not read this row: LoadDriveFamilies does, through the key, because the
    // answer is needed before the drive set exists.
    rows.push_back(SettingRow(kGeneralSection, kAllSSDsKey, V::kSwitch)
                       .Meaning("1: also the standard-wear SATA and the NVMe families (read at start; see above)")
                       .Default(0)
                       .ReadBy(O::kDriveSet));
    rows.push_back(SettingRow(kGeneralSection, kOptimizerDriftToldKey, V::kText)
                       .Meaning("written by the monitor: the finding of settings put back by Windows it told last "
                                "(the undo file, the count and a hash), so that each is told once")
                       .Default(L""));
    rows.push_back(SettingRow(kGeneralSection, kPrometheusFileKey, V::kText)
                       .Meaning("the full path of a Prometheus metrics file (`.prom`) replaced after every poll; "
                                "empty: none")
                       .Default(L""));
    // A switch, so 0 is a valid value and is not refused. Any other number turns it on: 5 in the
    // file is stored as true, and the getter then gives 1.
    rows.push_back(
        SettingRow(kLifeSpanSection, L"UseMax", V::kSwitch)
            .Meaning("1: estimate from the maximum erase count, 0: from the average")
            .Default(EstimationSettings::kDefaultUseMaximum ? 1 : 0)
            .ReadBy(O::kStart)
            .Number([](SettingsOwners& o) { return o.estimation.UseMaximum() ? 1 : 0; },
                    [](SettingsOwners& o, std::int32_t v) { o.estimation.SetUseMaximum(v != 0); })
            .Radios({{IDC_SETTINGS_USE_MAXIMUM, 1}, {IDC_SETTINGS_USE_AVERAGE, 0}})
            .OkGroup(1, 1));
    // Shares group 3 with SLCMaxNum and IDXMultiply, so one refused number among the three keeps
    // OK from taking the other two.
    rows.push_back(SettingRow(kLifeSpanSection, L"MLCMaxNum", V::kDialogNumber)
                       .Meaning("rated erase count of JMF601/602 drives with MLC flash or flash of no recognised type")
                       .Default(EstimationSettings::kDefaultMLCLimit)
                       .ReadBy(O::kStart)
                       .Number([](SettingsOwners& o) { return o.estimation.MLCLimit(); },
                               [](SettingsOwners& o, std::int32_t v) { o.estimation.SetMLCLimit(v); })
                       .SpinEdit(IDC_SETTINGS_MLC_LIMIT, IDC_SETTINGS_MLC_SPIN, 1, 9999999)
                       .OkGroup(3, 3));
    rows.push_back(SettingRow(kLifeSpanSection, L"SLCMaxNum", V::kDialogNumber)
                       .Meaning("rated erase count of JMF601/602 drives with SLC flash")
                       .Default(EstimationSettings::kDefaultSLCLimit)
                       .ReadBy(O::kStart)
                       .Number([](SettingsOwners& o) { return o.estimation.SLCLimit(); },
                               [](SettingsOwners& o, std::int32_t v) { o.estimation.SetSLCLimit(v); })
                       .SpinEdit(IDC_SETTINGS_SLC_LIMIT, IDC_SETTINGS_SLC_SPIN, 1, 9999999)
                       .OkGroup(3, 4));
    // The load takes the percentage as unsigned and never the multiplier in memory as its
    // default; the dialog divides the number as typed.
    rows.push_back(
        SettingRow(kLifeSpanSection, L"IDXMultiply", V::kDialogNumber)
            .Meaning("percent of the maximum P/E count a Barefoot drive reports")
            .Default(static_cast<std::int32_t>(EstimationSettings::kDefaultIDXMultiply))
            .ReadBy(O::kStart)
            .Number([](SettingsOwners& o) { return MultiplierPercent(o.estimation.BarefootMultiplier()); },
                    [](SettingsOwners& o, std::int32_t v) { o.estimation.SetBarefootMultiplier(v / 100.0); })
            .LoadedAs(LoadDefault::kBuiltIn,
                      [](SettingsOwners& o, std::int32_t v) {
                          // A negative number keeps its bits here, so -1 arrives as 4294967295.
                          // The dialog's setter above would instead divide it, to -0.01.
                          o.estimation.SetIDXMultiply(static_cast<std::uint32_t>(v));
                      })
            .SpinEdit(IDC_SETTINGS_IDX_MULTIPLY, IDC_SETTINGS_IDX_MULTIPLY_SPIN, 1, 1000)
            .OkGroup(3, 5));
    // kInteger rather than kDialogNumber, since 0 is a real choice here (all data) and would be
    // refused as a dialog number. The days button stands last so that it is also the one shown for
    // an unknown value such as 7, matching how the estimation treats it.
    rows.push_back(SettingRow(kLifeSpanSection, L"LimitType", V::kInteger)
                       .Meaning("the estimation uses all data (0), the newest LimitNum changes (1) or the last "
                                "LimitDay days (2, and any other value)")
                       .Default(kLimitNewestChanges)
                       .ReadBy(O::kHistoryLog)
                       .Number([](SettingsOwners& o) { return o.logger.Estimation().LimitType(); },
                               [](SettingsOwners& o, std::int32_t v) { o.logger.Estimation().SetLimitType(v); })
                       .Radios({{IDC_SETTINGS_ALL_DATA, kLimitAllData},
                                {IDC_SETTINGS_LAST_COUNT, kLimitNewestChanges},
                                {IDC_SETTINGS_LAST_DAYS, kLimitLastDays}})
                       .OkGroup(4, 6));
    // The limits live in the logger's own estimation, not in the estimation settings above, hence
    // the owner kHistoryLog: they are read just before the logger is attached.
    rows.push_back(
        SettingRow(kLifeSpanSection, L"LimitNum", V::kDialogNumber)
            .Meaning("the number of changes the estimation uses with LimitType 1")
            .Default(static_cast<std::int32_t>(kDefaultLimitCount))
            .ReadBy(O::kHistoryLog)
            .Number([](SettingsOwners& o) { return static_cast<std::int32_t>(o.logger.Estimation().LimitCount()); },
                    [](SettingsOwners& o, std::int32_t v) {
                        o.logger.Estimation().SetLimitCount(static_cast<std::uint32_t>(v));
                    })
            .Unsigned()
            .SpinEdit(IDC_SETTINGS_LIMIT_NUM, IDC_SETTINGS_LIMIT_NUM_SPIN, 3, 999999)
            .OkGroup(4, 8));
    // Written before LimitNum (7 against 8) although its row comes after it. The count is held
    // signed here, so the row has no Unsigned.
    rows.push_back(SettingRow(kLifeSpanSection, L"LimitDay", V::kDialogNumber)
                       .Meaning("the number of days the estimation uses with LimitType 2")
                       .Default(kDefaultLimitDays)
                       .ReadBy(O::kHistoryLog)
                       .Number([](SettingsOwners& o) { return o.logger.Estimation().LimitDays(); },
                               [](SettingsOwners& o, std::int32_t v) { o.logger.Estimation().SetLimitDays(v); })
                       .SpinEdit(IDC_SETTINGS_LIMIT_DAY, IDC_SETTINGS_LIMIT_DAY_SPIN, 1, 999999)
                       .OkGroup(4, 7));
    // The alert makes the balloon and the box itself (their makers here are none); the row of a
    // further channel gives its maker and the severity of its change alerts.
    rows.push_back(SettingRow(kAlertSection, L"BalloonAlerts", V::kNameList)
                       .Meaning("attribute names whose changes raise a balloon (with AllSSDs also \"Available "
                                "Spare\")")
                       .Default(DefaultBalloonList)
                       .ReadBy(O::kAlert)
                       .Channel(kBalloonChannel, nullptr, AlertSeverity::kInformation)
                       .Column(AlertChoice::kBalloon)
                       .OkGroup(6, 10));
    // Its order 9 puts this list before the balloon's 10 when OK writes them. The two lists have
    // separate groups, so each is taken on its own.
    rows.push_back(SettingRow(kAlertSection, L"DialogAlerts", V::kNameList)
                       .Meaning("attribute names whose changes raise a warning box (with AllSSDs also \"Reallocated "
                                "Sectors\", \"Media Errors\" and \"Critical Warning\")")
                       .Default(DefaultDialogList)
                       .ReadBy(O::kAlert)
                       .Channel(kWarningBoxChannel, nullptr, AlertSeverity::kWarning)
                       .Column(AlertChoice::kDialog)
                       .OkGroup(5, 9));
    // The one name list without a dialog control, so it changes only by editing the file. When the
    // alert lacks the channel, LoadNameList makes it with the default names first, and those names
    // then serve as the default of the read.
    rows.push_back(SettingRow(kAlertSection, L"EventLogAlerts", V::kNameList)
                       .Meaning("attribute names whose changes go to the Windows event log (event 2010)")
                       .Default(DefaultEventLogList)
                       .ReadBy(O::kAlert)
                       .Channel(kEventLogChannel, MakeEventLogChannel, AlertSeverity::kWarning));
    // The verdict's limits and channels, in the order of the dialog's group "健康状態": the two
    // life limits are taken together, as the erase limits are.
    rows.push_back(SettingRow(kHealthSection, kHealthBalloonKey, V::kSwitch)
                       .Meaning("1: a balloon tells when a drive's health verdict gets worse, or better again")
                       .Default(1)
                       .Number([](SettingsOwners& o) { return o.health.channels.balloon ? 1 : 0; },
                               [](SettingsOwners& o, std::int32_t v) { o.health.channels.balloon = v != 0; })
                       .CheckBox(IDC_SETTINGS_HEALTH_BALLOON)
                       .OkGroup(9, 14));
    // Like the other health rows it has no ReadBy, so its owner stays kWhereUsed and LoadSettings
    // passes it over. The getter and setter still let LoadSettingRow load it as a single row, with
    // the flag in memory as the default.
    rows.push_back(SettingRow(kHealthSection, kHealthDialogKey, V::kSwitch)
                       .Meaning("1: a drive whose verdict becomes Bad also opens a warning box")
                       .Default(1)
                       .Number([](SettingsOwners& o) { return o.health.channels.box ? 1 : 0; },
                               [](SettingsOwners& o, std::int32_t v) { o.health.channels.box = v != 0; })
                       .CheckBox(IDC_SETTINGS_HEALTH_DIALOG)
                       .OkGroup(10, 15));
    rows.push_back(SettingRow(kHealthSection, kHealthEventLogKey, V::kSwitch)
                       .Meaning("1: the Windows event log gets every verdict change, the monitor's start and stop, "
                                "its failures and the drives that stop or start answering")
                       .Default(1)
                       .Number([](SettingsOwners& o) { return o.health.channels.eventLog ? 1 : 0; },
                               [](SettingsOwners& o, std::int32_t v) { o.health.channels.eventLog = v != 0; })
                       .CheckBox(IDC_SETTINGS_HEALTH_EVENT_LOG)
                       .OkGroup(11, 16));
    // The 90 serves DefaultText and reads by key; LoadNumber falls back on the limit in memory
    // instead. The control goes up to 1000, so a limit can be set beyond 100 percent of the rated
    // life.
    rows.push_back(
        SettingRow(kHealthSection, kLifeCautionKey, V::kDialogNumber)
            .Meaning("life used in percent from which a drive is Caution")
            .Default(90)
            .Number([](SettingsOwners& o) { return static_cast<std::int32_t>(o.health.limits.lifeCautionPercent); },
                    [](SettingsOwners& o, std::int32_t v) { o.health.limits.lifeCautionPercent = v; })
            .SpinEdit(IDC_SETTINGS_LIFE_CAUTION, IDC_SETTINGS_LIFE_CAUTION_SPIN, 1, 1000)
            .OkGroup(7, 11));
    // In group 7 with LifeCaution, so OK never takes one life limit while refusing the other.
    rows.push_back(
        SettingRow(kHealthSection, kLifeBadKey, V::kDialogNumber)
            .Meaning("life used in percent from which a drive is Bad")
            .Default(100)
            .Number([](SettingsOwners& o) { return static_cast<std::int32_t>(o.health.limits.lifeBadPercent); },
                    [](SettingsOwners& o, std::int32_t v) { o.health.limits.lifeBadPercent = v; })
            .SpinEdit(IDC_SETTINGS_LIFE_BAD, IDC_SETTINGS_LIFE_BAD_SPIN, 1, 1000)
            .OkGroup(7, 12));
    // Alone in its group, so a refused temperature does not hold back the life limits.
    rows.push_back(SettingRow(kHealthSection, kSataTemperatureKey, V::kDialogNumber)
                       .Meaning("degrees Celsius above which a SATA drive is Caution")
                       .Default(60)
                       .Number([](SettingsOwners& o) { return o.health.limits.sataTemperatureCelsius; },
                               [](SettingsOwners& o, std::int32_t v) { o.health.limits.sataTemperatureCelsius = v; })
                       .SpinEdit(IDC_SETTINGS_SATA_TEMPERATURE, IDC_SETTINGS_SATA_TEMPERATURE_SPIN, 1, 150)
                       .OkGroup(8, 13));
    return rows;
}

}  // namespace

const std::vector<SettingRow>& SettingsTable()
{
    // Built at the first call and never changed, so references to rows stay valid until the
    // program ends. The language guarantees that concurrent first calls build it once.
    static const std::vector<SettingRow> rows = MakeSettingsTable();
    return rows;
}

// The comparison is exact, including case, and ignores the section. The search is linear, which
// suits a short table.
const SettingRow& SettingRowOf(const std::wstring& key)
{
    for (const SettingRow& row : SettingsTable()) {
        if (key == row.key) {
            return row;
        }
    }
    // Reached by a mistyped or unlisted key, which is an error in the program and not in the
    // user's file.
    throw std::out_of_range("no setting " + ToNarrow(key));
}

// The number comes last because its 0 cannot be told apart from a default that was never set,
// while the two pointers can. PollingInterval has neither pointer and gives "180". For a name list
// the result lacks the names that AllSSDs adds at load.
std::wstring DefaultText(const SettingRow& row)
{
    if (row.defaultNames != nullptr) {
        return ToWide(JoinAlertList(row.defaultNames()));
    }
    if (row.defaultText != nullptr) {
        return row.defaultText;
    }
    return DecimalText(row.defaultNumber);
}

// A number the settings dialog would refuse (0, which is also what a text without a number
// reads as, or the lowest 32-bit value) is not taken from a hand-edited file either: an
// interval of 0 would poll as fast as the timer goes.
std::int32_t ReadSettingNumber(IProfileFile& file, const SettingRow& row, std::int32_t fallback)
{
    const std::int32_t value = file.ReadInt(row.section, row.key, fallback);
    // Switches and plain integers leave here unchecked; only dialog numbers are tested.
    if (row.values != SettingValues::kDialogNumber || IsAcceptedSettingValue(value)) {
        return value;
    }
    // The trace names both numbers, as the caller gets just the fallback and cannot see that a
    // value was refused. The file keeps the refused text.
    DebugLine("Settings: " + ToNarrow(row.key) + " " + std::to_string(value) +
              " refused, as the settings dialog would; " + std::to_string(fallback) + " is used");
    return fallback;
}

// Takes nothing from memory: a missing or refused value gives the row's built-in number, whatever
// the running program currently uses.
std::int32_t ReadSettingNumber(IProfileFile& file, const std::wstring& key)
{
    const SettingRow& row = SettingRowOf(key);
    return ReadSettingNumber(file, row, row.defaultNumber);
}

std::wstring ReadSettingText(IProfileFile& file, const std::wstring& key)
{
    const SettingRow& row = SettingRowOf(key);
    // Only a text default is considered. For a name list this would be an empty text and not its
    // default names, so those rows are read through LoadNameList.
    const std::string fallback = row.defaultText != nullptr ? ToNarrow(row.defaultText) : std::string();
    return ToWide(file.ReadNarrowText(ToNarrow(row.section), ToNarrow(row.key), fallback));
}
