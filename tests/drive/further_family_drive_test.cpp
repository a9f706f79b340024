// The two further families in the drive set and on the simulated drives: the standard-wear SATA
// drive found by its model's wear rule, the NVMe drive through the protocol-specific query, both
// only with AllSSDs on.
#include "drive/disk_discovery.h"
#include "drive/nvme_commands.h"
#include "drive/nvme_health.h"
#include "drive/simulation/simulated_device_io.h"
#include "core/ssd_smart.h"
#include "simulated_test_support.h"
#include "status/nvme_status.h"
#include "status/sata_wear_status.h"
#include "util/debug_capture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The numbers in [script] count the drive's health-log reads: percentage-used gains 1 on the
// second read and on each one after it, available-spare loses 4 on the third read alone. After
// three reads the drive therefore reports 12 + 2 = 14 percent used and 100 - 4 = 96 percent spare,
// sums that the decoding test below relies on.
const char* const kNVMeDrive = R"([disk]
number = 6
size = 512110190592
model = NV DISK
[nvme]
model = SIM NV 512GB
serial = SIMNV0001
firmware = 3B7Q
temperature = 311
available-spare = 100
spare-threshold = 10
percentage-used = 12
data-units-written = 31250000
power-on-hours = 7310
[script]
on 2- add nvme percentage-used 1
on 3 sub nvme available-spare 4
)";

// A Samsung-style drive: 177 normalized percent left, 241 sectors written.
const char* const kWearDrive = R"([disk]
number = 4
size = 120034123776
[identify]
model = Samsung SSD 840 EVO 120GB
serial = SIMSW0001
[smart]
attribute 5   flags=0x0033 current=100 worst=100 raw=0
attribute 9   flags=0x0032 current=96  worst=96  raw=17012
attribute 177 flags=0x0013 current=97  worst=97  raw=38
attribute 241 flags=0x0032 current=99  worst=99  raw=1953125000
[script]
on 2- add 241 raw 1953125000
)";

// With no [identify] and no [nvme] section, and with its reads and its enable command failing,
// this disk gives discovery nothing to accept. It takes the path where the NVMe query is tried and
// turned down.
const char* const kUsbDisk = R"([disk]
number = 0
[faults]
read-fails 1-
enable-fails
)";

// Device access and the disk listing both draw on the same io_, so a drive that a test adds is
// listed and answers under one number. The two hooks are set through free functions and would
// outlive the fixture if the destructor did not take them back.
class FurtherFamilies : public testing::Test {
protected:
    FurtherFamilies()
    {
        UseDeviceIo(&io_);
        // The lambda keeps `this` and asks io_ at each call, so drives added or removed after
        // construction show up at the next listing.
        UseDiskSource([this](std::vector<DiskInfo>& disks) {
            disks = io_.Disks();
            return true;
        });
    }
    ~FurtherFamilies() override
    {
        // Both hooks refer to io_, which is destroyed only after this body has run. They must be
        // cleared here, or they would be left pointing at a dead object.
        UseDiskSource(DiskSource());
        UseDeviceIo(nullptr);
    }

    // ASSERT_TRUE returns only from Add, not from the calling test: a drive that is not accepted
    // marks the test as failed, but the test's later lines still run.
    void Add(const std::string& description) { ASSERT_TRUE(io_.AddDrive(Describe(description))); }
    // The pointer from Drive is used unchecked, so the number must be that of a drive plugged in
    // at that moment.
    unsigned Count(unsigned long drive, SimulatedCommand command) { return io_.Drive(drive)->Count(command); }

    SimulatedDeviceIo io_;
};

TEST_F(FurtherFamilies, WithoutAllSSDsNeitherIsTaken)
{
    Add(kWearDrive);
    Add(kNVMeDrive);
    // The capture has to exist before the set is created, because the lines looked for below are
    // written during creation.
    ScopedDebugCapture capture;
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting();
    EXPECT_TRUE(set->Statuses().empty());
    EXPECT_EQ(Count(6, SimulatedCommand::NVMeIdentify), 0u) << "no NVMe query is sent";
    const std::vector<std::string> texts = capture.Texts();
    // std::find compares whole trace lines, so the expected text must match up to and including
    // the newline.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Drive #4 Init Failed.4\n"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "GetSmartReadData Failed.\n"), texts.end());
}

TEST_F(FurtherFamilies, WithAllSSDsBothAreTakenAndDecoded)
{
    Add(kUsbDisk);
    Add(kWearDrive);
    Add(kNVMeDrive);
    ScopedDebugCapture capture;
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting(true);
    // Fatal on purpose of the indexing below. Disk 0 gets no entry, so drive 4 stands at index 0
    // and drive 6 at index 1.
    ASSERT_EQ(set->Statuses().size(), 2u);

    const auto* wear = dynamic_cast<const CSATAWearStatus*>(set->Statuses()[0].get());
    ASSERT_NE(wear, nullptr) << "the Samsung line of WearData.dat next to the program";
    EXPECT_EQ(wear->ControllerKind(), kSATAWearKind);
    EXPECT_EQ(wear->Model(), "Samsung SSD 840 EVO 120GB");
    EXPECT_EQ(wear->WearId(), 177u);
    // Attribute 177 holds the percent left: 100 - 97 = 3 percent used, which is 300 hundredths.
    EXPECT_EQ(wear->LifeUsedHundredths(), 300u);
    std::uint64_t gigabytes = 0;
    ASSERT_TRUE(wear->HostWritesGB(gigabytes));
    // 1,953,125,000 sectors of 512 bytes are 1,000 GB. The first read returns that starting value
    // and the next three add as much again: 1,000 + 3 * 1,000 = 4,000.
    EXPECT_EQ(gigabytes, 4000u) << "four reads at creation, 1,000 GB each from the second on";

    const auto* drive = dynamic_cast<const CNVMeStatus*>(set->Statuses()[1].get());
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->ControllerKind(), kNVMeKind);
    EXPECT_EQ(drive->Model(), "SIM NV 512GB");
    EXPECT_EQ(drive->SerialNumber(), "SIMNV0001");
    EXPECT_EQ(drive->FirmwareVersion(), "3B7Q");
    EXPECT_EQ(drive->Capacity(), 512110190592u);
    EXPECT_EQ(Count(6, SimulatedCommand::NVMeIdentify), 1u);
    const unsigned healthReads = Count(6, SimulatedCommand::NVMeHealthLog);
    EXPECT_EQ(healthReads, 3u) << "Init, the set's first update and the one after creation";
    // The script leaves the first read alone, hence the - 1. Another health read during creation
    // would move this value, and the spare check below holds only once the third read has
    // happened.
    EXPECT_EQ(drive->PercentageUsed(), 12u + healthReads - 1);
    EXPECT_EQ(drive->LifeUsedHundredths(), drive->PercentageUsed() * 100);
    EXPECT_EQ(drive->AvailableSpare(), 96u);
    EXPECT_EQ(drive->PowerOnHours(), 7310u);
    EXPECT_EQ(Count(6, SimulatedCommand::ReadData), 0u) << "an NVMe drive refuses the ATA commands";
    EXPECT_GE(Count(6, SimulatedCommand::Refused), 1u);

    const std::vector<std::string> texts = capture.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Drive #0 NVMe Identify: not supported\n"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Drive #0 not suitable: no NVMe answer.\n"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Drive #6 NVMe OK. \n"), texts.end());
    // Discovery also opened the disk it turned down, so an early return that kept its handle would
    // show up here.
    EXPECT_EQ(io_.OpenHandles(), 0u);
}

// A SATA drive that no line of WearData.dat fits (the generic line matches every model, but the
// drive reports none of its attributes) is left out with a trace line saying why; the drive
// set's own line for the drive opens it.
TEST_F(FurtherFamilies, ADriveThatNoLineFitsIsListedWithTheReason)
{
    Add(R"([disk]
number = 2
[identify]
model = SIM BARE SSD
serial = SIMBR0001
[smart]
attribute 9   flags=0x0032 current=100 worst=100 raw=10
attribute 12  flags=0x0032 current=100 worst=100 raw=3
)");
    ScopedDebugCapture capture;
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting(true);
    EXPECT_TRUE(set->Statuses().empty());
    const std::vector<std::string> texts = capture.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "Drive #2 SIM BARE SSD not suitable: it reports none of the wear attributes its lines name\n"),
              texts.end());
}

TEST_F(FurtherFamilies, TheSimulatedNVMeDriveChecksTheQuery)
{
    Add(kNVMeDrive);
    std::vector<std::uint8_t> log;
    // The reader finds the drive by number through the hooked device layer. This is the drive's
    // first health read, so the script has not yet changed anything and percentage-used is still
    // 12.
    ASSERT_TRUE(ReadNVMeHealthLog(6, log));
    ASSERT_EQ(log.size(), nvme::kHealthLogSize);
    // 311 is 0x0137, stored low byte first: 0x37 + (0x01 << 8) = 55 + 256.
    EXPECT_EQ(log[1] | (log[2] << 8), 311) << "composite temperature at bytes 1-2";
    EXPECT_EQ(log[5], 12) << "percentage used at byte 5";

    SimulatedDrive& drive = *io_.Drive(6);
    std::vector<std::uint8_t> query = nvme::MakeHealthLogQuery();
    // 77 is only a marker: a refused query must leave the caller's byte count as it was.
    std::uint32_t returned = 77;
    query[0] = 49;  // the adapter's property, not the device's
    EXPECT_FALSE(drive.Control(nvme::kStorageQueryProperty, query.data(), static_cast<std::uint32_t>(query.size()),
                               query.data(), static_cast<std::uint32_t>(query.size()), &returned));
    // A fresh query undoes the changed byte, so the output size is the only thing wrong in the
    // next call.
    query = nvme::MakeHealthLogQuery();
    // The input is the full 560 bytes (48 of header, 512 of page), but the output is offered as
    // 559.
    EXPECT_FALSE(drive.Control(nvme::kStorageQueryProperty, query.data(), static_cast<std::uint32_t>(query.size()),
                               query.data(), static_cast<std::uint32_t>(query.size() - 1), &returned))
        << "no room for the page";
    EXPECT_EQ(returned, 77u);
    EXPECT_EQ(drive.Count(SimulatedCommand::Refused), 2u);
    // The one successful read is the ReadNVMeHealthLog call above; refused queries are not counted
    // as health reads.
    EXPECT_EQ(drive.Count(SimulatedCommand::NVMeHealthLog), 1u);
}

TEST(NVMeDescription, TextsAndFieldsAtTheirOffsets)
{
    const DriveDescription drive = Describe(kNVMeDrive);
    ASSERT_TRUE(drive.nvme.present);
    // The nine characters of the serial number are padded with eleven blanks to the field's 20
    // bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&drive.nvme.identify[4]), 20), "SIMNV0001           ");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&drive.nvme.identify[24]), 12), "SIM NV 512GB");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&drive.nvme.identify[64]), 8), "3B7Q    ");
    const nvme::HealthValues health = nvme::ReadHealthLog(drive.nvme.health.data());
    EXPECT_EQ(health[nvme::kDataUnitsWritten].Saturated(), 31250000u);
    EXPECT_EQ(health[nvme::kAvailableSpareThreshold].low, 10u);
    // Without an [nvme] section the description must not claim to be an NVMe drive.
    EXPECT_FALSE(Describe("[disk]\nnumber = 1\n").nvme.present);
}

TEST(NVMeDescription, MistakesNameTheirLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"[disk]\nnumber = 1\n[nvme]\ncolour = 1\n", "x.drive:4: unknown key colour in [nvme]"},
        {"[disk]\nnumber = 1\n[nvme]\npercentage-used = 256\n", "x.drive:4: percentage-used: a number up to 255"},
        {"[disk]\nnumber = 1\n[nvme]\nfirmware = 123456789\n", "x.drive:4: firmware: printable ASCII text of at most 8"},
        {"[disk]\nnumber = 1\n[script]\non 2- add nvme wear 1\n", "x.drive:4: unknown NVMe health field wear"},
    };
    for (const Case& c : cases) {
        DriveDescription drive;
        std::string error;
        EXPECT_FALSE(ParseDriveDescription(c.text, "x.drive", drive, error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// An NVMe drive says who it is through Identify Controller: unplugged and put back it goes on as
// the same drive, a rediscovery keeps it answering, and another NVMe drive at its number is a
// drive of its own.
TEST_F(FurtherFamilies, AnNVMeDriveIsIdentifiedByItsOwnQuery)
{
    using S = DriveState;
    Add(kNVMeDrive);
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting(true);
    ASSERT_EQ(set->Statuses().size(), 1u);
    set->Rediscover();
    EXPECT_EQ(set->States(), (DriveStates{S::Answering})) << "not taken for gone by the ATA IDENTIFY";

    io_.RemoveDrive(6);
    // The update after the removal matters: it lets the set see the drive as Silent before
    // something answers at number 6 again.
    set->UpdateAll();
    EXPECT_EQ(set->States(), (DriveStates{S::Silent}));
    Add(kNVMeDrive);
    set->UpdateAll();
    EXPECT_EQ(set->States(), (DriveStates{S::Answering}));
    ASSERT_EQ(set->Statuses().size(), 1u);

    io_.RemoveDrive(6);
    set->UpdateAll();
    std::string other = kNVMeDrive;
    // The new serial number has the same nine characters in length, so nothing but the identity
    // differs between the two drives.
    other.replace(other.find("SIMNV0001"), 9, "SIMNV0002");
    Add(other);
    set->UpdateAll();
    ASSERT_EQ(set->Statuses().size(), 2u);
    // The old entry keeps its place and the newcomer is appended, so indices into Statuses() stay
    // valid across a swap.
    EXPECT_EQ(set->States(), (DriveStates{S::Replaced, S::Answering}));
    EXPECT_EQ(set->Statuses()[1]->SerialNumber(), "SIMNV0002");

    // The first drive put back is found again under its old entry.
    io_.RemoveDrive(6);
    Add(kNVMeDrive);
    set->Rediscover();
    ASSERT_EQ(set->Statuses().size(), 2u);
    // The same two entries with their states exchanged: the returning drive is matched to entry 0
    // and no third entry appears.
    EXPECT_EQ(set->States(), (DriveStates{S::Answering, S::Replaced}));
}

}  // namespace
