#include "drive/simulation/simulated_device_io.h"
#include "drive/simulation/simulation_folder.h"

#include "simulated_test_support.h"
#include "util/debug_capture.h"
#include "util/exe_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(SimulatedDeviceIo, EveryOpenHasItsOwnHandleUntilClosed)
{
    SimulatedDeviceIo io;
    ASSERT_TRUE(io.AddDrive(Describe("[disk]\nnumber = 2\n")));
    EXPECT_FALSE(io.AddDrive(Describe("[disk]\nnumber = 2\n"))) << "one drive per number";
    EXPECT_EQ(io.Open(1), kInvalidDevice);
    const DeviceHandle first = io.Open(2);
    const DeviceHandle second = io.Open(2);
    EXPECT_NE(first, kInvalidDevice);
    EXPECT_NE(first, second);
    EXPECT_EQ(io.OpenHandles(), 2u);

    std::vector<std::uint8_t> out(528);
    std::uint32_t returned = 0;
    const std::vector<std::uint8_t> read = ReadDataBlock();
    EXPECT_TRUE(io.Control(first, kReceiveDriveData, read.data(), 33, out.data(), 528, &returned));
    io.Close(first);
    EXPECT_FALSE(io.Control(first, kReceiveDriveData, read.data(), 33, out.data(), 528, &returned))
        << "a closed handle";
    io.Close(second);
    EXPECT_EQ(io.OpenHandles(), 0u);
    EXPECT_EQ(io.Opens(), 3u);
    EXPECT_EQ(io.Drive(2)->Count(SimulatedCommand::ReadData), 1u);
}

TEST(SimulatedDeviceIo, AFaultyDriveCannotBeOpened)
{
    SimulatedDeviceIo io;
    io.AddDrive(Describe("[disk]\nnumber = 0\n[faults]\nopen-fails\n"));
    EXPECT_EQ(io.Open(0), kInvalidDevice);
    EXPECT_EQ(io.OpenHandles(), 0u);
}

TEST(SimulatedDeviceIo, DisksInDriveNumberOrder)
{
    SimulatedDeviceIo io;
    io.AddDrive(Describe("[disk]\nnumber = 9\nmodel = nine\n"));
    io.AddDrive(Describe("[disk]\nnumber = 0\nsize = 512\nscsi-port = 3\n"));
    const std::vector<DiskInfo> disks = io.Disks();
    ASSERT_EQ(disks.size(), 2u);
    EXPECT_EQ(disks[0].driveNumber, 0);
    EXPECT_EQ(disks[0].size, 512);
    EXPECT_EQ(disks[0].scsiPort, 3);
    EXPECT_EQ(disks[1].driveNumber, 9);
    EXPECT_EQ(disks[1].model, L"nine");
}

TEST(Simulation, LoadsTheShippedFolder)
{
    Simulation simulation;
    LoadSimulation((std::filesystem::path(GetExeDirectory()) / "sim").wstring(), simulation);
    EXPECT_TRUE(simulation.folderListed);
    const std::vector<DiskInfo> disks = simulation.drives.Disks();
    ASSERT_EQ(disks.size(), 7u);
    EXPECT_EQ(disks[0].model, L"SIMDRIVE MLC 80GB ATA Device");
    EXPECT_EQ(disks[1].model, L"SIMDRIVE BF 64GB ATA Device");
    EXPECT_EQ(disks[1].size, 64023257088);
    EXPECT_EQ(disks[2].model, L"SIMDRIVE JM 32GB ATA Device");
    EXPECT_EQ(disks[3].driveNumber, 3);
    // The drives of the two further families, taken only with AllSSDs=1.
    EXPECT_EQ(disks[4].model, L"Samsung SSD 840 EVO 120GB ATA Device");
    EXPECT_EQ(disks[5].model, L"KINGSTON SV300S37A120G ATA Device");
    EXPECT_EQ(disks[6].model, L"SIMDRIVE NV 512GB");
}

TEST(Simulation, BadFilesAreLeftOutWithAReason)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qx_simulation_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto write = [&folder](const char* name, const char* text) {
        std::FILE* file = std::fopen((folder / name).string().c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs(text, file);
        std::fclose(file);
    };
    write("a.drive", "[disk]\nnumber = 4\n");
    write("b.drive", "[disk]\nnumber = 4\n");
    write("c.drive", "[disk]\nnumber = x\n");
    write("notes.txt", "not a drive");

    ScopedDebugCapture capture;
    Simulation simulation;
    LoadSimulation(folder.wstring(), simulation);
    EXPECT_TRUE(simulation.folderListed);
    EXPECT_EQ(simulation.drives.Disks().size(), 1u);
    EXPECT_EQ(capture.Texts(),
              (std::vector<std::string>{"Simulation: b.drive: drive number 4 is taken by another file\n",
                                        "Simulation: c.drive:2: number: a drive number from 0 to 99 expected\n"}));
    std::filesystem::remove_all(folder);

    Simulation missing;
    LoadSimulation(folder.wstring(), missing);
    EXPECT_FALSE(missing.folderListed);
}

}  // namespace
