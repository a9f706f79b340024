// Menus, accelerators, icons, manifest and version of the resource script, as the programs load
// them.
#include "tests/resources/resource_test_support.h"
#include "util/localized_resource_win.h"
#include "util/ui_language.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cwctype>
#include <string>
#include <vector>

namespace {

using qx::test::ResourceBytes;

// A menu as the programs load it in language, with its handle destroyed at scope end.
HMENU LoadMenuIn(int id, UiLanguage language)
{
    // LoadLocalizedMenu takes no language argument, so the choice goes through the current UI
    // language. It is set just before the load and put back to Japanese straight after, whatever
    // it was before, so an English load does not leak into later tests.
    SetCurrentUiLanguage(language);
    const HMENU menu = LoadLocalizedMenu(GetModuleHandleW(nullptr), static_cast<UINT>(id));
    SetCurrentUiLanguage(UiLanguage::kJapanese);
    return menu;
}

// Sole owner of the loaded menu. Copying is deleted because two owners would destroy one handle
// twice. Popups fetched with GetSubMenu belong to this menu and go with it, so they must not be
// used after the scope ends.
class ScopedMenu {
public:
    explicit ScopedMenu(int id, UiLanguage language = UiLanguage::kJapanese) : menu_(LoadMenuIn(id, language)) {}
    ~ScopedMenu()
    {
        if (menu_ != nullptr) {
            DestroyMenu(menu_);
        }
    }
    ScopedMenu(const ScopedMenu&) = delete;
    ScopedMenu& operator=(const ScopedMenu&) = delete;
    HMENU Get() const { return menu_; }

private:
    HMENU menu_;
};

// One row of an expected menu, and also what ItemAt reads back. The tests fill it by position in
// braces, so the order of the fields matters.
struct MenuItem {
    bool separator;
    UINT id;
    std::wstring text;
    bool grayed;
};

// Reads one item by position. The check is EXPECT because ASSERT cannot be used in a function that
// returns a value; on failure the zeroed buffers give a plain item with id 0 and no text.
MenuItem ItemAt(HMENU menu, int position)
{
    wchar_t text[256] = {};
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    // MIIM_STRING makes the call fill dwTypeData, and cch must hold the buffer's capacity
    // beforehand. A separator has no string, so its text stays empty.
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 256;
    EXPECT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info));
    // MFS_GRAYED covers two bits, the grayed and the disabled one, so an item with either of them
    // counts as grayed.
    return {(info.fType & MFT_SEPARATOR) != 0, info.wID, text, (info.fState & MFS_GRAYED) != 0};
}

// Looks up by position because a popup's heading has no command id to search for. A position that
// does not exist leaves the zeroed buffer, so the result is an empty string.
std::wstring PopupText(HMENU menu, int position)
{
    wchar_t text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
    return text;
}

// Compares a popup item by item, in order. A failed ASSERT leaves only this helper, so the calling
// test goes on to its next popup.
void ExpectItems(HMENU popup, const std::vector<MenuItem>& expected)
{
    ASSERT_NE(popup, nullptr);
    // With the count settled first, the loop cannot ask for a position outside the menu.
    ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        MenuItem actual = ItemAt(popup, static_cast<int>(i));
        EXPECT_EQ(actual.separator, expected[i].separator);
        // For a separator only its kind is compared; the id and text in the expected row are
        // fillers.
        if (!expected[i].separator) {
            EXPECT_EQ(actual.id, expected[i].id);
            EXPECT_EQ(actual.text, expected[i].text);
            EXPECT_EQ(actual.grayed, expected[i].grayed);
        }
    }
}

TEST(Menus, NotificationMenuHasItsItemsAndGrayedOptimiser)
{
    ScopedMenu menu(111);
    ASSERT_NE(menu.Get(), nullptr);
    ASSERT_EQ(GetMenuItemCount(menu.Get()), 2);
    EXPECT_EQ(PopupText(menu.Get(), 0), L"RightMenu");
    EXPECT_EQ(PopupText(menu.Get(), 1), L"LeftMenu");
    ExpectItems(GetSubMenu(menu.Get(), 0), {
                                               {false, 40000, L"設定(&S)", false},
                                               {false, 40003, L"スタートアップ(&T)", false},
                                               {true, 0, L"", false},
                                               {false, 40001, L"SSD快適設定(&O)", true},
                                               {true, 0, L"", false},
                                               {false, 40002, L"バージョン情報(&A)", false},
                                               {false, 40005, L"終了(&X)", false},
                                           });
    ExpectItems(GetSubMenu(menu.Get(), 1), {{false, 40004, L"Temp", false}});
    // Nothing is checked in the resource; the start-up mark is set at run time.
    EXPECT_EQ(GetMenuState(menu.Get(), 40003, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

// Command 104 of the help popup is the same one the accelerator table sends, so the two must
// change together.
TEST(Menus, ClassMenuHasExitAndAbout)
{
    ScopedMenu menu(109);
    ASSERT_NE(menu.Get(), nullptr);
    ASSERT_EQ(GetMenuItemCount(menu.Get()), 2);
    EXPECT_EQ(PopupText(menu.Get(), 0), L"ファイル(&F)");
    EXPECT_EQ(PopupText(menu.Get(), 1), L"ヘルプ(&H)");
    ExpectItems(GetSubMenu(menu.Get(), 0), {{false, 105, L"アプリケーションの終了(&X)", false}});
    ExpectItems(GetSubMenu(menu.Get(), 1), {{false, 104, L"バージョン情報(&A)...", false}});
}

// Ids, order, separators and the grayed item match the Japanese menu; only the visible texts
// differ. RightMenu and Temp stay untranslated in both.
TEST(Menus, EnglishMenusHaveTheSameItems)
{
    ScopedMenu menu(111, UiLanguage::kEnglish);
    ASSERT_NE(menu.Get(), nullptr);
    ASSERT_EQ(GetMenuItemCount(menu.Get()), 2);
    EXPECT_EQ(PopupText(menu.Get(), 0), L"RightMenu");
    ExpectItems(GetSubMenu(menu.Get(), 0), {
                                               {false, 40000, L"&Settings", false},
                                               {false, 40003, L"S&tart at Logon", false},
                                               {true, 0, L"", false},
                                               {false, 40001, L"SSD &Optimizer", true},
                                               {true, 0, L"", false},
                                               {false, 40002, L"&About", false},
                                               {false, 40005, L"E&xit", false},
                                           });
    ExpectItems(GetSubMenu(menu.Get(), 1), {{false, 40004, L"Temp", false}});

    // The first load has already put the language back to Japanese, so English has to be named
    // again here.
    ScopedMenu classMenu(109, UiLanguage::kEnglish);
    ASSERT_NE(classMenu.Get(), nullptr);
    EXPECT_EQ(PopupText(classMenu.Get(), 0), L"&File");
    EXPECT_EQ(PopupText(classMenu.Get(), 1), L"&Help");
    ExpectItems(GetSubMenu(classMenu.Get(), 0), {{false, 105, L"E&xit", false}});
    ExpectItems(GetSubMenu(classMenu.Get(), 1), {{false, 104, L"&About...", false}});
}

TEST(Accelerators, AltQuestionMarkAndAltSlashGiveCommand104)
{
    HACCEL table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(109));
    ASSERT_NE(table, nullptr);
    ACCEL entries[8] = {};
    // There is room for eight entries though two are expected, so an extra entry shows up as a
    // wrong count instead of being cut off.
    int count = CopyAcceleratorTableW(table, entries, 8);
    ASSERT_EQ(count, 2);
    const WORD keys[] = {'?', '/'};
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].key, keys[i]);
        EXPECT_EQ(entries[i].cmd, 104);
        // Equality with FALT after masking means Alt alone, without Control or Shift. FVIRTKEY
        // must be clear too, since the keys are compared as the characters '?' and '/', not as
        // virtual key codes.
        EXPECT_EQ(entries[i].fVirt & (FALT | FVIRTKEY | FCONTROL | FSHIFT), FALT);
    }
    DestroyAcceleratorTable(table);
}

// Sizes of the images in an icon group, from its directory (GRPICONDIR: 6 bytes, then 14 per
// image with width and height as the first two bytes, 0 meaning 256).
std::vector<int> IconSizes(int id)
{
    std::vector<std::uint8_t> bytes = ResourceBytes(RT_GROUP_ICON, id);
    std::vector<int> sizes;
    if (bytes.size() < 6) {
        return sizes;
    }
    // The count is a little-endian word at offset 4, so bytes 2, 0 mean two images.
    std::size_t count = bytes[4] | (bytes[5] << 8);
    // The second condition stops at a directory shorter than its count claims. With 34 bytes,
    // entries at offsets 6 and 20 are read, and a third at 34 is not.
    for (std::size_t i = 0; i < count && 6 + 14 * i + 1 < bytes.size(); ++i) {
        int width = bytes[6 + 14 * i];
        int height = bytes[6 + 14 * i + 1];
        // An image that is not square is reported as -1, which matches no expected size.
        sizes.push_back(width == height ? width : -1);
    }
    return sizes;
}

// LoadImageW scales an image when the group lacks the exact size, so this shows that the icon
// loads at that size, while IconSizes shows which sizes are stored. The result is 0 if the icon
// cannot be loaded.
int LoadedIconWidth(int id, int size)
{
    HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                               IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (icon == nullptr) {
        return 0;
    }
    ICONINFO info = {};
    int width = 0;
    // GetIconInfo hands over new bitmaps that the caller must delete. A monochrome icon has no
    // colour bitmap; its mask is then twice as high but just as wide, so the width still holds.
    if (GetIconInfo(icon, &info)) {
        BITMAP bitmap = {};
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        width = bitmap.bmWidth;
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    // Loaded without LR_SHARED, this icon belongs to the caller. The one LoadIconW returns in the
    // test below is shared and must not be destroyed.
    DestroyIcon(icon);
    return width;
}

TEST(Icons, LargeHoldsBothSizesAndSmallHoldsSixteen)
{
    EXPECT_EQ(IconSizes(107), (std::vector<int>{32, 16}));
    EXPECT_EQ(IconSizes(108), (std::vector<int>{16}));
    EXPECT_EQ(LoadedIconWidth(107, 32), 32);
    EXPECT_EQ(LoadedIconWidth(107, 16), 16);
    EXPECT_EQ(LoadedIconWidth(108, 16), 16);
    EXPECT_NE(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(107)), nullptr);
}

TEST(Manifest, AsksForAdministratorAndCommonControls6)
{
    std::vector<std::uint8_t> bytes = ResourceBytes(RT_MANIFEST, 1);
    ASSERT_FALSE(bytes.empty());
    std::string manifest(bytes.begin(), bytes.end());
    // The manifest is searched as plain text, so attribute order, quotes and spacing must match
    // exactly, even where XML would allow another form.
    EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos);
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos);
}

TEST(Manifest, DeclaresPerMonitorDpiAndTheSupportedWindowsVersions)
{
    std::vector<std::uint8_t> bytes = ResourceBytes(RT_MANIFEST, 1);
    const std::string manifest(bytes.begin(), bytes.end());
    // The leading '>' ties the match to the start of the element's content, while the opening tag
    // may still carry attributes.
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
    EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
    for (const char* id : {"e2011457-1546-43c5-a5fe-008deee3d3f0", "35138b9a-5d96-4fbd-8e2d-a2440225f93a",
                           "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38", "1f676c76-80e1-4239-95bb-83d0f6d0da78",
                           "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"}) {
        EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"{") + id + "}\"/>"), std::string::npos) << id;
    }
}

// The system takes the process as aware of each monitor's DPI (Wine knows the functions).
TEST(Manifest, TheProcessIsPerMonitorDpiAware)
{
    using GetContext = void* WINAPI();
    using GetAwareness = int WINAPI(void*);
    // The functions are looked up by name, so the test program still starts where user32 lacks
    // them, and the assertions below report it.
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    auto* context = reinterpret_cast<GetContext*>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
    auto* awareness = reinterpret_cast<GetAwareness*>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    ASSERT_NE(context, nullptr);
    ASSERT_NE(awareness, nullptr);
    // The value 2 is returned for both PerMonitor and PerMonitorV2, so this does not tell which of
    // the two took effect.
    EXPECT_EQ(awareness(context()), 2) << "DPI_AWARENESS_PER_MONITOR_AWARE";
}

// The manifest makes the loader take comctl32 from the side-by-side store, where version 6 lives
// (Wine reports 5.81 from DllGetVersion for either copy, so the path is what tells them apart).
TEST(Manifest, CommonControls6AreLoaded)
{
    // GetModuleHandleW only finds modules that are already loaded, so the controls are initialised
    // first.
    qx::test::InitControls();
    HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
    ASSERT_NE(comctl, nullptr);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(comctl, path, MAX_PATH);
    std::wstring lower(path);
    // The case of the path may vary and find is case-sensitive, so the path is lowered before the
    // search.
    for (wchar_t& c : lower) {
        c = static_cast<wchar_t>(towlower(c));
    }
    EXPECT_NE(lower.find(L"\\winsxs\\"), std::wstring::npos) << "comctl32 from elsewhere";
    EXPECT_NE(lower.find(L"common-controls_6595b64144ccf1df_6."), std::wstring::npos);
}

}  // namespace
