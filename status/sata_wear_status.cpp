/*
 * Tracks the wear of a SATA SSD by a rule that InitFromSmart picks for its model and that later
 * updates decode with, so a successful InitFromSmart comes first. A valid life used is copied to
 * both inherited erase counts. History rows instead arrive through single setters, wear reading
 * first and life used after it.
 */
#include "status/sata_wear_status.h"

#include "util/debug_log.h"

CSATAWearStatus::CSATAWearStatus() : CSSDStatus(kSATAWearKind) {}

CSATAWearStatus::~CSATAWearStatus() = default;

bool CSATAWearStatus::InitFromSmart(const SmartData& data, const DecodingTables& tables)
{
    const WearTable& table = tables.wear;
    const WearRule* rule = FindFittingRule(table, Model(), data);
    // On failure rule_ stays as it was; the second lookup only tells an unmatched model from
    // missing attributes.
    if (rule == nullptr) {
        // The drive set's trace line for the drive is open: it names the drive number.
        DebugLog() << Model() << " not suitable: "
                   << (table.Find(Model()) == nullptr ? "no line of WearData.dat matches the model"
                                                      : "it reports none of the wear attributes its lines name")
                   << std::endl;
        return false;
    }
    // Copied, so no pointer into the table is kept.
    rule_ = *rule;
    return true;
}

bool CSATAWearStatus::UpdateFromSmart(const SmartData& data)
{
    values_ = DecodeStandardWear(data, rule_);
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

void CSATAWearStatus::SetLifeUsedColumn(std::uint32_t value)
{
    // A rated count that is an attribute of the drive is not in the row: the row's figure stands.
    if (values_.wear.id != 0 && rule_.ratedCountId != 0) {
        values_.lifeUsed.valid = true;
        values_.lifeUsed.hundredths = value;
    }
    // Relies on the wear setters having run. With no rated count attribute, a row figure of 1234
    // goes into the erase counts while values_.lifeUsed keeps its computed figure; without a valid
    // life used it is ignored.
    if (values_.lifeUsed.valid) {
        SetLifeUsedHundredths(value);
    }
}

// Life used is recomputed after each part of the reading, so it fits the whole reading only once
// all three are set. The erase counts wait for SetLifeUsedColumn.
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
    // Without a valid life used the erase counts keep their previous figure instead of dropping to
    // 0.
    if (values_.lifeUsed.valid) {
        SetLifeUsedHundredths(values_.lifeUsed.hundredths);
    }
}

bool CSATAWearStatus::HostWritesGB(std::uint64_t& gigabytes) const
{
    // With id 0 the rule names no such counter, and gigabytes is left untouched.
    return rule_.writes.id != 0 && CounterGigabytes(values_.hostWrites, rule_.writes.unit, gigabytes);
}

bool CSATAWearStatus::HostReadsGB(std::uint64_t& gigabytes) const
{
    return rule_.reads.id != 0 && CounterGigabytes(values_.hostReads, rule_.reads.unit, gigabytes);
}
