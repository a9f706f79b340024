#pragma once
// The plain rule the written number fields stand for, one character after another: the number
// fields after from are "," then 1 to 16 digits, no leading zero but for "0" itself, exactly
// count of them. The numbers, or nothing.
#include "status/written_numbers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline std::optional<std::vector<std::uint64_t>> WrittenNumbersByTheRule(const std::string& row, std::size_t from,
                                                                         std::size_t count)
{
    if (from < kWrittenNumbersOffset || from >= row.size()) {
        return std::nullopt;
    }
    std::vector<std::uint64_t> values;
    std::size_t at = from;
    while (at < row.size()) {
        if (row[at] != ',') {
            return std::nullopt;
        }
        const std::size_t start = ++at;
        while (at < row.size() && row[at] >= '0' && row[at] <= '9') {
            ++at;
        }
        const std::string digits = row.substr(start, at - start);
        if (digits.empty() || digits.size() > kMostWrittenDigits || (digits.size() > 1 && digits[0] == '0')) {
            return std::nullopt;
        }
        values.push_back(std::stoull(digits));
    }
    if (values.size() != count) {
        return std::nullopt;
    }
    return values;
}
