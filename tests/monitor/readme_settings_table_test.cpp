// The README's table of the settings is the settings table's: row by row, in its order.
#include "monitor/settings_table.h"
#include "util/text_convert.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ReadmeRows starts collecting at a line equal to this whole text, and ExpectedRows puts it first,
// so a changed column needs the same change in README.md.
constexpr char kHeader[] = "| section | key | meaning | values | default | settings dialog |";

std::string ValuesText(SettingValues values)
{
    // Every case returns its own text and there is no default case, so "?" comes only from a value
    // outside these six.
    switch (values) {
    case SettingValues::kLanguage:
        return "\"ja\", \"en\" or \"auto\"; any other text reads as \"ja\"";
    case SettingValues::kSwitch:
        return "0 off, any other number on";
    case SettingValues::kInteger:
        return "any integer";
    case SettingValues::kDialogNumber:
        return "an integer but 0 and -2147483648 (see below)";
    case SettingValues::kNameList:
        return "attribute names joined by \",\"";
    case SettingValues::kText:
        return "a text";
    }
    return "?";
}

// A spin edit with ids 10 and 11 and the range 1 to 1000 reads "edit 10, up-down 11 (1 to 1000)".
std::string ControlText(const SettingControl& control)
{
    switch (control.kind) {
    case SettingControlKind::kSpinEdit:
        return "edit " + std::to_string(control.edit) + ", up-down " + std::to_string(control.spin) + " (" +
               std::to_string(control.low) + " to " + std::to_string(control.high) + ")";
    case SettingControlKind::kRadios: {
        std::string text = "radios";
        // Only the first radioCount entries are read. Ids 20 and 21 with the values 0 and 1 give
        // "radios 20 (0), 21 (1)".
        for (std::size_t i = 0; i < control.radioCount; ++i) {
            text += (i == 0 ? " " : ", ") + std::to_string(control.radios[i].id) + " (" +
                    std::to_string(control.radios[i].value) + ")";
        }
        return text;
    }
    case SettingControlKind::kCheckBox:
        return "check box " + std::to_string(control.check);
    case SettingControlKind::kAlertColumn:
        return control.column == AlertChoice::kBalloon ? "the alert rows' balloon column"
                                                       : "the alert rows' dialog column";
    case SettingControlKind::kNone:
        break;
    }
    return "none";
}

std::vector<std::string> ExpectedRows()
{
    // ReadmeRows keeps the header and the separator line too, so both must lead the expected rows.
    std::vector<std::string> rows = {kHeader, "|---|---|---|---|---|---|"};
    for (const SettingRow& row : SettingsTable()) {
        rows.push_back("| " + ToNarrow(row.section) + " | " + ToNarrow(row.key) + " | " + row.meaning + " | " +
                       ValuesText(row.values) + " | " + ToNarrow(DefaultText(row)) + " | " +
                       ControlText(row.control) + " |");
    }
    return rows;
}

// The table's lines: from its header to the first line that is no table row.
std::vector<std::string> ReadmeRows()
{
    // A file that does not open yields no lines, and the result is then empty.
    std::ifstream readme(QX_README_PATH);
    std::vector<std::string> rows;
    std::string line;
    bool inTable = false;
    while (std::getline(readme, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Once true this stays true, and the header line itself is already collected.
        inTable = inTable || line == kHeader;
        if (inTable) {
            // A blank line ends the table as well, so tables further down are not read.
            if (line.rfind("|", 0) != 0) {
                break;
            }
            rows.push_back(line);
        }
    }
    return rows;
}

TEST(ReadmeSettingsTable, IsTheSettingsTable)
{
    const std::vector<std::string> expected = ExpectedRows();
    const std::vector<std::string> readme = ReadmeRows();
    std::ostringstream table;
    for (const std::string& row : expected) {
        table << row << "\n";
    }
    // An unreadable README and a changed header both end here, before the comparison; the message
    // holds the full table, ready to be copied into README.md.
    ASSERT_FALSE(readme.empty()) << "README.md has no settings table; it is:\n" << table.str();
    EXPECT_EQ(readme, expected) << "The README's table of the settings should read:\n" << table.str();
}

}  // namespace
