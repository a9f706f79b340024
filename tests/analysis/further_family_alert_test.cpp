// The alerts of the two further families with the lists AllSSDs adds to the defaults: the
// available spare of an NVMe drive raises a balloon; its media errors and critical warning, and
// the reallocated sectors of a SATA drive, a warning box.
#include "analysis/alert_display_record.h"
#include "analysis/qx_alert.h"
#include "status/qx_nvme_status.h"
#include "status/qx_sata_wear_status.h"
#include "util/text_convert.h"

#include <boost/make_shared.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The drive number and model set here come back in the expected texts as "Drive #6 (SIMDRIVE NV
// 512GB)". The warning defaults to 0, so a call that names only spare and errors describes a drive
// without a critical warning.
QXStatusPtr NVMe(std::uint8_t spare, std::uint64_t mediaErrors, std::uint8_t warning = 0)
{
    CNVMeStatus raw;
    raw.SetDriveNumber(6);
    raw.SetModel("SIMDRIVE NV 512GB");
    raw.SetAvailableSpare(spare);
    raw.SetMediaErrors(mediaErrors);
    raw.SetCriticalWarning(warning);
    return boost::make_shared<CQXNVMeStatus>(raw);
}

// The reallocated count is all that varies between two calls, so two snapshots of this drive can
// differ in nothing else.
QXStatusPtr Sata(std::uint64_t reallocated)
{
    CSATAWearStatus raw;
    raw.SetDriveNumber(4);
    raw.SetModel("Samsung SSD 840 EVO 120GB");
    raw.SetReallocatedSectors(reallocated);
    return boost::make_shared<CQXSATAWearStatus>(raw);
}

std::vector<std::wstring> Balloons()
{
    std::vector<std::wstring> texts;
    for (const BalloonRequest& request : TakeBalloonRequests()) {
        texts.push_back(request.text);
    }
    return texts;
}

std::vector<std::wstring> Boxes()
{
    std::vector<std::wstring> texts;
    for (const WarningBoxRequest& request : TakeWarningBoxRequests()) {
        texts.push_back(request.text);
    }
    return texts;
}

TEST(FurtherFamilyAlerts, TheAddedDefaults)
{
    const CQXAlert plain;
    EXPECT_THAT(WithAllSSDsBalloonDefaults(plain.BalloonList()), ElementsAre("Good Block Count", "Available Spare"));
    const AttributeNames dialog = WithAllSSDsDialogDefaults(plain.DialogList());
    // A wrong size ends the test here, since end() - 3 below would reach before the start of a
    // list shorter than three.
    ASSERT_EQ(dialog.size(), plain.DialogList().size() + 3);
    EXPECT_THAT(AttributeNames(dialog.end() - 3, dialog.end()),
                ElementsAre("Reallocated Sectors", "Media Errors", "Critical Warning"));
    EXPECT_EQ(WithAllSSDsDialogDefaults(dialog), dialog) << "added once";
}

TEST(FurtherFamilyAlerts, BalloonForTheSpareBoxesForErrors)
{
    // Both records are emptied first, so that requests left by an earlier test in the same process
    // don't show up in the results.
    TakeBalloonRequests();
    TakeWarningBoxRequests();
    CQXAlert alert;
    alert.SetNotificationWindow(reinterpret_cast<NotificationWindow>(0x1234));
    alert.SetBalloonList(WithAllSSDsBalloonDefaults(alert.BalloonList()));
    alert.SetDialogList(WithAllSSDsDialogDefaults(alert.DialogList()));
    alert.UpdateFrom({Sata(0), NVMe(100, 0)});
    EXPECT_THAT(Balloons(), IsEmpty()) << "the first notification records the baseline";

    // The spare falls from 100 to 96 while errors and warning stay at 0, so a balloon is due but
    // no box.
    alert.UpdateFrom({Sata(0), NVMe(96, 0)});
    EXPECT_THAT(Balloons(), ElementsAre(L"Drive #6 (SIMDRIVE NV 512GB)\nAvailable Spare Changed. Old:100 Current:96\n"));
    EXPECT_THAT(Boxes(), IsEmpty());

    // The spare stays at 96, and 0x04 is printed in decimal. The two NVMe changes share one box,
    // Critical Warning first, although the added names put Media Errors before it.
    alert.UpdateFrom({Sata(1), NVMe(96, 1, 0x04)});
    EXPECT_THAT(Boxes(), ElementsAre(L"Drive #4 (Samsung SSD 840 EVO 120GB)\nReallocated Sectors Changed. Old:0 Current:1\n",
                                     L"Drive #6 (SIMDRIVE NV 512GB)\nCritical Warning Changed. Old:0 Current:4\n"
                                     L"Media Errors Changed. Old:0 Current:1\n"));
}

}  // namespace
