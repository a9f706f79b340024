/*
 * Checks how page file entries turn into per-drive settings and back, how strictly their numbers
 * are parsed, and how the stored list is rebuilt after a change. The entry parser fills in a drive
 * that already carries its root, and the text function goes the other way. The rebuild tests copy
 * a "before" state, edit the copy and pass both with the stored list, because the difference
 * between the two states decides which entries may be touched.
 */
#include "optimizer/decimal_number.h"
#include "optimizer/page_file.h"

#include <gtest/gtest.h>

namespace {

// The defaults describe a drive without a page file, so a test that parses into it can see what
// the parser wrote.
PageFileDrive Drive(const wchar_t* root, PageFileMode mode = PageFileMode::None, std::int32_t initial = 0,
                    std::int32_t maximum = 0)
{
    return PageFileDrive{root, mode, initial, maximum};
}

TEST(PagingFileEntry, CustomSizes)
{
    PageFileDrive c = Drive(L"C:\\");
    EXPECT_TRUE(ParsePagingFileEntry(c, L"C:\\pagefile.sys 1024 2048"));
    EXPECT_EQ(c, Drive(L"C:\\", PageFileMode::Custom, 1024, 2048));
}

TEST(PagingFileEntry, ZeroSizesOrNoneAreSystemManaged)
{
    // A missing size leaves its field alone, and the drive starts at 0 and 0, so the bare path
    // ends up the same as an explicit "0 0". The third text adds tabs, repeated blanks and a
    // trailing blank as separators.
    for (const wchar_t* text : {L"D:\\pagefile.sys 0 0", L"D:\\pagefile.sys", L"D:\\pagefile.sys  \t0   0 "}) {
        PageFileDrive d = Drive(L"D:\\");
        EXPECT_TRUE(ParsePagingFileEntry(d, text)) << text;
        EXPECT_EQ(d, Drive(L"D:\\", PageFileMode::SystemManaged)) << text;
    }
}

TEST(PagingFileEntry, OneSizeNonZeroIsCustom)
{
    PageFileDrive c = Drive(L"C:\\");
    // One size other than zero is enough for Custom: 0 and 512 stay as given and are not taken as
    // system managed.
    EXPECT_TRUE(ParsePagingFileEntry(c, L"C:\\pagefile.sys 0 512"));
    EXPECT_EQ(c, Drive(L"C:\\", PageFileMode::Custom, 0, 512));
}

TEST(PagingFileEntry, OtherDriveOrCaseIsNotThisDrive)
{
    // The parser compares the root exactly, so "c:" is not "C:" here, although the rebuild below
    // does count a lower-case entry as the drive's own. The "?:" entry stands for all drives and
    // matches no single one.
    for (const wchar_t* text : {L"D:\\pagefile.sys 1 2", L"c:\\pagefile.sys 1 2", L"", L"   ", L"?:\\pagefile.sys"}) {
        PageFileDrive c = Drive(L"C:\\");
        EXPECT_FALSE(ParsePagingFileEntry(c, text)) << text;
        EXPECT_EQ(c.mode, PageFileMode::None) << text;
    }
}

TEST(PagingFileEntry, UnreadableNumbersLeaveTheirFields)
{
    struct Case {
        const wchar_t* text;
        std::int32_t initial;
        std::int32_t maximum;
    };
    // Each field is judged separately. 4294967296 is 2^32 and would become 0 if cut to 32 bits; it
    // counts as unreadable instead, so the initial size stays 100 while 300 is still taken. With
    // "50" alone, the maximum keeps its 200.
    const Case cases[] = {
        {L"C:\\pagefile.sys abc 300", 100, 300},
        {L"C:\\pagefile.sys 4294967296 300", 100, 300},
        {L"C:\\pagefile.sys 1e3 9999999999999999999999", 100, 200},
        {L"C:\\pagefile.sys 50", 50, 200},
        {L"C:\\pagefile.sys -5 -2147483648", -5, -2147483647 - 1},
        {L"C:\\pagefile.sys \xFF11\xFF12 7", 100, 7},  // full-width digits
    };
    for (const Case& c : cases) {
        // Starting from 100 and 200 rather than zeros tells a field left alone from one set to 0.
        PageFileDrive drive = Drive(L"C:\\", PageFileMode::Custom, 100, 200);
        EXPECT_TRUE(ParsePagingFileEntry(drive, c.text)) << c.text;
        EXPECT_EQ(drive.initialSize, c.initial) << c.text;
        EXPECT_EQ(drive.maximumSize, c.maximum) << c.text;
        EXPECT_EQ(drive.mode, PageFileMode::Custom) << c.text;
    }
}

TEST(PagingFileEntry, TextOfEachMode)
{
    EXPECT_EQ(PagingFileEntryText(Drive(L"C:\\")), L"");
    // The sizes 5 and 6 are ignored for a system managed drive. The text gets "0 0", which the
    // parser reads back as SystemManaged.
    EXPECT_EQ(PagingFileEntryText(Drive(L"C:\\", PageFileMode::SystemManaged, 5, 6)), L"C:\\pagefile.sys 0 0");
    EXPECT_EQ(PagingFileEntryText(Drive(L"E:\\", PageFileMode::Custom, 1024, 2048)), L"E:\\pagefile.sys 1024 2048");
}

TEST(DecimalNumber, AcceptsPlainSignedDecimals)
{
    struct Case {
        const wchar_t* text;
        std::int32_t value;
    };
    // Blanks around the number, a plus sign and leading zeros are allowed. The minimum is written
    // as -2147483647 - 1 because 2147483648 by itself does not fit a 32-bit int.
    for (const Case& c : {Case{L"0", 0}, Case{L"1024", 1024}, Case{L" 12 ", 12}, Case{L"-1", -1},
                          Case{L"+7", 7}, Case{L"2147483647", 2147483647}, Case{L"-2147483648", -2147483647 - 1},
                          Case{L"007", 7}}) {
        std::int32_t value = 99;
        EXPECT_TRUE(ParseDecimalInt32(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(DecimalNumber, RefusesEverythingElse)
{
    // 2147483648 and -2147483649 lie one step outside the 32-bit range on either side. The \xFF11
    // and \x0661 texts are digits in Unicode but not ASCII digits, and a blank between digits
    // refuses the whole text.
    for (const wchar_t* text : {L"", L" ", L"-", L"1e3", L"12abc", L"0x10", L"2147483648", L"4294967296",
                                L"-2147483649", L"\xFF11\xFF12", L"1 2", L"1.5", L"\x0661"}) {
        // 99 is a marker: a refused text must leave the output as it was, which the entry parser's
        // untouched fields agree with.
        std::int32_t value = 99;
        EXPECT_FALSE(ParseDecimalInt32(text, value)) << text;
        EXPECT_EQ(value, 99) << text;
    }
}

// The list stored after the user changed the page file controls.
class PagingFilesRebuild : public testing::Test {
protected:
    PageFileState before{false, {Drive(L"C:\\", PageFileMode::Custom, 1024, 2048),
                                 Drive(L"D:\\", PageFileMode::SystemManaged)}};
};

TEST_F(PagingFilesRebuild, ChangedDriveReplacesItsEntryInPlace)
{
    PageFileState after = before;
    after.drives[0] = Drive(L"C:\\", PageFileMode::Custom, 512, 512);
    // The D: entry has no sizes, though the text function would write "0 0" for a managed drive.
    // D: is unchanged, so its entry must come back as stored and not rewritten.
    const std::vector<std::wstring> stored = {L"C:\\pagefile.sys 1024 2048", L"D:\\pagefile.sys"};
    EXPECT_EQ(RebuildPagingFiles(stored, before, after),
              (std::vector<std::wstring>{L"C:\\pagefile.sys 512 512", L"D:\\pagefile.sys"}));
}

TEST_F(PagingFilesRebuild, EntriesTheDialogCannotShowStayAsTheyStood)
{
    PageFileState after = before;
    after.drives[1] = Drive(L"D:\\");  // D: to none
    // Only D: differs between the states, so only its entry goes. E: is in neither state, the x:
    // entry has another path and the last is no entry at all; they keep both text and order.
    const std::vector<std::wstring> stored = {L"E:\\pagefile.sys 10 20", L"C:\\pagefile.sys 1024 2048",
                                              L"D:\\pagefile.sys 0 0", L"x:\\swap\\pagefile.sys 1 1",
                                              L"garbage"};
    EXPECT_EQ(RebuildPagingFiles(stored, before, after),
              (std::vector<std::wstring>{L"E:\\pagefile.sys 10 20", L"C:\\pagefile.sys 1024 2048",
                                         L"x:\\swap\\pagefile.sys 1 1", L"garbage"}));
}

TEST_F(PagingFilesRebuild, ChangedDriveTakesItsLowerCaseAndRepeatedEntries)
{
    PageFileState after = before;
    after.drives[0] = Drive(L"C:\\", PageFileMode::SystemManaged);
    // Once C: has changed, both "c:" and "C:" entries belong to it. The new text takes the place
    // of the first one and the later one is dropped, so the drive is not listed twice.
    const std::vector<std::wstring> stored = {L"c:\\pagefile.sys 1 1", L"D:\\pagefile.sys",
                                              L"C:\\pagefile.sys 1024 2048"};
    EXPECT_EQ(RebuildPagingFiles(stored, before, after),
              (std::vector<std::wstring>{L"C:\\pagefile.sys 0 0", L"D:\\pagefile.sys"}));
}

TEST_F(PagingFilesRebuild, DriveWithoutEntryIsAppended)
{
    PageFileState after = before;
    after.drives[1] = Drive(L"D:\\", PageFileMode::Custom, 100, 200);
    // D: was managed in the state but has no stored entry to replace, so its new text goes to the
    // end.
    EXPECT_EQ(RebuildPagingFiles({L"C:\\pagefile.sys 1024 2048"}, before, after),
              (std::vector<std::wstring>{L"C:\\pagefile.sys 1024 2048", L"D:\\pagefile.sys 100 200"}));
}

TEST_F(PagingFilesRebuild, AllDrivesManagedIsTheSingleEntry)
{
    PageFileState after = before;
    after.allDrivesManaged = true;
    // The single "?:" entry replaces the whole list, even the E: entry that the states do not
    // know.
    EXPECT_EQ(RebuildPagingFiles({L"C:\\pagefile.sys 1024 2048", L"E:\\pagefile.sys"}, before, after),
              (std::vector<std::wstring>{L"?:\\pagefile.sys"}));
}

TEST_F(PagingFilesRebuild, LeavingAllDrivesManagedWithEveryDriveNoneIsEmpty)
{
    // The drives are equal in both states and only the flag differs. The "?:" entry must still go,
    // and with every drive at None nothing takes its place.
    const PageFileState managed{true, {Drive(L"C:\\"), Drive(L"D:\\")}};
    PageFileState after = managed;
    after.allDrivesManaged = false;
    EXPECT_TRUE(RebuildPagingFiles({L"?:\\pagefile.sys"}, managed, after).empty());
}

}  // namespace
