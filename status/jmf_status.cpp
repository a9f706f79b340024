/*
 * Turns S.M.A.R.T. data into the status of a JMicron drive. The average and maximum erase counts
 * live in the base class, so Values() copies them in before a decoder runs and SetValues() copies
 * them back out afterwards.
 */
#include "status/jmf_status.h"

#include "drive/controller_detection.h"

namespace {

constexpr std::int32_t kJMicronKind = static_cast<std::int32_t>(ControllerCode::JMicron);

}  // namespace

CJMFStatus::CJMFStatus() : CSSDStatus(kJMicronKind) {}

CJMFStatus::~CJMFStatus() = default;

bool CJMFStatus::InitFromSmart(const SmartData& data, const DecodingTables& tables)
{
    SetValues(DecodeJmfHardware(data, Values()));
    // Reads the good and system block counts, so it has to follow the SetValues call that stores
    // them.
    blockSize_ = JmfBlockSize(Capacity(), values_.goodBlockCount, values_.systemBlockCount);
    IdentifyFlash(tables.flash);
    return true;
}

bool CJMFStatus::UpdateFromSmart(const SmartData& data)
{
    SetValues(DecodeJmfCounters(data, Values()));
    return true;
}

void CJMFStatus::IdentifyFlash(const FlashTable& table)
{
    const FlashIdentity identity = LookUpFlash(values_.flashId, table);
    flashVendor_ = identity.vendor;
    flashName_ = identity.name;
    // Vendor and name are overwritten even when the type is unknown.
    if (identity.flashType != kFlashTypeUnknown) {
        SetFlashType(identity.flashType);
    }
}

JmfValues CJMFStatus::Values() const
{
    JmfValues values = values_;
    values.averageEraseCount = AverageEraseCount();
    values.maximumEraseCount = MaximumEraseCount();
    return values;
}

void CJMFStatus::SetValues(const JmfValues& values)
{
    values_ = values;
    SetAverageEraseCount(values.averageEraseCount);
    SetMaximumEraseCount(values.maximumEraseCount);
}
