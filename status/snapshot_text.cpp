/*
 * Formats status values into plain strings and keeps no state, so a change text is built by
 * appending a heading and then one line for each moved value.
 */
#include "status/snapshot_text.h"

#include "status/ssd_status.h"

#include <algorithm>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

std::string HexByteText(const std::uint8_t* bytes, std::size_t count, bool trailingBlank)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && !trailingBlank) {
            text += ' ';
        }
        text += "0x";
        // The high four bits go first and leading zeros stay, so 10 gives 0x0A and 0 gives 0x00.
        text += kHexDigits[bytes[i] >> 4];
        text += kHexDigits[bytes[i] & 0x0F];
        if (trailingBlank) {
            text += ' ';
        }
    }
    return text;
}

std::string ChangeHeading(const CSSDStatus& status)
{
    return "Drive #" + std::to_string(status.DriveNumber()) + " (" + status.Model() + ")\n";
}

bool HasAttributeName(const AttributeNames& names, const char* name)
{
    // An empty list matches no name, so nothing is told for it.
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string ChangeLine(const char* name, std::uint64_t oldValue, std::uint64_t currentValue)
{
    return std::string(name) + " Changed. Old:" + std::to_string(oldValue) +
           " Current:" + std::to_string(currentValue) + "\n";
}
