#include "drive/flash_table.h"

#include "util/text_file.h"
#include "util/text_scan.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

namespace {

const wchar_t kFlashTableFile[] = L"FlashData.dat";

std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream stream(line);
    std::string field;
    while (stream >> field) {
        fields.push_back(field);
    }
    return fields;
}

// Hexadecimal with or without "0x"; any number of digits, of which the value's low 8 bits are
// kept (so 12C reads as 2C, and a value too long for any integer type is still read).
bool ParseIdByte(const std::string& text, std::uint8_t& byte)
{
    std::size_t start = 0;
    // A bare "0x" is too short to count as a prefix, so it is read as digits and fails at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        start = 2;
    }
    if (start == text.size()) {
        return false;
    }
    unsigned value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0) {
            return false;
        }
        // Masking at every digit keeps the value from overflowing: 12C goes through 01 and 12 to
        // 12C, of which 2C remains.
        value = ((value << 4) | static_cast<unsigned>(digit)) & 0xFF;
    }
    byte = static_cast<std::uint8_t>(value);
    return true;
}

bool ParseKind(const std::string& text, std::int32_t& kind)
{
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The whole field must be used up, so "1a" is no kind. The value is read as long long so that
    // one outside 32 bits is seen and refused, not cut.
    if (end != text.c_str() + text.size() || errno == ERANGE || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    kind = static_cast<std::int32_t>(value);
    return true;
}

// Integer or with a fraction, whatever the program's locale.
bool ParseNumber(const std::string& text, double& number)
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    double value = 0;
    // The number must end the field: "12;" would read as 12, but the character left over rejects
    // it.
    if (!(stream >> value) || stream.peek() != std::char_traits<char>::eof()) {
        return false;
    }
    number = value;
    return true;
}

}  // namespace

bool ParseFlashEntry(const std::string& line, FlashEntry& entry)
{
    const std::vector<std::string> fields = SplitFields(line);
    constexpr std::size_t kNameField = kFlashEntryIdLength;
    constexpr std::size_t kKindField = kNameField + 1;
    // Seven fields are the least: indices 0 to 4 hold the ID, 5 the name and 6 the kind.
    if (fields.size() <= kKindField) {
        return false;
    }
    // Built apart from entry, so a rejected line leaves the caller's entry untouched.
    FlashEntry parsed;
    for (std::size_t i = 0; i < kFlashEntryIdLength; ++i) {
        if (!ParseIdByte(fields[i], parsed.id[i])) {
            return false;
        }
    }
    parsed.name = fields[kNameField];
    if (!ParseKind(fields[kKindField], parsed.kind)) {
        return false;
    }
    // Pairs for as long as both members read; a name without its number ends them.
    for (std::size_t i = kKindField + 1; i + 1 < fields.size(); i += 2) {
        FlashPart part;
        part.name = fields[i];
        if (!ParseNumber(fields[i + 1], part.number)) {
            // The entry stays valid with the pairs read so far.
            break;
        }
        parsed.parts.push_back(std::move(part));
    }
    entry = std::move(parsed);
    return true;
}

void LoadFlashTable(std::istream& text, FlashTable& table)
{
    LoadLineTable(text, table, &ParseFlashEntry);
}

bool LoadFlashTable(const std::wstring& path, FlashTable& table)
{
    return LoadLineTable(path, table, &ParseFlashEntry);
}

std::wstring DefaultFlashTablePath()
{
    return FileBesideExe(kFlashTableFile);
}
