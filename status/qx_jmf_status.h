#pragma once
// Snapshot of a JMicron JMF601/602 drive.
#include "status/family_snapshot.h"
#include "status/jmf_status.h"

#include <cstdint>
#include <string>

struct JMFFamily;  // status/qx_jmf_status.cpp
using CQXJMFStatus = FamilySnapshot<CJMFStatus, JMFFamily>;
extern template class FamilySnapshot<CJMFStatus, JMFFamily>;

// "MLC", "SLC" or "Unknown", as the report and the page name a flash type.
const char* FlashTypeName(std::int32_t flashType);

// "Channel: " c " Bank: " b " Address: " and " 0x" before each address byte of the last ECC
// failure, no line end: what a change text tells after an ECC fail count change.
std::string EccFailPlace(const CJMFStatus& status);

// Reads one line of the older text log of JMicron drives, read once to start a drive's history
// log, into status. White-space separated, in this order: the date-time (YYYY-Mon-DD hh:mm:ss),
// power cycle count, average and maximum erase count, good and system block count, one integer
// that is not used, ECC fail count, the three ECC fail address bytes (the low 8 bits of each
// integer), the ECC fail channel and bank; the counts are unsigned 32-bit, the other integers may
// carry a sign. Reading stops at the first value that cannot be read; the values before it are
// kept. True when the time of reading and at least one of the erase, block and ECC fail counts
// changed; otherwise a "Read Failed!" trace line and false.
bool ReadOldLogLine(CJMFStatus& status, const std::string& line);
