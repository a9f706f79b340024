#include "status/sata_wear_status.h"

CSATAWearStatus::CSATAWearStatus() : CSSDStatus(kSATAWearKind) {}

CSATAWearStatus::~CSATAWearStatus() = default;

bool CSATAWearStatus::InitFromSmart(const SmartData& data)
{
    return InitFromSmart(data, WearTable::Instance());
}

bool CSATAWearStatus::InitFromSmart(const SmartData& data, const WearTable& table)
{
    const WearRule* rule = table.Find(Model());
    if (rule == nullptr || FindWearAttribute(data, *rule) == 0) {
        return false;
    }
    rule_ = *rule;
    return true;
}

bool CSATAWearStatus::UpdateFromSmart(const SmartData& data)
{
    DecodeStandardWear(data, rule_, values_);
    return true;
}

bool CSATAWearStatus::HostWritesGB(std::uint64_t& gigabytes) const
{
    return rule_.writes.id != 0 && CounterGigabytes(values_.hostWrites, rule_.writes.unit, gigabytes);
}

bool CSATAWearStatus::HostReadsGB(std::uint64_t& gigabytes) const
{
    return rule_.reads.id != 0 && CounterGigabytes(values_.hostReads, rule_.reads.unit, gigabytes);
}
