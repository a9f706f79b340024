/*
 * Turns lines such as "MODEL*" wear=5:left writes=6:gib into wear rules and picks the rule for a
 * drive. ParseWearRule cuts off the quoted pattern, then hands each blank-separated setting to
 * ParseSetting, which passes its value to the wear or counter parser; one bad setting refuses the
 * whole line. Both Find methods walk the rules in the order they were appended and stop at the
 * first hit, so a narrow pattern has to stand before a broader one that also matches.
 */
#include "drive/wear_table.h"

#include "util/text_file.h"

#include <cctype>
#include <sstream>

namespace {

const wchar_t kWearTableFile[] = L"WearData.dat";
constexpr std::uint64_t kLargestRatedCount = 0xFFFFFFFFu;

char Lower(char c)
{
    // std::tolower is undefined for most negative values, which a char above 127 can be, hence the
    // cast.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// A decimal number of at most `largest`, digits only.
bool ParseDecimal(const std::string& text, std::uint64_t largest, std::uint64_t& value)
{
    // Ten digits are enough for kLargestRatedCount (4294967295) and cannot overflow 64 bits;
    // leading zeros count toward the ten.
    if (text.empty() || text.size() > 10) {
        return false;
    }
    std::uint64_t parsed = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        parsed = parsed * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (parsed > largest) {
        return false;
    }
    value = parsed;
    return true;
}

// Ids run from 1 to 255. 0 is refused because ratedCountId and CounterRule::id use it for "none".
bool ParseId(const std::string& text, std::uint8_t& id)
{
    std::uint64_t value = 0;
    if (!ParseDecimal(text, 255, value) || value == 0) {
        return false;
    }
    id = static_cast<std::uint8_t>(value);
    return true;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) {
        parts.push_back(part);
    }
    // std::getline yields no piece after a final separator: "5," gives only "5", and the stray
    // comma would pass unnoticed.
    if (!text.empty() && text.back() == separator) {
        parts.emplace_back();  // a trailing separator leaves an empty part, which is refused
    }
    return parts;
}

// The reading of a wear attribute after its ids: left, used, raw-used, erase:RATED, erase:@ID.
bool ParseReading(const std::vector<std::string>& parts, WearRule& rule)
{
    const struct {
        const char* name;
        WearSource source;
    } kPercentReadings[] = {{"left", WearSource::NormalizedLeft},
                            {"used", WearSource::NormalizedUsed},
                            {"raw-used", WearSource::RawUsed}};
    for (const auto& reading : kPercentReadings) {
        // parts[0] holds the ids; ParseWear has made sure that parts[1] exists.
        if (parts[1] == reading.name) {
            rule.source = reading.source;
            // A percentage takes no argument, so "left:5" is refused.
            return parts.size() == 2;
        }
    }
    if (parts[1] != "erase" || parts.size() != 3) {
        return false;
    }
    rule.source = WearSource::RawEraseCount;
    // Exactly one of ratedCountId and ratedEraseCount gets set: "@7" names attribute 7 of the
    // drive, "3000" is the count itself.
    if (!parts[2].empty() && parts[2][0] == '@') {
        return ParseId(parts[2].substr(1), rule.ratedCountId);
    }
    std::uint64_t rated = 0;
    if (!ParseDecimal(parts[2], kLargestRatedCount, rated) || rated == 0) {
        return false;
    }
    rule.ratedEraseCount = static_cast<std::uint32_t>(rated);
    return true;
}

// wear=ID[,ID...]:READING or wear=none
bool ParseWear(const std::string& value, WearRule& rule)
{
    if (value == "none") {
        rule.source = WearSource::None;
        return true;
    }
    // "5,9:erase:3000" becomes "5,9", "erase" and "3000"; the ids 5 and 9 are then stored in that
    // order, which is their order of preference.
    const std::vector<std::string> parts = Split(value, ':');
    if (parts.size() < 2) {
        return false;
    }
    for (const std::string& idText : Split(parts[0], ',')) {
        std::uint8_t id = 0;
        if (!ParseId(idText, id)) {
            return false;
        }
        rule.wearIds.push_back(id);
    }
    // ":left" has an empty id part, which Split turns into no ids at all; the check here refuses
    // it.
    return !rule.wearIds.empty() && ParseReading(parts, rule);
}

bool ParseUnit(const std::string& text, CounterUnit& unit)
{
    const struct {
        const char* name;
        CounterUnit unit;
    } kUnits[] = {{"sectors", CounterUnit::Sectors}, {"32mib", CounterUnit::MiB32}, {"gib", CounterUnit::GiB}};
    for (const auto& known : kUnits) {
        if (text == known.name) {
            unit = known.unit;
            return true;
        }
    }
    return false;
}

// writes=ID:UNIT or writes=ID (unit unknown)
bool ParseCounter(const std::string& value, CounterRule& counter)
{
    const std::vector<std::string> parts = Split(value, ':');
    // The id is stored before the unit is checked; with a bad unit ParseWearRule drops the whole
    // rule, so the half-filled counter goes no further.
    if (parts.empty() || parts.size() > 2 || !ParseId(parts[0], counter.id)) {
        return false;
    }
    counter.unit = CounterUnit::Unknown;
    return parts.size() == 1 || ParseUnit(parts[1], counter.unit);
}

bool ParseSetting(const std::string& token, WearRule& rule, bool& sawWear)
{
    const std::size_t equals = token.find('=');
    if (equals == std::string::npos) {
        return false;
    }
    const std::string key = token.substr(0, equals);
    const std::string value = token.substr(equals + 1);
    // Each key may come once. For the counters a nonzero id marks them as seen, which works
    // because ParseId never yields 0; a repeated or unknown key falls through to the final false.
    if (key == "wear" && !sawWear) {
        sawWear = true;
        return ParseWear(value, rule);
    }
    if (key == "writes" && rule.writes.id == 0) {
        return ParseCounter(value, rule.writes);
    }
    if (key == "reads" && rule.reads.id == 0) {
        return ParseCounter(value, rule.reads);
    }
    return false;
}

// The quoted pattern that begins the line; `rest` gets what follows its closing quote.
bool ParsePattern(const std::string& line, std::string& pattern, std::string& rest)
{
    std::size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) {
        ++start;
    }
    // Any line that does not open with a quote ends here, blank ones included.
    if (start == line.size() || line[start] != '"') {
        return false;
    }
    const std::size_t close = line.find('"', start + 1);
    if (close == std::string::npos || close == start + 1) {
        return false;
    }
    pattern = line.substr(start + 1, close - start - 1);
    rest = line.substr(close + 1);
    // Something like "MODEL"x is refused. A '\r' is let through for lines ending in CRLF, and the
    // stream extraction in ParseWearRule skips it as white space.
    return rest.empty() || rest[0] == ' ' || rest[0] == '\t' || rest[0] == '\r';
}

}  // namespace

const WearRule* WearTable::Find(const std::string& model) const
{
    for (const WearRule& rule : rules_) {
        if (MatchModelPattern(rule.pattern, model)) {
            return &rule;
        }
    }
    return nullptr;
}

const WearRule* WearTable::Find(const std::string& model, const std::function<bool(std::uint8_t)>& reports) const
{
    for (const WearRule& rule : rules_) {
        // A rule that matches the model but does not fit is passed over, so several lines may
        // share a pattern and differ in their attributes.
        if (MatchModelPattern(rule.pattern, model) && RuleFits(rule, reports)) {
            return &rule;
        }
    }
    return nullptr;
}

bool RuleFits(const WearRule& rule, const std::function<bool(std::uint8_t)>& reports)
{
    if (rule.source == WearSource::None) {
        return true;
    }
    // An erase count means nothing without its rated count, so a missing rated-count attribute
    // rules the rule out whichever wear ids are reported.
    if (rule.ratedCountId != 0 && !reports(rule.ratedCountId)) {
        return false;
    }
    for (std::uint8_t id : rule.wearIds) {
        if (reports(id)) {
            return true;
        }
    }
    return false;
}

// The usual greedy match that goes back only to the last star: time bounded by the product of
// the two lengths, whatever the pattern.
bool MatchModelPattern(const std::string& pattern, const std::string& model)
{
    std::size_t p = 0;
    std::size_t m = 0;
    std::size_t starAt = std::string::npos;
    std::size_t resumeAt = 0;
    // For "A*B" against "AXBB" the star first takes nothing, then "X"; B matches the first B, but
    // the model has a character left, so the star takes "XB" and the last B completes the match.
    while (m < model.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = m;
        } else if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(model[m]))) {
            ++p;
            ++m;
        } else if (starAt != std::string::npos) {
            p = starAt + 1;
            m = ++resumeAt;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run; anything else left in the pattern means the model was
    // too short.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

bool ParseWearRule(const std::string& line, WearRule& rule)
{
    // Filled apart from the caller's rule, which stays as it was when the line is refused.
    WearRule parsed;
    std::string rest;
    if (!ParsePattern(line, parsed.pattern, rest)) {
        return false;
    }
    std::istringstream settings(rest);
    std::string token;
    bool sawWear = false;
    while (settings >> token) {
        if (!ParseSetting(token, parsed, sawWear)) {
            return false;
        }
    }
    // A line with counters alone is refused: its source would stay at the default NormalizedLeft
    // with no ids to read.
    if (!sawWear) {
        return false;
    }
    rule = std::move(parsed);
    return true;
}

void LoadWearTable(std::istream& text, WearTable& table)
{
    LoadLineTable(text, table, &ParseWearRule);
}

bool LoadWearTable(const std::wstring& path, WearTable& table)
{
    return LoadLineTable(path, table, &ParseWearRule);
}

std::wstring DefaultWearTablePath()
{
    return FileBesideExe(kWearTableFile);
}
