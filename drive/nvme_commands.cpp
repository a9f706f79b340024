/*
 * Sends one storage query per read and unwraps the answer. Both public functions hand Query a
 * ready-made query buffer, the size they expect and a name for the trace line; AnswerData then
 * picks the payload out of the buffer the call has filled.
 */
#include "drive/nvme_commands.h"

#include "drive/smart_commands.h"
#include "util/debug_log.h"

namespace {

// One query on a handle opened for it and closed at once; the buffer is the query's input and
// its answer's output.
bool Query(int driveNumber, std::vector<std::uint8_t> buffer, std::size_t expected, const char* what,
           std::vector<std::uint8_t>& data)
{
    const DeviceHandle handle = OpenPhysicalDrive(driveNumber);
    if (handle == kInvalidDevice) {
        DebugLog() << what << ": GetIoCtrlHandle Failed!" << std::endl;
        return false;
    }
    std::uint32_t returned = 0;
    const auto length = static_cast<std::uint32_t>(buffer.size());
    const bool ok =
        DeviceIo().Control(handle, nvme::kStorageQueryProperty, buffer.data(), length, buffer.data(), length, &returned);
    DeviceIo().Close(handle);
    // A failed call is not parsed at all, and the same flag tells the two failures apart in the
    // trace line below.
    const std::uint8_t* answer = ok ? nvme::AnswerData(buffer, returned, expected) : nullptr;
    if (answer == nullptr) {
        DebugLog() << what << (ok ? ": answer not whole" : ": not supported") << std::endl;
        return false;
    }
    // The only write to data, so a failed read leaves the caller's vector as it was.
    data.assign(answer, answer + expected);
    return true;
}

}  // namespace

bool ReadNVMeIdentify(int driveNumber, std::vector<std::uint8_t>& identify)
{
    return Query(driveNumber, nvme::MakeIdentifyControllerQuery(), nvme::kIdentifySize, "NVMe Identify", identify);
}

bool ReadNVMeHealthLog(int driveNumber, std::vector<std::uint8_t>& log)
{
    return Query(driveNumber, nvme::MakeHealthLogQuery(), nvme::kHealthLogSize, "NVMe Health Log", log);
}
