// The program's own choice: with QX_SIMULATION_DIR set, discovery and every device call go to
// the simulated drives of that folder. One test: the choice is made once per process.
#include "drive/device_io.h"
#include "drive/disk_discovery.h"
#include "drive/simulation/simulation_folder.h"
#include "core/ssd_smart.h"
#include "drive/usb_ids.h"
#include "simulated_environment.h"
#include "util/exe_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(SimulationSelection, TheVariableNamesTheDrivesOfTheWholeProgram)
{
    const std::wstring folder = (std::filesystem::path(GetExeDirectory()) / "sim").wstring();
    SetSimulationVariable(folder);
    EXPECT_EQ(SimulationFolderFromEnvironment(), folder);
    ASSERT_TRUE(UseEnvironmentSimulation());

    std::vector<DiskInfo> disks;
    ASSERT_TRUE(EnumerateDisks(disks));
    ASSERT_EQ(disks.size(), 11u);  // five of them taken only with AllSSDs=1, and two behind USB bridges
    EXPECT_EQ(disks[1].model, L"SIMDRIVE BF 64GB ATA Device");

    Simulation* simulation = EnvironmentSimulation();
    ASSERT_NE(simulation, nullptr);
    EXPECT_NE(dynamic_cast<SimulationFolderDeviceIo*>(&DeviceIo()), nullptr) << "the folder's drives";

    CSSDSmart& set = CSSDSmart::Instance(false);
    EXPECT_EQ(&CSSDSmart::Instance(false), &set);
    ASSERT_EQ(set.Statuses().size(), 2u);
    EXPECT_EQ(set.Statuses()[0]->DriveNumber(), 1);
    EXPECT_EQ(set.Statuses()[1]->DriveNumber(), 2);
    EXPECT_EQ(simulation->drives.Drive(1)->Count(SimulatedCommand::ReadData), 4u);

    // The USB ids are the descriptions' too: a drive inside the PC has none.
    UsbIds ids;
    ASSERT_TRUE(ReadUsbIds(7, ids));
    EXPECT_EQ(UsbIdsText(ids), "152d:0578:0214");
    ASSERT_TRUE(ReadUsbIds(8, ids));
    EXPECT_EQ(UsbIdsText(ids), "174c:2362");
    EXPECT_FALSE(ReadUsbIds(1, ids));
    EXPECT_FALSE(ReadUsbIds(42, ids));
}

}  // namespace
