/*
 * Fills a CJMFStatus from one line of blank-separated words: a date, a time, then up to twelve
 * numbers. ReadOldLogLine keeps a copy of the status, splits the line and lets ReadValues walk
 * kOldValues, where a word's position picks its parser and setter. Success is judged by comparing
 * the copy with the result, so a line that breaks off early can still count.
 */
#include "status/qx_jmf_status.h"

#include "status/csv_row.h"
#include "util/debug_log.h"

#include <cstdint>
#include <vector>

namespace {

using Setter = void (*)(CJMFStatus&, std::int64_t);

// The counts are unsigned 32-bit numbers; the other values are integers of any sign, of which
// the field keeps the low bits.
enum class Kind { Count, Integer };

struct OldValue {
    Kind kind;
    Setter set;  // nullptr for the value that is read and not used
};

// Keeps the low 32 bits: -1 becomes 4294967295, which the cast to int32_t for the channel and bank
// turns back into -1.
std::uint32_t Low32(std::int64_t value)
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(value));
}

void SetAddressByte(CJMFStatus& status, std::size_t index, std::int64_t value)
{
    // The setter takes the whole address, so the current one is read first to keep its other
    // bytes.
    CJMFStatus::EccFailAddressBytes address = status.LastEccFailAddress();
    address[index] = static_cast<std::uint8_t>(Low32(value) & 0xFF);
    status.SetLastEccFailAddress(address);
}

// The values after the date-time, in the old line's order.
const OldValue kOldValues[] = {
    {Kind::Count, [](CJMFStatus& s, std::int64_t v) { s.SetPowerCycleCount(Low32(v)); }},
    {Kind::Count, [](CJMFStatus& s, std::int64_t v) { s.SetAverageEraseCount(Low32(v)); }},
    {Kind::Count, [](CJMFStatus& s, std::int64_t v) { s.SetMaximumEraseCount(Low32(v)); }},
    {Kind::Count, [](CJMFStatus& s, std::int64_t v) { s.SetGoodBlockCount(Low32(v)); }},
    {Kind::Count, [](CJMFStatus& s, std::int64_t v) { s.SetSystemBlockCount(Low32(v)); }},
    {Kind::Integer, nullptr},
    {Kind::Count, [](CJMFStatus& s, std::int64_t v) { s.SetEccFailCount(Low32(v)); }},
    {Kind::Integer, [](CJMFStatus& s, std::int64_t v) { SetAddressByte(s, 0, v); }},
    {Kind::Integer, [](CJMFStatus& s, std::int64_t v) { SetAddressByte(s, 1, v); }},
    {Kind::Integer, [](CJMFStatus& s, std::int64_t v) { SetAddressByte(s, 2, v); }},
    {Kind::Integer, [](CJMFStatus& s, std::int64_t v) { s.SetLastEccFailChannel(static_cast<std::int32_t>(Low32(v))); }},
    {Kind::Integer, [](CJMFStatus& s, std::int64_t v) { s.SetLastEccFailBank(static_cast<std::int32_t>(Low32(v))); }},
};

std::int64_t ParseOldValue(Kind kind, const std::string& word)
{
    // A count refuses "-1" and anything above 4294967295 by throwing; an integer may be negative
    // but must fit 64 bits.
    if (kind == Kind::Count) {
        return ParseUnsignedField<std::uint32_t>(word);
    }
    return boost::lexical_cast<std::int64_t>(word);
}

std::vector<std::string> SplitAtBlanks(const std::string& line)
{
    static const char kBlanks[] = " \t\r\n\v\f";
    std::vector<std::string> words;
    std::size_t start = line.find_first_not_of(kBlanks);
    while (start != std::string::npos) {
        const std::size_t end = line.find_first_of(kBlanks, start);
        words.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // After the last word end can be npos; a search from there finds nothing, which ends the
        // loop.
        start = line.find_first_not_of(kBlanks, end);
    }
    return words;
}

// Stores values in the line's order until one cannot be read.
void ReadValues(CJMFStatus& status, const std::vector<std::string>& words)
{
    if (words.size() < 2) {
        return;
    }
    try {
        // The split cut the date-time in two, so one space joins it again; if it does not parse,
        // nothing is stored.
        status.SetTimeOfReading(ParseTimeField(words[0] + " " + words[1]));
        std::size_t next = 2;
        for (const OldValue& value : kOldValues) {
            if (next >= words.size()) {
                return;
            }
            // The unused value must parse too, or the values after it are not read.
            const std::int64_t number = ParseOldValue(value.kind, words[next++]);
            if (value.set != nullptr) {
                value.set(status, number);
            }
        }
    } catch (const std::exception&) {
        // The values before the one that failed stay.
    }
}

bool CountsChanged(const CJMFStatus& before, const CJMFStatus& after)
{
    return before.AverageEraseCount() != after.AverageEraseCount() ||
           before.MaximumEraseCount() != after.MaximumEraseCount() ||
           before.GoodBlockCount() != after.GoodBlockCount() ||
           before.SystemBlockCount() != after.SystemBlockCount() || before.EccFailCount() != after.EccFailCount();
}

}  // namespace

bool ReadOldLogLine(CJMFStatus& status, const std::string& line)
{
    const CJMFStatus before = status;
    ReadValues(status, SplitAtBlanks(line));
    // A new time alone is not enough: one of the five counts must differ too. On false, status
    // still holds whatever was read, so a caller that needs the old values must keep its own copy.
    if (before.TimeOfReading() != status.TimeOfReading() && CountsChanged(before, status)) {
        return true;
    }
    DebugLog() << "Read Failed!" << std::endl;
    return false;
}
