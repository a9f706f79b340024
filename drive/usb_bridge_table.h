#pragma once
// The USB bridges known by their ids: vendor:product, optionally bcdDevice, and the protocol the
// bridge speaks. Read from "UsbBridges.dat" next to the executable (its head documents the
// format); without it every bridge is unknown and only asked what is safe everywhere.
#include "drive/usb_bridge_commands.h"
#include "drive/usb_ids.h"

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

struct UsbBridgeEntry {
    UsbIds ids;  // hasBcd: the line holds for that release only
    usb_bridge::Protocol protocol = usb_bridge::Protocol::Sat;
    std::string provenance;
};

// The entries in file order; the reading code holds the table it loaded.
class UsbBridgeTable {
public:
    const std::vector<UsbBridgeEntry>& Entries() const { return entries_; }
    void Append(UsbBridgeEntry entry) { entries_.push_back(std::move(entry)); }
    void Clear() { entries_.clear(); }

    // The first line for exactly these ids and release; else the first line for the ids without
    // a release. nullptr for an unknown bridge.
    const UsbBridgeEntry* Find(const UsbIds& ids) const;

private:
    std::vector<UsbBridgeEntry> entries_;
};

// One line: VID:PID[:BCD] PROTOCOL "PROVENANCE". False for anything else (blank and comment lines
// included); why says what is wrong where a line is neither blank nor a comment.
bool ParseUsbBridgeLine(const std::string& line, UsbBridgeEntry& entry, std::string* why = nullptr);

// Appends one entry per well-formed line; a line that is neither blank, a comment nor well formed
// is skipped with a trace line naming its number. Returns the count of skipped lines.
std::size_t LoadUsbBridgeTable(std::istream& text, UsbBridgeTable& table);

// False when the file cannot be opened.
bool LoadUsbBridgeTable(const std::wstring& path, UsbBridgeTable& table);

// "UsbBridges.dat" in the executable's directory.
std::wstring DefaultUsbBridgeTablePath();

// The longest line read; a longer one is skipped.
constexpr std::size_t kMaximumBridgeLineLength = 1024;
