#include "status/sata_wear_status.h"

CSATAWearStatus::CSATAWearStatus() : CSSDStatus(kSATAWearKind) {}

CSATAWearStatus::~CSATAWearStatus() = default;

bool CSATAWearStatus::InitFromSmart(const SmartData& data, const DecodingTables& tables)
{
    const WearRule* rule = tables.wear.Find(Model());
    if (rule == nullptr || FindWearAttribute(data, *rule) == 0) {
        return false;
    }
    rule_ = *rule;
    return true;
}

bool CSATAWearStatus::UpdateFromSmart(const SmartData& data)
{
    DecodeStandardWear(data, rule_, values_);
    Recompute();
    return true;
}

void CSATAWearStatus::SetValues(const StandardWearValues& values)
{
    values_ = values;
    Recompute();
}

void CSATAWearStatus::SetLifeUsedHundredths(std::uint32_t value)
{
    SetAverageEraseCount(value);
    SetMaximumEraseCount(value);
}

void CSATAWearStatus::SetWearId(std::uint32_t value)
{
    values_.wear.id = static_cast<std::uint8_t>(value);
    values_.lifeUsed = ComputeLifeUsed(values_.wear, rule_);
}

void CSATAWearStatus::SetWearNormalized(std::uint32_t value)
{
    values_.wear.normalized = static_cast<std::uint8_t>(value);
    values_.lifeUsed = ComputeLifeUsed(values_.wear, rule_);
}

void CSATAWearStatus::SetWearRaw(std::uint64_t value)
{
    values_.wear.raw = value;
    values_.lifeUsed = ComputeLifeUsed(values_.wear, rule_);
}

void CSATAWearStatus::Recompute()
{
    if (values_.lifeUsed.valid) {
        SetLifeUsedHundredths(values_.lifeUsed.hundredths);
    }
}

bool CSATAWearStatus::HostWritesGB(std::uint64_t& gigabytes) const
{
    return rule_.writes.id != 0 && CounterGigabytes(values_.hostWrites, rule_.writes.unit, gigabytes);
}

bool CSATAWearStatus::HostReadsGB(std::uint64_t& gigabytes) const
{
    return rule_.reads.id != 0 && CounterGigabytes(values_.hostReads, rule_.reads.unit, gigabytes);
}
