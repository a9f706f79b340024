#pragma once
// The older text log of JMicron drives, read once to start a drive's history log.
#include "status/qx_jmf_status.h"

#include <string>

// Reads one old text log line into status: white-space separated, in this order the date-time
// (YYYY-Mon-DD hh:mm:ss), power cycle count, average and maximum erase count, good and system
// block count, one integer that is not used, ECC fail count, the three ECC fail address bytes
// (the low 8 bits of each integer), the ECC fail channel and bank; the counts are unsigned
// 32-bit, the other integers may carry a sign. Reading stops at the first
// value that cannot be read; the values before it are kept. True when the time of reading and
// at least one of the erase, block and ECC fail counts changed; otherwise a "Read Failed!"
// trace line and false.
bool ReadOldLogLine(CQXJMFStatus& status, const std::string& line);
