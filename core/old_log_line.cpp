/*
 * Turns one line of the old text log into changes to a drive status. The line is split into words,
 * the first two give the time, and a table of setters takes the numbers by position. The work is
 * done on a copy, which then replaces the caller's status, and comparing it with the state before
 * decides the result.
 */
#include "core/old_log_line.h"

#include "status/csv_row.h"
#include "util/debug_log.h"

#include <cstdint>
#include <vector>

namespace {

using Setter = void (*)(CJMFStatus&, std::uint32_t);

// The setter takes the whole address, so the other bytes are fetched first and put back unchanged.
// A value of 300 is stored as 44, its low 8 bits.
void SetAddressByte(CJMFStatus& status, std::size_t index, std::uint32_t value)
{
    CJMFStatus::EccFailAddressBytes address = status.LastEccFailAddress();
    address[index] = static_cast<std::uint8_t>(value & 0xFF);
    status.SetLastEccFailAddress(address);
}

// The numbers after the date-time, in the old line's order; the unused one has no setter.
const Setter kNumberSetters[] = {
    [](CJMFStatus& s, std::uint32_t v) { s.SetPowerCycleCount(v); },
    [](CJMFStatus& s, std::uint32_t v) { s.SetAverageEraseCount(v); },
    [](CJMFStatus& s, std::uint32_t v) { s.SetMaximumEraseCount(v); },
    [](CJMFStatus& s, std::uint32_t v) { s.SetGoodBlockCount(v); },
    [](CJMFStatus& s, std::uint32_t v) { s.SetSystemBlockCount(v); },
    nullptr,
    [](CJMFStatus& s, std::uint32_t v) { s.SetEccFailCount(v); },
    [](CJMFStatus& s, std::uint32_t v) { SetAddressByte(s, 0, v); },
    [](CJMFStatus& s, std::uint32_t v) { SetAddressByte(s, 1, v); },
    [](CJMFStatus& s, std::uint32_t v) { SetAddressByte(s, 2, v); },
    [](CJMFStatus& s, std::uint32_t v) { s.SetLastEccFailChannel(static_cast<std::int32_t>(v)); },
    [](CJMFStatus& s, std::uint32_t v) { s.SetLastEccFailBank(static_cast<std::int32_t>(v)); },
};

std::vector<std::string> SplitAtBlanks(const std::string& line)
{
    static const char kBlanks[] = " \t\r\n\v\f";
    std::vector<std::string> words;
    std::size_t start = line.find_first_not_of(kBlanks);
    while (start != std::string::npos) {
        const std::size_t end = line.find_first_of(kBlanks, start);
        words.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // When the last word reached the end of the line, end is npos; the search then finds
        // nothing and the loop stops.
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
        // The date-time holds a blank itself, so splitting made two words of it.
        status.SetTimeOfReading(ParseTimeField(words[0] + " " + words[1]));
        std::size_t next = 2;
        for (const Setter setter : kNumberSetters) {
            if (next >= words.size()) {
                return;
            }
            // The unused number is parsed as well: if it cannot be read, the values after it are
            // not stored.
            const auto value = ParseUnsignedField<std::uint32_t>(words[next++]);
            if (setter != nullptr) {
                setter(status, value);
            }
        }
    } catch (const std::exception&) {
        // The values before the one that failed stay.
    }
}

// The power cycle count is not compared, so a line that changes only the time and that count is
// not reported as a new reading.
bool CountsChanged(const CJMFStatus& before, const CJMFStatus& after)
{
    return before.AverageEraseCount() != after.AverageEraseCount() ||
           before.MaximumEraseCount() != after.MaximumEraseCount() ||
           before.GoodBlockCount() != after.GoodBlockCount() ||
           before.SystemBlockCount() != after.SystemBlockCount() || before.EccFailCount() != after.EccFailCount();
}

}  // namespace

bool ReadOldLogLine(CQXJMFStatus& status, const std::string& line)
{
    const CJMFStatus before = status.Status();
    CJMFStatus after = before;
    ReadValues(after, SplitAtBlanks(line));
    // Stored even when the result is false, so the next line is compared with what this one left.
    status = CQXJMFStatus(after);
    if (before.TimeOfReading() != after.TimeOfReading() && CountsChanged(before, after)) {
        return true;
    }
    DebugLog() << "Read Failed!" << std::endl;
    return false;
}
