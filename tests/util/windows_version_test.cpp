/*
 * Runs IsOptimizerSupported over a table of Windows versions and names the case that differs.
 */
#include "util/windows_version.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase {
    const char* name;
    WindowsVersion version;
    bool supported;
};

// The third version field matters at 5.2, where true is supported and false is not; at 6.0 both
// are supported.
const VersionCase kCases[] = {
    {"Windows 2000", {5, 0, true}, false},
    {"Windows XP", {5, 1, true}, true},
    {"Windows XP x64", {5, 2, true}, true},
    {"Windows Server 2003", {5, 2, false}, false},
    {"Windows Vista", {6, 0, true}, true},
    {"Windows Server 2008", {6, 0, false}, true},
    {"Windows 7", {6, 1, true}, true},
    {"Windows NT 4", {4, 0, true}, false},
};

TEST(WindowsVersion, OptimizerRunsOnXpVistaAndSevenOnly)
{
    for (const VersionCase& c : kCases) {
        EXPECT_EQ(IsOptimizerSupported(c.version), c.supported) << c.name;
    }
}

}  // namespace
