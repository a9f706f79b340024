#include "util/localized_resource_win.h"

#include "util/ui_language.h"

#include <algorithm>

namespace {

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
    const auto* word = static_cast<const WCHAR*>(block.data);
    const auto* end = word + block.size / sizeof(WCHAR);
    for (UINT index = 0; word < end; ++index) {
        const std::size_t stored = *word;
        ++word;
        const std::size_t length = std::min<std::size_t>(stored, static_cast<std::size_t>(end - word));
        if (index == id % 16) {
            return std::wstring(word, length);
        }
        word += length;
    }
    return std::wstring();
}

}  // namespace

std::wstring LoadLocalizedString(HINSTANCE instance, UINT id, std::size_t capacity)
{
    const ResourceBytes block = FindLocalized(instance, RT_STRING, MAKEINTRESOURCEW(id / 16 + 1));
    if (block.data == nullptr || capacity == 0) {
        return std::wstring();
    }
    std::wstring text = StringInBlock(block, id);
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
    return CreateDialogIndirectParamW(instance, static_cast<LPCDLGTEMPLATEW>(dialog.data), owner, procedure,
                                      parameter);
}
