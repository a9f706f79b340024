// History log rows of any text, for both families: ReadFromCSV never crashes and never throws;
// what it accepts writes back as a row that reads back the same; the snapshot it leaves can be
// reported and compared, and writes the row a fresh copy of it writes. The row reader's fields
// and numbers are those of the Tokenizer and Lexical_Cast, and the written numbers read at once
// are those of the plain rule.
#include "monitor/drive_presentation.h"
#include "status/csv_row.h"
#include "status/csv_row_reference.h"
#include "status/qx_idx_status.h"
#include "status/qx_jmf_status.h"
#include "status/written_numbers.h"
#include "tests/status/written_numbers_rule.h"
#include "util/debug_capture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// "ok" and the value, or "bad" for a field Lexical_Cast refuses.
template <class Parse>
std::string Outcome(Parse parse)
{
    try {
        return "ok " + std::to_string(parse());
    } catch (const boost::bad_lexical_cast&) {
        return "bad";
    }
}

template <class T>
void CompareWithTheOriginals(const std::string& row)
{
    CSVFieldReader fields(row);
    CSVFieldReader numbers(row);
    TokenizerFieldReader tokens(row);
    std::string token;
    std::string_view field;
    while (tokens.Next(token)) {
        T value = 0;
        bool more = false;
        const std::string fast = Outcome([&] {
            more = numbers.NextUnsigned(value);
            return value;
        });
        if (!fields.Next(field) || field != token ||
            fast != Outcome([&] { return ParseUnsignedFieldByLexicalCast<T>(token); }) ||
            (fast != "bad" && !more)) {
            std::abort();
        }
        if (fast == "bad") {
            return;  // the reader stands somewhere inside the refused field
        }
    }
    T value = 0;
    if (fields.Next(field) || numbers.NextUnsigned(value)) {
        std::abort();
    }
}

// From where a written time field ends and from the first comma past the least offset, for a
// few counts of fields.
void CompareWrittenNumbers(const std::string& row)
{
    constexpr std::size_t kCounts[] = {1, 3, 11, 18, 40};
    std::uint64_t values[40];
    for (const std::size_t from : {kWrittenNumbersOffset, std::size_t{20}, row.find(',', kWrittenNumbersOffset)}) {
        for (const std::size_t count : kCounts) {
            const auto expected = WrittenNumbersByTheRule(row, from, count);
            const bool read = ReadWrittenNumbers(row, from, values, count);
            if (read != expected.has_value() || (read && !std::equal(expected->begin(), expected->end(), values))) {
                std::abort();
            }
        }
    }
}

template <class Snapshot, class Raw>
void Exercise(const std::string& row)
{
    Snapshot read{Raw()};
    if (read.ReadFromCSV(row)) {
        const std::string written = read.ToCSV();
        Snapshot again{Raw()};
        if (!again.ReadFromCSV(written) || again.ToCSV() != written) {
            std::abort();
        }
    }
    if (read.ToCSV() != read.Clone()->ToCSV()) {
        std::abort();
    }
    std::ostringstream report;
    WriteDriveReport(read, report, false);
    const Snapshot fresh{Raw()};
    (void)read.IsChanged(fresh);
    (void)read.ChangeText(fresh, {"Average Erase Count", "ECC Fail Count", "Read Error Rate"});
    (void)read.ToCSV();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    ScopedDebugCapture quiet;  // the trace lines of bad fields stay in the test
    const std::string row(reinterpret_cast<const char*>(data + 1), size - 1);
    CompareWithTheOriginals<std::uint32_t>(row);
    CompareWithTheOriginals<std::uint64_t>(row);
    CompareWrittenNumbers(row);
    if (data[0] & 1) {
        Exercise<CQXJMFStatus, CJMFStatus>(row);
    } else {
        Exercise<CQXIDXStatus, CIDXStatus>(row);
    }
    return 0;
}
