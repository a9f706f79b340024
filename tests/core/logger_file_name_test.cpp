/*
 * Checks how a drive's model and serial number become the name of its log, first through
 * HistoryFileName and SafeFileName alone, then through a logger that creates the files. Characters
 * that can't stand in a file name turn into a percent sign and two hex digits, and a name Windows
 * would take for a device gets an underscore in front.
 */
#include "core/history_file_name.h"

#include "core/history_file.h"
#include "core/qx_logger.h"
#include "tests/support/sample_statuses.h"
#include "tests/support/temp_folder.h"
#include "util/program_locale.h"
#include "util/text_convert.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    std::string model;
    std::string serial;
    std::wstring name;
};

TEST(LoggerFileName, OrdinaryNamesStayAndUnsafeCharactersAreEscaped)
{
    // What counts for a device is the joined name up to its first dot. "CON" with "1" gives CON_1,
    // no device, and stays; "CON.X" gives CON and is prefixed. Case and a blank before the dot
    // make no difference, and COM10 is not reserved.
    const NameCase cases[] = {
        {"OCZ-VERTEX", "ABC123", L"OCZ-VERTEX_ABC123.csv"},
        {"IDX SSD 64GB", "SN 01.2", L"IDX SSD 64GB_SN 01.2.csv"},
        {"Model 100%", "x", L"Model 100%_x.csv"},
        {"A/B", "1", L"A%2FB_1.csv"},
        {"..\\..\\Windows\\x", "..", L"..%5C..%5CWindows%5Cx_...csv"},
        {"..", "/etc/passwd", L".._%2Fetc%2Fpasswd.csv"},
        {"a:b*c?d\"e<f>g|h", "", L"a%3Ab%2Ac%3Fd%22e%3Cf%3Eg%7Ch_.csv"},
        {"tab\there\x7f", "\x01\x1f", L"tab%09here%7F_%01%1F.csv"},
        {"", "", L"_.csv"},
        {"CON", "1", L"CON_1.csv"},
        {"CON.X", "1", L"_CON.X_1.csv"},
        {"nul .x", "1", L"_nul .x_1.csv"},
        {"com1.", "2", L"_com1._2.csv"},
        {"LPT9.a", "", L"_LPT9.a_.csv"},
        {"COM10.a", "", L"COM10.a_.csv"},
        {"CONOUT$.z", "", L"_CONOUT$.z_.csv"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(HistoryFileName(c.model, c.serial, L".csv"), c.name) << c.model << " / " << c.serial;
    }
    EXPECT_EQ(HistoryFileName("JMF SSD", "J1", L".log"), L"JMF SSD_J1.log");
}

TEST(LoggerFileName, NoCharacterLeavesTheFolder)
{
    // Covers each ASCII character but the terminating zero, in the model and the serial number
    // alike.
    for (int c = 1; c < 128; ++c) {
        const std::string model = "a" + std::string(1, static_cast<char>(c)) + "b";
        const std::wstring name = HistoryFileName(model, model, L".csv");
        EXPECT_EQ(name.find_first_of(L"\\/:*?\"<>|"), std::wstring::npos) << c;
        for (const wchar_t w : name) {
            EXPECT_GE(w, 0x20) << c;
        }
    }
    EXPECT_EQ(SafeFileName(L"\u65E5\u672C\u8A9E"), L"\u65E5\u672C\u8A9E");
    EXPECT_EQ(SafeFileName(std::wstring(L"a\u0001")), L"a%01");
}

// Drives whose names would lead elsewhere or to a device get their log in the folder itself.
TEST(LoggerFileName, LogsOfStrangeNamesLandInTheFolder)
{
    // Set before ToNarrow, since the Japanese model goes through narrow text and must come back as
    // the same file name.
    SetProgramLocale();
    TempFolder folder;
    const std::string japanese = ToNarrow(L"\u65E5\u672C\u8A9E SSD");
    CQXLogger logger(folder.Wide());
    logger.UpdateFrom({Barefoot("2009-Jan-05 00:00:00", 1, "..\\..\\up", "/x"),
                   Barefoot("2009-Jan-05 00:00:00", 1, "NUL.1", "x"),
                   Barefoot("2009-Jan-05 00:00:00", 1, japanese.c_str(), ""),
                   Barefoot("2009-Jan-05 00:00:00", 1, "a:b", "c")});
    // Four drives, four entries: none of the names led out of the folder or fell together with
    // another.
    EXPECT_EQ(folder.Count(), 4u);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.File(L"..%5C..%5Cup_%2Fx.csv")));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.File(L"_NUL.1_x.csv")));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.FileUtf8(u8"\u65E5\u672C\u8A9E SSD_.csv")));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.File(L"a%3Ab_c.csv")));
    // Drives are numbered in the order of the update, so 2 is the Japanese one.
    EXPECT_EQ(logger.LogPath(2), JoinPath(folder.Wide(), L"\u65E5\u672C\u8A9E SSD_.csv"));
}

}  // namespace
