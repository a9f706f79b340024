#pragma once
// Snapshot of a SATA SSD read through the widely used wear attributes.
#include "status/family_status.h"
#include "status/sata_wear_status.h"

struct SATAWearFamily;  // status/qx_sata_wear_status.cpp
using CQXSATAWearStatus = CQXFamilyStatus<CSATAWearStatus, SATAWearFamily>;
extern template class CQXFamilyStatus<CSATAWearStatus, SATAWearFamily>;
