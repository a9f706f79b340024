// The release package's QXMonitor.ini (tools/package/QXMonitor.ini) names every key a person may
// set, in its section, commented out with the settings table's default, so that the file sets
// nothing and tells the truth; the keys only the monitor writes it leaves out.
#include "monitor/settings_table.h"
#include "util/text_convert.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

// "Section/Key" of each ";Key=value" line, with its value; and the active "Key=value" lines.
struct IniLines {
    std::map<std::string, std::string> commented;
    std::map<std::string, std::string> active;
};

IniLines ReadIni()
{
    std::ifstream file(QX_PACKAGE_INI_PATH);
    IniLines lines;
    std::string section;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.rfind("[", 0) == 0 && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const bool commented = line.rfind(";", 0) == 0;
        const std::string body = commented ? line.substr(1) : line;
        const std::size_t equals = body.find('=');
        if (equals == std::string::npos || body.find(' ') < equals) {
            continue;  // a comment in words
        }
        (commented ? lines.commented : lines.active)[section + "/" + body.substr(0, equals)] = body.substr(equals + 1);
    }
    return lines;
}

// Keys whose value is the program's own record, never a person's choice: the logon start's mark
// and what the monitor has told of the optimiser's settings.
bool IsWrittenByTheProgram(const SettingRow& row)
{
    const std::wstring key = row.key;
    return key == L"StartUp" || key == L"OptimizerDriftTold";
}

TEST(PackageSettingsFile, CommentsEveryKeyWithItsDefaultAndSetsNone)
{
    const IniLines ini = ReadIni();
    ASSERT_FALSE(ini.commented.empty()) << QX_PACKAGE_INI_PATH;
    EXPECT_TRUE(ini.active.empty()) << ini.active.begin()->first;
    std::size_t named = 0;
    for (const SettingRow& row : SettingsTable()) {
        const std::string name = ToNarrow(row.section) + "/" + ToNarrow(row.key);
        const auto found = ini.commented.find(name);
        if (IsWrittenByTheProgram(row)) {
            EXPECT_EQ(found, ini.commented.end()) << "only the monitor writes " << name;
            continue;
        }
        if (found == ini.commented.end()) {
            ADD_FAILURE() << name << " is missing: ;" << ToNarrow(row.key) << "=" << ToNarrow(DefaultText(row))
                          << " (" << row.meaning << ")";
            continue;
        }
        EXPECT_EQ(found->second, ToNarrow(DefaultText(row))) << name;
        ++named;
    }
    EXPECT_EQ(ini.commented.size(), named) << "a key the settings table does not know";
}

}  // namespace
