/*
 * Lists fixed drive roots from the system or from a test's report, whichever source the seam
 * holds. ListFixedDriveRoots asks that source, and a report's masks pass through FixedDriveRoots,
 * so the letter rules hold for tests too.
 */
#include "optimizer/fixed_drives.h"

#include "util/platform_seam.h"

namespace {

constexpr int kLastLetterBit = 24;  // Y

class IFixedDrives {
public:
    virtual ~IFixedDrives() = default;
    virtual std::vector<std::wstring> Roots() const = 0;
};

class SystemFixedDrives : public IFixedDrives {
public:
    std::vector<std::wstring> Roots() const override { return SystemFixedDriveRoots(); }
};

// The drives a test reports.
class ReportedFixedDrives : public IFixedDrives {
public:
    std::vector<std::wstring> Roots() const override
    {
        const std::uint32_t fixedMask = report.fixedMask;
        // Turns the root's letter back into its bit: "D:\" gives 3, so the drive is fixed when
        // mask bit 8 is set.
        return FixedDriveRoots(report.logicalDriveMask, [fixedMask](const std::wstring& root) {
            return (fixedMask & (std::uint32_t{1} << (root[0] - L'A'))) != 0;
        });
    }

    FixedDriveReport report{};
};

// Built at the first call, so it does not depend on the order in which globals are constructed.
IFixedDrives& TheSystemFixedDrives()
{
    static SystemFixedDrives drives;
    return drives;
}

PlatformSeam<IFixedDrives> g_drives(TheSystemFixedDrives);
ReportedFixedDrives g_reported;

}  // namespace

std::vector<std::wstring> FixedDriveRoots(std::uint32_t logicalDriveMask,
                                          const std::function<bool(const std::wstring& root)>& isFixed)
{
    std::vector<std::wstring> roots;
    // A mask of 0x0C offers "C:\" and "D:\" to isFixed, which is not called for absent letters.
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
        // Copied, so the caller's report need not outlive this call.
        g_reported.report = *report;
        g_drives.Use(&g_reported);
    } else {
        g_drives.Use(nullptr);
    }
}

std::vector<std::wstring> ListFixedDriveRoots()
{
    return g_drives.Get().Roots();
}
