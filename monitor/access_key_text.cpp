#include "monitor/access_key_text.h"

// The Japanese form "(&G)" carries a letter that is not part of the word: it goes whole.
std::wstring WithoutAccessKey(const std::wstring& text)
{
    std::wstring bare;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'(' && i + 3 < text.size() && text[i + 1] == L'&' && text[i + 2] != L'&' &&
            text[i + 3] == L')') {
            i += 3;
        } else if (text[i] == L'&' && i + 1 < text.size()) {
            bare += text[++i];  // "&G" is "G", "&&" one "&"
        } else if (text[i] != L'&') {
            bare += text[i];
        }
    }
    return bare;
}
