// The settings dialog's rules: the alert rows, OK's writes and groups, what the dialog shows.
#include "monitor/settings_dialog_rules.h"
#include "resources/resource.h"
#include "tests/monitor/settings_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

// Gives the index of the row with exactly this name, for use in AlertChoices. An unknown name
// fails the test but still returns 0, so the caller's indexing stays in range while the test runs
// on.
std::size_t Row(const std::string& name)
{
    for (std::size_t i = 0; i < kAlertRows.size(); ++i) {
        if (name == kAlertRows[i].name) {
            return i;
        }
    }
    ADD_FAILURE() << "no row " << name;
    return 0;
}

// Spot checks at the first, eleventh and last row pin the order. The set then holds three ids a
// row only if no two buttons share one; a single repeated id would make it smaller than 3 *
// kAlertRowCount.
TEST(AlertRows, ThirteenNamesWithTheirButtonsInDialogOrder)
{
    EXPECT_STREQ(kAlertRows.front().name, "Maximum Erase Count");
    EXPECT_EQ(kAlertRows.front().noneId, 40087);
    EXPECT_STREQ(kAlertRows[10].name, "Total Error Bits Count");
    EXPECT_EQ(kAlertRows[10].balloonId, 40234);
    EXPECT_STREQ(kAlertRows.back().name, "Bad Block Full Flag");
    EXPECT_EQ(kAlertRows.back().dialogId, 40239);
    std::set<int> ids;
    for (const AlertRow& row : kAlertRows) {
        ids.insert({row.noneId, row.balloonId, row.dialogId});
    }
    EXPECT_EQ(ids.size(), 3 * kAlertRowCount);
}

// A row that is in neither default list shows the none button, as the last two checks pin down.
TEST(AlertChoices, DefaultListsShowTheirRows)
{
    const AlertChoices choices = ChoicesFromLists(DefaultBalloonList(), DefaultDialogList());
    EXPECT_EQ(choices[Row("Good Block Count")], AlertChoice::kBalloon);
    for (const std::string& name : DefaultDialogList()) {
        EXPECT_EQ(choices[Row(name)], AlertChoice::kDialog) << name;
    }
    EXPECT_EQ(choices[Row("Maximum Erase Count")], AlertChoice::kNone);
    EXPECT_EQ(choices[Row("System Block Count")], AlertChoice::kNone);
}

// Names are compared exactly, blanks and letter case included, so " Good Block Count" and "Total
// Error BiTS Count" select nothing. The empty name in the dialog list is passed over in the same
// way.
TEST(AlertChoices, ANameInBothListsShowsDialogAndUnknownNamesAreIgnored)
{
    const AlertChoices choices =
        ChoicesFromLists({"ECC Fail Count", " Good Block Count", "Total Error BiTS Count"}, {"ECC Fail Count", ""});
    EXPECT_EQ(choices[Row("ECC Fail Count")], AlertChoice::kDialog);
    EXPECT_EQ(choices[Row("Good Block Count")], AlertChoice::kNone) << "a leading blank matches no row";
    EXPECT_EQ(choices[Row("Total Error Bits Count")], AlertChoice::kNone) << "the label is not the name";
}

// The arguments are the states of the none and the balloon button. None wins even when both are
// set, and with neither set the row counts as dialog, so the dialog button's own state is not
// needed.
TEST(AlertChoices, OnlyTheNoneButtonDecidesWhetherARowAlerts)
{
    EXPECT_EQ(ChoiceFromButtons(true, false), AlertChoice::kNone);
    EXPECT_EQ(ChoiceFromButtons(true, true), AlertChoice::kNone);
    EXPECT_EQ(ChoiceFromButtons(false, true), AlertChoice::kBalloon);
    EXPECT_EQ(ChoiceFromButtons(false, false), AlertChoice::kDialog);
}

// The lists are sorted by name, not by row: "Maximum Erase Count" is the first row of the dialog,
// yet "Average Erase Count" leads the full list. The order matters because OK writes the lists to
// the file as they stand here.
TEST(AlertChoices, ListsComeBackInByteOrderOfTheNames)
{
    const AlertLists lists = ListsFromChoices(ChoicesFromLists(DefaultBalloonList(), DefaultDialogList()));
    EXPECT_EQ(lists.balloon, AttributeNames{"Good Block Count"});
    const AttributeNames dialog = {"Bad Block Full Flag",         "ECC Fail Count",  "Erase Failure Block Count",
                                   "Program Failure Block Count", "Read Error Rate", "Read Failure Block Count"};
    EXPECT_EQ(lists.dialog, dialog);

    AlertChoices all;
    all.fill(AlertChoice::kBalloon);
    const AttributeNames sorted = ListsFromChoices(all).balloon;
    ASSERT_EQ(sorted.size(), kAlertRowCount);
    EXPECT_EQ(sorted.front(), "Average Erase Count");
    EXPECT_EQ(sorted.back(), "Total Error Bits Count");
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
}

// RadioButtonFor goes from the saved value to the button, RadioValueFrom from the buttons' states,
// in the control's order, back to the value. What matches nothing falls to the last-days button:
// the value -3 selects it, and no selected button reads as its value, 2.
TEST(LimitTypeButtons, EachTypeItsButtonAndBack)
{
    const SettingControl& limitType = SettingRowOf(L"LimitType").control;
    EXPECT_EQ(RadioButtonFor(limitType, 0), IDC_SETTINGS_ALL_DATA);
    EXPECT_EQ(RadioButtonFor(limitType, 1), IDC_SETTINGS_LAST_COUNT);
    EXPECT_EQ(RadioButtonFor(limitType, 2), IDC_SETTINGS_LAST_DAYS);
    EXPECT_EQ(RadioButtonFor(limitType, -3), IDC_SETTINGS_LAST_DAYS);
    EXPECT_EQ(RadioValueFrom(limitType, {true, false, false}), 0);
    EXPECT_EQ(RadioValueFrom(limitType, {false, true, false}), 1);
    EXPECT_EQ(RadioValueFrom(limitType, {false, false, false}), 2);
}

// The maximum's button comes first in the control's order although its value is 1, so {true,
// false, false} gives 1 and not 0. With nothing selected the result is the average's 0.
TEST(UseMaxButtons, MaximumSelectedIsOneAndNothingSelectedZero)
{
    const SettingControl& useMax = SettingRowOf(L"UseMax").control;
    EXPECT_EQ(RadioButtonFor(useMax, 0), IDC_SETTINGS_USE_AVERAGE);
    EXPECT_EQ(RadioButtonFor(useMax, 1), IDC_SETTINGS_USE_MAXIMUM);
    EXPECT_EQ(RadioValueFrom(useMax, {true, false, false}), 1);
    EXPECT_EQ(RadioValueFrom(useMax, {false, true, false}), 0);
    EXPECT_EQ(RadioValueFrom(useMax, {false, false, false}), 0);
}

// The multiplier is kept as a double, and percent / 100.0 is often not exact: 0.29 * 100 comes out
// just below 29, and cutting off the fraction would show 28. Hence the whole range is tried, one
// percent at a time, and the ASSERT stops at the first that differs.
TEST(MultiplierPercent, EveryPercentOfTheSpinRangeShowsAsSaved)
{
    for (std::int32_t percent = 1; percent <= 1000; ++percent) {
        ASSERT_EQ(MultiplierPercent(percent / 100.0), percent);
    }
    EXPECT_EQ(MultiplierPercent(1.5), 150);
}

// Most tests here take Unchanged(), edit some of its fields and pass it to Ok(), which applies it
// to the file in memory and to the owners. Whatever a test leaves alone therefore goes through OK
// with the value the dialog showed.
class SettingsDialog : public SettingsTest {
protected:
    // The controls as the dialog shows the current settings.
    SettingsDialogInput Unchanged() { return ShownInput(MakeSettingsDialogView(owners)); }
    void Ok(const SettingsDialogInput& input) { ApplySettingsDialogOk(input, file, owners); }
};

// The values are set on the owners and not in the file, so this pins that the view is made from
// what is in memory. The view carries numbers; ShownInput turns them into the texts and button
// states of the controls, for example the limit 75 into the text "75" and a channel that is off
// into 0.
TEST_F(SettingsDialog, ShowsTheCurrentSettings)
{
    pollingInterval = 60;
    owners.estimation.SetUseMaximum(true);
    owners.estimation.SetSLCLimit(5);
    owners.estimation.SetMLCLimit(6);
    owners.estimation.SetIDXMultiply(115);
    logger.Estimation().SetLimitType(0);
    logger.Estimation().SetLimitCount(8);
    logger.Estimation().SetLimitDays(9);
    alert.SetBalloonList({"Read Error Rate"});
    alert.SetDialogList({});
    health.limits = HealthLimits{75, 120, 55};
    health.channels = HealthAlertChannels{false, true, false};
    const SettingsDialogView view = MakeSettingsDialogView(owners);
    EXPECT_EQ(view.numbers.at(L"PollingInterval"), 60);
    EXPECT_EQ(view.numbers.at(L"UseMax"), 1);
    EXPECT_EQ(view.numbers.at(L"SLCMaxNum"), 5);
    EXPECT_EQ(view.numbers.at(L"MLCMaxNum"), 6);
    EXPECT_EQ(view.numbers.at(L"IDXMultiply"), 115);
    EXPECT_EQ(RadioButtonFor(SettingRowOf(L"LimitType").control, view.numbers.at(L"LimitType")),
              IDC_SETTINGS_ALL_DATA);
    EXPECT_EQ(view.numbers.at(L"LimitNum"), 8);
    EXPECT_EQ(view.numbers.at(L"LimitDay"), 9);
    EXPECT_EQ(view.alerts[Row("Read Error Rate")], AlertChoice::kBalloon);
    EXPECT_EQ(view.alerts[Row("ECC Fail Count")], AlertChoice::kNone);
    const SettingsDialogInput shown = ShownInput(view);
    EXPECT_EQ(shown.texts.at(L"LifeCaution"), L"75");
    EXPECT_EQ(shown.texts.at(L"LifeBad"), L"120");
    EXPECT_EQ(shown.texts.at(L"SataTemperature"), L"55");
    EXPECT_EQ(shown.choices.at(L"HealthBalloon"), 0);
    EXPECT_EQ(shown.choices.at(L"HealthDialog"), 1);
    EXPECT_EQ(shown.choices.at(L"HealthEventLog"), 0);
}

// The interval and the limit count are unsigned in memory: a hand-edited 4294967295 shows as
// such, not as -1.
TEST_F(SettingsDialog, UnsignedValuesShowUnsigned)
{
    // As signed 32-bit numbers these two would show as -1 and -3. The days are signed in memory,
    // so their -5 has to keep its sign.
    pollingInterval = 4294967295u;
    logger.Estimation().SetLimitCount(4294967293u);
    logger.Estimation().SetLimitDays(-5);
    const SettingsDialogInput shown = Unchanged();
    EXPECT_EQ(shown.texts.at(L"PollingInterval"), L"4294967295");
    EXPECT_EQ(shown.texts.at(L"LimitNum"), L"4294967293");
    EXPECT_EQ(shown.texts.at(L"LimitDay"), L"-5");
}

// OK writes all sixteen keys even when nothing was changed, in an order of its own that differs
// from the order of loading. A reordered step or a new key in OK needs the same change in this
// list.
TEST_F(SettingsDialog, OkWithoutChangesWritesEveryKeyInOrder)
{
    Ok(Unchanged());
    const std::vector<std::wstring> expected = {
        L"UseMax=0",
        L"PollingInterval=180",
        L"MLCMaxNum=10000",
        L"SLCMaxNum=100000",
        L"IDXMultiply=100",
        L"LimitType=1",
        L"LimitDay=30",
        L"LimitNum=100",
        L"DialogAlerts=Bad Block Full Flag,ECC Fail Count,Erase Failure Block Count,Program Failure Block Count,"
        L"Read Error Rate,Read Failure Block Count",
        L"BalloonAlerts=Good Block Count",
        L"LifeCaution=90",
        L"LifeBad=100",
        L"SataTemperature=60",
        L"HealthBalloon=1",
        L"HealthDialog=1",
        L"HealthEventLog=1",
    };
    EXPECT_EQ(file.Writes(), expected);
    EXPECT_EQ(alert.DialogList().front(), "Bad Block Full Flag") << "the alert's lists are rebuilt too";
}

// A number is read from the start of the text: the leading blank of " 60" is skipped and the x of
// "50000x" ends it. Only the interval is checked to reach the file as typed; the SLC limit is
// written back as the number that was read.
TEST_F(SettingsDialog, OkTakesTheNewValues)
{
    SettingsDialogInput input = Unchanged();
    input.choices[L"UseMax"] = 1;
    input.texts[L"PollingInterval"] = L" 60";
    input.texts[L"MLCMaxNum"] = L"3000";
    input.texts[L"SLCMaxNum"] = L"50000x";
    input.texts[L"IDXMultiply"] = L"150";
    input.choices[L"LimitType"] = 2;
    input.texts[L"LimitDay"] = L"14";
    // The count is unsigned in memory, so -3 becomes 4294967296 - 3 = 4294967293, while the file
    // gets "-3".
    input.texts[L"LimitNum"] = L"-3";
    input.alerts[Row("Maximum Erase Count")] = AlertChoice::kBalloon;
    Ok(input);
    EXPECT_EQ(pollingInterval, 60u);
    EXPECT_EQ(file.Get(kGeneralSection, kPollingIntervalKey), L" 60") << "the text as typed";
    EXPECT_TRUE(owners.estimation.UseMaximum());
    EXPECT_EQ(LifeSpan(L"UseMax"), L"1");
    EXPECT_EQ(owners.estimation.MLCLimit(), 3000);
    EXPECT_EQ(owners.estimation.SLCLimit(), 50000);
    EXPECT_EQ(LifeSpan(L"SLCMaxNum"), L"50000") << "the number, not the text";
    EXPECT_DOUBLE_EQ(owners.estimation.BarefootMultiplier(), 1.5);
    EXPECT_EQ(logger.Estimation().LimitType(), 2);
    EXPECT_EQ(logger.Estimation().LimitDays(), 14);
    EXPECT_EQ(logger.Estimation().LimitCount(), 4294967293u) << "a negative value is used as typed";
    EXPECT_EQ(LifeSpan(L"LimitNum"), L"-3");
    EXPECT_EQ(Alerts(L"BalloonAlerts"), L"Good Block Count,Maximum Erase Count");
}

// The health group: the numbers as numbers, the check boxes as 1 and 0, into the settings the
// monitor hands its outlets.
TEST_F(SettingsDialog, OkTakesTheHealthLimitsAndChannels)
{
    SettingsDialogInput input = Unchanged();
    // The number ends at the percent sign, so 80 is both used and written.
    input.texts[L"LifeCaution"] = L"80%";
    input.texts[L"LifeBad"] = L" 95";
    input.texts[L"SataTemperature"] = L"-5";
    input.choices[L"HealthBalloon"] = 0;
    // Any state but 0 counts as checked: 7 turns the channel on and is written as 1.
    input.choices[L"HealthEventLog"] = 7;
    Ok(input);
    EXPECT_DOUBLE_EQ(health.limits.lifeCautionPercent, 80);
    EXPECT_DOUBLE_EQ(health.limits.lifeBadPercent, 95);
    EXPECT_EQ(health.limits.sataTemperatureCelsius, -5) << "outside the spin range, used as typed";
    EXPECT_FALSE(health.channels.balloon);
    EXPECT_TRUE(health.channels.box);
    EXPECT_TRUE(health.channels.eventLog);
    EXPECT_EQ(file.Get(kHealthSection, kLifeCautionKey), L"80") << "the number, not the text";
    EXPECT_EQ(file.Get(kHealthSection, kLifeBadKey), L"95");
    EXPECT_EQ(file.Get(kHealthSection, kSataTemperatureKey), L"-5");
    EXPECT_EQ(file.Get(kHealthSection, kHealthBalloonKey), L"0");
    EXPECT_EQ(file.Get(kHealthSection, kHealthDialogKey), L"1");
    EXPECT_EQ(file.Get(kHealthSection, kHealthEventLogKey), L"1");
}

// One bad input: what describes it and becomes part of the test's name, edit makes it from an
// unchanged dialog, and unwrittenKeys lists the keys of the group that must then stay out of the
// file. The edits capture nothing, so they fit a plain function pointer.
struct RejectedGroupCase {
    const char* what;
    void (*edit)(SettingsDialogInput&);
    std::vector<const wchar_t*> unwrittenKeys;
};

// The groups are the interval alone, the two limits with the multiplier, the three history limit
// keys, the two life limits, and the temperature alone. A case should touch one group only, since
// the test expects all the settings in memory at their defaults.
const RejectedGroupCase kRejectedGroups[] = {
    {"cleared interval", [](SettingsDialogInput& in) { in.texts[L"PollingInterval"] = L""; }, {L"PollingInterval"}},
    {"SLC 0", [](SettingsDialogInput& in) {
         // 5 and 200 would be accepted by themselves. Giving them beside the 0 shows that no part
         // of the group is taken when one value is refused.
         in.texts[L"MLCMaxNum"] = L"5";
         in.texts[L"IDXMultiply"] = L"200";
         in.texts[L"SLCMaxNum"] = L"0";
     }, {L"MLCMaxNum", L"SLCMaxNum", L"IDXMultiply"}},
    {"MLC far below", [](SettingsDialogInput& in) { in.texts[L"MLCMaxNum"] = L"-99999999999"; },
     {L"MLCMaxNum", L"SLCMaxNum", L"IDXMultiply"}},
    {"multiplier text", [](SettingsDialogInput& in) { in.texts[L"IDXMultiply"] = L"abc"; },
     {L"MLCMaxNum", L"SLCMaxNum", L"IDXMultiply"}},
    {"days cleared with all data", [](SettingsDialogInput& in) {
         // The days are checked even though all data is chosen, so the cleared field also holds
         // back the new type and the valid count of 7.
         in.choices[L"LimitType"] = 0;
         in.texts[L"LimitNum"] = L"7";
         in.texts[L"LimitDay"] = L"";
     }, {L"LimitType", L"LimitDay", L"LimitNum"}},
    {"count 0", [](SettingsDialogInput& in) { in.texts[L"LimitNum"] = L"0"; },
     {L"LimitType", L"LimitDay", L"LimitNum"}},
    {"life Bad cleared", [](SettingsDialogInput& in) {
         // The 50 is valid, so it would show up in the file or in memory if the group were applied
         // value by value.
         in.texts[L"LifeCaution"] = L"50";
         in.texts[L"LifeBad"] = L"";
     }, {L"LifeCaution", L"LifeBad"}},
    {"life Caution lowest", [](SettingsDialogInput& in) { in.texts[L"LifeCaution"] = L"-2147483648"; },
     {L"LifeCaution", L"LifeBad"}},
    {"temperature text", [](SettingsDialogInput& in) { in.texts[L"SataTemperature"] = L"hot"; },
     {L"SataTemperature"}},
};

// Joins the dialog's fixture with the table's cases, so each case starts with fresh owners and an
// empty file.
class SettingsDialogRejects : public SettingsDialog, public testing::WithParamInterface<RejectedGroupCase> {};

// A refused value must leave its group untouched in both places: no key of the group in the file's
// writes, and the old values in memory. The last two checks make sure that OK goes on with the
// other groups instead of stopping.
TEST_P(SettingsDialogRejects, OneRejectedValueKeepsItsWholeGroup)
{
    SettingsDialogInput input = Unchanged();
    GetParam().edit(input);
    Ok(input);
    for (const wchar_t* key : GetParam().unwrittenKeys) {
        for (const std::wstring& write : file.Writes()) {
            // Each write reads "key=value". The search is tied to position 0 and includes the "=",
            // so a key matches only as the whole name, not as the start of a longer one or as part
            // of a value.
            EXPECT_NE(write.rfind(std::wstring(key) + L"=", 0), 0u) << "written: " << ToNarrow(write);
        }
    }
    EXPECT_EQ(pollingInterval, 180u);
    EXPECT_EQ(owners.estimation.MLCLimit(), 10000);
    EXPECT_EQ(owners.estimation.SLCLimit(), 100000);
    EXPECT_DOUBLE_EQ(owners.estimation.BarefootMultiplier(), 1.0);
    EXPECT_EQ(logger.Estimation().LimitType(), 1);
    EXPECT_EQ(logger.Estimation().LimitCount(), 100u);
    EXPECT_EQ(logger.Estimation().LimitDays(), 30);
    EXPECT_DOUBLE_EQ(health.limits.lifeCautionPercent, 90);
    EXPECT_DOUBLE_EQ(health.limits.lifeBadPercent, 100);
    EXPECT_EQ(health.limits.sataTemperatureCelsius, 60);
    EXPECT_TRUE(Alerts(L"DialogAlerts").has_value()) << "the other steps still run";
    EXPECT_EQ(file.Get(kHealthSection, kHealthEventLogKey), L"1") << "the switches still written";
}

INSTANTIATE_TEST_SUITE_P(Groups, SettingsDialogRejects, testing::ValuesIn(kRejectedGroups),
                         [](const testing::TestParamInfo<RejectedGroupCase>& info) {
                             // A test name may hold only letters, digits and underscores, so "SLC
                             // 0" becomes "SLC_0"; two cases whose texts differ only in other
                             // characters would clash. The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string name;
                             for (const char* c = info.param.what; *c != '\0'; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

// OK rebuilds both lists from the rows' choices, so only names with a row survive. "ECC Fail
// Count" is in both lists, shows as dialog and leaves the balloon list; " Good Block Count" with
// its blank matches no row and is dropped. The balloon key is then written with an empty text,
// replacing the old one.
TEST_F(SettingsDialog, OkMovesANameInBothListsToTheDialogListAndDropsUnknownNames)
{
    SetAlerts(L"BalloonAlerts", L"ECC Fail Count, Good Block Count");
    alert.SetBalloonList({"ECC Fail Count", " Good Block Count"});
    alert.SetDialogList({"ECC Fail Count"});
    Ok(Unchanged());
    EXPECT_EQ(Alerts(L"BalloonAlerts"), L"");
    EXPECT_EQ(Alerts(L"DialogAlerts"), L"ECC Fail Count");
}

}  // namespace
