/*
 * Carries out the snapshot operations by handing status_ and the Family's tables to shared
 * helpers, so that a new family needs only its traits. ReadFromCSV and AppendCSV are tied together
 * by writtenRow_, which the read passes on to be set and the write passes back. Changes are found
 * by comparing status_ with the status of an earlier snapshot.
 */
#pragma once
// The operations of a family snapshot over its traits' tables. Included only by the file that
// defines a family's traits, which instantiates the template there once
// (template class FamilySnapshot<Raw, Family>;).
#include "status/family_snapshot.h"
#include "status/snapshot_fields.h"

#include <boost/make_shared.hpp>

#include <string>

template <class Raw, class Family>
bool FamilySnapshot<Raw, Family>::IsChanged(const CQXStatus& previous) const
{
    // The cast gives null when previous holds another type of raw status; WatchedFieldsChanged
    // receives that null.
    return WatchedFieldsChanged(status_, dynamic_cast<const Raw*>(previous.GetSSDStatus()), Family::kWatched);
}

template <class Raw, class Family>
void FamilySnapshot<Raw, Family>::AppendCSV(std::string& row) const
{
    AppendCSVRow(row, status_, Family::kColumns, writtenRow_);
}

template <class Raw, class Family>
bool FamilySnapshot<Raw, Family>::ReadFromCSV(const std::string& row)
{
    return ReadCSVRowOrRefuse<Family::kColumns>(Family::kNames.snapshot, row, status_, writtenRow_);
}

template <class Raw, class Family>
std::string FamilySnapshot<Raw, Family>::CSVHeader() const
{
    return CSVHeaderLines(Family::kNames.logTitle, "Date-Time", Family::kColumns);
}

template <class Raw, class Family>
std::string FamilySnapshot<Raw, Family>::ChangeText(const CQXStatus& previous, const AttributeNames& names) const
{
    // A snapshot of another family casts to null and yields an empty text.
    const auto* previousSnapshot = dynamic_cast<const FamilySnapshot*>(&previous);
    if (previousSnapshot == nullptr) {
        return {};
    }
    const std::string lines = WatchedChangeLines(status_, previousSnapshot->status_, Family::kWatched, names);
    // The heading is added only when some watched value has a line.
    return lines.empty() ? std::string() : ChangeHeading(status_) + lines;
}

template <class Raw, class Family>
std::int32_t FamilySnapshot<Raw, Family>::RatedEraseCount(const EstimationSettings& settings) const
{
    return Family::RatedEraseCount(status_, settings);
}

template <class Raw, class Family>
QXStatusPtr FamilySnapshot<Raw, Family>::Clone() const
{
    // Only status_ is handed over: the clone's writtenRow_ starts empty.
    return boost::make_shared<FamilySnapshot>(status_);
}

template <class Raw, class Family>
AttributeNames FamilySnapshot<Raw, Family>::WatchedNames()
{
    AttributeNames names;
    // The names come in kWatched's order, the table ChangeText uses together with its names.
    for (const WatchedField<Raw>& field : Family::kWatched) {
        names.emplace_back(field.name);
    }
    return names;
}
