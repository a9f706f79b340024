#pragma once
// Snapshot of an Indilinx Barefoot drive.
#include "status/family_status.h"
#include "status/idx_status.h"

struct BarefootFamily;  // status/qx_idx_status.cpp
using CQXIDXStatus = CQXFamilyStatus<CIDXStatus, BarefootFamily>;
extern template class CQXFamilyStatus<CIDXStatus, BarefootFamily>;
