// The message table compiled into the program: every event's text loads as Event Viewer loads
// it (FormatMessage from the module, with the inserts as an argument array), and an event goes
// out through the system's event log functions.
#include "analysis/event_log.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring Formatted(const EventKind& kind, const std::vector<std::wstring>& inserts)
{
    std::vector<DWORD_PTR> arguments;
    for (const std::wstring& insert : inserts) {
        arguments.push_back(reinterpret_cast<DWORD_PTR>(insert.c_str()));
    }
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_ARGUMENT_ARRAY,
        GetModuleHandleW(nullptr), kind.id, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
        reinterpret_cast<LPWSTR>(&text), 0, reinterpret_cast<va_list*>(arguments.data()));
    std::wstring result = length == 0 ? L"" : std::wstring(text, length);
    LocalFree(text);
    return result;
}

TEST(EventMessages, EveryEventLoadsWithItsInserts)
{
    for (const EventKind& kind : kEventKinds) {
        std::vector<std::wstring> inserts;
        for (int i = 1; i <= kind.inserts; ++i) {
            inserts.push_back(L"<insert " + std::to_wstring(i) + L">");
        }
        const std::wstring text = Formatted(kind, inserts);
        ASSERT_FALSE(text.empty()) << kind.name << ": no message " << std::hex << kind.id;
        for (const std::wstring& insert : inserts) {
            EXPECT_NE(text.find(insert), std::wstring::npos) << kind.name;
        }
        EXPECT_EQ(text.find(L"%"), std::wstring::npos) << kind.name << ": an insert left unfilled";
    }
    EXPECT_EQ(Formatted(kEventVerdictBad, {L"#6", L"SIMDRIVE NV 512GB", L"Critical Warning: reliability degraded"}),
              L"Drive #6 (SIMDRIVE NV 512GB) is Bad (Critical Warning: reliability degraded).\r\n");
}

TEST(EventMessages, AnEventGoesOutThroughTheSystem)
{
    EXPECT_TRUE(PlatformEventLog().Report(kEventStarted, {L"3"}));
}

}  // namespace
