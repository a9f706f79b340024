#pragma once
// The flash chip table: known NAND flash IDs with a vendor name, the flash kind and the part
// names. Read once from "FlashData.dat" next to the executable; the program works without it.
#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

constexpr std::size_t kFlashEntryIdLength = 5;

// Kind of an entry.
constexpr std::int32_t kFlashKindMLC = 0;
constexpr std::int32_t kFlashKindSLC = 1;

// Flash type of a drive, as the kind of its chips' entry makes it.
constexpr std::int32_t kFlashTypeUnknown = 0;
constexpr std::int32_t kFlashTypeMLC = 1;
constexpr std::int32_t kFlashTypeSLC = 2;

struct FlashPart {
    std::string name;
    double number = 0;  // kept, used nowhere
};

struct FlashEntry {
    std::array<std::uint8_t, kFlashEntryIdLength> id{};  // byte 0 is the maker code
    std::string name;                                    // shown as the flash vendor
    std::int32_t kind = 0;                               // kFlashKind..., other values leave the type alone
    std::vector<FlashPart> parts;
};

// The entries in file order.
class FlashTable {
public:
    const std::vector<FlashEntry>& Entries() const { return entries_; }
    void Append(FlashEntry entry) { entries_.push_back(std::move(entry)); }
    void Clear() { entries_.clear(); }

private:
    std::vector<FlashEntry> entries_;
};

// One line of the file, or false for a line that does not begin with five hexadecimal ID
// values, a name and a kind (blank lines and "#" comments among them).
bool ParseFlashEntry(const std::string& line, FlashEntry& entry);

// Appends one entry per well-formed line of the text.
void LoadFlashTable(std::istream& text, FlashTable& table);

// Appends the file's entries to the table; false when the file cannot be opened.
bool LoadFlashTable(const std::wstring& path, FlashTable& table);

// "FlashData.dat" in the executable's directory.
std::wstring DefaultFlashTablePath();
