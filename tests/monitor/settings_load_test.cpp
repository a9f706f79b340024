// The settings as the monitor loads them at start.
#include "monitor/settings_load.h"
#include "tests/monitor/settings_fixture.h"
#include "util/debug_capture.h"
#include "util/text_convert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Load() runs the real loading over the file in memory. A test sets keys or owners first, then
// loads, then looks at the owners, the log or the attached observers.
class SettingsLoad : public SettingsTest {
protected:
    // Loads with an attach that writes into the file's log, so reads and attaches share one order.
    void Load(NotificationWindow window = nullptr)
    {
        LoadSettings(file, owners, window, [this](CObserver<CQXSmart>& observer) {
            attached.push_back(&observer);
            // Any observer other than the alert is logged as the logger, so the test of the order
            // also compares the pointers kept in attached.
            file.log.push_back(&observer == &alert ? L"attach alert" : L"attach logger");
        });
    }
    std::vector<CObserver<CQXSmart>*> attached;
};

TEST_F(SettingsLoad, WithoutAFileEveryValueIsItsDefault)
{
    // Only the address is used, as a pointer that can be told from any other; it stands in for a
    // window.
    int window = 0;
    Load(&window);
    EXPECT_EQ(pollingInterval, 180u);
    EXPECT_FALSE(owners.estimation.UseMaximum());
    EXPECT_EQ(owners.estimation.MLCLimit(), 10000);
    EXPECT_EQ(owners.estimation.SLCLimit(), 100000);
    EXPECT_DOUBLE_EQ(owners.estimation.BarefootMultiplier(), 1.0);
    EXPECT_EQ(alert.BalloonList(), AttributeNames{"Good Block Count"});
    EXPECT_EQ(alert.DialogList(), DefaultDialogList());
    EXPECT_EQ(alert.GetNotificationWindow(), &window);
    EXPECT_EQ(logger.Estimation().LimitType(), 1);
    EXPECT_EQ(logger.Estimation().LimitCount(), 100u);
    EXPECT_EQ(logger.Estimation().LimitDays(), 30);
    EXPECT_TRUE(file.Writes().empty()) << "loading writes nothing";
}

// The alert lists are read before the alerts are attached, and the history limits before the
// logger is, so each observer has its settings by the time it is attached. A key that is added to
// the loading or moved changes this list.
TEST_F(SettingsLoad, ReadsInOrderAndAttachesTheAlertsThenTheHistoryLog)
{
    Load();
    const std::vector<std::wstring> expected = {
        L"read PollingInterval", L"read UseMax",        L"read MLCMaxNum",     L"read SLCMaxNum",
        L"read IDXMultiply",     L"read BalloonAlerts", L"read DialogAlerts",  L"read EventLogAlerts",
        L"attach alert",
        L"read LimitType",       L"read LimitNum",      L"read LimitDay",      L"attach logger"};
    EXPECT_EQ(file.log, expected);
    ASSERT_EQ(attached.size(), 2u);
    EXPECT_EQ(attached[0], &alert);
    EXPECT_EQ(attached[1], &logger);
}

// Besides plain numbers this covers some edges: 7 turns the switch on, -4 is taken as it is, and
// the list is split at the comma alone, so the second name keeps its leading blank. A key that is
// present with an empty text empties the dialog list instead of leaving the default.
TEST_F(SettingsLoad, TakesEveryValueOfTheFile)
{
    file.Set(kGeneralSection, kPollingIntervalKey, L"60");
    SetLifeSpan(L"UseMax", L"7");
    SetLifeSpan(L"MLCMaxNum", L"3000");
    SetLifeSpan(L"SLCMaxNum", L"-4");
    SetLifeSpan(L"IDXMultiply", L"150");
    SetLifeSpan(L"LimitType", L"2");
    SetLifeSpan(L"LimitNum", L"12");
    SetLifeSpan(L"LimitDay", L"90");
    SetAlerts(L"BalloonAlerts", L"ECC Fail Count, Good Block Count");
    SetAlerts(L"DialogAlerts", L"");
    Load();
    EXPECT_EQ(pollingInterval, 60u);
    EXPECT_TRUE(owners.estimation.UseMaximum());
    EXPECT_EQ(owners.estimation.MLCLimit(), 3000);
    EXPECT_EQ(owners.estimation.SLCLimit(), -4);
    EXPECT_DOUBLE_EQ(owners.estimation.BarefootMultiplier(), 1.5);
    EXPECT_EQ(logger.Estimation().LimitType(), 2);
    EXPECT_EQ(logger.Estimation().LimitCount(), 12u);
    EXPECT_EQ(logger.Estimation().LimitDays(), 90);
    EXPECT_EQ(alert.BalloonList(), (AttributeNames{"ECC Fail Count", " Good Block Count"}));
    EXPECT_TRUE(alert.DialogList().empty()) << "an empty text is an empty list";
}

// For a switch 0 is a proper value, so a text without a number simply means off.
TEST_F(SettingsLoad, AFlagWithoutANumberReadsAsZero)
{
    SetLifeSpan(L"UseMax", L"yes");
    Load();
    EXPECT_FALSE(owners.estimation.UseMaximum());
}

// What the settings dialog refuses (0, a text without a number, the lowest 32-bit value) is not
// used from the file either: an interval of 0 would poll every 10 ms.
TEST_F(SettingsLoad, ANumberTheDialogWouldRefuseGivesTheDefaultAndATraceLine)
{
    for (const wchar_t* refused : {L"0", L"many", L"-2147483648"}) {
        SCOPED_TRACE(testing::Message() << ToNarrow(refused));
        // The estimation settings outlive the loop's rounds, so each round starts them from the
        // defaults again.
        EstimationSettings::Instance().ResetToDefaults();
        file.Set(kGeneralSection, kPollingIntervalKey, refused);
        for (const wchar_t* key : {L"MLCMaxNum", L"SLCMaxNum", L"IDXMultiply", L"LimitNum", L"LimitDay"}) {
            SetLifeSpan(key, refused);
        }
        // Made after the keys are set and anew in each round, so that it holds the lines of this
        // one Load() only.
        const ScopedDebugCapture trace;
        Load();
        EXPECT_EQ(pollingInterval, 180u);
        EXPECT_EQ(owners.estimation.MLCLimit(), 10000);
        EXPECT_EQ(owners.estimation.SLCLimit(), 100000);
        EXPECT_DOUBLE_EQ(owners.estimation.BarefootMultiplier(), 1.0);
        EXPECT_EQ(logger.Estimation().LimitCount(), 100u);
        EXPECT_EQ(logger.Estimation().LimitDays(), 30);
        // "many" holds no number and is read as 0, so its trace line shows 0 just as for the text
        // "0". The comparison is made with a wstring because two wchar_t pointers would compare
        // addresses.
        const std::string value = refused == std::wstring(L"-2147483648") ? "-2147483648" : "0";
        // One line for the interval and one for each of the five life span keys, in the order of
        // reading: PollingInterval is first and LimitDay last.
        ASSERT_EQ(trace.Texts().size(), 6u);
        EXPECT_EQ(trace.Texts()[0], "Settings: PollingInterval " + value + " refused, as the settings dialog would; 180 "
                                    "is used\n");
        EXPECT_EQ(trace.Texts()[5], "Settings: LimitDay " + value + " refused, as the settings dialog would; 30 is used\n");
    }
}

// A missing key normally leaves what the owner already holds. IDXMultiply is read with the fixed
// default 100 instead, so the 2.0 set here turns into 100 / 100 = 1.0.
TEST_F(SettingsLoad, MissingKeysKeepTheCurrentValuesExceptTheMultiplier)
{
    pollingInterval = 33;
    owners.estimation.SetMLCLimit(1234);
    owners.estimation.SetBarefootMultiplier(2.0);
    alert.SetBalloonList({"Read Error Rate"});
    logger.Estimation().SetLimitDays(7);
    Load();
    EXPECT_EQ(pollingInterval, 33u);
    EXPECT_EQ(owners.estimation.MLCLimit(), 1234);
    EXPECT_DOUBLE_EQ(owners.estimation.BarefootMultiplier(), 1.0) << "IDXMultiply defaults to 100";
    EXPECT_EQ(alert.BalloonList(), AttributeNames{"Read Error Rate"});
    EXPECT_EQ(logger.Estimation().LimitDays(), 7);
}

// As a signed 32-bit number this text is -1, which is neither 0 nor the lowest value, so it is not
// refused; stored unsigned, the same bits are 4294967295 again.
TEST_F(SettingsLoad, AnUnsignedIntervalTakesTheBitsOfTheRead)
{
    file.Set(kGeneralSection, kPollingIntervalKey, L"4294967295");
    Load();
    EXPECT_EQ(pollingInterval, 4294967295u);
}

// The text is 600 + 1 + 600 = 1201 characters long. The buffer keeps one place for the terminator,
// and the first name with its comma takes 601, so the second name gets what is left: with a buffer
// of 1024 that would be 1023 - 601 = 422 characters. The cut name stays in the list.
TEST_F(SettingsLoad, ALongListIsCutWhereTheReadBufferEnds)
{
    const std::string name(600, 'x');
    SetAlerts(L"DialogAlerts", ToWide(name + "," + name));
    Load();
    ASSERT_EQ(alert.DialogList().size(), 2u);
    EXPECT_EQ(alert.DialogList()[0], name);
    EXPECT_EQ(alert.DialogList()[1].size(), kProfileTextBufferBytes - 1 - 601);
}

}  // namespace
