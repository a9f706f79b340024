#pragma once
// A settings file held in memory, for the native tests of the settings rules: keys as the
// profile functions treat them (section and key names without regard to case), the integer
// read's leading-number rule, the narrow read's buffer, and a log of every call in order.
#include "monitor/profile_file.h"
#include "util/text_convert.h"

#include <cwctype>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class MemoryProfileFile : public IProfileFile {
public:
    std::int32_t ReadInt(const std::wstring& section, const std::wstring& key, std::int32_t defaultValue) override
    {
        log.push_back(L"read " + key);
        const std::optional<std::wstring> value = Get(section, key);
        if (!value || value->empty()) {
            return defaultValue;
        }
        return LeadingNumber(*value);
    }

    std::string ReadNarrowText(const std::string& section, const std::string& key,
                               const std::string& defaultValue) override
    {
        log.push_back(L"read " + ToWide(key));
        const std::optional<std::wstring> value = Get(ToWide(section), ToWide(key));
        const std::string text = value ? ToNarrow(*value) : defaultValue;
        return text.substr(0, kProfileTextBufferBytes - 1);
    }

    void WriteText(const std::wstring& section, const std::wstring& key, const std::wstring& value) override
    {
        log.push_back(L"write " + key + L"=" + value);
        Set(section, key, value);
    }

    void WriteNarrowText(const std::string& section, const std::string& key, const std::string& value) override
    {
        WriteText(ToWide(section), ToWide(key), ToWide(value));
    }

    // Direct access for the tests, past the log.
    void Set(const std::wstring& section, const std::wstring& key, const std::wstring& value)
    {
        values_[{Folded(section), Folded(key)}] = value;
    }
    std::optional<std::wstring> Get(const std::wstring& section, const std::wstring& key) const
    {
        const auto found = values_.find({Folded(section), Folded(key)});
        if (found == values_.end()) {
            return std::nullopt;
        }
        return found->second;
    }
    // The writes of the log, without the reads.
    std::vector<std::wstring> Writes() const
    {
        std::vector<std::wstring> writes;
        for (const std::wstring& entry : log) {
            if (entry.rfind(L"write ", 0) == 0) {
                writes.push_back(entry.substr(6));
            }
        }
        return writes;
    }

    std::vector<std::wstring> log;

private:
    static std::wstring Folded(std::wstring text)
    {
        for (wchar_t& c : text) {
            c = static_cast<wchar_t>(std::towlower(c));
        }
        return text;
    }
    // Leading blanks, a sign, decimal digits, counted in 32 bits as the system does.
    static std::int32_t LeadingNumber(const std::wstring& text)
    {
        std::size_t i = 0;
        while (i < text.size() && text[i] == L' ') {
            ++i;
        }
        bool negative = false;
        if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
            negative = text[i++] == L'-';
        }
        std::uint32_t value = 0;
        for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
            value = value * 10 + static_cast<std::uint32_t>(text[i] - L'0');
        }
        return static_cast<std::int32_t>(negative ? 0u - value : value);
    }

    std::map<std::pair<std::wstring, std::wstring>, std::wstring> values_;
};
