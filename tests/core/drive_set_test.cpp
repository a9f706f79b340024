/*
 * Builds whole drive sets over simulated drives and checks which drives are taken in, what is
 * decoded from them, and how the set follows drives that fail, vanish, move or are swapped. The
 * fixture points both the device calls and the disk list at one SimulatedDeviceIo, and faults are
 * written into the drives' descriptions. Drives and hooks have to be in place before
 * CreateForTesting, which already probes and reads. The tests then call UpdateAll or Rediscover
 * and judge by command counts, debug texts and values; some simulated counters rise with each
 * read, so a value also tells which read was decoded.
 */
#include "core/ssd_smart.h"

#include "drive/disk_discovery.h"
#include "drive/simulation/simulated_device_io.h"
#include "drive/simulation/simulation_folder.h"
#include "status/idx_status.h"
#include "status/jmf_status.h"
#include "tests/drive/simulated_test_support.h"
#include "util/clock.h"
#include "util/debug_capture.h"
#include "util/exe_directory.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

// Every read from the first on fails, and enabling fails too, so the retry cannot rescue the
// probe.
const char* const kUnreadable = R"([disk]
number = 0
model = USB DISK
[faults]
read-fails 1-
enable-fails
)";

// This drive answers its reads, but no status class accepts its attributes: it is turned down for
// what it reports, not for an error.
const char* const kOtherController = R"([disk]
number = 1
model = OTHER SSD
[identify]
model = OTHER SSD
[smart]
attribute 9 flags=0x0002 current=100 worst=100 raw=5873
attribute 12 flags=0x0002 current=100 worst=100 raw=1312
attribute 232 flags=0x0003 current=99 worst=99 raw=0
attribute 233 flags=0x0002 current=97 worst=97 raw=0
)";

class DriveSet : public testing::Test {
protected:
    DriveSet()
    {
        UseDeviceIo(&io_);
        // The lambda asks io_ afresh on each call, so drives added or removed later show up at the
        // next Rediscover. Returning true means that the list was obtained, even if it is empty.
        UseDiskSource([this](std::vector<DiskInfo>& disks) {
            disks = io_.Disks();
            return true;
        });
    }
    // Members are destroyed after this body has run, so both hooks are withdrawn while io_, to
    // which they refer, still exists.
    ~DriveSet() override
    {
        UseDiskSource(DiskSource());
        UseDeviceIo(nullptr);
        SetClockForTesting(ptime(boost::posix_time::not_a_date_time));
    }

    // A failed ASSERT leaves only this helper; the test that called it runs on.
    void Add(const std::string& description) { ASSERT_TRUE(io_.AddDrive(Describe(description))); }
    // The count belongs to the simulated drive: one removed and added again under its number
    // starts from zero.
    unsigned Count(unsigned long drive, SimulatedCommand command) { return io_.Drive(drive)->Count(command); }

    SimulatedDeviceIo io_;
};

TEST_F(DriveSet, OfDisksZeroOneAndTwoOnlyTwoIsSuitable)
{
    Add(kUnreadable);
    Add(kOtherController);
    Add(kJmfDrive);
    ScopedDebugCapture capture;
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting();
    ASSERT_EQ(set->Statuses().size(), 1u);
    EXPECT_EQ(set->Statuses()[0]->DriveNumber(), 2);
    EXPECT_EQ(set->Disks().size(), 3u);
    // Drive 0 fails in the read, the enabling and the retry, so it never reaches the Init stage
    // and has no line for it. Drive 1 was read but suited no status class; its number appears
    // again after the dot. The empty line closes the search.
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                   "Drive #0 GetSmartCmdOutParam Failed : dwReturned=0\n",
                                   "EnableSmart Failed!\n",
                                   "Retry Failed.\n",
                                   "GetSmartReadData Failed.\n",
                                   "Drive #1 Init Failed.1\n",
                                   "Drive #2 OK. \n",
                                   "\n",
                               }));
    EXPECT_EQ(io_.OpenHandles(), 0u) << "every command closes its handle";
}

TEST_F(DriveSet, TheSuitableDriveIsDecodedAndReadFourTimesAtCreation)
{
    Add(kJmfDrive);
    SetClockForTesting(time_from_string("2009-06-14 21:03:07"));
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting();
    ASSERT_EQ(set->Statuses().size(), 1u);
    const auto* jmf = dynamic_cast<const CJMFStatus*>(set->Statuses()[0].get());
    ASSERT_NE(jmf, nullptr);
    EXPECT_EQ(jmf->Model(), "SIM JMF");
    EXPECT_EQ(jmf->SerialNumber(), "JMF0001");
    EXPECT_EQ(jmf->FirmwareDate(), "08/05/12");
    EXPECT_EQ(jmf->FlashVendor(), "Samsung") << "FlashData.dat next to the program";
    EXPECT_EQ(jmf->BlockSize(), 4);
    EXPECT_EQ(jmf->AverageEraseCount(), 190u) << "186, one more on each of the four reads";
    EXPECT_EQ(jmf->TimeOfReading(), time_from_string("2009-06-14 21:03:07"));
    // The probe, Init's own read, the refresh that ends Init and the one after creation.
    EXPECT_EQ(Count(2, SimulatedCommand::ReadData), 4u);
    // The probe works from the SMART data alone; only a drive that passes it is identified.
    EXPECT_EQ(Count(2, SimulatedCommand::Identify), 1u);
    EXPECT_EQ(Count(2, SimulatedCommand::Enable), 0u);
}

TEST_F(DriveSet, ARefreshIsOneReadDataPerDrive)
{
    Add(kJmfDrive);
    Add(kBarefootDrive);
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting();
    ASSERT_EQ(set->Statuses().size(), 2u);
    // Counts are compared with those after creation, so the reads made while the set was built do
    // not matter.
    const unsigned jmfReads = Count(2, SimulatedCommand::ReadData);
    const unsigned barefootReads = Count(3, SimulatedCommand::ReadData);
    set->UpdateAll();
    EXPECT_EQ(Count(2, SimulatedCommand::ReadData), jmfReads + 1);
    EXPECT_EQ(Count(3, SimulatedCommand::ReadData), barefootReads + 1);
    EXPECT_EQ(Count(2, SimulatedCommand::Enable) + Count(3, SimulatedCommand::Enable), 0u);
    const auto* barefoot = dynamic_cast<const CIDXStatus*>(set->Statuses()[1].get());
    ASSERT_NE(barefoot, nullptr);
    EXPECT_EQ(barefoot->PowerOnHours(), 1824u + Count(3, SimulatedCommand::ReadData))
        << "every read adds an hour: the refresh's read was decoded";
    EXPECT_EQ(barefoot->AverageEraseCount(), 31u);
}

TEST_F(DriveSet, AFailedReadIsFollowedByEnableAndOneMoreRead)
{
    // Creation uses up reads one to four, so the fifth, which fails, is the refresh's first. The
    // capture starts after creation and holds that refresh's text alone.
    Add(std::string(kJmfDrive) + "[faults]\nread-fails 5\n");
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting();
    ASSERT_EQ(Count(2, SimulatedCommand::ReadData), 4u);
    ScopedDebugCapture capture;
    set->UpdateAll();
    EXPECT_EQ(Count(2, SimulatedCommand::ReadData), 6u);
    EXPECT_EQ(Count(2, SimulatedCommand::Enable), 1u);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"GetSmartCmdOutParam Failed : dwReturned=0\n"}));
    // The failed read moved the simulated counter as well: 186 + 6 = 192.
    EXPECT_EQ(set->Statuses()[0]->AverageEraseCount(), 192u) << "the sixth read was decoded";
}

TEST_F(DriveSet, ADriveThatStopsAnsweringKeepsItsLastGoodValues)
{
    // Reads one to four belong to creation and the fifth to the first refresh, which gives 186 + 5
    // = 191. From the sixth on nothing is answered.
    Add(std::string(kJmfDrive) + "[faults]\nstops-answering 6\n");
    SetClockForTesting(time_from_string("2009-06-14 21:03:07"));
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting();
    SetClockForTesting(time_from_string("2009-06-14 21:06:07"));
    set->UpdateAll();
    const CSSDStatus& status = *set->Statuses()[0];
    EXPECT_EQ(status.AverageEraseCount(), 191u);
    SetClockForTesting(time_from_string("2009-06-14 21:09:07"));
    // Twice, so that the values also have to outlast an update that starts after a failed one.
    set->UpdateAll();
    set->UpdateAll();
    ASSERT_EQ(set->Statuses().size(), 1u) << "the drive stays in the set";
    EXPECT_EQ(status.AverageEraseCount(), 191u);
    EXPECT_EQ(status.TimeOfReading(), time_from_string("2009-06-14 21:06:07"));
    EXPECT_EQ(dynamic_cast<const CJMFStatus&>(status).GoodBlockCount(), 8120u);
}

TEST_F(DriveSet, WithoutADiskListNoDriveIsProbed)
{
    // False means that no list could be obtained, which leaves a message of its own; the next test
    // has a list without disks.
    UseDiskSource([](std::vector<DiskInfo>&) { return false; });
    ScopedDebugCapture capture;
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting();
    EXPECT_TRUE(set->Statuses().empty());
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"InitWmi failed!\n", "\n"}));
}

TEST_F(DriveSet, AnEmptyDiskListLeavesOnlyTheEmptyLine)
{
    ScopedDebugCapture capture;
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting();
    EXPECT_TRUE(set->Statuses().empty());
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"\n"}));
}

TEST_F(DriveSet, AFailedIdentifyFailsInit)
{
    // The probe's read succeeds and the drive is recognised, so the failure comes only when Init
    // asks for the identity.
    Add(std::string(kBarefootDrive) + "[faults]\nidentify-fails\n");
    ScopedDebugCapture capture;
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting();
    EXPECT_TRUE(set->Statuses().empty());
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"Drive #3 Init Failed.3\n", "\n"}));
}

TEST_F(DriveSet, TheShippedDrives)
{
    // Declared before the set, so that it outlives it: the device calls and the disk list now go
    // to this object instead of io_. The sim folder has to lie next to the test program.
    Simulation simulation;
    LoadSimulation((std::filesystem::path(GetExeDirectory()) / "sim").wstring(), simulation);
    UseDeviceIo(&simulation.drives);
    UseDiskSource([&simulation](std::vector<DiskInfo>& disks) {
        disks = simulation.drives.Disks();
        return true;
    });
    ScopedDebugCapture capture;
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting();
    ASSERT_EQ(set->Statuses().size(), 2u);
    const auto* barefoot = dynamic_cast<const CIDXStatus*>(set->Statuses()[0].get());
    const auto* jmf = dynamic_cast<const CJMFStatus*>(set->Statuses()[1].get());
    ASSERT_NE(barefoot, nullptr);
    ASSERT_NE(jmf, nullptr);
    EXPECT_EQ(barefoot->DriveNumber(), 1);
    EXPECT_EQ(barefoot->Model(), "SIMDRIVE BF 64GB");
    EXPECT_EQ(barefoot->MaximumPECountSpecification(), 10000u);
    EXPECT_EQ(jmf->DriveNumber(), 2);
    EXPECT_EQ(jmf->FlashName(), "K9LBG08U0M/K9HCG08U1M");
    EXPECT_EQ(jmf->FlashType(), kFlashTypeMLC);
    EXPECT_EQ(jmf->Channels(), 4);
    EXPECT_EQ(jmf->Banks(), 2);
    EXPECT_EQ(jmf->BlockSize(), 4);
    EXPECT_EQ(capture.Texts().front(), "Drive #0 Init Failed.0\n");
    EXPECT_EQ(capture.Texts().back(), "\n");
}

// The Barefoot drive of kBarefootDrive with another serial number and its hours from 5000.
std::string OtherBarefoot()
{
    // The lengths 9 and 14 match the texts searched for. If kBarefootDrive changes and a text is
    // no longer found, replace throws std::out_of_range instead of returning an unchanged drive.
    std::string text = kBarefootDrive;
    text.replace(text.find("SIMBF0001"), 9, "SIMBF0002");
    text.replace(text.find("counter 9 1824"), 14, "counter 9 5000");
    return text;
}

std::uint64_t Hours(const CSSDSmart& set, std::size_t index)
{
    // The cast to a reference throws std::bad_cast if the entry is no Barefoot.
    return dynamic_cast<const CIDXStatus&>(*set.Statuses()[index]).PowerOnHours();
}

// A drive is identified before it is read again: the same drive goes on where it was, another
// one at its number is a drive of its own, appended, and the old one keeps its last values.
TEST_F(DriveSet, ADriveThatAnswersAgainIsIdentifiedBeforeItIsRead)
{
    using S = DriveState;
    Add(kBarefootDrive);
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting();
    io_.RemoveDrive(3);
    set->UpdateAll();
    EXPECT_EQ(set->States(), (DriveStates{S::Silent}));

    // Same model and serial number, but a new simulated drive whose counter starts again at 1824.
    // One identify and one read later the hours are 1825.
    Add(kBarefootDrive);
    set->UpdateAll();
    EXPECT_EQ(set->States(), (DriveStates{S::Answering}));
    EXPECT_EQ(Count(3, SimulatedCommand::Identify), 1u);
    EXPECT_EQ(Hours(*set, 0), 1825u) << "the same drive (afresh) is read again";

    io_.RemoveDrive(3);
    // Lets the set notice the silence before another drive answers at number 3.
    set->UpdateAll();
    Add(OtherBarefoot());
    ScopedDebugCapture capture;
    set->UpdateAll();
    ASSERT_EQ(set->Statuses().size(), 2u);
    EXPECT_EQ(set->States(), (DriveStates{S::Replaced, S::Answering}));
    EXPECT_EQ(set->Statuses()[0]->SerialNumber(), "SIMBF0001");
    EXPECT_EQ(Hours(*set, 0), 1825u) << "not decoded from the other drive";
    EXPECT_EQ(set->Statuses()[1]->SerialNumber(), "SIMBF0002");
    EXPECT_EQ(set->Statuses()[1]->DriveNumber(), 3);
    EXPECT_EQ(Hours(*set, 1), 5003u) << "its probe, its Init and this refresh";
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                   "Drive #3 SIM BAREFOOT SIMBF0001 Replaced by SIM BAREFOOT SIMBF0002\n",
                                   "Drive #3 OK. \n",
                                   "\n",
                               }));
    // Number 3 answers, but with the other drive's data, so the replaced entry has to be left out
    // of the refresh.
    set->UpdateAll();
    EXPECT_EQ(Hours(*set, 0), 1825u);

    // The first drive put back: found again under its old entry, and the second is the one replaced.
    io_.RemoveDrive(3);
    Add(kBarefootDrive);
    // No update came between the removal and this call, so the set still held the second drive as
    // answering. Rediscovery has to compare identities here too, and it swaps the two states
    // without appending a third entry.
    set->Rediscover();
    ASSERT_EQ(set->Statuses().size(), 2u);
    EXPECT_EQ(set->States(), (DriveStates{S::Answering, S::Replaced}));
    EXPECT_EQ(Hours(*set, 0), 1825u) << "read once more, afresh";
}

TEST_F(DriveSet, RediscoveryAppendsDrivesAttachedSinceAndFindsMovedOnes)
{
    using S = DriveState;
    Add(kJmfDrive);
    Add(kUnreadable);
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting();
    Add(kBarefootDrive);
    set->Rediscover();
    ASSERT_EQ(set->Statuses().size(), 2u);
    EXPECT_EQ(set->Statuses()[1]->DriveNumber(), 3);
    EXPECT_EQ(set->States(), (DriveStates{S::Answering, S::Answering}));

    // The JMF drive unplugged, then put in at number 7.
    io_.RemoveDrive(2);
    set->Rediscover();
    EXPECT_EQ(set->States(), (DriveStates{S::Silent, S::Answering}));
    std::string moved = kJmfDrive;
    // Only the number changes, so the drive can be recognised by its identity alone. Its entry
    // keeps index 0 and takes over the new number.
    moved.replace(moved.find("number = 2"), 10, "number = 7");
    Add(moved);
    set->Rediscover();
    ASSERT_EQ(set->Statuses().size(), 2u);
    EXPECT_EQ(set->Statuses()[0]->DriveNumber(), 7);
    EXPECT_EQ(set->States(), (DriveStates{S::Answering, S::Answering}));
    set->UpdateAll();
    EXPECT_EQ(io_.Drive(7)->Count(SimulatedCommand::ReadData), 2u) << "found, then refreshed";
}

// A DeviceID past 32 bits, or a number two disks report, would have probed one disk twice.
TEST_F(DriveSet, ADiskNumberIsProbedOnce)
{
    Add(kJmfDrive);
    UseDiskSource([this](std::vector<DiskInfo>& disks) {
        disks = io_.Disks();
        // The list becomes number 2, number 2 once more and a copy without a usable number; only
        // the first may be probed.
        disks.push_back(disks[0]);
        disks.push_back(disks[0]);
        disks.back().driveNumber = kNoDriveNumber;
        return true;
    });
    ScopedDebugCapture capture;
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting();
    EXPECT_EQ(set->Statuses().size(), 1u);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                   "Drive #2 OK. \n",
                                   "Drive #2 Skipped: probed already.\n",
                                   "Drive number out of range: Skipped.\n",
                                   "\n",
                               }));
    set->Rediscover();
    EXPECT_EQ(set->Statuses().size(), 1u);
}

}  // namespace
