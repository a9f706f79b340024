/*
 * Pins down the fixed tables behind the dialog: registry tweaks for each Windows version,
 * services, tooltips and the list of fixed drives. The lookups are called directly with a version,
 * a drive mask or an index, so neither a dialog nor an engine is needed. Control numbers are
 * written out as literals, which means a changed resource number shows up as a failure. Two
 * settings are process-wide, the drive report and the interface language, and a test that changes
 * one puts it back.
 */
#include "optimizer/fixed_drives.h"
#include "optimizer/service_table.h"
#include "optimizer/tooltip_table.h"
#include "optimizer/tweak_table.h"
#include "resources/resource.h"
#include "util/ui_language.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include <string>
#include <vector>

namespace {

// Copies the names into wide strings, so that the comparisons are by content and keep the order of
// the rows.
std::vector<std::wstring> ValueNames(const std::vector<DwordTweak>& rows)
{
    std::vector<std::wstring> names;
    for (const DwordTweak& row : rows) {
        names.push_back(row.value);
    }
    return names;
}

// The third field matters: 5.2 with true gets the XP rows, while 5.2 with false gets five rows and
// neither LargeSystemCache nor EnableSuperfetch.
const WindowsVersion kXp{5, 1, true};
const WindowsVersion kXp64{5, 2, true};
const WindowsVersion kServer2003{5, 2, false};
const WindowsVersion kWindows2000{5, 0, true};
const WindowsVersion kVista{6, 0, true};
const WindowsVersion kSeven{6, 1, true};

TEST(TweakTable, XpHasLargeSystemCache)
{
    for (const WindowsVersion& v : {kXp, kXp64}) {
        EXPECT_EQ(ValueNames(DwordTweaksFor(v)),
                  (std::vector<std::wstring>{L"Enableprefetcher", L"NtfsDisable8dot3nameCreation",
                                             L"NtfsDisableLastAccessUpdate", L"NtfsMemoryUsage",
                                             L"EnableAutoLayout", L"LargeSystemCache"}));
        // The box to disable is the one whose row this version lacks: 40243 belongs to Superfetch,
        // just as 40122, disabled from Vista on, belongs to LargeSystemCache.
        EXPECT_EQ(TweakBoxDisabledFor(v), 40243);
    }
}

TEST(TweakTable, VistaAndLaterHaveSuperfetch)
{
    for (const WindowsVersion& v : {kVista, kSeven, WindowsVersion{10, 0, true}}) {
        const std::vector<DwordTweak> rows = DwordTweaksFor(v);
        // An ASSERT, because the lines below index row 5 and must not run on a shorter table.
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(std::wstring(rows[5].value), L"EnableSuperfetch");
        EXPECT_EQ(rows[5].box, 40243);
        EXPECT_EQ(std::wstring(rows[5].key),
                  L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters");
        EXPECT_EQ(rows[5].checked, 0u);
        EXPECT_EQ(rows[5].unchecked, 3u);
        EXPECT_FALSE(rows[5].defaultChecked) << "Superfetch runs without the value";
        EXPECT_EQ(TweakBoxDisabledFor(v), 40122);
    }
}

// Unchecking writes back what each Windows ships; the last-access box reads the value's low bit
// (0x80000002 system-managed and on, 0x80000003 system-managed and off).
TEST(TweakTable, UncheckedValuesAreThoseEachWindowsShips)
{
    // The fourth field of the version is the build, and the last-access value depends on it: 10.0
    // build 16299 still expects 0 while build 18362 expects 0x80000002. The 8.3 value already
    // changes from 0 to 2 by version 6.3.
    struct Case {
        WindowsVersion version;
        std::uint32_t eightDotThree, lastAccess;
    };
    const Case cases[] = {
        {kXp, 0, 0},
        {kSeven, 0, 0},
        {WindowsVersion{6, 3, true, 9600}, 2, 0},
        {WindowsVersion{10, 0, true, 16299}, 2, 0},
        {WindowsVersion{10, 0, true, 18362}, 2, 0x80000002},
        {WindowsVersion{10, 0, true, 22631}, 2, 0x80000002},
    };
    for (const Case& c : cases) {
        const std::vector<DwordTweak> rows = DwordTweaksFor(c.version);
        EXPECT_EQ(rows[1].unchecked, c.eightDotThree) << c.version.build;
        EXPECT_EQ(rows[2].unchecked, c.lastAccess) << c.version.build;
        // With mask 1, 0x80000003 leaves 1 and the box is checked, while 0x80000002 leaves 0 and
        // it is not. Comparing the whole value would match neither 1 nor 0.
        EXPECT_EQ(rows[2].checkedMask, 1u);
        EXPECT_EQ(rows[1].checkedMask, 0u);
    }
}

// Version 6.2 is the first that counts as 8. Version 10.0 covers both 10 and 11, so the build
// decides there: 19045 is still 10 and 22000 is already 11.
TEST(WindowsVersionRules, EightAndElevenAreToldApart)
{
    EXPECT_FALSE(IsWindows8OrLater(kSeven));
    EXPECT_TRUE(IsWindows8OrLater(WindowsVersion{6, 2, true, 9200}));
    EXPECT_TRUE(IsWindows8OrLater(WindowsVersion{10, 0, true, 18362}));
    EXPECT_FALSE(IsWindows11OrLater(WindowsVersion{10, 0, true, 19045}));
    EXPECT_TRUE(IsWindows11OrLater(WindowsVersion{10, 0, true, 22000}));
}

TEST(TweakTable, OtherSystemsGetNeitherRow)
{
    for (const WindowsVersion& v : {kServer2003, kWindows2000}) {
        EXPECT_EQ(DwordTweaksFor(v).size(), 5u);
        // A result of 0 means that there is no box to disable.
        EXPECT_EQ(TweakBoxDisabledFor(v), 0);
    }
}

// Checked does not always mean a larger number: a checked box writes 0 for the prefetcher and for
// automatic layout, 1 for the file name, last-access and cache rows, and 2 for memory usage. The
// order counts as well, since the engine's log numbers the rows by position.
TEST(TweakTable, RowsAsTheDialogShowsThem)
{
    const std::vector<DwordTweak> rows = DwordTweaksFor(kXp);
    struct Expected {
        int box;
        const wchar_t* key;
        std::uint32_t checked, unchecked;
        bool defaultChecked;
    };
    const Expected expected[] = {
        {40119, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters", 0, 3, false},
        {40120, L"SYSTEM\\CurrentControlSet\\Control\\FileSystem", 1, 0, false},
        {40124, L"SYSTEM\\CurrentControlSet\\Control\\FileSystem", 1, 0, false},
        {40126, L"SYSTEM\\CurrentControlSet\\Control\\FileSystem", 2, 1, false},
        {40125, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout", 0, 1, false},
        {40122, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management", 1, 0, false},
    };
    // Has to hold before the loop, which uses the index of rows for the six expected entries too.
    ASSERT_EQ(rows.size(), 6u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].box, expected[i].box) << i;
        EXPECT_EQ(std::wstring(rows[i].key), expected[i].key) << i;
        EXPECT_EQ(rows[i].checked, expected[i].checked) << i;
        EXPECT_EQ(rows[i].unchecked, expected[i].unchecked) << i;
        EXPECT_EQ(rows[i].defaultChecked, expected[i].defaultChecked) << i;
    }
    // The boot tweak is kept apart from the numeric rows because its value is the text N or Y.
    const TextTweak& boot = BootOptimizeTweak();
    EXPECT_EQ(boot.box, 40166);
    EXPECT_EQ(std::wstring(boot.key), L"SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction");
    EXPECT_EQ(std::wstring(boot.value), L"Enable");
    EXPECT_EQ(std::wstring(boot.checked), L"N");
    EXPECT_EQ(std::wstring(boot.unchecked), L"Y");
    EXPECT_FALSE(boot.defaultChecked);
}

TEST(FixedDrives, LettersAToYThatAreFixed)
{
    // Bits 0 to 25 are set, one for each letter from A to Z. The callback calls Z: fixed as well,
    // yet the result must leave it out.
    const std::uint32_t everyLetter = (1u << 26) - 1;
    const auto roots = FixedDriveRoots(everyLetter, [](const std::wstring& root) {
        return root == L"A:\\" || root == L"C:\\" || root == L"Y:\\" || root == L"Z:\\";
    });
    EXPECT_EQ(roots, (std::vector<std::wstring>{L"A:\\", L"C:\\", L"Y:\\"}));
}

// Bits 2 and 3 are C: and D:. Bit 25 is Z:, beyond the last letter listed, and bit 31 is no
// letter, so the callback must not be called for either.
TEST(FixedDrives, OnlyLettersOfTheMaskAreAsked)
{
    std::vector<std::wstring> asked;
    FixedDriveRoots((1u << 2) | (1u << 3) | (1u << 25) | (1u << 31), [&asked](const std::wstring& root) {
        asked.push_back(root);
        return true;
    });
    EXPECT_EQ(asked, (std::vector<std::wstring>{L"C:\\", L"D:\\"}));
}

TEST(FixedDrives, TestReportTakesThePlaceOfTheSystem)
{
    // The first mask holds the drives present, C:, D:, E: and Z:, and the second those that are
    // fixed, C:, E: and Z:. D: drops out as not fixed and Z: as the letter that is never listed,
    // which leaves C: and E:.
    const FixedDriveReport report{(1u << 2) | (1u << 3) | (1u << 4) | (1u << 25), (1u << 2) | (1u << 4) | (1u << 25)};
    SetFixedDrivesForTesting(&report);
    EXPECT_EQ(ListFixedDriveRoots(), (std::vector<std::wstring>{L"C:\\", L"E:\\"}));
    // Clearing the report must bring back the real drives, whatever this machine has, so the
    // result is compared with the system's own list.
    SetFixedDrivesForTesting(nullptr);
    EXPECT_EQ(ListFixedDriveRoots(), SystemFixedDriveRoots());
}

// The index ties a service to its combo box. Row 2 goes by another name from version 6.2 on, so
// the lookup there takes the version, while the name of row 1 stays the same.
TEST(ServiceTable, RowsByDisplayName)
{
    EXPECT_EQ(std::string(ServiceRowAt(0).displayName), "Indexing Service");
    EXPECT_EQ(ServiceRowAt(0).comboBox, 1005);
    EXPECT_EQ(std::string(ServiceRowAt(1).displayName), "Windows Search");
    EXPECT_EQ(ServiceRowAt(1).comboBox, 40252);
    EXPECT_EQ(std::string(ServiceRowAt(2).displayName), "Superfetch");
    EXPECT_STREQ(ServiceRowName(ServiceRowAt(2), kSeven), "Superfetch");
    EXPECT_STREQ(ServiceRowName(ServiceRowAt(2), WindowsVersion{6, 2, true, 9200}), "SysMain");
    EXPECT_STREQ(ServiceRowName(ServiceRowAt(1), WindowsVersion{10, 0, true, 22631}), "Windows Search");
    EXPECT_EQ(ServiceRowAt(2).comboBox, 40241);
}

TEST(ServiceTable, ItemMapping)
{
    EXPECT_EQ(std::wstring(ServiceItemText(0)), L"自動");
    EXPECT_EQ(std::wstring(ServiceItemText(1)), L"手動");
    EXPECT_EQ(std::wstring(ServiceItemText(2)), L"無効");
    // Item texts follow the language at the time of the call. Japanese is put back because other
    // tests expect it.
    SetCurrentUiLanguage(UiLanguage::kEnglish);
    EXPECT_EQ(std::wstring(ServiceItemText(0)), L"Auto");
    EXPECT_EQ(std::wstring(ServiceItemText(1)), L"Manual");
    EXPECT_EQ(std::wstring(ServiceItemText(2)), L"Disabled");
    SetCurrentUiLanguage(UiLanguage::kJapanese);
    // Start types 2, 3 and 4 give items 0, 1 and 2, so an item is the start type less 2. Types 5
    // and 6 lie past the known ones and give -1, like the first two.
    const int shown[] = {-1, -1, 0, 1, 2, -1, -1};  // boot and system start: no item stands for them
    for (std::uint32_t startType = 0; startType < 7; ++startType) {
        EXPECT_EQ(ServiceItemForStartType(startType), shown[startType]) << startType;
    }
    EXPECT_EQ(StartTypeForServiceItem(0), std::optional<std::uint32_t>(2));
    EXPECT_EQ(StartTypeForServiceItem(1), std::optional<std::uint32_t>(3));
    EXPECT_EQ(StartTypeForServiceItem(2), std::optional<std::uint32_t>(4));
    // Positions outside 0 to 2 give no start type, so -1 from the mapping above cannot be turned
    // into a setting.
    EXPECT_FALSE(StartTypeForServiceItem(-1));
    EXPECT_FALSE(StartTypeForServiceItem(3));
}

// Splits the table into two lists that keep its order, 23 tools by window and 7 by rectangle, and
// compares each with the expected order.
TEST(TooltipTable, ToolsInOrderWithTheirTexts)
{
    std::vector<int> byWindow;
    std::vector<int> byRectangle;
    for (const TooltipTool& tool : OptimizerTooltipTools()) {
        (tool.byRectangle ? byRectangle : byWindow).push_back(tool.control);
    }
    EXPECT_EQ(byWindow, (std::vector<int>{1005, 40119, 40120, 40124, 40125, 40166, 40122, 40126, 40243, 40241, 40252,
                                          40137, 40138, 40139, 40140, 1006, 1012, 1013, 1014, 1000, 40130, 40129,
                                          40131}));
    EXPECT_EQ(byRectangle, (std::vector<int>{1011, 1007, 1008, 1010, 1009, 1017, 1019}));
    // Every tool by window comes before every tool by rectangle.
    const auto& tools = OptimizerTooltipTools();
    // If the first 23 tools are all by window, and there are 23 of them in total, none can follow
    // a tool by rectangle.
    for (std::size_t i = 0; i < byWindow.size(); ++i) {
        EXPECT_FALSE(tools[i].byRectangle) << i;
    }
    const std::map<int, int> texts = {
        {1005, 40049}, {40119, 40023}, {40120, 40024}, {40124, 40025}, {40125, 40026}, {40166, 40027},
        {40122, 40028}, {40126, 40029}, {40243, 40048}, {40241, 40047}, {40252, 40050}, {40137, 40020},
        {40138, 40020}, {40139, 40020}, {40140, 40020}, {1006, 40020}, {1012, 40021}, {1013, 40021},
        {1014, 40021}, {1000, 40022}, {40130, 40022}, {40129, 40022}, {40131, 40022}, {1011, 40020},
        {1007, 40021}, {1008, 40022}, {1010, 40030}, {1009, 40049}, {1017, 40050}, {1019, 40047}};
    for (const TooltipTool& tool : tools) {
        // Several controls share a text, for example 40020 for 40137 to 40140, 1006 and 1011. A
        // control missing from the map makes at throw, so a new tool cannot pass unnoticed.
        EXPECT_EQ(tool.text, texts.at(tool.control)) << tool.control;
    }
}

}  // namespace
