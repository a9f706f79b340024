// Any text as the USB bridge table and as one of its lines, and any text as a USB device id.
#include "drive/usb_bridge_table.h"
#include "drive/usb_ids.h"

#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    UsbBridgeEntry entry;
    std::string why;
    if (ParseUsbBridgeLine(text, entry, &why) && entry.provenance.empty()) {
        __builtin_trap();  // every line names where it comes from
    }
    std::istringstream stream(text);
    UsbBridgeTable table;
    const std::size_t skipped = LoadUsbBridgeTable(stream, table);
    if (skipped + table.Entries().size() > size + 1) {
        __builtin_trap();
    }
    for (const UsbBridgeEntry& known : table.Entries()) {
        const UsbBridgeEntry* found = table.Find(known.ids);
        if (found == nullptr || found->ids.vendor != known.ids.vendor || found->ids.product != known.ids.product) {
            __builtin_trap();
        }
    }
    const std::wstring id(text.begin(), text.end());
    UsbIds ids;
    if (ParseUsbDeviceId(id, ids) && UsbIdsText(ids).size() > 14) {
        __builtin_trap();
    }
    return 0;
}
