// A control's text as a screen reader names it: without its access key, in either language's form.
#include "monitor/access_key_text.h"

#include <gtest/gtest.h>

namespace {

TEST(AccessKeyText, TheBareTextOfEitherForm)
{
    const struct {
        const wchar_t* text;
        const wchar_t* bare;
    } cases[] = {
        {L"&Graph", L"Graph"},
        {L"グラフ(&G)", L"グラフ"},
        {L"ポーリング間隔(秒)(&P):", L"ポーリング間隔(秒):"},
        {L"Disable the &Tooltips", L"Disable the Tooltips"},
        {L"Save && &Close", L"Save & Close"},
        {L"Graph", L"Graph"},
        {L"(&&)", L"(&)"},
        {L"", L""},
        {L"&", L""},  // a lone mark at the end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithoutAccessKey(c.text), c.bare);
    }
}

}  // namespace
