#pragma once
// The verdict of each monitored drive: what the rules (analysis/health_verdict.h) read of a raw
// status of any family, with the drive's state and the values it had when the monitor first saw it.
#include "analysis/health_verdict.h"
#include "drive/drive_state.h"
#include "status/ssd_status.h"

// firstSight: the drive's status when the monitor first read it (nullptr: this is the first);
// the failure counts of Barefoot and JMF601/602 drives count against it.
HealthInputs HealthInputsOf(const CSSDStatus& status, DriveState state, const CSSDStatus* firstSight);

HealthVerdict JudgeDrive(const CSSDStatus& status, DriveState state, const CSSDStatus* firstSight,
                         const HealthLimits& limits);
