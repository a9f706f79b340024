/*
 * Looks up strings, menus and dialog templates in the module's resources for the current interface
 * language and falls back to Japanese. Menus and dialogs go through FindLocalized, which falls
 * back when the whole resource is missing; strings fall back one by one, because a block can exist
 * without the wanted string. The resource bytes found are then handed to the system's indirect
 * menu and dialog functions, which take a template in memory instead of a resource name.
 */
#include "util/localized_resource_win.h"

#include "util/ui_language.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// Points into the loaded module's own resource data: nothing is copied or to be freed, and it
// holds only while the module stays loaded. Null data means not found.
struct ResourceBytes {
    const void* data = nullptr;
    DWORD size = 0;
};

ResourceBytes FindInLanguage(HINSTANCE instance, LPCWSTR type, LPCWSTR name, LanguageId language)
{
    const HRSRC info = FindResourceExW(instance, type, name, language);
    if (info == nullptr) {
        return {};
    }
    const HGLOBAL loaded = LoadResource(instance, info);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    return data != nullptr ? ResourceBytes{data, SizeofResource(instance, info)} : ResourceBytes{};
}

ResourceBytes FindLocalized(HINSTANCE instance, LPCWSTR type, LPCWSTR name)
{
    const ResourceBytes chosen = FindInLanguage(instance, type, name, ResourceLanguageId(CurrentUiLanguage()));
    if (chosen.data != nullptr) {
        return chosen;
    }
    return FindInLanguage(instance, type, name, kJapaneseLanguageId);
}

// A string table block holds 16 strings, each a 16-bit length and that many characters.
std::wstring StringInBlock(const ResourceBytes& block, UINT id)
{
    if (block.data == nullptr) {
        return std::wstring();
    }
    const auto* word = static_cast<const WCHAR*>(block.data);
    const auto* end = word + block.size / sizeof(WCHAR);
    // Strings have no index, so those before the wanted one are stepped over by their lengths. Id
    // 18 is at position 2 (18 % 16) of block 2 (18 / 16 + 1), after two skipped strings.
    for (UINT index = 0; word < end; ++index) {
        const std::size_t stored = *word;
        ++word;
        // A length running past the block is cut to what is left, so neither the copy nor the step
        // leaves the resource.
        const std::size_t length = std::min<std::size_t>(stored, static_cast<std::size_t>(end - word));
        if (index == id % 16) {
            return std::wstring(word, length);
        }
        word += length;
    }
    return std::wstring();
}

// A template may name the common controls' classes (the spin buttons), which exist once comctl32
// is loaded; the programs load it when first called, so a dialog asks for them first.
void RegisterCommonControls()
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
}

}  // namespace

std::wstring LoadLocalizedString(HINSTANCE instance, UINT id, std::size_t capacity)
{
    if (capacity == 0) {
        return std::wstring();
    }
    // Strings come in blocks of 16: a block can be there with this one string left out.
    const LPCWSTR blockName = MAKEINTRESOURCEW(id / 16 + 1);
    std::wstring text =
        StringInBlock(FindInLanguage(instance, RT_STRING, blockName, ResourceLanguageId(CurrentUiLanguage())), id);
    // Tests the text, not the block, so a string left empty in the chosen language is also taken
    // in Japanese.
    if (text.empty()) {
        text = StringInBlock(FindInLanguage(instance, RT_STRING, blockName, kJapaneseLanguageId), id);
    }
    // Capacity counts the terminating null of a caller's buffer: 10 leaves at most 9 characters.
    if (text.size() >= capacity) {
        text.resize(capacity - 1);
    }
    return text;
}

HMENU LoadLocalizedMenu(HINSTANCE instance, UINT id)
{
    const ResourceBytes menu = FindLocalized(instance, RT_MENU, MAKEINTRESOURCEW(id));
    if (menu.data == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return LoadMenuIndirectW(menu.data);
}

INT_PTR LocalizedDialogBox(HINSTANCE instance, UINT id, HWND owner, DLGPROC procedure, LPARAM parameter)
{
    const ResourceBytes dialog = FindLocalized(instance, RT_DIALOG, MAKEINTRESOURCEW(id));
    if (dialog.data == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return -1;
    }
    // Must come before the dialog is created, since creation fails when a control's class is not
    // registered.
    RegisterCommonControls();
    return DialogBoxIndirectParamW(instance, static_cast<LPCDLGTEMPLATEW>(dialog.data), owner, procedure,
                                   parameter);
}

HWND CreateLocalizedDialog(HINSTANCE instance, UINT id, HWND owner, DLGPROC procedure, LPARAM parameter)
{
    const ResourceBytes dialog = FindLocalized(instance, RT_DIALOG, MAKEINTRESOURCEW(id));
    if (dialog.data == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    RegisterCommonControls();
    // Returns once the window exists, whereas LocalizedDialogBox returns only after the dialog has
    // ended.
    return CreateDialogIndirectParamW(instance, static_cast<LPCDLGTEMPLATEW>(dialog.data), owner, procedure,
                                      parameter);
}
