/*
 * Keeps the decoded values in values_, except the maximum and average erase counts, which live in
 * the base. An update passes Values() through DecodeBarefoot and stores the result with SetValues.
 */
#include "status/idx_status.h"

#include "drive/controller_detection.h"

namespace {

constexpr std::int32_t kBarefootKind = static_cast<std::int32_t>(ControllerCode::Barefoot);

}  // namespace

CIDXStatus::CIDXStatus() : CSSDStatus(kBarefootKind) {}

CIDXStatus::~CIDXStatus() = default;

bool CIDXStatus::InitFromSmart(const SmartData& data, const DecodingTables&)
{
    CountAttributes(data);
    return true;
}

bool CIDXStatus::UpdateFromSmart(const SmartData& data)
{
    SetValues(DecodeBarefoot(data, Values()));
    return true;
}

BarefootValues CIDXStatus::Values() const
{
    BarefootValues values = values_;
    // A change through the inherited setters does not reach values_, so its two copies are
    // replaced here.
    values.maximumEraseCount = MaximumEraseCount();
    values.averageEraseCount = AverageEraseCount();
    return values;
}

void CIDXStatus::SetValues(const BarefootValues& values)
{
    values_ = values;
    SetMaximumEraseCount(values.maximumEraseCount);
    SetAverageEraseCount(values.averageEraseCount);
}
