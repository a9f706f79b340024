/*
 * Parses a drive database, written as brace-enclosed entries of C string literals, into compiled
 * patterns, attribute names and tested models, and makes sample model names from patterns.
 * ParseDriveDatabase cuts the text into raw entries, collects the DEFAULT attribute names in a
 * first pass and builds the other entries in a second one that falls back on those names. An
 * entry's patterns are compiled before its comments are searched for models, since the model
 * pattern decides which ones count. ModelsOfPattern splits a pattern at its top-level bars and
 * samples each part, and FirstEntryFor looks a model up in file order, where the first match wins.
 */
#include "tests/drive/drive_database.h"

#include <cctype>
#include <sstream>

namespace {

constexpr auto kExtended = std::regex::extended | std::regex::nosubs;

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

struct RawEntry {
    std::vector<std::string> fields;
    std::string comments;
};

// A C string literal from the opening quote at `at`; `at` ends after the closing quote.
std::string ReadLiteral(const std::string& text, std::size_t& at)
{
    std::string value;
    // Starts past the opening quote. The source characters \\. yield \. here, the form a regular
    // expression needs. A literal that never closes runs to the end of the text.
    for (++at; at < text.size() && text[at] != '"'; ++at) {
        char c = text[at];
        if (c == '\\' && at + 1 < text.size()) {
            const char next = text[++at];
            c = next == 'n' ? '\n' : next == 't' ? '\t' : next;
        }
        value += c;
    }
    ++at;
    return value;
}

// The brace-enclosed entries with their string fields (adjacent literals joined) and comments.
std::vector<RawEntry> ReadEntries(const std::string& text)
{
    std::vector<RawEntry> entries;
    RawEntry current;
    // Comments between two entries name models of the next one as often as of the last.
    std::string between;
    bool inEntry = false;
    // Tells whether the next literal continues the current field: "A" "B", "C" gives the two
    // fields AB and C. An empty literal still opens a field, which keeps the count of five right.
    bool fieldOpen = false;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (text.compare(at, 2, "//") == 0) {
            const std::size_t end = text.find('\n', at);
            const std::size_t stop = end == std::string::npos ? text.size() : end;
            (inEntry ? current.comments : between) += text.substr(at + 2, stop - at - 2) + "\n";
            at = stop;
        } else if (text.compare(at, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", at + 2);
            at = end == std::string::npos ? text.size() : end + 2;
        } else if (c == '"') {
            // Literals are consumed whole, so slashes, braces and commas inside one are not taken
            // for syntax; outside an entry the text is dropped.
            std::string literal = ReadLiteral(text, at);
            if (inEntry) {
                if (!fieldOpen) {
                    current.fields.emplace_back();
                    fieldOpen = true;
                }
                current.fields.back() += literal;
            }
        } else if (c == '{' && !inEntry) {
            current = RawEntry();
            current.comments = between;
            between.clear();
            inEntry = true;
            fieldOpen = false;
            ++at;
        } else if (c == ',' && inEntry) {
            fieldOpen = false;
            ++at;
        } else if (c == '}' && inEntry) {
            // An entry is stored at its closing brace, so one cut off by the end of the text is
            // left out.
            entries.push_back(current);
            inEntry = false;
            ++at;
        } else {
            ++at;
        }
    }
    return entries;
}

// "-v ID,FORMAT[,NAME[,TYPE]]" options of a presets text or of commented-out presets.
void ReadAttributeOptions(const std::string& text, const std::map<std::uint8_t, std::string>& defaults,
                          std::map<std::uint8_t, std::string>& attributes)
{
    // Group 1 is the id, group 2 the format and group 4 the name: "-v 9,raw48,Hours" names
    // attribute 9 Hours, and "-v 9,raw48" falls back to the default name.
    static const std::regex option(R"(-v +([0-9]+),([^ ,"]+)(,([^ ,"]+))?)");
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) {
        const int id = std::stoi((*it)[1].str());
        // Checked before the narrowing to eight bits, where 256 would become key 0.
        if (id < 1 || id > 255) {
            continue;
        }
        const auto key = static_cast<std::uint8_t>(id);
        std::string name = (*it)[4].str();
        if (name.empty()) {
            const auto known = defaults.find(key);
            name = known != defaults.end() ? known->second : "Unknown_Attribute";
        }
        attributes[key] = name;
    }
}

// Every "MODEL/FIRMWARE" item of the comments that the entry's own pattern matches: the models
// the database was tested with. Items are separated by commas; a "tested with" before one is
// not part of it.
void ReadTestedModels(DatabaseEntry& entry)
{
    std::string flat = entry.comments;
    for (char& c : flat) {
        c = c == '\n' ? ',' : c;
    }
    std::istringstream items(flat);
    std::string item;
    while (std::getline(items, item, ',')) {
        const std::size_t tested = item.find("ested with");
        if (tested != std::string::npos) {
            // Ten characters is the length of "ested with", which is searched without its first
            // letter to fit a capital or a small t.
            item = item.substr(tested + 10);
        }
        // The last slash divides, so A/B/1.0 gives model A/B and firmware 1.0.
        const std::size_t slash = item.rfind('/');
        if (slash == std::string::npos) {
            continue;
        }
        const std::string model = Trim(item.substr(0, slash));
        std::string firmware = Trim(item.substr(slash + 1));
        // A remark after the firmware is cut off: "1.0 (old)" gives 1.0.
        firmware = firmware.substr(0, firmware.find_first_of(" \t()"));
        if (model.empty() || !std::regex_match(model, entry.model)) {
            continue;
        }
        // The first mention of a model keeps its firmware; repeats are ignored.
        bool known = false;
        for (const DatabaseModel& example : entry.examples) {
            known = known || example.model == model;
        }
        if (!known) {
            entry.examples.push_back({model, firmware});
        }
    }
}

// Splits at the top-level bars of an extended regular expression.
std::vector<std::string> Alternatives(const std::string& pattern)
{
    // Begins with one empty part, so there is one part more than there are splitting bars:
    // a(b|c)|d gives a(b|c) and d.
    std::vector<std::string> parts(1);
    int depth = 0;
    bool inBracket = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\' && i + 1 < pattern.size()) {
            parts.back() += pattern.substr(i++, 2);
            continue;
        }
        if (inBracket) {
            // A closing bracket right after [ or ^ is a member and does not end the bracket.
            inBracket = !(c == ']' && parts.back().back() != '[' && parts.back().back() != '^');
        } else if (c == '[') {
            inBracket = true;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == '|' && depth == 0) {
            parts.emplace_back();
            continue;
        }
        parts.back() += c;
    }
    return parts;
}

// One string the expression matches: the first alternative of every group, the first character
// of every bracket, no repetition of a starred or optional atom, the least of a counted one.
class PatternSampler {
public:
    explicit PatternSampler(const std::string& pattern) : p_(pattern) {}

    std::string Sample()
    {
        std::string out = Sequence();
        return out;
    }

private:
    std::string Sequence()
    {
        std::string out;
        // Stops in front of a bar or closing parenthesis without consuming it, and Atom relies on
        // that to find the rest of its group.
        while (at_ < p_.size() && p_[at_] != '|' && p_[at_] != ')') {
            const std::string atom = Atom();
            out += Repeat(atom);
        }
        return out;
    }

    std::string Atom()
    {
        const char c = p_[at_++];
        switch (c) {
        case '(': {
            // For (ab|c)d the recursive call returns ab and stops at the bar; the loop then passes
            // over |c, and the step after it moves beyond the parenthesis to d.
            std::string first = Sequence();
            int depth = 0;
            bool inBracket = false;
            // Skip the other alternatives up to the group's closing parenthesis.
            while (at_ < p_.size() && !(depth == 0 && !inBracket && p_[at_] == ')')) {
                const char d = p_[at_];
                if (d == '\\') {
                    ++at_;
                } else if (inBracket) {
                    inBracket = d != ']';
                } else if (d == '[') {
                    inBracket = true;
                    if (at_ + 1 < p_.size() && p_[at_ + 1] == ']') {
                        ++at_;
                    }
                } else if (d == '(') {
                    ++depth;
                } else if (d == ')') {
                    --depth;
                }
                ++at_;
            }
            ++at_;
            return first;
        }
        case '[':
            return Bracket();
        case '.':
            return "X";
        // Anchors match a position and not a character, so they add nothing to the sample.
        case '^':
        case '$':
            return "";
        case '\\':
            return at_ < p_.size() ? std::string(1, p_[at_++]) : "";
        default:
            return std::string(1, c);
        }
    }

    std::string Bracket()
    {
        const bool negated = at_ < p_.size() && p_[at_] == '^';
        at_ += negated ? 1 : 0;
        std::string members;
        bool firstMember = true;
        while (at_ < p_.size() && (p_[at_] != ']' || firstMember)) {
            // Ranges are collected as written: [A-C] gives A, its first character.
            members += p_[at_++];
            firstMember = false;
        }
        ++at_;
        if (!negated) {
            return members.empty() ? "" : std::string(1, members[0]);
        }
        // The first candidate that the bracket does not list is taken: X, or 0 for [^X].
        for (char candidate : std::string("X0a-_ ")) {
            if (members.find(candidate) == std::string::npos) {
                return std::string(1, candidate);
            }
        }
        return "";
    }

    std::string Repeat(const std::string& atom)
    {
        if (at_ >= p_.size()) {
            return atom;
        }
        const char q = p_[at_];
        if (q == '*' || q == '?') {
            ++at_;
            return "";
        }
        if (q == '+') {
            ++at_;
            return atom;
        }
        if (q == '{') {
            const std::size_t close = p_.find('}', at_);
            // atoi stops at the comma or brace, so {2,5} gives 2 and {0,1} leads to an empty text.
            const int least = std::atoi(p_.substr(at_ + 1).c_str());
            at_ = close == std::string::npos ? p_.size() : close + 1;
            std::string out;
            for (int i = 0; i < least; ++i) {
                out += atom;
            }
            return out;
        }
        return atom;
    }

    // Refers to the caller's string, which has to live as long as the sampler. The position is not
    // reset either, so one sampler gives one sample.
    const std::string& p_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<std::string> ModelsOfPattern(const std::string& pattern, const std::regex& whole)
{
    std::vector<std::string> models;
    for (const std::string& alternative : Alternatives(pattern)) {
        const std::string model = PatternSampler(alternative).Sample();
        // The sampler simplifies, so the full expression has the last word; alternatives without a
        // usable sample add nothing to the list.
        if (!model.empty() && std::regex_match(model, whole)) {
            models.push_back(model);
        }
    }
    return models;
}

DriveDatabase ParseDriveDatabase(const std::string& text, std::size_t& unreadable)
{
    DriveDatabase database;
    unreadable = 0;
    std::vector<RawEntry> raw = ReadEntries(text);
    // A pass of its own, because an entry may stand ahead of DEFAULT and still needs its names.
    for (const RawEntry& entry : raw) {
        if (entry.fields.size() == 5 && entry.fields[0] == "DEFAULT") {
            ReadAttributeOptions(entry.fields[4], {}, database.defaults);
        }
    }
    for (const RawEntry& entry : raw) {
        // Such entries are passed over without counting as unreadable; that count is for patterns
        // std::regex rejects.
        if (entry.fields.size() != 5) {
            continue;
        }
        const std::string& family = entry.fields[0];
        if (family == "DEFAULT" || family.rfind("VERSION", 0) == 0 || family.rfind("USB:", 0) == 0 ||
            family.rfind("$", 0) == 0) {
            continue;
        }
        DatabaseEntry parsed;
        parsed.family = family;
        parsed.modelPattern = entry.fields[1];
        parsed.firmwarePattern = entry.fields[2];
        parsed.presets = entry.fields[4];
        parsed.comments = entry.comments;
        try {
            parsed.model = std::regex(parsed.modelPattern, kExtended);
            parsed.firmware = std::regex(parsed.firmwarePattern.empty() ? ".*" : parsed.firmwarePattern, kExtended);
        } catch (const std::regex_error&) {
            ++unreadable;
            continue;
        }
        // Comments go first so that an active preset for the same id overwrites a commented-out
        // one.
        ReadAttributeOptions(parsed.comments, database.defaults, parsed.attributes);
        ReadAttributeOptions(parsed.presets, database.defaults, parsed.attributes);
        ReadTestedModels(parsed);
        database.entries.push_back(std::move(parsed));
    }
    return database;
}

const DatabaseEntry* FirstEntryFor(const DriveDatabase& database, const DatabaseModel& model,
                                   const DatabaseEntry* own)
{
    for (const DatabaseEntry& entry : database.entries) {
        if (!std::regex_match(model.model, entry.model)) {
            continue;
        }
        // An entry with a firmware pattern needs a known, matching firmware, except for own, which
        // is recognised by address and so must point into this database.
        if (entry.firmwarePattern.empty() || &entry == own ||
            (!model.firmware.empty() && std::regex_match(model.firmware, entry.firmware))) {
            return &entry;
        }
    }
    // Reached when nothing matched, so the result is null if the caller gave null. A found entry
    // is returned as a pointer into the database, which must not be changed while the pointer is
    // in use.
    return own;
}
