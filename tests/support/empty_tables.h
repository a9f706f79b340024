#pragma once
// Decoding tables without a single entry, for statuses whose decode looks nothing up.
#include "drive/decoding_tables.h"

inline const DecodingTables& EmptyTables()
{
    static const FlashTable flash;
    static const WearTable wear;
    static const DecodingTables tables{flash, wear};
    return tables;
}
