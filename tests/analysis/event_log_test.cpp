/*
 * Registers the program as an event source against an in-memory registry and checks the raw bytes,
 * the number of writes and the trace left by a refusal, then checks the numbers and severity bits
 * of the event kinds. Each registry case builds its own MemoryRegistry, so no state passes between
 * tests.
 */
#include "analysis/event_log.h"

#include "util/debug_capture.h"
#include "util/memory_registry.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Each character becomes two bytes, low byte first, and a two-byte terminator follows: "AB" gives
// 41 00 42 00 00 00. The text must stay within 16-bit characters where wchar_t is wider.
std::vector<std::uint8_t> Utf16(const std::wstring& text)
{
    std::vector<std::uint8_t> bytes;
    for (const wchar_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

const std::wstring kProgram = L"C:\\Tools\\QXMonitor\\QXMonitor.exe";

TEST(EventSource, RegisteredAsWindowsReadsIt)
{
    MemoryRegistry registry;
    ASSERT_TRUE(RegisterEventLogSource(registry, kProgram));
    const auto file = registry.GetRaw(RegistryRoot::kLocalMachine, kEventSourceKey, L"EventMessageFile");
    const auto types = registry.GetRaw(RegistryRoot::kLocalMachine, kEventSourceKey, L"TypesSupported");
    ASSERT_TRUE(file && types);
    EXPECT_EQ(file->type, kRegExpandSz);
    EXPECT_EQ(file->data, Utf16(kProgram));
    EXPECT_EQ(types->type, kRegDword);
    EXPECT_EQ(types->data, (std::vector<std::uint8_t>{7, 0, 0, 0})) << "error, warning and information";
    EXPECT_EQ(std::wstring(kEventSourceKey),
              L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\QXMonitor");

    // Taken after the first registration, so that the comparisons below count only the writes of
    // the later calls.
    const int writes = registry.SetCount();
    EXPECT_TRUE(RegisterEventLogSource(registry, kProgram));
    EXPECT_EQ(registry.SetCount(), writes) << "registered already: nothing is written";
    // Only the path differs, yet two writes are expected, not one.
    EXPECT_TRUE(RegisterEventLogSource(registry, L"D:\\Moved\\QXMonitor.exe"));
    EXPECT_EQ(registry.SetCount(), writes + 2) << "a program moved elsewhere registers its own path";
}

TEST(EventSource, ARegistryThatRefusesIsTraced)
{
    MemoryRegistry registry;
    registry.RefuseSetValue(L"EventMessageFile");
    // Capturing has to start before the call, because the text is traced during it.
    ScopedDebugCapture trace;
    EXPECT_FALSE(RegisterEventLogSource(registry, kProgram));
    EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"EventSource Register Failed : 5\n"}));
}

TEST(EventIds, StableAndEachSeverityInItsBits)
{
    std::set<std::uint32_t> numbers;
    for (const EventKind& kind : kEventKinds) {
        EXPECT_TRUE(numbers.insert(EventNumber(kind)).second) << kind.name << ": one number per event";
        // The mask keeps the top two bits, 31 and 30, where the severity sits.
        const std::uint32_t severity = kind.id & 0xC0000000;
        const std::uint32_t expected = kind.type == EventType::Error     ? kEventSeverityError
                                       : kind.type == EventType::Warning ? kEventSeverityWarning
                                                                         : kEventSeverityInformational;
        EXPECT_EQ(severity, expected) << kind.name;
    }
    // The numbers fleets forward by: they never change.
    EXPECT_EQ(EventNumber(kEventStarted), 1000u);
    EXPECT_EQ(EventNumber(kEventVerdictBad), 2002u);
    EXPECT_EQ(EventNumber(kEventReadFailed), 4002u);
}

}  // namespace
