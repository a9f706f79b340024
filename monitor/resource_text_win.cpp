/*
 * Fetches a localized string by its identifier, passing 100 characters as the limit.
 */
#include "monitor/resource_text_win.h"

#include "util/localized_resource_win.h"

namespace {
constexpr int kMaxTextLength = 100;
}

std::wstring LoadResourceText(HINSTANCE instance, UINT id)
{
    return LoadLocalizedString(instance, id, kMaxTextLength);
}
