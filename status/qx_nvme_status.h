#pragma once
// Snapshot of an NVMe SSD.
#include "status/family_status.h"
#include "status/nvme_status.h"

struct NVMeFamily;  // status/qx_nvme_status.cpp
using CQXNVMeStatus = CQXFamilyStatus<CNVMeStatus, NVMeFamily>;
extern template class CQXFamilyStatus<CNVMeStatus, NVMeFamily>;
