/*
 * Registers the monitor as an event source in the registry and hands out the event log in use.
 * Registration builds the exact bytes that the two values should hold, compares them with what the
 * key already has, and writes only on a difference, so a matching key is left alone at later
 * starts. Separately, EventLog and SetEventLogForTesting work on one shared seam, which is set up
 * with PlatformEventLog.
 */
#include "analysis/event_log.h"

#include "util/debug_log.h"
#include "util/platform_seam.h"

#include <cstring>

namespace {

// Low byte first, with a two-byte terminator that counts in the size: L"C:" becomes 43 00 3A 00 00
// 00.
std::vector<std::uint8_t> WideBytes(const std::wstring& text)
{
    std::vector<std::uint8_t> bytes;
    for (const wchar_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

// Low byte first whatever the host's byte order: 7 becomes 07 00 00 00.
std::vector<std::uint8_t> DwordBytes(std::uint32_t value)
{
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// Registered already for this program, as Windows reads it.
bool RegisteredFor(IRegistry& registry, RegistryKey key, const std::vector<std::uint8_t>& path)
{
    RegistryRawValue file;
    RegistryRawValue types;
    // The path is compared byte for byte, so one that differs only in letter case counts as
    // another file.
    return QueryWholeValue(registry, key, L"EventMessageFile", &file) == kErrorSuccess &&
           (file.type == kRegExpandSz || file.type == kRegSz) && file.data == path &&
           QueryWholeValue(registry, key, L"TypesSupported", &types) == kErrorSuccess && types.type == kRegDword &&
           types.data == DwordBytes(kEventTypesSupported);
}

PlatformSeam<IEventLog>& Seam()
{
    static PlatformSeam<IEventLog> seam(PlatformEventLog);
    return seam;
}

}  // namespace

bool RegisterEventLogSource(IRegistry& registry, const std::wstring& programPath)
{
    ScopedRegistryKey key;
    if (const long error = key.Create(registry, RegistryRoot::kLocalMachine, kEventSourceKey); error != kErrorSuccess) {
        DebugLog() << "EventSource Register Failed : " << error << std::endl;
        return false;
    }
    const std::vector<std::uint8_t> path = WideBytes(programPath);
    if (RegisteredFor(registry, key.Get(), path)) {
        return true;
    }
    const std::vector<std::uint8_t> types = DwordBytes(kEventTypesSupported);
    long error = registry.SetValue(key.Get(), L"EventMessageFile", kRegExpandSz, path.data(),
                                   static_cast<std::uint32_t>(path.size()));
    // A half-written pair does not pass for registered, since RegisteredFor needs both values to
    // match; the next call writes both again.
    if (error == kErrorSuccess) {
        error = registry.SetValue(key.Get(), L"TypesSupported", kRegDword, types.data(),
                                  static_cast<std::uint32_t>(types.size()));
    }
    if (error != kErrorSuccess) {
        DebugLog() << "EventSource Register Failed : " << error << std::endl;
        return false;
    }
    return true;
}

IEventLog& EventLog()
{
    return Seam().Get();
}

void SetEventLogForTesting(IEventLog* log)
{
    Seam().Use(log);
}
