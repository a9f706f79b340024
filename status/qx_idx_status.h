#pragma once
// Snapshot of an Indilinx Barefoot drive.
#include "status/family_snapshot.h"
#include "status/idx_status.h"

struct BarefootFamily;  // status/qx_idx_status.cpp
using CQXIDXStatus = FamilySnapshot<CIDXStatus, BarefootFamily>;
extern template class FamilySnapshot<CIDXStatus, BarefootFamily>;
