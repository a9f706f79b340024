// The shipped wear table checked against a general S.M.A.R.T. tool's public drive database
// (smartmontools' drivedb.h, installed by Debian's smartmontools package and read where the
// package puts it; it is never copied here). For every SSD family that names a life or wear
// attribute, each model it was tested with (or, for a part of its pattern without one, a model
// the pattern matches) is given the attributes the database names for it; the line the table
// picks must then read an attribute the database names as wear, in the same sense, or say that
// the model reports no wear. The exceptions allowed are listed below with their reasons.
#include "drive/controller_detection.h"
#include "drive/wear_table.h"
#include "tests/drive/drive_database.h"
#include "tests/support/smart_sector_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

namespace {

// What a database name says an attribute is.
enum class Meaning {
    LifeLeft,    // a percent of life left
    LifeUsed,    // a percent of life used
    EraseCount,  // an average erase (program/erase, wear leveling) count
    NotWear,
};

Meaning MeaningOf(const std::string& name)
{
    const auto icase = std::regex::icase | std::regex::nosubs;
    static const std::regex left("Life.*(Left|Remain)|Remaining_Life|Media_Wearout_Indicator", icase);
    static const std::regex used("Life.*Used|Perc_Write/Erase_C", icase);
    static const std::regex count(
        "(Ave|Avg|Average)_?(Block-|SLC_|Program/|Write/)?(Erase|PE)_?(Count|Cnt|Ct|Cycles).*|Wear_Leveling_Count|"
        "Erase_C(ou)?nt|MaxAvgErase_Ct|Avg/Max_Erase_Count|Max/Avg/Min_Erase_Ct|Erase_Count_Max/Avg|SLC_Avg_Erase_Cnt",
        icase);
    if (std::regex_search(name, left)) {
        return Meaning::LifeLeft;
    }
    if (std::regex_search(name, used)) {
        return Meaning::LifeUsed;
    }
    return std::regex_match(name, count) ? Meaning::EraseCount : Meaning::NotWear;
}

// Whether the table's reading of an attribute agrees with what the database says it is. The
// normalized value of an erase count falls from 100 toward its rating, as S.M.A.R.T. normalized
// values do, so a count may be read either way.
bool SameSense(WearSource source, Meaning meaning)
{
    switch (source) {
    case WearSource::NormalizedLeft:
        return meaning == Meaning::LifeLeft || meaning == Meaning::EraseCount;
    case WearSource::NormalizedUsed:
    case WearSource::RawUsed:
        return meaning == Meaning::LifeUsed;
    case WearSource::RawEraseCount:
        return meaning == Meaning::EraseCount;
    case WearSource::None:
        break;
    }
    return false;
}

const char* SourceName(WearSource source)
{
    switch (source) {
    case WearSource::NormalizedLeft:
        return "left";
    case WearSource::NormalizedUsed:
        return "used";
    case WearSource::RawUsed:
        return "raw-used";
    case WearSource::RawEraseCount:
        return "erase";
    case WearSource::None:
        break;
    }
    return "none";
}

// A reading the database's names would call wrong, and why it is right all the same.
struct AllowedException {
    const char* family;  // the database family, whole
    std::uint8_t id;
    WearSource source;
    const char* reason;
};

const AllowedException kAllowed[] = {
    {"Crucial/Micron Client SSDs", 202, WearSource::RawUsed,
     "Micron's attribute tables give 202's raw value as the percent of life used and its normalized value as "
     "what is left; the normalized value wraps past 100 on some (an MX500 shows 230), the raw value does not"},
    {"Micron 5100 Pro / 52x0 / 5300 SSDs", 202, WearSource::RawUsed,
     "Micron's own drives: 202's raw value is the percent of life used, as on the Crucial ones"},
};

const AllowedException* FindAllowed(const std::string& family, std::uint8_t id, WearSource source)
{
    for (const AllowedException& allowed : kAllowed) {
        if (family == allowed.family && id == allowed.id && source == allowed.source) {
            return &allowed;
        }
    }
    return nullptr;
}

// The families the monitor decodes itself (Barefoot, JMF601/602) are never looked up in the
// table. A JMF's 232 holds its firmware date (YYMMDD) where the database says so.
bool DecodedByItsOwnFamily(const std::map<std::uint8_t, std::string>& attributes)
{
    SmartSectorBuilder sector;
    int slots = 0;
    for (const auto& attribute : attributes) {
        if (slots++ >= 30) {
            break;
        }
        if (attribute.first == 232 && attribute.second == "Firmware_Version_Info") {
            sector.Entry(attribute.first, 4, {'0', '9', '0', '5', '2', '2'});
        } else {
            sector.Entry(attribute.first, 3, {100, 100});
        }
    }
    return DetectController(sector.Data()) != ControllerCode::None;
}

std::string DatabasePath()
{
#ifdef QX_DRIVE_DATABASE
    return QX_DRIVE_DATABASE;
#else
    return {};
#endif
}

struct Tally {
    std::size_t families = 0;
    std::size_t models = 0;
    std::size_t right = 0;
    std::size_t noWear = 0;
    std::size_t dropped = 0;
    std::size_t allowed = 0;
    std::size_t ownFamily = 0;
    std::vector<std::string> wrong;
    std::vector<std::string> droppedModels;
    std::set<std::string> allowedUsed;
};

std::string Describe(const DatabaseModel& model, const DatabaseEntry& entry)
{
    return "\"" + model.model + "\" (" + entry.family + ")";
}

void Check(const WearTable& table, const DatabaseModel& model, const DatabaseEntry& entry, Tally& tally)
{
    const auto& attributes = entry.attributes;
    ++tally.models;
    const auto reports = [&attributes](std::uint8_t id) { return attributes.count(id) != 0; };
    const WearRule* rule = table.Find(model.model, reports);
    if (rule == nullptr) {
        ++tally.dropped;
        tally.droppedModels.push_back(Describe(model, entry));
        return;
    }
    if (rule->source == WearSource::None) {
        ++tally.noWear;
        return;
    }
    std::uint8_t id = 0;
    for (std::uint8_t candidate : rule->wearIds) {
        if (reports(candidate)) {
            id = candidate;
            break;
        }
    }
    const std::string& name = attributes.at(id);
    const Meaning meaning = MeaningOf(name);
    if (SameSense(rule->source, meaning)) {
        ++tally.right;
        return;
    }
    if (const AllowedException* allowed = FindAllowed(entry.family, id, rule->source)) {
        ++tally.allowed;
        tally.allowedUsed.insert(std::string(allowed->family) + ", " + std::to_string(allowed->id) + " " +
                                 SourceName(allowed->source) + ": " + allowed->reason);
        return;
    }
    tally.wrong.push_back(Describe(model, entry) + " line \"" + rule->pattern + "\" reads " + std::to_string(id) + " " +
                          name + " as " + SourceName(rule->source) +
                          (meaning == Meaning::NotWear ? " (not wear)" : " (wrong sense)"));
}

// The reading of the database's form on a text of its shape: a header comment holding the
// array's declaration, the DEFAULT names, an entry of joined literals with escapes, commented-out
// presets, tested models across comment lines (and in the comment before the entry), a
// firmware pattern, and the USB entries, which are left out.
TEST(DriveDatabaseReading, EntriesNamesAndModels)
{
    const std::string text = R"(/*
const drive_settings builtin_knowndrives[] = {
 */
  { "VERSION: 7.3", "-", "-", "Version information", "" },
  { "DEFAULT", "-", "-", "Default settings",
    "-v 9,raw24(raw8),Power_On_Hours "
    "-v 233,raw48,Media_Wearout_Indicator,SSD "
  },
  // EXAMPLE SSD X1/FW01
  { "Example SSDs", // tested with EXAMPLE SSD 120GB/1.0,
      // EXAMPLE SSD 240GB/1.1, a note without a model
    "EXAMPLE SSD (120|240)GB|"
    "EXAMPLE SSD X[0-9]|"
    "EXAMPLE\\.MINI [A-C]{2}", // "quoted, and a comma"
    "", "",
  //"-v 9,raw24(raw8),Power_On_Hours "
  //"-v 233,raw48,Media_Wearout_Indicator "
    "-v 231,raw48,SSD_Life_Left "
    "-v 173,raw48"
  },
  { "Example firmware line", "EXAMPLE SSD 120GB", "2\..*", "", "-v 202,raw48,Percent_Lifetime_Used " },
  { "USB: Example; bridge", "0x1234:0x5678", "", "", "-d sat" },
/*
}; // builtin_knowndrives[]
 */
)";
    std::size_t unreadable = 9;
    const DriveDatabase database = ParseDriveDatabase(text, unreadable);
    EXPECT_EQ(unreadable, 0u);
    ASSERT_EQ(database.entries.size(), 2u);
    EXPECT_EQ(database.defaults.at(233), "Media_Wearout_Indicator");
    const DatabaseEntry& entry = database.entries[0];
    EXPECT_EQ(entry.family, "Example SSDs");
    EXPECT_EQ(entry.modelPattern, "EXAMPLE SSD (120|240)GB|EXAMPLE SSD X[0-9]|EXAMPLE\\.MINI [A-C]{2}");
    EXPECT_EQ(entry.attributes, (std::map<std::uint8_t, std::string>{{9, "Power_On_Hours"},
                                                                     {173, "Unknown_Attribute"},
                                                                     {231, "SSD_Life_Left"},
                                                                     {233, "Media_Wearout_Indicator"}}));
    ASSERT_EQ(entry.examples.size(), 3u);
    EXPECT_EQ(entry.examples[0].model, "EXAMPLE SSD X1");
    EXPECT_EQ(entry.examples[0].firmware, "FW01");
    EXPECT_EQ(entry.examples[1].model, "EXAMPLE SSD 120GB");
    EXPECT_EQ(entry.examples[2].model, "EXAMPLE SSD 240GB");
    EXPECT_EQ(ModelsOfPattern(entry.modelPattern, entry.model),
              (std::vector<std::string>{"EXAMPLE SSD 120GB", "EXAMPLE SSD X0", "EXAMPLE.MINI AA"}));

    // The tool's own search: the first entry that model and firmware fit.
    const DatabaseEntry* firmwareLine = &database.entries[1];
    EXPECT_EQ(FirstEntryFor(database, {"EXAMPLE SSD 120GB", "1.0"}, firmwareLine), &entry);
    EXPECT_EQ(FirstEntryFor(database, {"EXAMPLE SSD 120GB", ""}, &entry), &entry);
    EXPECT_EQ(firmwareLine->attributes.at(202), "Percent_Lifetime_Used");
}

TEST(DriveDatabaseReading, WhatTheNamesSay)
{
    struct Case {
        const char* name;
        Meaning meaning;
    };
    const Case cases[] = {
        {"SSD_Life_Left", Meaning::LifeLeft},          {"Lifetime_Remaining%", Meaning::LifeLeft},
        {"Media_Wearout_Indicator", Meaning::LifeLeft}, {"Perc_Rated_Life_Remain", Meaning::LifeLeft},
        {"Percent_Lifetime_Used", Meaning::LifeUsed},   {"Perc_Write/Erase_Count", Meaning::LifeUsed},
        {"Drive_Life_Used%", Meaning::LifeUsed},        {"Wear_Leveling_Count", Meaning::EraseCount},
        {"Average_Erase_Count", Meaning::EraseCount},   {"Ave_Block-Erase_Count", Meaning::EraseCount},
        {"Avg_Write/Erase_Count", Meaning::EraseCount}, {"Erase_Count", Meaning::EraseCount},
        {"Wear_Range_Delta", Meaning::NotWear},         {"Max_Erase_Count", Meaning::NotWear},
        {"Total_Erase_Count", Meaning::NotWear},        {"Erase_Fail_Count", Meaning::NotWear},
        {"Workld_Media_Wear_Indic", Meaning::NotWear},  {"Lifetime_Writes_GiB", Meaning::NotWear},
        {"Unknown_JMF_Attribute", Meaning::NotWear},    {"Endurance_Limit_Met", Meaning::NotWear},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MeaningOf(c.name), c.meaning) << c.name;
    }
}

TEST(WearTableAgainstDriveDatabase, EverySSDFamilyReadsItsWearAttributeInItsSense)
{
    const std::string path = DatabasePath();
    std::ifstream file(path);
    ASSERT_TRUE(file) << "the drive database \"" << path
                      << "\" cannot be read: tools/setup.sh installs Debian's smartmontools package";
    std::ostringstream text;
    text << file.rdbuf();
    std::size_t unreadable = 0;
    const DriveDatabase database = ParseDriveDatabase(text.str(), unreadable);
    EXPECT_EQ(unreadable, 0u) << "model patterns std::regex cannot take";

    WearTable table;
    ASSERT_TRUE(LoadWearTable(DefaultWearTablePath(), table));

    Tally tally;
    std::set<std::string> checked;  // a model listed by two entries of a family is counted once
    for (const DatabaseEntry& entry : database.entries) {
        std::vector<DatabaseModel> models = entry.examples;
        for (const std::string& made : ModelsOfPattern(entry.modelPattern, entry.model)) {
            bool covered = false;
            for (const DatabaseModel& tested : entry.examples) {
                covered = covered || tested.model == made;
            }
            if (!covered) {
                models.push_back({made, {}});
            }
        }
        bool counted = false;
        for (const DatabaseModel& model : models) {
            // The entry the tool itself would take for this drive says what its attributes are.
            const DatabaseEntry* taken = FirstEntryFor(database, model, &entry);
            if (taken != &entry) {
                continue;
            }
            bool namesWear = false;
            for (const auto& attribute : entry.attributes) {
                namesWear = namesWear || MeaningOf(attribute.second) != Meaning::NotWear;
            }
            if (!namesWear) {
                break;
            }
            if (!checked.insert(model.model).second) {
                continue;
            }
            if (DecodedByItsOwnFamily(entry.attributes)) {
                ++tally.ownFamily;
                continue;
            }
            if (!counted) {
                ++tally.families;
                counted = true;
            }
            Check(table, model, entry, tally);
        }
    }

    std::cout << "Drive database: " << database.entries.size() << " drive entries; " << tally.families
              << " SSD families that name a life or wear attribute, " << tally.models << " models\n"
              << "  right: " << tally.right << "\n  wrong: " << tally.wrong.size() << "\n  \"no wear reported\": "
              << tally.noWear << "\n  dropped: " << tally.dropped << "\n  allowed exceptions: " << tally.allowed
              << "\n  decoded by their own family: " << tally.ownFamily << "\n";
    for (const std::string& allowed : tally.allowedUsed) {
        std::cout << "  allowed: " << allowed << "\n";
    }
    for (const std::string& dropped : tally.droppedModels) {
        std::cout << "  dropped: " << dropped << "\n";
    }
    for (const std::string& wrong : tally.wrong) {
        std::cout << "  WRONG: " << wrong << "\n";
    }
    std::cout << std::flush;

    EXPECT_GE(tally.families, 50u) << "the database yields too few SSD families: its format may have changed";
    EXPECT_TRUE(tally.wrong.empty()) << tally.wrong.size() << " models read wrong (listed above)";
}

}  // namespace
