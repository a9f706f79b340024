/*
 * Gives kLifeUsedRating as the rating, whatever the status or settings.
 */
#include "status/family_snapshot.h"

#include "status/sata_wear_status.h"

std::int32_t LifeUsedRated::RatedEraseCount(const CSSDStatus&, const EstimationSettings&)
{
    return static_cast<std::int32_t>(kLifeUsedRating);
}
