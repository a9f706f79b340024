// The settings table: one row per key, its defaults those of the values' owners, and a row that
// names a channel of its own adds that channel.
#include "monitor/settings_load.h"
#include "monitor/settings_table.h"
#include "resources/resource.h"
#include "status/qx_jmf_status.h"
#include "tests/monitor/settings_fixture.h"
#include "util/text_convert.h"

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using testing::ElementsAre;

// Walks the table twice: once for repeated keys and empty meanings, once to compare every row with
// a fixed list. A row that is added, moved or removed needs the same change in that list.
TEST(SettingsTable, EveryKeyOnceInItsSection)
{
    std::set<std::wstring> keys;
    for (const SettingRow& row : SettingsTable()) {
        // insert() gives false in second for a key already in the set. The section is left out on
        // purpose of the check: SettingRowOf finds a row by key alone, so a key may not occur
        // twice even in different sections.
        EXPECT_TRUE(keys.insert(row.key).second) << ToNarrow(row.key);
        EXPECT_FALSE(row.meaning.empty()) << ToNarrow(row.key);
    }
    const std::vector<std::wstring> expected = {
        L"GeneralSetting/Language",          L"GeneralSetting/PollingInterval",
        L"GeneralSetting/StartUp",           L"GeneralSetting/ShowWarningDialog",
        L"GeneralSetting/HideSerial",        L"GeneralSetting/DisableTooltips",
        L"GeneralSetting/AllSSDs",           L"GeneralSetting/OptimizerDriftTold",
        L"GeneralSetting/PrometheusFile",
        L"LifeSpanEstimationSetting/UseMax",
        L"LifeSpanEstimationSetting/MLCMaxNum", L"LifeSpanEstimationSetting/SLCMaxNum",
        L"LifeSpanEstimationSetting/IDXMultiply", L"LifeSpanEstimationSetting/LimitType",
        L"LifeSpanEstimationSetting/LimitNum", L"LifeSpanEstimationSetting/LimitDay",
        L"AlertSetting/BalloonAlerts",       L"AlertSetting/DialogAlerts",
        L"AlertSetting/EventLogAlerts",      L"HealthSetting/HealthBalloon",
        L"HealthSetting/HealthDialog",       L"HealthSetting/HealthEventLog",
        L"HealthSetting/LifeCaution",        L"HealthSetting/LifeBad",
        L"HealthSetting/SataTemperature"};
    std::vector<std::wstring> got;
    for (const SettingRow& row : SettingsTable()) {
        got.push_back(std::wstring(row.section) + L"/" + row.key);
    }
    // Vectors compare element by element, so the order of the rows counts as well as their names.
    EXPECT_EQ(got, expected);
    // An unknown key throws instead of giving some empty row, so a misspelt key in the tests below
    // fails that test at once.
    EXPECT_THROW(SettingRowOf(L"NoSuchKey"), std::out_of_range);
}

// Checks 16 of the rows by the text of their default. The rows left out, such as those of
// HealthSetting, are not covered here.
TEST(SettingsTable, TheDefaultsAsTheFileWouldHoldThem)
{
    const struct {
        const wchar_t* key;
        const wchar_t* text;
    } kDefaults[] = {
        {L"Language", L"ja"},      {L"PollingInterval", L"180"}, {L"StartUp", L"0"},     {L"ShowWarningDialog", L"-1"},
        {L"HideSerial", L"0"},     {L"DisableTooltips", L"0"},   {L"AllSSDs", L"0"},     {L"UseMax", L"0"},
        {L"MLCMaxNum", L"10000"},  {L"SLCMaxNum", L"100000"},    {L"IDXMultiply", L"100"}, {L"LimitType", L"1"},
        {L"LimitNum", L"100"},     {L"LimitDay", L"30"},         {L"BalloonAlerts", L"Good Block Count"},
        {L"DialogAlerts", L"ECC Fail Count,Program Failure Block Count,Erase Failure Block Count,"
                          L"Read Failure Block Count,Bad Block Full Flag,Read Error Rate"},
    };
    for (const auto& d : kDefaults) {
        // DefaultText turns a default of either kind into text: the number 180 becomes "180", and
        // a list of names is joined by commas without spaces, as in the long DialogAlerts text.
        EXPECT_EQ(DefaultText(SettingRowOf(d.key)), d.text) << ToNarrow(d.key);
    }
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the tests that need the fixture's
// file, owners and alert form a suite of their own.
class SettingsTableOwners : public SettingsTest {};

// The owners start with the table's defaults, so that a missing key reads the same whether the
// load passes the value in memory or the row's default.
TEST_F(SettingsTableOwners, FreshOwnersHoldTheTablesDefaults)
{
    for (const SettingRow& row : SettingsTable()) {
        // A row without a getter has no owner's value to compare, so it is passed over here.
        if (row.get != nullptr) {
            EXPECT_EQ(row.get(owners), row.defaultNumber) << ToNarrow(row.key);
        }
        // Three cases: a channel with a maker must not exist yet, because the settings load
        // creates it; a channel without a maker must already watch its default names; a row
        // without a channel needs no check.
        if (row.channel != nullptr && row.makeChannel != nullptr) {
            EXPECT_FALSE(alert.HasChannel(row.channel)) << ToNarrow(row.key) << ": made by the settings load";
        } else if (row.channel != nullptr) {
            EXPECT_EQ(alert.Watched(row.channel), row.defaultNames()) << ToNarrow(row.key);
        }
    }
}

// The first two reads get the row's defaults, 0 and -1. The third shows that a stored text wins:
// "1" reads as 1 although the default of HideSerial is 0.
TEST_F(SettingsTableOwners, KeysReadWhereTheyAreUsedTakeTheRowsDefault)
{
    EXPECT_EQ(ReadSettingNumber(file, L"StartUp"), 0);
    EXPECT_EQ(ReadSettingNumber(file, L"ShowWarningDialog"), -1);
    file.Set(L"GeneralSetting", L"HideSerial", L"1");
    EXPECT_EQ(ReadSettingNumber(file, L"HideSerial"), 1);
}

// Every row with a dialog control has a control of its kind and a place among OK's writes.
TEST(SettingsTable, TheDialogsControls)
{
    std::set<int> orders;
    for (const SettingRow& row : SettingsTable()) {
        const SettingControl& control = row.control;
        // Rows without a control have no order to check and do not count towards the 16 at the
        // end.
        if (control.kind == SettingControlKind::kNone) {
            continue;
        }
        // The order must be unique over the whole table, not just within a group; two rows with
        // the same number would leave the order of their writes open.
        EXPECT_TRUE(orders.insert(control.order).second) << ToNarrow(row.key);
        EXPECT_NE(control.group, 0) << ToNarrow(row.key);
        // A spin edit needs an edit control and a range that holds more than one value, hence low
        // strictly below high.
        if (control.kind == SettingControlKind::kSpinEdit) {
            EXPECT_NE(control.edit, 0);
            EXPECT_LT(control.low, control.high);
        }
        // A check box can show only on and off, so its row has to hold a switch and not a number
        // or a list.
        if (control.kind == SettingControlKind::kCheckBox) {
            EXPECT_NE(control.check, 0) << ToNarrow(row.key);
            EXPECT_EQ(row.values, SettingValues::kSwitch) << ToNarrow(row.key);
        }
    }
    // From here on single rows are pinned, so that a changed control or range shows up by name.
    // The polling range of 5 to 99999 contains its default, 180.
    const SettingControl& polling = SettingRowOf(L"PollingInterval").control;
    EXPECT_EQ(polling.edit, IDC_SETTINGS_POLLING);
    EXPECT_EQ(polling.spin, IDC_SETTINGS_POLLING_SPIN);
    EXPECT_EQ(polling.low, 5);
    EXPECT_EQ(polling.high, 99999);
    EXPECT_EQ(SettingRowOf(L"IDXMultiply").control.high, 1000);
    EXPECT_EQ(SettingRowOf(L"LimitNum").control.low, 3);
    EXPECT_EQ(SettingRowOf(L"LifeCaution").control.edit, IDC_SETTINGS_LIFE_CAUTION);
    EXPECT_EQ(SettingRowOf(L"LifeBad").control.high, 1000);
    EXPECT_EQ(SettingRowOf(L"SataTemperature").control.high, 150);
    EXPECT_EQ(SettingRowOf(L"HealthDialog").control.kind, SettingControlKind::kCheckBox);
    EXPECT_EQ(SettingRowOf(L"HealthDialog").control.check, IDC_SETTINGS_HEALTH_DIALOG);
    // As long as no order repeats, the size of the set is the number of rows with a control. A new
    // row with a control raises it.
    EXPECT_EQ(orders.size(), 16u);
}

// The channel object belongs to the alert code and the test keeps no pointer to it, so its alerts
// go into this one static list. It lives until the program ends, so a test must clear it before
// counting.
std::vector<Alert>& Raised()
{
    static std::vector<Alert> alerts;
    return alerts;
}

class KeepingChannel : public IAlertChannel {
public:
    void Raise(const Alert& alert) override { Raised().push_back(alert); }
};

// A maker is handed to the row as a plain function and gives ownership of the new channel to its
// caller. The context is not needed here.
std::unique_ptr<IAlertChannel> MakeKeepingChannel(const AlertChannelContext&)
{
    return std::make_unique<KeepingChannel>();
}

// The row holds a function for its default names and not the names themselves; it is called when
// the defaults are wanted, as row.defaultNames() does above.
AttributeNames KeepingDefaults()
{
    return {"Average Erase Count"};
}

// A further channel is one row: its key, its default names and its maker.
TEST_F(SettingsTableOwners, ARowWithAChannelOfItsOwnAddsIt)
{
    // This row stays local and never enters SettingsTable(), so it has to be loaded by itself with
    // LoadSettingRow and does not disturb the counts and lists checked above.
    const SettingRow row = SettingRow(L"AlertSetting", L"KeptAlerts", SettingValues::kNameList)
                               .Meaning("kept")
                               .Default(KeepingDefaults)
                               .ReadBy(SettingOwner::kAlert)
                               .Channel("Keeper", MakeKeepingChannel, AlertSeverity::kError);
    // The file has no KeptAlerts yet, so this load both makes the channel and gives it the names
    // from KeepingDefaults.
    LoadSettingRow(file, row, owners);
    EXPECT_THAT(alert.Watched("Keeper"), ElementsAre("Average Erase Count"));
    file.Set(L"AlertSetting", L"KeptAlerts", L"ECC Fail Count,Good Block Count");
    // Loading again with a stored text replaces the names of the existing channel: two names are
    // watched afterwards, not three. The text is split at its comma.
    LoadSettingRow(file, row, owners);
    EXPECT_THAT(alert.Watched("Keeper"), ElementsAre("ECC Fail Count", "Good Block Count"));

    // The balloon and the box watch nothing here: under Wine they would show.
    alert.SetBalloonList({});
    alert.SetDialogList({});
    Raised().clear();
    CJMFStatus raw;
    raw.SetEccFailCount(1);
    // Two readings with the count going from 1 to 2 must give one alert in total, not one for each
    // reading.
    alert.UpdateFrom({boost::make_shared<CQXJMFStatus>(raw)});
    raw.SetEccFailCount(2);
    alert.UpdateFrom({boost::make_shared<CQXJMFStatus>(raw)});
    ASSERT_EQ(Raised().size(), 1u);
    EXPECT_EQ(Raised()[0].severity, AlertSeverity::kError);
    // The alert carries the channel's whole list of names, although only the ECC count was set
    // here.
    EXPECT_EQ(Raised()[0].watched, (AttributeNames{"ECC Fail Count", "Good Block Count"}));
}

}  // namespace
