// The verdict's alerts through the real channels: the balloon and box stand-ins record what they
// were asked to show, the event log's seam what it was asked to file.
#include "monitor/health_alert.h"

#include "analysis/alert_display_record.h"
#include "analysis/event_log.h"
#include "status/nvme_status.h"
#include "status/qx_nvme_status.h"
#include "tests/support/sample_statuses.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

// Puts itself in the event log's place for as long as it lives. The destructor takes it out again,
// so that no later report reaches a destroyed object.
class RecordingEventLog : public IEventLog {
public:
    RecordingEventLog() { SetEventLogForTesting(this); }
    ~RecordingEventLog() override { SetEventLogForTesting(nullptr); }
    bool Report(const EventKind& kind, const std::vector<std::wstring>& inserts) override
    {
        // Keeps the number the kind maps to, not the kind itself, so the tests compare the ids
        // that would be filed.
        events.push_back({EventNumber(kind), inserts});
        return true;
    }
    std::vector<std::pair<std::uint32_t, std::vector<std::wstring>>> events;
};

// Only the warning bits and the life used vary between calls. Number and model stay the same, so
// successive polls are about one drive, and 313 K lies below both temperature limits, so the
// temperature gives no reason of its own.
QXStatusPtr NVMeDrive(std::uint32_t warning, std::uint32_t used)
{
    CNVMeStatus drive;
    drive.SetDriveNumber(6);
    drive.SetModel("SIMDRIVE NV 512GB");
    drive.SetTimeOfReading(Time("2027-Jan-03 09:00:00"));
    drive.SetCriticalWarning(warning);
    drive.SetPercentageUsed(used);
    drive.SetCompositeTemperature(313);
    drive.SetTemperatureLimits({343, 353});
    return boost::make_shared<CQXNVMeStatus>(drive);
}

class HealthAlertTest : public testing::Test {
protected:
    HealthAlertTest()
    {
        // The event log is a channel of the alert object and has to be added before the first poll
        // for its events to be recorded.
        alert.AddChannel(kEventLogChannel, MakeEventLogChannel, {}, AlertSeverity::kWarning);
        TakeBalloonRequests();
        TakeWarningBoxRequests();
    }

    void Poll(const QXStatusPtr& drive, DriveState state = DriveState::Answering)
    {
        health.UpdateFrom({drive}, {state});
    }

    // The order of these members matters: log is in place before alert and health are built and,
    // as members are destroyed in reverse, is removed after them. health is built with alert, so
    // alert comes first.
    RecordingEventLog log;
    CQXAlert alert;
    HealthAlert health{alert, HealthLimits(), HealthAlertChannels()};
};

// Takes one drive from Good to Caution, to Bad for three polls, and back to Good for two. Each
// change must be told once, and a poll without a change must stay silent.
TEST_F(HealthAlertTest, AWorseVerdictIsToldOnceWithItsIcon)
{
    Poll(NVMeDrive(0, 12));
    EXPECT_TRUE(TakeBalloonRequests().empty()) << "a good drive at start is no news";
    Poll(NVMeDrive(0x02, 12));  // the temperature bit: Caution
    std::vector<BalloonRequest> balloons = TakeBalloonRequests();
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].infoFlags, kNiifWarning);
    EXPECT_EQ(balloons[0].text, L"Drive #6 (SIMDRIVE NV 512GB)\nHealth: Caution\nCritical Warning: temperature");
    EXPECT_TRUE(TakeWarningBoxRequests().empty()) << "Caution opens no box";

    for (int poll = 0; poll < 3; ++poll) {
        // Two reasons at once, the reliability bit and 172 percent used, so the order and joining
        // of reasons are tested too.
        Poll(NVMeDrive(0x04, 172));
    }
    balloons = TakeBalloonRequests();
    ASSERT_EQ(balloons.size(), 1u) << "one balloon for the change to Bad, none while it stays";
    EXPECT_EQ(balloons[0].infoFlags, kNiifError);
    const std::vector<WarningBoxRequest> boxes = TakeWarningBoxRequests();
    ASSERT_EQ(boxes.size(), 1u);
    // The box puts each reason on its own line, whereas the event log below joins them with a
    // semicolon.
    EXPECT_NE(boxes[0].text.find(L"Health: Bad\nCritical Warning: reliability degraded\nLife Used: 172%"),
              std::wstring::npos);

    Poll(NVMeDrive(0, 50));
    balloons = TakeBalloonRequests();
    ASSERT_EQ(balloons.size(), 1u) << "a recovery is told once";
    EXPECT_EQ(balloons[0].infoFlags, kNiifInfo);
    EXPECT_EQ(balloons[0].text, L"Drive #6 (SIMDRIVE NV 512GB)\nHealth: Good");
    Poll(NVMeDrive(0, 50));
    EXPECT_TRUE(TakeBalloonRequests().empty());

    using Event = std::pair<std::uint32_t, std::vector<std::wstring>>;
    // Seven polls leave three events: 2001 for Caution, 2002 for Bad and 2003 for the recovery,
    // whose last insert is the new verdict instead of a reason.
    EXPECT_EQ(log.events,
              (std::vector<Event>{{2001, {L"#6", L"SIMDRIVE NV 512GB", L"Critical Warning: temperature"}},
                                  {2002, {L"#6", L"SIMDRIVE NV 512GB",
                                          L"Critical Warning: reliability degraded; Life Used: 172%"}},
                                  {2003, {L"#6", L"SIMDRIVE NV 512GB", L"Good"}}}));
}

TEST_F(HealthAlertTest, ADriveBadAtStartIsToldOnceAndSilenceIsNoVerdict)
{
    Poll(NVMeDrive(0x04, 172));
    EXPECT_EQ(TakeBalloonRequests().size(), 1u);
    EXPECT_EQ(TakeWarningBoxRequests().size(), 1u);
    Poll(NVMeDrive(0x04, 172), DriveState::Silent);
    // Silence makes the current verdict Unknown, but the level last told remains Bad. That is why
    // the next poll brings no second alert.
    EXPECT_EQ(health.Verdicts()[0].level, HealthLevel::Unknown);
    Poll(NVMeDrive(0x04, 172));
    EXPECT_TRUE(TakeBalloonRequests().empty()) << "back, still Bad: nothing new";
    EXPECT_TRUE(TakeWarningBoxRequests().empty());
}

TEST_F(HealthAlertTest, EachChannelIsASetting)
{
    // The three switches are balloon, box and event log, in this order; only the event log is on.
    // The fixture's own health is not polled, so whatever is recorded comes from quiet.
    HealthAlert quiet(alert, HealthLimits(), HealthAlertChannels{false, false, true});
    quiet.UpdateFrom({NVMeDrive(0x04, 172)}, {DriveState::Answering});
    EXPECT_TRUE(TakeBalloonRequests().empty());
    EXPECT_TRUE(TakeWarningBoxRequests().empty());
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].first, 2002u);
}

// The settings dialog's new limits count from the next notification: a verdict they make worse
// is told through the channels as they are now, and what was told stays told.
TEST_F(HealthAlertTest, NewSettingsJudgeTheNextNotification)
{
    Poll(NVMeDrive(0, 40));
    // 40 percent used is past the first limit of 30 but below the second of 100, so the same
    // reading turns from Good to Caution.
    health.TakeSettings(HealthLimits{30, 100, 60}, HealthAlertChannels{false, true, true});
    Poll(NVMeDrive(0, 40));
    EXPECT_EQ(health.Verdicts()[0].level, HealthLevel::Caution);
    EXPECT_TRUE(TakeBalloonRequests().empty()) << "the balloon is off now";
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].first, 2001u);
    Poll(NVMeDrive(0, 40));
    EXPECT_EQ(log.events.size(), 1u) << "nothing repeats while the verdict stays";
    // With the second limit at 35, the same 40 percent is now Bad, so the box opens as well as the
    // balloon.
    health.TakeSettings(HealthLimits{30, 35, 60}, HealthAlertChannels{true, true, false});
    Poll(NVMeDrive(0, 40));
    EXPECT_EQ(TakeBalloonRequests().size(), 1u);
    EXPECT_EQ(TakeWarningBoxRequests().size(), 1u);
    EXPECT_EQ(log.events.size(), 1u) << "the event log is off now";
}

TEST_F(HealthAlertTest, TheEventLogFilesChangesAndAnsweringByTheirIds)
{
    // Polls the alert object directly, without the verdicts. The first reading only sets the
    // baseline, so four updates give three events: 2010 for the changed value, 3001 for falling
    // silent and 3002 for answering again.
    alert.SetWatched(kEventLogChannel, {"Critical Warning"});
    alert.UpdateFrom({NVMeDrive(0, 12)}, {DriveState::Answering});
    alert.UpdateFrom({NVMeDrive(0x02, 12)}, {DriveState::Answering});
    alert.UpdateFrom({NVMeDrive(0x02, 12)}, {DriveState::Silent});
    alert.UpdateFrom({NVMeDrive(0x02, 12)}, {DriveState::Answering});
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_EQ(log.events[0].first, 2010u);
    EXPECT_EQ(log.events[0].second[0], L"#6");
    EXPECT_NE(log.events[0].second[2].find(L"Critical Warning"), std::wstring::npos);
    EXPECT_EQ(log.events[1].first, 3001u);
    EXPECT_EQ(log.events[2].first, 3002u);
}

}  // namespace
