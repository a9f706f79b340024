#include "drive/barefoot_decoding.h"

#include "drive/attribute_layout.h"
#include "drive/byte_order.h"

namespace {

// The field of an attribute stored whole as 64 bits, or nullptr.
std::uint64_t BarefootValues::*CounterField(std::uint8_t id)
{
    using namespace barefoot;
    switch (id) {
    case kRawReadErrorRate: return &BarefootValues::rawReadErrorRate;
    case kPowerOnHours: return &BarefootValues::powerOnHours;
    case kPowerCycleCount: return &BarefootValues::powerCycleCount;
    case kInitialBadBlockCount: return &BarefootValues::initialBadBlockCount;
    case kProgramFailureBlockCount: return &BarefootValues::programFailureBlockCount;
    case kEraseFailureBlockCount: return &BarefootValues::eraseFailureBlockCount;
    case kReadFailureBlockCount: return &BarefootValues::readFailureBlockCount;
    case kTotalSectorsRead: return &BarefootValues::totalSectorsRead;
    case kTotalSectorsWritten: return &BarefootValues::totalSectorsWritten;
    case kTotalReadCommands: return &BarefootValues::totalReadCommands;
    case kTotalWriteCommands: return &BarefootValues::totalWriteCommands;
    case kTotalErrorBitsCount: return &BarefootValues::totalErrorBitsCount;
    case kCorrectableBitErrorSectors: return &BarefootValues::correctableBitErrorSectors;
    case kBadBlockFullFlag: return &BarefootValues::badBlockFullFlag;
    case kMaximumPECountSpecification: return &BarefootValues::maximumPECountSpecification;
    default: return nullptr;
    }
}

void DecodeEntry(const SmartAttributeEntry& entry, BarefootValues& values)
{
    const std::uint64_t value = ReadLE64(entry.bytes + barefoot::kValueOffset);
    // The erase counts and the remaining life are 32-bit: bytes 3 to 6.
    const std::uint32_t low = static_cast<std::uint32_t>(value);
    if (std::uint64_t BarefootValues::*field = CounterField(entry.Id())) {
        values.*field = value;
        return;
    }
    switch (entry.Id()) {
    case barefoot::kMinimumEraseCount: values.minimumEraseCount = low; break;
    case barefoot::kMaximumEraseCount: values.maximumEraseCount = low; break;
    case barefoot::kAverageEraseCount: values.averageEraseCount = low; break;
    case barefoot::kRemainingLife: values.remainingLife = low; break;
    default: values.others[entry.Id()] = value; break;
    }
}

}  // namespace

BarefootValues DecodeBarefoot(const SmartData& data, BarefootValues previous)
{
    ForEachAttribute(data, [&previous](const SmartAttributeEntry& entry) { DecodeEntry(entry, previous); });
    return previous;
}
