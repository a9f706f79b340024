#include "optimizer/fixed_drives.h"

#include <optional>

namespace {

constexpr int kLastLetterBit = 24;  // Y

std::optional<FixedDriveReport> g_report;

}  // namespace

std::vector<std::wstring> FixedDriveRoots(std::uint32_t logicalDriveMask,
                                          const std::function<bool(const std::wstring& root)>& isFixed)
{
    std::vector<std::wstring> roots;
    for (int bit = 0; bit <= kLastLetterBit; ++bit) {
        if ((logicalDriveMask & (std::uint32_t{1} << bit)) == 0) {
            continue;
        }
        const std::wstring root{static_cast<wchar_t>(L'A' + bit), L':', L'\\'};
        if (isFixed(root)) {
            roots.push_back(root);
        }
    }
    return roots;
}

void SetFixedDrivesForTesting(const FixedDriveReport* report)
{
    if (report != nullptr) {
        g_report = *report;
    } else {
        g_report.reset();
    }
}

std::vector<std::wstring> ListFixedDriveRoots()
{
    if (!g_report) {
        return SystemFixedDriveRoots();
    }
    const std::uint32_t fixedMask = g_report->fixedMask;
    return FixedDriveRoots(g_report->logicalDriveMask, [fixedMask](const std::wstring& root) {
        return (fixedMask & (std::uint32_t{1} << (root[0] - L'A'))) != 0;
    });
}
