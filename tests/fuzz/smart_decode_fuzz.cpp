// Any data sector through the record, detection and both families' decoders. The 8 bytes after
// the sector, when present, are the capacity the block size is derived from.
#include "drive/barefoot_decoding.h"
#include "drive/byte_order.h"
#include "drive/controller_detection.h"
#include "drive/jmf_decoding.h"
#include "drive/smart_data.h"
#include "status/idx_status.h"
#include "status/jmf_status.h"

#include <cstring>
#include <sstream>

namespace {

const DecodingTables& Tables()
{
    static FlashTable flash;
    static const WearTable wear;
    static const DecodingTables tables{flash, wear};
    static bool loaded = false;
    if (!loaded) {
        std::istringstream text("EC D7 55 B6 78 Samsung 0 K9LBG08U0M 32\n2C 00 00 00 00 M 1\nFF FF FF FF FF F 1 P 1\n");
        LoadFlashTable(text, flash);
        loaded = true;
    }
    return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const DecodingTables& tables = Tables();
    std::uint8_t sector[ata::kSectorSize] = {};
    std::memcpy(sector, data, size < sizeof sector ? size : sizeof sector);
    std::uint8_t capacity[8] = {};
    if (size > sizeof sector) {
        std::memcpy(capacity, data + sizeof sector, size - sizeof sector < 8 ? size - sizeof sector : 8);
    }

    SmartData smart;
    smart.Assign(sector);
    const SmartData copy = smart;
    if (CountAttributes(copy) != CountAttributes(smart)) {
        __builtin_trap();
    }
    DetectController(copy);

    CIDXStatus barefoot;
    barefoot.InitFromSmart(copy, tables);
    barefoot.UpdateFromSmart(copy);
    CIDXStatus barefootCopy = barefoot;
    barefootCopy.UpdateFromSmart(smart);

    CJMFStatus jmf;
    jmf.SetCapacity(ReadLE64(capacity));
    jmf.InitFromSmart(copy, tables);
    jmf.UpdateFromSmart(copy);
    CJMFStatus jmfCopy = jmf;
    jmfCopy.UpdateFromSmart(smart);

    // The decoders alone, over values that are not a status's.
    DecodeJmfCounters(copy, DecodeJmfHardware(copy, JmfValues()));
    DecodeBarefoot(copy, DecodeBarefoot(smart, BarefootValues()));
    return 0;
}
