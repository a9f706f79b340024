// The program's drive set without simulated drives. Under Wine, WMI lists Wine's two disks and
// no S.M.A.R.T. command is answered (PhysicalDrive1 does not even open); natively there is no
// disk list at all. Either way no drive is suitable.
#include "core/ssd_smart.h"
#include "drive/device_io.h"
#include "drive/disk_discovery.h"
#include "drive/simulation/simulation_folder.h"
#include "drive/smart_commands.h"
#include "tests/drive/simulated_environment.h"
#include "util/debug_capture.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemDriveSet, NoDriveIsSuitable)
{
    SetSimulationVariable(L"");
    EXPECT_EQ(EnvironmentSimulation(), nullptr);
    ScopedDebugCapture capture;
    const CSSDSmart& set = CSSDSmart::Instance(false);
    EXPECT_TRUE(set.Statuses().empty());
#ifdef _WIN32
    EXPECT_EQ(set.Disks().size(), 2u);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                   "Drive #0 GetSmartCmdOutParam Failed : dwReturned=0\n",
                                   "EnableSmart Failed!\n",
                                   "Retry Failed.\n",
                                   "GetSmartReadData Failed.\n",
                                   "Drive #1 GetIoCtrlHandle Failed!\n",
                                   "Retry Failed.\n",
                                   "GetSmartReadData Failed.\n",
                                   "\n",
                               }));
#else
    EXPECT_TRUE(set.Disks().empty());
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"InitWmi failed!\n", "\n"}));
#endif
}

TEST(SystemDriveSet, DeviceCallsGoToThePlatform)
{
    SetSimulationVariable(L"");
    const DeviceHandle drive = DeviceIo().Open(0);
#ifdef _WIN32
    ASSERT_NE(drive, kInvalidDevice) << "Wine opens PhysicalDrive0";
    const ata::SENDCMDINPARAMS in = ata::MakeReadSmartDataCommand();
    ata::SENDCMDOUTPARAMS out{};
    std::uint32_t returned = 12345;
    EXPECT_FALSE(DeviceIo().Control(drive, ata::kSmartRcvDriveData, &in, sizeof in, &out, sizeof out, &returned));
    EXPECT_EQ(returned, 12345u) << "the count stays as it was";
    DeviceIo().Close(drive);
    EXPECT_EQ(DeviceIo().Open(1), kInvalidDevice);
#else
    EXPECT_EQ(drive, kInvalidDevice);
#endif
}

}  // namespace
