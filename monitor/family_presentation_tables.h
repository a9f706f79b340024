#pragma once
// The presentation table of each family, one file each.
#include "monitor/family_presentation.h"
#include "status/idx_status.h"
#include "status/jmf_status.h"
#include "status/nvme_status.h"
#include "status/sata_wear_status.h"

const FamilyPresentation<CJMFStatus>& JMFPresentation();            // monitor/jmf_presentation.cpp
const FamilyPresentation<CIDXStatus>& BarefootPresentation();       // monitor/barefoot_presentation.cpp
const FamilyPresentation<CSATAWearStatus>& SATAWearPresentation();  // monitor/sata_wear_presentation.cpp
const FamilyPresentation<CNVMeStatus>& NVMePresentation();          // monitor/nvme_presentation.cpp
