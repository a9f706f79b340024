#pragma once
#include <cstdint>
#include <string>

// One disk as disk discovery reports it.
struct DiskInfo {
    std::int64_t size = 0;    // bytes
    std::int32_t driveNumber = 0;  // the N of \\.\PhysicalDriveN
    std::wstring model;
    std::int32_t scsiPort = 0;
    std::int32_t scsiTargetId = 0;
};
