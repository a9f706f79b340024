#pragma once
// The tables the families' decoders look a drive up in, as the drive set loaded them: the
// flash chips of the JMicron drives and the wear rules of the standard-wear SATA drives.
#include "drive/flash_table.h"
#include "drive/wear_table.h"

struct DecodingTables {
    const FlashTable& flash;
    const WearTable& wear;
};
