/*
 * Checks how the list of monitored drives turns the raw statuses of a drive set into snapshots and
 * tells observers about each new list. A test adds its simulated drives first and calls Make
 * afterwards, because the drive set is formed from the drives present at that moment; construction
 * already refreshes once, and observers attached after it hear of later rounds. Snapshots are
 * compared by pointer to tell a new one from an old one, and by decoded counters, which the
 * simulated drives raise with successive reads, to tell how many reads lie between them.
 */
#include "tests/core/qx_smart_fixture.h"

#include "status/idx_status.h"
#include "status/jmf_status.h"
#include "status/qx_idx_status.h"
#include "status/qx_jmf_status.h"

namespace {

using boost::posix_time::time_from_string;

// The cast to a reference throws std::bad_cast for a snapshot of another family, so a mix-up fails
// the test with an exception. The snapshot itself must not be empty.
const CJMFStatus& JmfOf(const QXStatusPtr& snapshot)
{
    return dynamic_cast<const CJMFStatus&>(*snapshot->GetSSDStatus());
}

const CIDXStatus& IdxOf(const QXStatusPtr& snapshot)
{
    return dynamic_cast<const CIDXStatus&>(*snapshot->GetSSDStatus());
}

TEST_F(MonitoredDrives, OneSnapshotPerDriveOfItsFamilyInDriveSetOrder)
{
    Add(kJmfDrive);
    Add(kBarefootDrive);
    const CQXSmart& smart = Make();
    ASSERT_EQ(smart.Statuses().size(), 2u);
    ASSERT_NE(dynamic_cast<const CQXJMFStatus*>(smart.Statuses()[0].get()), nullptr);
    ASSERT_NE(dynamic_cast<const CQXIDXStatus*>(smart.Statuses()[1].get()), nullptr);
    EXPECT_EQ(JmfOf(smart.Statuses()[0]).DriveNumber(), 2);
    EXPECT_EQ(IdxOf(smart.Statuses()[1]).DriveNumber(), 3);
    // The construction's refresh read the drives once more after the drive set's own reads.
    EXPECT_EQ(JmfOf(smart.Statuses()[0]).AverageEraseCount(), drives_->Statuses()[0]->AverageEraseCount());
    // This is the value of the fifth read: four by the drive set and one by the construction's
    // refresh.
    EXPECT_EQ(JmfOf(smart.Statuses()[0]).AverageEraseCount(), 191u);
    EXPECT_NE(smart.Statuses()[0]->GetSSDStatus(), drives_->Statuses()[0].get()) << "a copy, not the raw status";
}

TEST_F(MonitoredDrives, EachRefreshMakesNewSnapshotsAndOldOnesStayAsTheyWere)
{
    Add(kJmfDrive);
    CQXSmart& smart = Make();
    const QXStatusPtr kept = smart.Statuses()[0];
    const std::uint32_t average = JmfOf(kept).AverageEraseCount();
    smart.Refresh();
    smart.Refresh();
    ASSERT_EQ(smart.Statuses().size(), 1u);
    // Holding the old snapshot keeps its memory in use, so a new one cannot turn up at the same
    // address and this comparison is reliable.
    EXPECT_NE(smart.Statuses()[0], kept);
    EXPECT_EQ(JmfOf(smart.Statuses()[0]).AverageEraseCount(), average + 2);
    EXPECT_EQ(JmfOf(kept).AverageEraseCount(), average) << "a snapshot is never changed";
    // No recording observer is attached here; its stored lists would hold shares of their own.
    EXPECT_EQ(kept.use_count(), 1) << "the list let go of its share";
}

TEST_F(MonitoredDrives, NoDrivesGiveAnEmptyListAndObserversAreStillTold)
{
    CQXSmart& smart = Make();
    EXPECT_TRUE(smart.Statuses().empty());
    std::vector<std::string> log;
    RecordingObserver observer(log, "alert");
    smart.Attach(&observer);
    smart.Refresh();
    EXPECT_EQ(log, std::vector<std::string>{"alert"});
    ASSERT_EQ(observer.seen.size(), 1u);
    EXPECT_TRUE(observer.seen[0].empty());
}

TEST_F(MonitoredDrives, ObserversRunInAttachOrderAndSeeTheNewList)
{
    Add(kBarefootDrive);
    CQXSmart& smart = Make();
    std::vector<std::string> log;
    RecordingObserver alert(log, "alert");
    RecordingObserver logger(log, "logger");
    smart.Attach(&alert);
    smart.Attach(&logger);
    smart.Refresh();
    smart.Refresh();
    EXPECT_EQ(log, (std::vector<std::string>{"alert", "logger", "alert", "logger"}));
    ASSERT_EQ(alert.seen.size(), 2u);
    // Index 1 is the second round. Its entry being the current one shows that the list was
    // replaced before the observers were told.
    EXPECT_EQ(alert.seen[1][0], smart.Statuses()[0]);
    EXPECT_EQ(logger.seen[1][0], smart.Statuses()[0]) << "both see the same snapshots";
    EXPECT_EQ(IdxOf(alert.seen[1][0]).PowerOnHours(), IdxOf(alert.seen[0][0]).PowerOnHours() + 1);
}

TEST_F(MonitoredDrives, AnObserverAttachedLateSeesOnlyLaterRefreshes)
{
    Add(kBarefootDrive);
    CQXSmart& smart = Make();
    std::vector<std::string> log;
    RecordingObserver early(log, "early");
    smart.Attach(&early);
    smart.Refresh();
    RecordingObserver late(log, "late");
    smart.Attach(&late);
    EXPECT_TRUE(late.seen.empty());
    smart.Refresh();
    EXPECT_EQ(log, (std::vector<std::string>{"early", "early", "late"}));
}

// Attaching during a notification is not how observers behave, but it must not upset the
// round in progress.
TEST_F(MonitoredDrives, AnObserverAttachedDuringANotificationWaitsForTheNext)
{
    CQXSmart& smart = Make();
    std::vector<std::string> log;
    RecordingObserver late(log, "late");
    struct Attacher : CObserver<CQXSmart> {
        CObserver<CQXSmart>* other = nullptr;
        void Update(CQXSmart* subject) override
        {
            for (int i = 0; i < 64; ++i) {  // enough to move the list's storage
                subject->Attach(other);
            }
            other = nullptr;
        }
    };
    Attacher attacher;
    attacher.other = &late;
    smart.Attach(&attacher);
    smart.Refresh();
    EXPECT_TRUE(log.empty());
}

TEST_F(MonitoredDrives, ADriveWhoseReadFailsKeepsItsValuesAndReadTime)
{
    // The JMF drive answers the set's four reads and the construction's refresh, then stops.
    Add(std::string(kJmfDrive) + "[faults]\nstops-answering 6\n");
    Add(kBarefootDrive);
    // Set before the construction, so the reads up to then carry 21:03:07. After the move to
    // 21:06:07 the drive that answers takes the new time and the silent one keeps the old.
    SetClockForTesting(time_from_string("2009-06-14 21:03:07"));
    CQXSmart& smart = Make();
    const QXStatusPtr jmfBefore = smart.Statuses()[0];
    const QXStatusPtr barefootBefore = smart.Statuses()[1];
    SetClockForTesting(time_from_string("2009-06-14 21:06:07"));
    smart.Refresh();
    ASSERT_EQ(smart.Statuses().size(), 2u);
    const QXStatusPtr jmfAfter = smart.Statuses()[0];
    EXPECT_NE(jmfAfter, jmfBefore) << "a new snapshot all the same";
    EXPECT_EQ(jmfAfter->ToCSV(), jmfBefore->ToCSV());
    EXPECT_EQ(JmfOf(jmfAfter).TimeOfReading(), time_from_string("2009-06-14 21:03:07"));
    EXPECT_FALSE(jmfAfter->IsChanged(*jmfBefore));
    const CIDXStatus& barefoot = IdxOf(smart.Statuses()[1]);
    EXPECT_EQ(barefoot.TimeOfReading(), time_from_string("2009-06-14 21:06:07"));
    EXPECT_EQ(barefoot.PowerOnHours(), IdxOf(barefootBefore).PowerOnHours() + 1);
}

// A raw status of neither family: the drive set makes none, but the list must stay aligned
// with the drive indexes if one appears.
class ThirdFamilyStatus : public CSSDStatus {
public:
    ThirdFamilyStatus() : CSSDStatus(3) {}
    // Both report success, so the drive set treats the drive as read and keeps it in its list.
    bool InitFromSmart(const SmartData&, const DecodingTables&) override { return true; }
    bool UpdateFromSmart(const SmartData&) override { return true; }
};

class ThirdFamilyDriveSet : public CSSDSmart {
public:
    std::unique_ptr<CSSDStatus> CreateStatus(const SmartData& data) override
    {
        // The base class still decides whether a drive is suitable; a JMF result is then
        // exchanged, and anything else passes through.
        std::unique_ptr<CSSDStatus> status = CSSDSmart::CreateStatus(data);
        if (dynamic_cast<CJMFStatus*>(status.get()) != nullptr) {
            return std::make_unique<ThirdFamilyStatus>();
        }
        return status;
    }
};

TEST_F(MonitoredDrives, ARawStatusOfAnotherKindGivesAnEmptyEntry)
{
    Add(kJmfDrive);
    Add(kBarefootDrive);
    // Make cannot build this derived set, so it is constructed and initialised by hand. It is
    // declared before the monitored drives because they work on it by reference and must go first.
    ThirdFamilyDriveSet drives;
    drives.Init();
    ASSERT_EQ(drives.Statuses().size(), 2u);
    const CQXSmart smart(drives);
    ASSERT_EQ(smart.Statuses().size(), 2u);
    // An empty pointer holds the place of drive 2, so index 1 still means drive 3 in both lists.
    // Code that walks the list has to test an entry before using it.
    EXPECT_FALSE(smart.Statuses()[0]);
    ASSERT_TRUE(smart.Statuses()[1]);
    EXPECT_EQ(IdxOf(smart.Statuses()[1]).DriveNumber(), 3);
}

// A rediscovery is a refresh that the observers are told of, with the drives found since at the
// end of the list and every drive's state beside its snapshot.
TEST_F(MonitoredDrives, ARediscoveryAppendsTheDrivesFoundAndTellsTheObservers)
{
    Add(kJmfDrive);
    CQXSmart& smart = Make();
    std::vector<std::string> log;
    RecordingObserver observer(log, "alert");
    smart.Attach(&observer);
    io_.RemoveDrive(2);
    smart.Refresh();
    // The removed drive keeps its place in the list and just turns silent.
    EXPECT_EQ(smart.States(), (DriveStates{DriveState::Silent}));
    Add(kBarefootDrive);
    smart.Rediscover();
    ASSERT_EQ(smart.Statuses().size(), 2u);
    EXPECT_EQ(IdxOf(smart.Statuses()[1]).DriveNumber(), 3);
    EXPECT_EQ(smart.States(), (DriveStates{DriveState::Silent, DriveState::Answering}));
    // One round comes from the refresh and one from the rediscovery.
    ASSERT_EQ(observer.seen.size(), 2u);
    EXPECT_EQ(observer.seen[1].size(), 2u);
}

}  // namespace
