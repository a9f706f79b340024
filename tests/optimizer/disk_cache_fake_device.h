/*
 * Imitates disks behind IDeviceIo, so that code which reads and changes cache settings can run
 * without a device. A test adds disks by number and may make one fail; the tested code opens a
 * number, sends GET or SET through the handle and closes it. A handle leads to a number and the
 * number to the disk, so states and counters outlast the handle and can be checked afterwards.
 */
#pragma once
// Disks that answer the two cache control codes as a disk driver does, checking the lengths
// they are given, and count what was asked of them.
#include "drive/device_io.h"
#include "drive/disk_cache_information.h"

#include <cstring>
#include <map>
#include <set>

class FakeCacheDisks : public IDeviceIo {
public:
    struct Disk {
        disk_cache::DISK_CACHE_INFORMATION info{};
        // A smaller value makes a short answer. It must not exceed the size of info, from which
        // that many bytes are copied.
        std::uint32_t answerBytes = disk_cache::kSize;  // what a GET returns
        bool failGet = false;
        bool refuseSet = false;
        int gets = 0;
        int sets = 0;
    };

    Disk& Add(unsigned long number, bool writeCache, bool readCache)
    {
        // A number added again keeps its counters and failure flags. The returned reference stays
        // valid when more disks are added.
        Disk& disk = disks_[number];
        disk.info.WriteCacheEnabled = writeCache ? 1 : 0;
        disk.info.ReadCacheEnabled = readCache ? 1 : 0;
        // Parameters that must survive a change.
        disk.info.ParametersSavable = 1;
        disk.info.ReadRetentionPriority[0] = 2;
        disk.info.DisablePrefetchTransferLength[0] = 0x34;
        disk.info.DisablePrefetchTransferLength[1] = 0x12;
        disk.info.PrefetchMaximumBlocks[0] = 0x7F;
        return disk;
    }
    Disk& At(unsigned long number) { return disks_.at(number); }

    DeviceHandle Open(unsigned long number) override
    {
        if (disks_.count(number) == 0) {
            return kInvalidDevice;
        }
        // Numbers are not used twice, so a closed handle stays unknown to Control.
        const DeviceHandle handle = nextHandle_++;
        open_[handle] = number;
        return handle;
    }

    bool Control(DeviceHandle device, std::uint32_t code, const void* in, std::uint32_t inLength, void* out,
                 std::uint32_t outLength, std::uint32_t* bytesReturned) override
    {
        const auto found = open_.find(device);
        if (found == open_.end()) {
            return false;
        }
        Disk& disk = disks_.at(found->second);
        if (code == disk_cache::kGetCacheInformation) {
            // Counted before the checks, so a GET that fails is included.
            ++disk.gets;
            if (disk.failGet || out == nullptr || outLength < disk.answerBytes) {
                return false;
            }
            std::memcpy(out, &disk.info, disk.answerBytes);
            *bytesReturned = disk.answerBytes;
            return true;
        }
        if (code == disk_cache::kSetCacheInformation) {
            if (in == nullptr || inLength != disk_cache::kSize) {
                return false;
            }
            // A refused SET counts, one with a missing buffer or wrong length does not.
            ++disk.sets;
            if (disk.refuseSet) {
                return false;
            }
            std::memcpy(&disk.info, in, sizeof disk.info);
            *bytesReturned = 0;
            return true;
        }
        return false;
    }

    void Close(DeviceHandle device) override { open_.erase(device); }

    // Back at 0 once each opened handle has been closed.
    int OpenCount() const { return static_cast<int>(open_.size()); }

private:
    std::map<unsigned long, Disk> disks_;
    std::map<DeviceHandle, unsigned long> open_;
    DeviceHandle nextHandle_ = 0x40;
};

// Puts the fake in place for the life of a test.
class ScopedDeviceIo {
public:
    explicit ScopedDeviceIo(IDeviceIo& device) { UseDeviceIo(&device); }
    // Sets null and not the device used before, so two of these must not be nested.
    ~ScopedDeviceIo() { UseDeviceIo(nullptr); }
    ScopedDeviceIo(const ScopedDeviceIo&) = delete;
    ScopedDeviceIo& operator=(const ScopedDeviceIo&) = delete;
};
