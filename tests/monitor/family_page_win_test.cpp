// The real detail pages, made from the resource script as the drive window makes them, filled by
// the snapshots and read back control by control.
#include "monitor/dialog_item_number_win.h"
#include "monitor/drive_presentation.h"
#include "resources/resource.h"
#include "status/qx_idx_status.h"
#include "status/qx_jmf_status.h"
#include "tests/support/sample_statuses.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <map>

namespace {

// Builds the real dialog pages under a parent window that stays hidden, lets ShowDrivePage fill
// them, and reads the controls back as text. DetailPages creates the pages anew for each test and
// keeps them in the order the snapshots expect, JMF first and Barefoot second. Numbers are shown
// with the user's group separator, so Grouped builds the expected text from the same locale
// setting. The dialog procedure does no work of its own: TRUE for WM_INITDIALOG leaves the first
// focus to Windows, and FALSE leaves the other messages to the default handling.
INT_PTR CALLBACK PageProcedure(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// "16" "000" with the user's own group separator between.
std::wstring Grouped(std::initializer_list<const wchar_t*> groups)
{
    // Just the separator is taken from the locale; the caller decides where the digits are split.
    // It is read on each call, so no particular locale has to be set on the machine.
    wchar_t separator[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, ARRAYSIZE(separator));
    std::wstring text;
    for (const wchar_t* group : groups) {
        // The separator goes before every group but the first, so a single group comes back
        // unchanged.
        if (!text.empty()) {
            text += separator;
        }
        text += group;
    }
    return text;
}

// The fixture owns the parent window, and through it both pages. A failed ASSERT in SetUp skips
// the test body but still runs TearDown, which is why the parent is checked for null there.
class DetailPages : public testing::Test {
protected:
    void SetUp() override
    {
        // STATIC is a class Windows already has, so none needs registering. The style lacks
        // WS_VISIBLE, so no window appears while the tests run.
        parent_ = CreateWindowExW(0, L"STATIC", L"pages", WS_OVERLAPPEDWINDOW, 0, 0, 640, 400, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(parent_, nullptr);
        jmf_ = CreatePage(IDD_JMF_PAGE);
        barefoot_ = CreatePage(IDD_BAREFOOT_PAGE);
        ASSERT_NE(jmf_, nullptr);
        ASSERT_NE(barefoot_, nullptr);
        pages_ = {jmf_, barefoot_};
    }
    void TearDown() override
    {
        if (parent_ != nullptr) {
            DestroyWindow(parent_);  // and the pages with it
        }
    }

    HWND CreatePage(int id)
    {
        // The template is looked up in the running program's own module, so the resource script
        // must be linked into the test program; without it the result is null and SetUp stops.
        return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), parent_, PageProcedure, 0);
    }

    // The style bit of the page itself is read because IsWindowVisible also asks the parents, and
    // would be false for every page under the hidden parent.
    static bool Shown(HWND page) { return (GetWindowLongW(page, GWL_STYLE) & WS_VISIBLE) != 0; }

    static std::wstring Text(HWND page, int control)
    {
        // The buffer starts zeroed, so a control that cannot be read gives an empty text. Longer
        // texts are cut at 127 characters; the longest number here, twenty digits with six
        // separators, is far below that.
        wchar_t text[128] = {};
        GetDlgItemTextW(page, control, text, ARRAYSIZE(text));
        return text;
    }

    static void ExpectTexts(HWND page, const std::map<int, std::wstring>& expected)
    {
        for (const auto& [control, text] : expected) {
            // A missing control and an empty one both read as empty text, so the control's
            // existence is checked separately to make the failure clear.
            EXPECT_NE(GetDlgItem(page, control), nullptr) << "no control " << control;
            EXPECT_EQ(Text(page, control), text) << "control " << control;
        }
    }

    HWND parent_ = nullptr;
    HWND jmf_ = nullptr;
    HWND barefoot_ = nullptr;
    PageList pages_;
};

TEST_F(DetailPages, BarefootPage)
{
    // Both pages are hidden first, as the Barefoot snapshot shows its own page but leaves the
    // others alone. Otherwise the state of the JMF page would depend on its template.
    ShowWindow(jmf_, SW_HIDE);
    ShowWindow(barefoot_, SW_HIDE);
    CIDXStatus raw = SampleIDXStatus();
    raw.SetTotalSectorsRead(18446744073709551615ull);
    raw.SetTotalSectorsWritten(12345678);
    // The sample's small values would look the same with or without grouping; 2931 is long enough
    // to need a separator.
    raw.SetPowerOnHours(2931);
    ShowDrivePage(CQXIDXStatus(raw), pages_, false);
    EXPECT_TRUE(Shown(barefoot_));
    EXPECT_FALSE(Shown(jmf_));
    ExpectTexts(barefoot_, {
                               {IDC_BAREFOOT_SERIAL, L"SN0123456789"},
                               {IDC_BAREFOOT_FIRMWARE, L"1571"},
                               {IDC_BAREFOOT_POWER_CYCLE, L"103"},
                               {IDC_BAREFOOT_POWER_ON_HOURS, Grouped({L"2", L"931"})},
                               {IDC_BAREFOOT_AVERAGE_ERASE, L"120"},
                               {IDC_BAREFOOT_MAXIMUM_ERASE, L"150"},
                               {IDC_BAREFOOT_MINIMUM_ERASE, L"100"},
                               {IDC_BAREFOOT_READ_ERROR_RATE, L"101"},
                               {IDC_BAREFOOT_INITIAL_BAD_BLOCK, L"104"},
                               {IDC_BAREFOOT_PROGRAM_FAILURE, L"105"},
                               {IDC_BAREFOOT_ERASE_FAILURE, L"106"},
                               {IDC_BAREFOOT_READ_FAILURE, L"107"},
                               {IDC_BAREFOOT_ERROR_BITS, L"112"},
                               {IDC_BAREFOOT_CBE_SECTORS, L"113"},
                               {IDC_BAREFOOT_MAX_PE_SPEC, Grouped({L"10", L"000"})},
                               {40206, L"114"},
                               {40208, Grouped({L"18", L"446", L"744", L"073", L"709", L"551", L"615"})},
                               {40210, Grouped({L"12", L"345", L"678"})},
                               {40212, L"110"},
                               {40214, L"111"},
                           });
    // The same page is filled again without being made anew, so the mask has to replace the serial
    // already standing there.
    ShowDrivePage(CQXIDXStatus(raw), pages_, true);
    EXPECT_EQ(Text(barefoot_, IDC_BAREFOOT_SERIAL), L"**********");
}

TEST_F(DetailPages, JMFPage)
{
    // The other page is made visible on purpose: had it been hidden already, the check below would
    // pass even if the snapshot hid nothing.
    ShowWindow(barefoot_, SW_SHOWNORMAL);
    ShowDrivePage(CQXJMFStatus(SampleJMFStatus()), pages_, false);
    EXPECT_TRUE(Shown(jmf_));
    EXPECT_FALSE(Shown(barefoot_)) << "the JMF601/602 page hides the others itself";
    ExpectTexts(jmf_, {
                          {IDC_JMF_AVERAGE_ERASE, L"300"},
                          {IDC_JMF_MAXIMUM_ERASE, L"600"},
                          {IDC_JMF_GOOD_BLOCK, Grouped({L"16", L"000"})},
                          {IDC_JMF_SYSTEM_BLOCK, L"256"},
                          {IDC_JMF_POWER_CYCLE, L"33"},
                          {IDC_JMF_ECC_FAIL, L"258"},
                          {IDC_JMF_ECC_BANK, L"5"},
                          {IDC_JMF_ECC_CHANNEL, L"3"},
                          {IDC_JMF_ECC_ADDRESS, L"0x0A 0x00 0xFF"},
                          {IDC_JMF_FIRMWARE, L"0828"},
                          {IDC_JMF_FIRMWARE_DATE, L"08/08/25"},
                          {IDC_JMF_FLASH_VENDOR, L"Samsung"},
                          {IDC_JMF_FLASH_NAME, L"K9HCG08U1M"},
                          {IDC_JMF_BANKS, L"8"},
                          {IDC_JMF_CHANNELS, L"4"},
                          {IDC_JMF_FLASH_ID, L"0x2C 0x88 0x05 0xC6 0x89 0x00 0x00"},
                          {IDC_JMF_SERIAL, L"JM0001"},
                          {IDC_JMF_FLASH_TYPE, L"MLC"},
                      });
    // The second fill changes flash type and block count as well as masking the serial, so it also
    // shows that old values are overwritten.
    CJMFStatus slc = SampleJMFStatus();
    slc.SetFlashType(kFlashTypeSLC);
    slc.SetGoodBlockCount(1234567);
    ShowDrivePage(CQXJMFStatus(slc), pages_, true);
    EXPECT_EQ(Text(jmf_, IDC_JMF_SERIAL), L"**********");
    EXPECT_EQ(Text(jmf_, IDC_JMF_FLASH_TYPE), L"SLC");
    EXPECT_EQ(Text(jmf_, IDC_JMF_GOOD_BLOCK), Grouped({L"1", L"234", L"567"}));
}

TEST(SetDlgItemNumber, GroupsByTheUsersLocaleWithoutDecimals)
{
    // 999 and 1000 lie on either side of the first separator, and 4294967296 is one more than 32
    // bits can hold, so a narrowed value would show as 0.
    EXPECT_EQ(FormatUserNumber(0), L"0");
    EXPECT_EQ(FormatUserNumber(999), L"999");
    EXPECT_EQ(FormatUserNumber(1000), Grouped({L"1", L"000"}));
    EXPECT_EQ(FormatUserNumber(12345678), Grouped({L"12", L"345", L"678"}));
    EXPECT_EQ(FormatUserNumber(4294967296ull), Grouped({L"4", L"294", L"967", L"296"}));
}

}  // namespace
