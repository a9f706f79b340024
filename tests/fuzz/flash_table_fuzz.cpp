// Any FlashData.dat content through the loader, then a lookup over what it loaded.
#include "drive/flash_table.h"
#include "status/jmf_status.h"

#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    FlashTable table;
    LoadFlashTable(text, table);

    CJMFStatus status;
    CJMFStatus::FlashIdBytes id{};
    for (std::size_t i = 0; i < id.size() && i < size; ++i) {
        id[i] = data[i];
    }
    status.SetFlashId(id);
    status.IdentifyFlash(table);
    if (!table.Entries().empty()) {
        const FlashEntry& last = table.Entries().back();
        status.SetFlashId({last.id[0], last.id[1], last.id[2], last.id[3], last.id[4]});
        status.IdentifyFlash(table);
        if (status.FlashVendor() != last.name) {
            __builtin_trap();  // the last entry matches itself and comes last
        }
    }
    return 0;
}
