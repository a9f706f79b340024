/*
 * Loads the list of known USB bridges from a text file and finds the entry for a device's ids. The
 * path overload opens the file and passes it to the stream overload, which has ParseUsbBridgeLine
 * turn each line into an entry or a reason. A bad line is logged, counted and skipped without
 * stopping the load. Find depends on the order of the entries only where two fit equally well.
 */
#include "drive/usb_bridge_table.h"

#include "util/debug_log.h"
#include "util/text_file.h"
#include "util/text_scan.h"

#include <fstream>
#include <sstream>

namespace {

const wchar_t kBridgeTableFile[] = L"UsbBridges.dat";

bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// One to four hexadecimal digits, with or without "0x".
bool ParseId(const std::string& text, std::uint16_t& id)
{
    // A bare "0x" is too short to count as a prefix, so it is read as digits and fails on the x.
    std::size_t start = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') ? 2 : 0;
    if (text.size() == start || text.size() - start > 4) {
        return false;
    }
    unsigned value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0) {
            return false;
        }
        value = (value << 4) | static_cast<unsigned>(digit);
    }
    id = static_cast<std::uint16_t>(value);
    return true;
}

bool ParseIds(const std::string& text, UsbIds& ids)
{
    // Empty parts are kept: "1234:" splits into "1234" and "", and ParseId refuses the second.
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t colon = text.find(':', begin);
        parts.push_back(text.substr(begin, colon == std::string::npos ? std::string::npos : colon - begin));
        if (colon == std::string::npos) {
            break;
        }
        begin = colon + 1;
    }
    if (parts.size() < 2 || parts.size() > 3 || !ParseId(parts[0], ids.vendor) || !ParseId(parts[1], ids.product)) {
        return false;
    }
    ids.hasBcd = parts.size() == 3;
    return !ids.hasBcd || ParseId(parts[2], ids.bcd);
}

bool Fail(std::string* why, const char* text)
{
    if (why != nullptr) {
        *why = text;
    }
    return false;
}

}  // namespace

const UsbBridgeEntry* UsbBridgeTable::Find(const UsbIds& ids) const
{
    const UsbBridgeEntry* generic = nullptr;
    for (const UsbBridgeEntry& entry : entries_) {
        if (entry.ids.vendor != ids.vendor || entry.ids.product != ids.product) {
            continue;
        }
        // An entry without a BCD is only remembered, the first one winning, while an exact BCD
        // match returns at once wherever it stands. An entry with a different BCD never matches.
        if (!entry.ids.hasBcd) {
            generic = generic != nullptr ? generic : &entry;
        } else if (ids.hasBcd && entry.ids.bcd == ids.bcd) {
            return &entry;
        }
    }
    return generic;
}

bool ParseUsbBridgeLine(const std::string& line, UsbBridgeEntry& entry, std::string* why)
{
    std::size_t at = 0;
    while (at < line.size() && Blank(line[at])) {
        ++at;
    }
    if (at == line.size() || line[at] == '#') {
        // The empty reason marks a blank or comment line, which the loader neither logs nor
        // counts.
        return Fail(why, "");
    }
    std::istringstream fields(line.substr(at));
    std::string idText;
    std::string protocolText;
    // A missing field leaves its string empty, and the parsers below refuse that.
    fields >> idText >> protocolText;
    UsbBridgeEntry parsed;
    if (!ParseIds(idText, parsed.ids)) {
        return Fail(why, "ids as VID:PID or VID:PID:BCD in hexadecimal expected");
    }
    if (!usb_bridge::ParseProtocol(protocolText, parsed.protocol)) {
        return Fail(why, "a protocol expected: sat, asmedia, realtek or jmicron");
    }
    std::string rest;
    std::getline(fields, rest);
    std::size_t open = 0;
    while (open < rest.size() && Blank(rest[open])) {
        ++open;
    }
    // Allowed before open is checked: find returns npos for a start beyond the end.
    const std::size_t close = rest.find('"', open + 1);
    if (open == rest.size() || rest[open] != '"' || close == std::string::npos || close == open + 1) {
        return Fail(why, "the provenance expected in double quotes");
    }
    for (std::size_t i = close + 1; i < rest.size() && rest[i] != '#'; ++i) {
        if (!Blank(rest[i])) {
            return Fail(why, "nothing but a comment expected after the provenance");
        }
    }
    parsed.provenance = rest.substr(open + 1, close - open - 1);
    // entry is written only here, so a line that fails halfway leaves it untouched.
    entry = std::move(parsed);
    return true;
}

std::size_t LoadUsbBridgeTable(std::istream& text, UsbBridgeTable& table)
{
    std::size_t skipped = 0;
    std::string line;
    // The count advances in the loop header, so lines that end in continue are included and the
    // logged number matches the file.
    for (std::size_t number = 1; std::getline(text, line); ++number) {
        UsbBridgeEntry entry;
        std::string why;
        if (line.size() > kMaximumBridgeLineLength) {
            why = "longer than 1024 characters";
        } else if (ParseUsbBridgeLine(line, entry, &why)) {
            table.Append(std::move(entry));
            continue;
        }
        if (!why.empty()) {
            DebugLog() << "UsbBridges.dat:" << number << ": skipped: " << why << std::endl;
            ++skipped;
        }
    }
    return skipped;
}

bool LoadUsbBridgeTable(const std::wstring& path, UsbBridgeTable& table)
{
    std::ifstream file;
    if (!OpenTextFile(path, file)) {
        return false;
    }
    // The number of skipped lines is dropped; true means only that the file could be opened.
    LoadUsbBridgeTable(file, table);
    return true;
}

std::wstring DefaultUsbBridgeTablePath()
{
    return FileBesideExe(kBridgeTableFile);
}
