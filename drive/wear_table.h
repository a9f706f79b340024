#pragma once
// The wear knowledge of SATA SSDs outside the two decoded controller families: which attribute
// gives a model's wear and how to read it, and which attributes count its host writes and reads.
// Read once from "WearData.dat" next to the executable; the file documents its format in its head.
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

// How a wear attribute is read.
enum class WearSource {
    NormalizedLeft,  // the normalized value is the percent of life left
    NormalizedUsed,  // the normalized value is the percent of life used
    RawUsed,         // the raw value is the percent of life used
    RawEraseCount,   // the raw value is the average erase count, against a rated count
    None,            // the model reports no wear figure that can be trusted
};

// The unit a host write or read counter counts in.
enum class CounterUnit {
    Unknown,    // shown raw only
    Sectors,    // 512-byte logical blocks
    MiB32,      // 32 MiB (65,536 sectors)
    GiB,        // 2^30 bytes
};

struct CounterRule {
    std::uint8_t id = 0;  // 0: none
    CounterUnit unit = CounterUnit::Unknown;
};

struct WearRule {
    std::string pattern;             // the IDENTIFY model, with * and ? wildcards
    std::vector<std::uint8_t> wearIds;  // tried in order: the first the drive reports gives the wear; empty for None
    WearSource source = WearSource::NormalizedLeft;
    // RawEraseCount: the rated count of the line, or (ratedCountId not 0) the raw value of that
    // attribute of the drive; one of the two is never 0.
    std::uint32_t ratedEraseCount = 0;
    std::uint8_t ratedCountId = 0;
    CounterRule writes;
    CounterRule reads;
};

class WearTable {
public:
    const std::vector<WearRule>& Rules() const { return rules_; }
    void Append(WearRule rule) { rules_.push_back(std::move(rule)); }
    void Clear() { rules_.clear(); }

    // The first rule whose pattern matches the model, or nullptr.
    const WearRule* Find(const std::string& model) const;
    // The first rule whose pattern matches the model and that fits a drive reporting the ids for
    // which `reports` is true (RuleFits), or nullptr.
    const WearRule* Find(const std::string& model, const std::function<bool(std::uint8_t)>& reports) const;

private:
    std::vector<WearRule> rules_;
};

// Whether a drive that reports the ids for which `reports` is true can be read by the rule: it
// reports one of the rule's wear ids (and the attribute of its rated count), or the rule is None.
bool RuleFits(const WearRule& rule, const std::function<bool(std::uint8_t)>& reports);

// Case-insensitive (ASCII) match of a whole model against a pattern: * any run, ? one character.
bool MatchModelPattern(const std::string& pattern, const std::string& model);

// One line of the file, or false for a blank, comment or malformed line.
bool ParseWearRule(const std::string& line, WearRule& rule);

// Appends one rule per well-formed line of the text.
void LoadWearTable(std::istream& text, WearTable& table);

// Appends the file's rules; false when the file cannot be opened.
bool LoadWearTable(const std::wstring& path, WearTable& table);

// "WearData.dat" in the executable's directory.
std::wstring DefaultWearTablePath();
