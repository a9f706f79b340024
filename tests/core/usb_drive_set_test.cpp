// The drive set over drives behind simulated USB bridges: each taken by its own family as it
// would be inside the PC, read through its bridge, and followed across hot-plug (unplugged, back,
// swapped, moved to another number, taken out of its enclosure).
#include "core/ssd_smart.h"

#include "drive/disk_discovery.h"
#include "drive/simulation/simulated_device_io.h"
#include "drive/usb_ids.h"
#include "status/idx_status.h"
#include "status/nvme_status.h"
#include "tests/drive/simulated_test_support.h"
#include "util/debug_capture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using State = DriveState;

// kBarefootDrive (drive 3) in a USB case with a SAT bridge listed in UsbBridges.dat.
std::string BarefootInCase(const char* usb = "vendor = 0x152d\nproduct = 0x0578\nprotocol = sat\n")
{
    // The section goes at the end, so a caller can append further sections, as the failing-bridge
    // test does with its faults.
    return std::string(kBarefootDrive) + "[usb]\n" + usb;
}

std::string NVMeDrive(int number, const std::string& serial, const std::string& usb)
{
    // An empty USB text leaves the section out, which puts the drive inside the PC.
    std::string text = "[disk]\nnumber = " + std::to_string(number) +
                       "\n[nvme]\nmodel = SIM NVME\nserial = " + serial + "\npercentage-used = 4\n";
    return usb.empty() ? text : text + "[usb]\n" + usb;
}

class UsbDriveSet : public testing::Test {
protected:
    // The disk and USB id sources look into io_ at each call, so drives added or removed during a
    // test are seen by the next probe. The lambdas hold this fixture's address, so the destructor
    // has to replace them before io_ goes; its body runs ahead of the members' destruction.
    UsbDriveSet()
    {
        UseDeviceIo(&io_);
        UseDiskSource([this](std::vector<DiskInfo>& disks) {
            disks = io_.Disks();
            return true;
        });
        UseUsbIdSource([this](std::int32_t number, UsbIds& ids) {
            // The number is signed here and unsigned in the simulation: -1 would turn into a huge
            // drive number, so negatives are answered as no drive.
            const SimulatedDrive* drive = number < 0 ? nullptr : io_.Drive(static_cast<unsigned long>(number));
            if (drive == nullptr || !drive->Usb().present) {
                return false;
            }
            ids = drive->Usb().ids;
            return true;
        });
    }
    ~UsbDriveSet() override
    {
        UseUsbIdSource(nullptr);
        UseDiskSource(DiskSource());
        UseDeviceIo(nullptr);
    }

    void Add(const std::string& description) { ASSERT_TRUE(io_.AddDrive(Describe(description))); }
    // The drive must be present. Counters belong to the simulated drive, so one that is removed
    // and added again starts from zero.
    unsigned Count(unsigned long drive, SimulatedCommand command) { return io_.Drive(drive)->Count(command); }

    SimulatedDeviceIo io_;
};

std::uint64_t BarefootHours(const CSSDSmart& set, std::size_t index)
{
    return dynamic_cast<const CIDXStatus&>(*set.Statuses()[index]).PowerOnHours();
}

TEST_F(UsbDriveSet, EachFamilyIsTakenAsInsideThePc)
{
    Add(BarefootInCase());
    Add(NVMeDrive(5, "NVUSB", "vendor = 0x174c\nproduct = 0x2362\nprotocol = asmedia\n"));
    Add(NVMeDrive(6, "NVINSIDE", ""));
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting(true);
    ASSERT_EQ(set->Statuses().size(), 3u);
    const auto* barefoot = dynamic_cast<const CIDXStatus*>(set->Statuses()[0].get());
    ASSERT_NE(barefoot, nullptr) << "a Barefoot drive in a USB case is a Barefoot drive";
    EXPECT_EQ(barefoot->Model(), "SIM BAREFOOT");
    EXPECT_EQ(barefoot->Attachment(), "USB, SAT bridge");
    // The first read gives 1825 hours and each further one adds 1, so the fourth gives 1828.
    EXPECT_EQ(BarefootHours(*set, 0), 1828u) << "its script played on each of four reads, as inside the PC";
    EXPECT_EQ(Count(3, SimulatedCommand::ReadData), 4u);
    const auto* usbNVMe = dynamic_cast<const CNVMeStatus*>(set->Statuses()[1].get());
    const auto* insideNVMe = dynamic_cast<const CNVMeStatus*>(set->Statuses()[2].get());
    ASSERT_NE(usbNVMe, nullptr);
    ASSERT_NE(insideNVMe, nullptr);
    EXPECT_EQ(usbNVMe->SerialNumber(), "NVUSB");
    EXPECT_EQ(usbNVMe->Attachment(), "USB, ASMedia NVMe bridge");
    EXPECT_EQ(insideNVMe->Attachment(), "");
    // The bridge costs no extra health log reads: both NVMe drives were asked equally often.
    EXPECT_EQ(Count(5, SimulatedCommand::NVMeHealthLog), Count(6, SimulatedCommand::NVMeHealthLog));
    EXPECT_EQ(set->Channels().size(), 3u);
    EXPECT_TRUE(set->Channels()[0].usb);
    EXPECT_FALSE(set->Channels()[2].usb);

    // Noted before the refresh, as the check is on the difference: a drive known to sit behind a
    // bridge must not be tried through the ATA control codes again.
    const unsigned refused = Count(3, SimulatedCommand::Refused);
    set->UpdateAll();
    EXPECT_EQ(Count(3, SimulatedCommand::ReadData), 5u) << "one READ DATA per refresh";
    EXPECT_EQ(Count(3, SimulatedCommand::Refused), refused) << "the ATA control codes only at the probe";
    EXPECT_EQ(io_.OpenHandles(), 0u);
}

TEST_F(UsbDriveSet, WithoutAllSSDsOnlyTheControllerFamiliesAreTaken)
{
    Add(BarefootInCase());
    Add(NVMeDrive(5, "NVUSB", "vendor = 0x174c\nproduct = 0x2362\nprotocol = asmedia\n"));
    // The line looked for below is written while the set is created, so the capture has to start
    // first.
    ScopedDebugCapture capture;
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting(false);
    ASSERT_EQ(set->Statuses().size(), 1u);
    EXPECT_EQ(set->Statuses()[0]->DriveNumber(), 3);
    const auto& texts = capture.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "Drive #5 (USB, ASMedia NVMe bridge) not suitable: an NVMe drive is taken only with AllSSDs.\n"),
              texts.end());
    // The drive is turned down before its health log is asked for.
    EXPECT_EQ(Count(5, SimulatedCommand::NVMeHealthLog), 0u);
}

// An unknown bridge gets IDENTIFY through SAT and nothing of a maker's; an NVMe drive behind it
// is left out, and a SATA drive behind it is read through SAT.
TEST_F(UsbDriveSet, AnUnknownBridgeGetsNoVendorCommand)
{
    Add(BarefootInCase("vendor = 0x1234\nproduct = 0x0001\nprotocol = sat\n"));
    Add(NVMeDrive(5, "NVJM", "vendor = 0x1234\nproduct = 0x0002\nprotocol = jmicron\n"));
    Add(NVMeDrive(6, "NVAS", "vendor = 0x1234\nproduct = 0x0003\nprotocol = asmedia\n"));
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting(true);
    // The rule has to hold on a rediscovery and a refresh too, not just at the first probe.
    set->Rediscover();
    set->UpdateAll();
    ASSERT_EQ(set->Statuses().size(), 1u);
    EXPECT_EQ(set->Statuses()[0]->Attachment(), "USB, SAT bridge");
    for (const unsigned long drive : {3ul, 5ul, 6ul}) {
        // 0xE4 and 0xE6 lie in the range that SCSI leaves to vendors, while 0x85 further down is
        // the 16-byte ATA PASS-THROUGH of SAT.
        EXPECT_EQ(io_.Drive(drive)->CdbCount(0xE6), 0u) << drive;
        EXPECT_EQ(io_.Drive(drive)->CdbCount(0xE4), 0u) << drive;
        EXPECT_EQ(Count(drive, SimulatedCommand::JMicronCommand), 0u) << drive;
        EXPECT_EQ(Count(drive, SimulatedCommand::AtaHardwareReset), 0u) << drive;
    }
    // Shows that the zeros above come from restraint and not from a drive that was never
    // contacted.
    EXPECT_GE(io_.Drive(5)->CdbCount(0x85), 1u) << "asked IDENTIFY through SAT";
}

TEST_F(UsbDriveSet, AUsbDriveAcrossHotPlug)
{
    Add(BarefootInCase());
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting();
    ASSERT_EQ(set->Statuses().size(), 1u);

    // Unplugged, then back.
    io_.RemoveDrive(3);
    set->UpdateAll();
    EXPECT_EQ(set->States(), (DriveStates{State::Silent}));
    Add(BarefootInCase());
    set->UpdateAll();
    EXPECT_EQ(set->States(), (DriveStates{State::Answering}));
    EXPECT_EQ(BarefootHours(*set, 0), 1825u) << "the same drive, read afresh through its bridge";

    // Swapped for another drive in the same case.
    std::string other = BarefootInCase();
    // Both serial numbers have nine characters, so the rest of the description keeps its form.
    // Were the text not found, replace would throw std::out_of_range.
    other.replace(other.find("SIMBF0001"), 9, "SIMBF0002");
    io_.RemoveDrive(3);
    set->UpdateAll();
    Add(other);
    // A plain refresh is enough to notice the swap: the old entry stays as Replaced and the
    // newcomer goes to the end, so indexes already handed out keep their meaning.
    set->UpdateAll();
    ASSERT_EQ(set->Statuses().size(), 2u);
    EXPECT_EQ(set->States(), (DriveStates{State::Replaced, State::Answering}));
    EXPECT_EQ(set->Statuses()[1]->SerialNumber(), "SIMBF0002");
    EXPECT_EQ(set->Statuses()[1]->Attachment(), "USB, SAT bridge");

    // The first one back at another number, behind a bridge that takes only 12-byte CDBs.
    io_.RemoveDrive(3);
    std::string moved = BarefootInCase("vendor = 0x174c\nproduct = 0x55aa\nprotocol = sat\nsat-cdb = 12\n");
    moved.replace(moved.find("number = 3"), 10, "number = 9");
    Add(moved);
    // The drive still reports SIMBF0001, so entry 0 takes it up again under number 9 and no third
    // entry appears. Entry 1 is silent because nothing is left at number 3.
    set->Rediscover();
    EXPECT_EQ(set->States(), (DriveStates{State::Answering, State::Silent}));
    EXPECT_EQ(set->Statuses()[0]->DriveNumber(), 9);
    EXPECT_EQ(set->Channels()[0].transport.satForm, usb_bridge::SatForm::Cdb12);
    set->UpdateAll();
    EXPECT_EQ(Count(9, SimulatedCommand::ReadData), 2u) << "found, then refreshed through its new bridge";
}

TEST_F(UsbDriveSet, ADriveTakenOutOfItsCaseIsReadInsideThePc)
{
    Add(BarefootInCase());
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting();
    // The first refresh finds nothing behind the bridge; the next one finds the drive inside.
    io_.RemoveDrive(3);
    Add(kBarefootDrive);
    set->UpdateAll();
    EXPECT_EQ(set->States(), (DriveStates{State::Silent}));
    set->UpdateAll();
    EXPECT_EQ(set->States(), (DriveStates{State::Answering}));
    EXPECT_FALSE(set->Channels()[0].usb);
    EXPECT_EQ(set->Statuses()[0]->Attachment(), "");
    // The first refresh sent no READ DATA to it, so the single read belongs to the second.
    EXPECT_EQ(Count(3, SimulatedCommand::ReadData), 1u) << "through the ATA commands";

    // And back into a case.
    io_.RemoveDrive(3);
    Add(BarefootInCase());
    // Two refreshes again, as on the way out.
    set->UpdateAll();
    set->UpdateAll();
    EXPECT_EQ(set->States(), (DriveStates{State::Answering}));
    EXPECT_TRUE(set->Channels()[0].usb);
    EXPECT_EQ(set->Statuses()[0]->Attachment(), "USB, SAT bridge");
}

// A bridge that fails mid-read leaves that drive silent with its values; the others go on.
TEST_F(UsbDriveSet, ABridgeThatFailsLeavesOnlyItsDriveOut)
{
    Add(BarefootInCase() + "[faults]\nstops-answering 6\n");
    // Added last but listed first, so the Barefoot drive under test is at index 1.
    Add(kJmfDrive);
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting();
    ASSERT_EQ(set->Statuses().size(), 2u);
    set->UpdateAll();
    EXPECT_EQ(set->States(), (DriveStates{State::Answering, State::Answering}));
    set->UpdateAll();
    EXPECT_EQ(set->States(), (DriveStates{State::Answering, State::Silent})) << "in disk order: JMF, Barefoot";
    // Four reads at creation and one good refresh: 1825 + 4 = 1829.
    EXPECT_EQ(BarefootHours(*set, 1), 1829u) << "the last good read's value is kept";
    const unsigned jmfReads = Count(2, SimulatedCommand::ReadData);
    set->UpdateAll();
    EXPECT_EQ(set->States(), (DriveStates{State::Answering, State::Silent}));
    // One read more than before: the silent neighbour neither holds this drive back nor causes
    // repeats.
    EXPECT_EQ(Count(2, SimulatedCommand::ReadData), jmfReads + 1);
}

}  // namespace
