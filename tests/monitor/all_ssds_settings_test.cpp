// The switch AllSSDs: read before the drive set is made, it adds the further families' watched
// names to the alert defaults, and the settings dialog, which has no rows for them, keeps them.
#include "monitor/settings_dialog_rules.h"
#include "monitor/settings_load.h"
#include "resources/resource.h"
#include "tests/monitor/settings_fixture.h"

#include <gtest/gtest.h>

namespace {

class AllSSDsSettings : public SettingsTest {
protected:
    void Load()
    {
        owners.allSSDs = LoadDriveFamilies(file);
        LoadSettings(file, owners, nullptr, [](CObserver<CQXSmart>&) {});
    }
};

TEST_F(AllSSDsSettings, OffByDefaultAndTheListsAsBefore)
{
    Load();
    EXPECT_FALSE(owners.allSSDs);
    EXPECT_EQ(alert.BalloonList(), DefaultBalloonList());
    EXPECT_EQ(alert.DialogList(), DefaultDialogList());
}

TEST_F(AllSSDsSettings, OnAddsTheFurtherFamiliesDefaults)
{
    file.Set(kGeneralSection, kAllSSDsKey, L"1");
    Load();
    EXPECT_TRUE(owners.allSSDs);
    EXPECT_EQ(alert.BalloonList(), WithAllSSDsBalloonDefaults(DefaultBalloonList()));
    EXPECT_EQ(alert.DialogList(), WithAllSSDsDialogDefaults(DefaultDialogList()));
}

TEST_F(AllSSDsSettings, TheUsersListsWinAndTheDialogKeepsTheirFurtherNames)
{
    file.Set(kGeneralSection, kAllSSDsKey, L"1");
    SetAlerts(L"BalloonAlerts", L"Good Block Count,Percentage Used");
    SetAlerts(L"DialogAlerts", L"ECC Fail Count");
    Load();
    EXPECT_EQ(alert.BalloonList(), (AttributeNames{"Good Block Count", "Percentage Used"}));

    const SettingsDialogView view = MakeSettingsDialogView(owners);
    SettingsDialogInput input;
    input.alerts = view.alerts;
    input.pollingInterval = std::to_wstring(view.pollingInterval);
    input.mlcLimit = std::to_wstring(view.mlcLimit);
    input.slcLimit = std::to_wstring(view.slcLimit);
    input.idxMultiply = std::to_wstring(view.idxMultiply);
    input.limitType = LimitTypeFromButtons(view.limitTypeButton == IDC_SETTINGS_ALL_DATA,
                                           view.limitTypeButton == IDC_SETTINGS_LAST_COUNT);
    input.limitDays = std::to_wstring(view.limitDays);
    input.limitCount = std::to_wstring(view.limitCount);
    ApplySettingsDialogOk(input, file, owners);
    EXPECT_EQ(Alerts(L"BalloonAlerts"), L"Good Block Count,Percentage Used");
    EXPECT_EQ(Alerts(L"DialogAlerts"), L"ECC Fail Count");
}

}  // namespace
