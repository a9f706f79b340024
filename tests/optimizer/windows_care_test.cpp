/*
 * Checks the text FormatWindowsCare builds from a WindowsCare record and how
 * TrimFromDisableDeleteNotify turns a registry-style value into a TRIM state. One filled record is
 * formatted in English and Japanese, while the older-Windows test starts from a default record and
 * sets just what it needs. The long expected strings are compared whole, so wording, line order,
 * the \r\n between lines and its absence after the last one all count.
 */
#include "optimizer/windows_care.h"

#include <gtest/gtest.h>

namespace {

WindowsCare TodaysCare()
{
    WindowsCare care;
    care.trimNtfs = true;
    care.trimRefs = false;
    care.scheduledOptimisation = true;
    // The three flags answer seeks, TRIM and write cache in that order: false, true, true prints
    // as "SSD, takes TRIM, write cache on", and nullopt prints as unknown.
    care.disks = {DiskCare{L"SIM SSD (Drive #0)", false, true, true},
                  DiskCare{L"SIM HDD (Drive #1)", true, false, false},
                  DiskCare{L"USB (Drive #2)", std::nullopt, std::nullopt, std::nullopt}};
    // Sizes "0 0" print as system managed, and 2048 << 20 bytes comes back as "now 2048 MB". The
    // second entry has no current size, so its "(now ...)" part is left out.
    care.pageFiles = {PageFileCare{L"C:\\pagefile.sys 0 0", std::uint64_t{2048} << 20},
                      PageFileCare{L"D:\\pagefile.sys 1024 4096", std::nullopt}};
    care.hibernation = true;
    care.hibernationFileBytes = std::uint64_t{3276} << 20;
    return care;
}

TEST(WindowsCare, EverySubjectOneLineInBothLanguages)
{
    EXPECT_EQ(FormatWindowsCare(TodaysCare(), UiLanguage::kEnglish),
              L"TRIM: on (NTFS), off (ReFS)\r\n"
              L"Scheduled drive optimisation: on\r\n"
              L"SIM SSD (Drive #0): SSD, takes TRIM, write cache on\r\n"
              L"SIM HDD (Drive #1): HDD (seeks), no TRIM, write cache off\r\n"
              L"USB (Drive #2): unknown, unknown, write cache unknown\r\n"
              L"Page file: C:\\pagefile.sys system managed (now 2048 MB), D:\\pagefile.sys 1024 4096 MB\r\n"
              L"Hibernation: on (hiberfil.sys 3276 MB)");
    EXPECT_EQ(FormatWindowsCare(TodaysCare(), UiLanguage::kJapanese),
              L"TRIM: 有効 (NTFS), 無効 (ReFS)\r\n"
              L"ドライブの最適化(スケジュール): 有効\r\n"
              L"SIM SSD (Drive #0): SSD, TRIM対応, 書き込みキャッシュ 有効\r\n"
              L"SIM HDD (Drive #1): HDD(シークあり), TRIM非対応, 書き込みキャッシュ 無効\r\n"
              L"USB (Drive #2): 不明, 不明, 書き込みキャッシュ 不明\r\n"
              L"ページングファイル: C:\\pagefile.sys システム管理 (現在 2048 MB), D:\\pagefile.sys 1024 4096 MB\r\n"
              L"休止状態: 有効 (hiberfil.sys 3276 MB)");
}

TEST(WindowsCare, OlderWindowsNoTaskNoPageFile)
{
    WindowsCare care;
    care.trimKnown = false;
    EXPECT_EQ(FormatWindowsCare(care, UiLanguage::kEnglish),
              L"TRIM: this Windows sends none (Windows 7 does)\r\n"
              L"Scheduled drive optimisation: no such task\r\n"
              L"Page file: none\r\n"
              L"Hibernation: unknown");
    // A "?:" path is the entry for page files managed on every drive, so no drive letter appears
    // in the line.
    care.pageFiles = {PageFileCare{L"?:\\pagefile.sys", std::nullopt}};
    EXPECT_NE(FormatWindowsCare(care, UiLanguage::kEnglish).find(L"Page file: system managed on every drive\r\n"),
              std::wstring::npos);
}

// Windows sends TRIM unless the value says 1; without the value it sends it.
TEST(WindowsCare, DisableDeleteNotifyAsWindowsReadsIt)
{
    EXPECT_EQ(TrimFromDisableDeleteNotify(std::nullopt), true);
    EXPECT_EQ(TrimFromDisableDeleteNotify(0u), true);
    EXPECT_EQ(TrimFromDisableDeleteNotify(1u), false);
}

}  // namespace
