/*
 * Tests the layer that stands in for the operating system's devices: it holds simulated drives by
 * number, hands out handles and passes control calls on to the drive behind a handle. Drives come
 * in as descriptions through AddDrive or, in the Simulation tests, from a folder of .drive files.
 * The usual path is Open, Control, Close, after which the tests read the counters kept by the
 * device layer and by the drive to see which calls got through.
 */
#include "drive/simulation/simulated_device_io.h"

#include "drive/ata_commands.h"
#include "drive/simulation/simulation_folder.h"
#include "drive/storage_properties.h"
#include "drive/device_io.h"

#include "simulated_test_support.h"
#include "tests/support/temp_folder.h"
#include "util/debug_capture.h"
#include "util/exe_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(SimulatedDeviceIo, EveryOpenHasItsOwnHandleUntilClosed)
{
    SimulatedDeviceIo io;
    ASSERT_TRUE(io.AddDrive(Describe("[disk]\nnumber = 2\n")));
    // A second drive with the same number is refused and the first one stays, so the opens below
    // reach the drive added first.
    EXPECT_FALSE(io.AddDrive(Describe("[disk]\nnumber = 2\n"))) << "one drive per number";
    EXPECT_EQ(io.Open(1), kInvalidDevice);
    const DeviceHandle first = io.Open(2);
    const DeviceHandle second = io.Open(2);
    EXPECT_NE(first, kInvalidDevice);
    // Two opens of the same drive must give different handles, or closing one would also cut off
    // the other.
    EXPECT_NE(first, second);
    EXPECT_EQ(io.OpenHandles(), 2u);

    std::vector<std::uint8_t> out(528);
    std::uint32_t returned = 0;
    const std::vector<std::uint8_t> read = ReadDataBlock();
    EXPECT_TRUE(io.Control(first, kReceiveDriveData, read.data(), 33, out.data(), 528, &returned));
    io.Close(first);
    EXPECT_FALSE(io.Control(first, kReceiveDriveData, read.data(), 33, out.data(), 528, &returned))
        << "a closed handle";
    // The second handle was left open by closing the first; closing it brings the count of open
    // handles from 1 to 0.
    io.Close(second);
    EXPECT_EQ(io.OpenHandles(), 0u);
    // Failed opens count too: the one for drive 1 and the two for drive 2 make 3.
    EXPECT_EQ(io.Opens(), 3u);
    // The call on the closed handle never reached the drive, so it has counted a single read.
    EXPECT_EQ(io.Drive(2)->Count(SimulatedCommand::ReadData), 1u);
}

TEST(SimulatedDeviceIo, AFaultyDriveCannotBeOpened)
{
    SimulatedDeviceIo io;
    io.AddDrive(Describe("[disk]\nnumber = 0\n[faults]\nopen-fails\n"));
    // The drive is present, but its opens-fail fault makes Open answer like a missing drive, and
    // no handle may be left behind.
    EXPECT_EQ(io.Open(0), kInvalidDevice);
    EXPECT_EQ(io.OpenHandles(), 0u);
}

TEST(SimulatedDeviceIo, DisksInDriveNumberOrder)
{
    SimulatedDeviceIo io;
    // Drive 9 is added before drive 0 on purpose, so that the order of adding cannot pass for the
    // order of numbers.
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
    // The indexes below need this exact count, so the test stops here if it differs. Adding or
    // removing a shipped .drive file means changing the number and perhaps the indexes, which
    // follow drive number order.
    ASSERT_EQ(disks.size(), 11u);
    EXPECT_EQ(disks[0].model, L"SIMDRIVE MLC 80GB ATA Device");
    EXPECT_EQ(disks[1].model, L"SIMDRIVE BF 64GB ATA Device");
    EXPECT_EQ(disks[1].size, 64023257088);
    EXPECT_EQ(disks[2].model, L"SIMDRIVE JM 32GB ATA Device");
    EXPECT_EQ(disks[3].driveNumber, 3);
    // The drives of the two further families, taken only with AllSSDs=1.
    EXPECT_EQ(disks[4].model, L"Samsung SSD 840 EVO 120GB ATA Device");
    EXPECT_EQ(disks[5].model, L"KINGSTON SV300S37A120G ATA Device");
    EXPECT_EQ(disks[6].model, L"SIMDRIVE NV 512GB");
    // The two behind USB bridges.
    EXPECT_EQ(disks[7].model, L"SIMDRIVE SAT 500GB USB Device");
    EXPECT_EQ(disks[8].model, L"SIMDRIVE ASM 1TB USB Device");
    EXPECT_EQ(simulation.drives.Drive(8)->Usb().protocol, usb_bridge::Protocol::ASMedia);
    // The two worn-out drives that show the verdict Bad.
    EXPECT_EQ(disks[9].driveNumber, 10);
    EXPECT_EQ(disks[10].model, L"SIMDRIVE NV WORN 256GB");
}

TEST(Simulation, BadFilesAreLeftOutWithAReason)
{
    const TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
    const auto write = [&folder](const char* name, const char* text) {
        std::FILE* file = std::fopen((folder / name).string().c_str(), "wb");
        // ASSERT_NE returns from the lambda, not from the test, so after a failed open the test
        // goes on without that file.
        ASSERT_NE(file, nullptr);
        std::fputs(text, file);
        std::fclose(file);
    };
    write("a.drive", "[disk]\nnumber = 4\n");
    write("b.drive", "[disk]\nnumber = 4\n");
    write("c.drive", "[disk]\nnumber = x\n");
    write("notes.txt", "not a drive");

    // The capture has to exist before the folder is loaded, because the messages are written
    // during loading.
    ScopedDebugCapture capture;
    Simulation simulation;
    LoadSimulation(folder.wstring(), simulation);
    EXPECT_TRUE(simulation.folderListed);
    EXPECT_EQ(simulation.drives.Disks().size(), 1u);
    // Both a.drive and b.drive want number 4, and a.drive must win, so files are taken in name
    // order. The text file is passed over without a message.
    EXPECT_EQ(capture.Texts(),
              (std::vector<std::string>{"Simulation: b.drive: drive number 4 is taken by another file\n",
                                        "Simulation: c.drive:2: number: a drive number from 0 to 99 expected\n"}));
    // With the folder gone, loading must report it as not listed, which is different from a folder
    // that holds no drives.
    std::filesystem::remove_all(folder);

    Simulation missing;
    LoadSimulation(folder.wstring(), missing);
    EXPECT_FALSE(missing.folderListed);
}

// The folder is read again before each Open: a changed file is another disk at its number (from
// its first read on), a removed one is unplugged, a new one attached, an unchanged one keeps its
// state; a bad file is traced once, not at every reading.
TEST(Simulation, FilesChangedWhileRunningAreDisksSwappedAttachedOrUnplugged)
{
    const TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
    const auto write = [&folder](const char* name, const std::string& text) {
        std::FILE* file = std::fopen((folder / name).string().c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs(text.c_str(), file);
        std::fclose(file);
    };
    write("a.drive", "[disk]\nnumber = 4\nmodel = first\n");
    write("b.drive", "[disk]\nnumber = 5\n");
    write("bad.drive", "[disk]\nnumber = x\n");

    ScopedDebugCapture capture;
    Simulation simulation;
    LoadSimulation(folder.wstring(), simulation);
    SimulationFolderDeviceIo io(simulation);
    // Opens a drive and sends it a block of zeros, which the drive refuses and counts. That count
    // serves as a mark on the drive's state; the result says whether the open succeeded.
    const auto enable = [&io](unsigned long drive) {
        const DeviceHandle handle = io.Open(drive);
        std::uint8_t in[32] = {};
        std::uint8_t out[16] = {};
        std::uint32_t returned = 0;
        io.Control(handle, ata::kSmartSendDriveCommand, in, sizeof in, out, sizeof out, &returned);
        io.Close(handle);
        return handle != kInvalidDevice;
    };
    EXPECT_TRUE(enable(5));
    ASSERT_NE(simulation.drives.Drive(5), nullptr);
    EXPECT_EQ(simulation.drives.Drive(5)->Count(SimulatedCommand::Refused), 1u);

    write("a.drive", "[disk]\nnumber = 4\nmodel = second\n");
    write("d.drive", "[disk]\nnumber = 6\n");
    // Drive 7 does not exist. The open is made for its side effect: it reads the folder again and
    // so picks up the changed a.drive and the new d.drive.
    EXPECT_FALSE(enable(7));
    const std::vector<DiskInfo> disks = simulation.drives.Disks();
    ASSERT_EQ(disks.size(), 3u);
    EXPECT_EQ(disks[0].model, L"second");
    EXPECT_EQ(disks[2].driveNumber, 6);
    // A drive built anew would have a count of 0, so the 1 from before shows that the same drive
    // object state was carried over.
    EXPECT_EQ(simulation.drives.Drive(5)->Count(SimulatedCommand::Refused), 1u) << "unchanged, so kept";

    std::filesystem::remove(folder / "b.drive");
    EXPECT_FALSE(enable(5)) << "unplugged";
    // The folder has been read four times by now, once by LoadSimulation and once for each of
    // three opens, yet bad.drive is reported once.
    EXPECT_EQ(capture.Texts(),
              (std::vector<std::string>{"Simulation: bad.drive:2: number: a drive number from 0 to 99 expected\n"}));
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(enable(4)) << "a folder gone for a moment unplugs nothing";
    // Drives 4 and 6 are left: drive 5 went with its file, while the missing folder took nothing
    // away.
    EXPECT_EQ(simulation.drives.Disks().size(), 2u);
}

}  // namespace

namespace {

// The seek penalty and TRIM queries as a storage driver answers them: an SSD by default, a
// description's [storage] section for anything else; a malformed query is refused.
TEST(SimulatedDeviceIo, StoragePropertiesAnswerTheStandardQueries)
{
    SimulatedDeviceIo io;
    ASSERT_TRUE(io.AddDrive(Describe("[disk]\nnumber = 0\n")));
    ASSERT_TRUE(io.AddDrive(Describe("[disk]\nnumber = 1\n[storage]\nseek-penalty = on\ntrim = off\n")));
    // The query functions take a drive number and no device object, so they work through the one
    // installed here.
    UseDeviceIo(&io);
    EXPECT_EQ(QueryIncursSeekPenalty(0), false);
    EXPECT_EQ(QueryTrimEnabled(0), true);
    EXPECT_EQ(QueryIncursSeekPenalty(1), true);
    EXPECT_EQ(QueryTrimEnabled(1), false);
    // An empty result means that the drive could not be asked, which callers must be able to tell
    // from a plain "no".
    EXPECT_EQ(QueryTrimEnabled(5), std::nullopt) << "no such disk";
    EXPECT_EQ(io.Drive(0)->Count(SimulatedCommand::SeekPenalty), 1u);
    EXPECT_EQ(io.Drive(0)->Count(SimulatedCommand::Trim), 1u);

    const DeviceHandle device = io.Open(0);
    storage::STORAGE_PROPERTY_QUERY query = storage::MakeQuery(storage::kTrimProperty);
    storage::FLAG_DESCRIPTOR answer{};
    std::uint32_t returned = 0;
    // The Windows descriptor starts with two 32-bit fields, Version and Size, so 8 bytes end just
    // before the flag that carries the answer.
    EXPECT_FALSE(io.Control(device, storage::kQueryProperty, &query, sizeof query, &answer, 8, &returned))
        << "no room for the descriptor";
    query.QueryType[0] = 1;  // PropertyExistsQuery
    EXPECT_FALSE(io.Control(device, storage::kQueryProperty, &query, sizeof query, &answer, sizeof answer, &returned));
    io.Close(device);
    // Must come before the end of the test: io is a local object, and later tests would otherwise
    // use a pointer to a destroyed one.
    UseDeviceIo(nullptr);

    std::string error;
    DriveDescription drive;
    EXPECT_FALSE(ParseDriveDescription("[disk]\nnumber = 0\n[storage]\ntrim = maybe\n", "x.drive", drive, error));
    EXPECT_NE(error.find("trim: on or off expected"), std::string::npos) << error;
}

}  // namespace
