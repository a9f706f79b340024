#pragma once
// Snapshot of an NVMe SSD.
#include "status/family_snapshot.h"
#include "status/nvme_status.h"

struct NVMeFamily;  // status/qx_nvme_status.cpp
using CQXNVMeStatus = FamilySnapshot<CNVMeStatus, NVMeFamily>;
extern template class FamilySnapshot<CNVMeStatus, NVMeFamily>;
