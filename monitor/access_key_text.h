#pragma once
// A control's text as it reads without its access key: "&Graph" and "グラフ(&G)" both read as
// the bare word, "&&" as one "&".
#include <string>

std::wstring WithoutAccessKey(const std::wstring& text);
