/*
 * Turns the SMART entries of a Barefoot drive into the fields of CIDXStatus. UpdateFromSmart hands
 * each entry to Decode, which first asks CounterField for a 64-bit field, then tries the 32-bit
 * values, and otherwise files the entry in otherAttributes_ under its id. The first of these that
 * knows the id takes the value, so an id belongs in one of them only.
 */
#include "status/idx_status.h"

#include "drive/attribute_layout.h"
#include "drive/byte_order.h"
#include "drive/controller_detection.h"

namespace {

constexpr std::int32_t kBarefootKind = static_cast<std::int32_t>(ControllerCode::Barefoot);

}  // namespace

CIDXStatus::CIDXStatus() : CSSDStatus(kBarefootKind) {}

CIDXStatus::~CIDXStatus() = default;

bool CIDXStatus::InitFromSmart(const SmartData& data)
{
    CountAttributes(data);
    return true;
}

bool CIDXStatus::UpdateFromSmart(const SmartData& data)
{
    ForEachAttribute(data, [this](const SmartAttributeEntry& entry) { Decode(entry); });
    return true;
}

// Maps an id to a pointer to member, so that Decode can store every whole counter through one
// assignment. An id without a case here goes on to the switch in Decode.
std::uint64_t CIDXStatus::*CIDXStatus::CounterField(std::uint8_t id)
{
    using namespace barefoot;
    switch (id) {
    case kRawReadErrorRate: return &CIDXStatus::rawReadErrorRate_;
    case kPowerOnHours: return &CIDXStatus::powerOnHours_;
    case kPowerCycleCount: return &CIDXStatus::powerCycleCount_;
    case kInitialBadBlockCount: return &CIDXStatus::initialBadBlockCount_;
    case kProgramFailureBlockCount: return &CIDXStatus::programFailureBlockCount_;
    case kEraseFailureBlockCount: return &CIDXStatus::eraseFailureBlockCount_;
    case kReadFailureBlockCount: return &CIDXStatus::readFailureBlockCount_;
    case kTotalSectorsRead: return &CIDXStatus::totalSectorsRead_;
    case kTotalSectorsWritten: return &CIDXStatus::totalSectorsWritten_;
    case kTotalReadCommands: return &CIDXStatus::totalReadCommands_;
    case kTotalWriteCommands: return &CIDXStatus::totalWriteCommands_;
    case kTotalErrorBitsCount: return &CIDXStatus::totalErrorBitsCount_;
    case kCorrectableBitErrorSectors: return &CIDXStatus::correctableBitErrorSectors_;
    case kBadBlockFullFlag: return &CIDXStatus::badBlockFullFlag_;
    case kMaximumPECountSpecification: return &CIDXStatus::maximumPECountSpecification_;
    default: return nullptr;
    }
}

void CIDXStatus::Decode(const SmartAttributeEntry& entry)
{
    // All eight bytes are read whatever the id, the 32-bit values included; their upper half is
    // cut off afterwards.
    const std::uint64_t value = ReadLE64(entry.bytes + barefoot::kValueOffset);
    // The erase counts and the remaining life are 32-bit: bytes 3 to 6.
    const std::uint32_t low = static_cast<std::uint32_t>(value);
    if (std::uint64_t CIDXStatus::*field = CounterField(entry.Id())) {
        this->*field = value;
        return;
    }
    switch (entry.Id()) {
    case barefoot::kMinimumEraseCount: minimumEraseCount_ = low; break;
    case barefoot::kMaximumEraseCount: SetMaximumEraseCount(low); break;
    case barefoot::kAverageEraseCount: SetAverageEraseCount(low); break;
    case barefoot::kRemainingLife: remainingLife_ = low; break;
    // Indexing the map adds a new id or overwrites its old value.
    default: otherAttributes_[entry.Id()] = value; break;
    }
}
