#include "monitor/resource_text_win.h"

namespace {
constexpr int kMaxTextLength = 100;
}

std::wstring LoadResourceText(HINSTANCE instance, UINT id)
{
    wchar_t text[kMaxTextLength] = {};
    LoadStringW(instance, id, text, kMaxTextLength);
    return text;
}
