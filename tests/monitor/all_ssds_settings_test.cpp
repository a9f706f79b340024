// The switch AllSSDs: read before the drive set is made, it adds the further families' watched
// names to the alert defaults, and the settings dialog, which has no rows for them, keeps them.
#include "monitor/settings_dialog_rules.h"
#include "monitor/settings_load.h"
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

    ApplySettingsDialogOk(ShownInput(MakeSettingsDialogView(owners)), file, owners);
    EXPECT_EQ(Alerts(L"BalloonAlerts"), L"Good Block Count,Percentage Used");
    EXPECT_EQ(Alerts(L"DialogAlerts"), L"ECC Fail Count");
}

}  // namespace
