#pragma once
// Snapshot of a SATA SSD read through the widely used wear attributes.
#include "status/family_snapshot.h"
#include "status/sata_wear_status.h"

struct SATAWearFamily;  // status/qx_sata_wear_status.cpp
using CQXSATAWearStatus = FamilySnapshot<CSATAWearStatus, SATAWearFamily>;
extern template class FamilySnapshot<CSATAWearStatus, SATAWearFamily>;
