// Access keys of the resource script in both languages: every control a user works reaches its
// own key or the key of the label (or group box) before it, no two controls of a window share one
// but for the few listed, and a Japanese text carries its key in the "(&X)" form.
#include "tests/resources/resource_test_support.h"
#include "util/localized_resource_win.h"
#include "util/text_compare.h"
#include "util/ui_language.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace qx::test;

// The key of a text: the character after its "&" ("&&" is a plain "&"); 0 for none.
wchar_t AccessKey(const std::wstring& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == L'&') {
            if (text[i + 1] != L'&') {
                return static_cast<wchar_t>(std::towupper(text[i + 1]));
            }
            ++i;
        }
    }
    return 0;
}

std::string Utf8(const std::wstring& text)
{
    std::string out(text.size() * 3 + 1, '\0');
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(),
                                         static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return out;
}

bool IsAscii(const std::wstring& text)
{
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80; });
}

bool IsClass(const TemplateItem& item, const wchar_t* name)
{
    return EqualIgnoringCase(item.className, name);
}

DWORD ButtonType(const TemplateItem& item)
{
    return item.style & BS_TYPEMASK;
}

bool IsLabel(const TemplateItem& item)
{
    return (IsClass(item, L"Static") && (item.style & WS_TABSTOP) == 0) ||
           (IsClass(item, L"Button") && ButtonType(item) == BS_GROUPBOX);
}

bool IsRadio(const TemplateItem& item)
{
    return IsClass(item, L"Button") && (ButtonType(item) == BS_AUTORADIOBUTTON || ButtonType(item) == BS_RADIOBUTTON);
}

// A control the user works: buttons (but OK and Cancel, whose keys are Enter and Esc), edits,
// lists and the graph, which takes the focus.
bool IsWorked(const TemplateItem& item)
{
    if (IsClass(item, L"Button")) {
        return ButtonType(item) != BS_GROUPBOX && item.id != IDOK && item.id != IDCANCEL;
    }
    return IsClass(item, L"Edit") || IsClass(item, L"ComboBox") ||
           (IsClass(item, L"Static") && (item.style & WS_TABSTOP) != 0);
}

// Keys two controls of a window share, where the English texts have no letter left (an access key
// must be a letter of the text): the dialog manager moves to each in turn.
const std::set<std::pair<int, wchar_t>> kSharedInEnglish = {
    {126, L'B'},  // "Disa&ble all", "Disable &boot file layout"
    {126, L'L'},  // "Disable &last access times", "Enable &Large System Cache"
    {126, L'P'},  // "Disable &Prefetch", "Raise the &Paged Pool limit"
};

struct DialogCase {
    int id;
    WORD language;
};

class AccessKeys : public testing::TestWithParam<DialogCase> {};

INSTANTIATE_TEST_SUITE_P(Dialogs, AccessKeys,
                         testing::Values(DialogCase{103, kJapanese}, DialogCase{113, kJapanese},
                                         DialogCase{115, kJapanese}, DialogCase{126, kJapanese},
                                         DialogCase{103, kEnglish}, DialogCase{113, kEnglish},
                                         DialogCase{115, kEnglish}, DialogCase{126, kEnglish}),
                         [](const testing::TestParamInfo<DialogCase>& info) {
                             return "Dialog" + std::to_string(info.param.id) +
                                    (info.param.language == kEnglish ? "English" : "Japanese");
                         });

// A control without a key of its own is reached by the label before it (the dialog manager moves
// from the label to the next control that takes the focus); a radio button of a group, by the
// group's label or by the arrow keys from a button of the group that has one; an edit or a list,
// also one Tab after the control before it (a radio button's own field, the path beside its
// "Change" button).
TEST_P(AccessKeys, EveryWorkedControlIsReachedByAKey)
{
    DialogTemplate dialog;
    ASSERT_TRUE(ReadDialogTemplate(ResourceBytes(RT_DIALOG, GetParam().id, GetParam().language), dialog));
    wchar_t labelKey = 0;       // of the last label, while no control has taken it
    bool groupReached = false;  // a key reaches the current radio group
    bool previousDirect = false;  // a key lands on the control before, with no label between
    for (const TemplateItem& item : dialog.items) {
        SCOPED_TRACE(testing::Message() << "control " << item.id << " \"" << Utf8(item.text) << "\"");
        if (IsRadio(item) && (item.style & WS_GROUP) != 0) {
            groupReached = false;
        }
        if (IsLabel(item)) {
            labelKey = AccessKey(item.text);
            previousDirect = false;
            continue;
        }
        if (!IsWorked(item)) {
            continue;
        }
        const bool own = IsClass(item, L"Button") && AccessKey(item.text) != 0;
        const bool byLabel = labelKey != 0;
        const bool isField = IsClass(item, L"Edit") || IsClass(item, L"ComboBox");
        if (IsRadio(item)) {
            groupReached = groupReached || own || byLabel;
            EXPECT_TRUE(groupReached);
        } else {
            EXPECT_TRUE(own || byLabel || (isField && previousDirect));
        }
        previousDirect = own || byLabel;
        labelKey = 0;
    }
}

TEST_P(AccessKeys, NoTwoControlsShareAKey)
{
    DialogTemplate dialog;
    ASSERT_TRUE(ReadDialogTemplate(ResourceBytes(RT_DIALOG, GetParam().id, GetParam().language), dialog));
    std::map<wchar_t, int> uses;
    for (const TemplateItem& item : dialog.items) {
        if (const wchar_t key = AccessKey(item.text)) {
            ++uses[key];
        }
    }
    for (const auto& [key, count] : uses) {
        const bool listed = GetParam().language == kEnglish && kSharedInEnglish.count({GetParam().id, key}) != 0;
        EXPECT_EQ(count, listed ? 2 : 1) << "key " << static_cast<char>(key);
    }
}

// Japanese: a key after the text in parentheses, before a closing colon; a text of Latin letters
// (the drive window's English texts) keeps the English form.
TEST_P(AccessKeys, JapaneseTextsCarryTheKeyInParentheses)
{
    if (GetParam().language != kJapanese) {
        GTEST_SKIP() << "English texts mark a letter of their own";
    }
    DialogTemplate dialog;
    ASSERT_TRUE(ReadDialogTemplate(ResourceBytes(RT_DIALOG, GetParam().id, kJapanese), dialog));
    for (const TemplateItem& item : dialog.items) {
        if (AccessKey(item.text) == 0 || IsAscii(item.text)) {
            continue;
        }
        std::wstring text = item.text;
        if (!text.empty() && text.back() == L':') {
            text.pop_back();
        }
        const bool mixedWithLatin = text.find(L"(&") == std::wstring::npos;
        if (mixedWithLatin) {
            // "Max PE &Count Specifcation の": a Latin word of the text is marked.
            const std::size_t at = text.find(L'&');
            EXPECT_TRUE(at + 1 < text.size() && text[at + 1] < 0x80) << Utf8(item.text);
            continue;
        }
        ASSERT_GE(text.size(), 4u);
        EXPECT_EQ(text.substr(text.size() - 4, 2), L"(&") << Utf8(item.text);
        EXPECT_EQ(text.back(), L')') << Utf8(item.text);
    }
}

// The notification menu's items each have a key of their own, in both languages; the never shown
// "LeftMenu" has none.
TEST(AccessKeysOfMenus, NotificationMenu)
{
    for (const UiLanguage language : {UiLanguage::kJapanese, UiLanguage::kEnglish}) {
        SetCurrentUiLanguage(language);
        const HMENU menu = LoadLocalizedMenu(GetModuleHandleW(nullptr), 111);
        SetCurrentUiLanguage(UiLanguage::kJapanese);
        ASSERT_NE(menu, nullptr);
        const HMENU popup = GetSubMenu(menu, 0);
        std::set<wchar_t> keys;
        int items = 0;
        for (int i = 0; i < GetMenuItemCount(popup); ++i) {
            wchar_t text[256] = {};
            if (GetMenuStringW(popup, static_cast<UINT>(i), text, 256, MF_BYPOSITION) == 0) {
                continue;  // a separator
            }
            ++items;
            const wchar_t key = AccessKey(text);
            EXPECT_NE(key, 0) << Utf8(text);
            EXPECT_TRUE(keys.insert(key).second) << Utf8(text);
        }
        EXPECT_EQ(items, 5);
        DestroyMenu(menu);
    }
}

}  // namespace
