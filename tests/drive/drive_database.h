#pragma once
// Reads a general S.M.A.R.T. tool's public drive database (smartmontools' drivedb.h, a C
// initializer list of five strings per entry: family, model regex, firmware regex, warning,
// presets) for the facts the wear table is checked against: each family's attribute names and
// the models it was tested with. Only facts are taken; nothing of the file is kept.
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <vector>

struct DatabaseModel {
    std::string model;
    std::string firmware;  // empty when not known (a model made from the pattern)
};

struct DatabaseEntry {
    std::string family;
    std::string modelPattern;     // POSIX extended regular expression, whole model
    std::string firmwarePattern;  // the same, empty for any firmware
    std::string presets;
    // Every attribute the entry names: in its presets (which override the default names) and in
    // its commented-out presets (attributes the drives report under their default names).
    std::map<std::uint8_t, std::string> attributes;
    std::string comments;  // the entry's comment text, in order
    std::vector<DatabaseModel> examples;  // tested models the pattern matches, then made ones

    std::regex model;
    std::regex firmware;
};

struct DriveDatabase {
    std::map<std::uint8_t, std::string> defaults;  // the DEFAULT entry's names
    std::vector<DatabaseEntry> entries;            // drive entries in file order (no USB, no VERSION)
};

// Parses the text; entries whose patterns std::regex cannot take are left out and counted.
DriveDatabase ParseDriveDatabase(const std::string& text, std::size_t& unreadable);

// One model that the pattern matches per top-level alternative of the pattern (a generated
// string is kept only when the whole pattern matches it).
std::vector<std::string> ModelsOfPattern(const std::string& pattern, const std::regex& whole);

// The first entry that a drive of this model and firmware takes, as the tool searches them; an
// entry with a firmware pattern is taken for an unknown firmware only when it is `own`.
const DatabaseEntry* FirstEntryFor(const DriveDatabase& database, const DatabaseModel& model,
                                   const DatabaseEntry* own);
