// The main window's small rules: the notification menu's states at start and the dialog flags.
#include "monitor/notification_menu_state.h"
#include "monitor/open_dialog_flag.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct VersionCase {
    WindowsVersion version;
    bool optimizerEnabled;
};

// The flag matters at 5.2, which XP x64 and Server 2003 share: the workstation is enabled and the
// server isn't. From 6.0 on, both kinds are enabled in these cases.
const VersionCase kVersions[] = {
    {{5, 0, true}, false},  // Windows 2000
    {{5, 1, true}, true},   // XP
    {{5, 2, true}, true},   // XP x64
    {{5, 2, false}, false}, // Server 2003
    {{6, 0, true}, true},   // Vista
    {{6, 0, false}, true},  // Server 2008
    {{6, 1, true}, true},   // 7
    {{4, 0, true}, false},
};

TEST(NotificationMenuState, TheOptimizerItemIsEnabledOnSupportedVersionsOnly)
{
    // The StartUp key stays 0 throughout, so the version is the one input that changes.
    for (const VersionCase& c : kVersions) {
        EXPECT_EQ(InitialNotificationMenuState(0, c.version).optimizerEnabled, c.optimizerEnabled)
            << c.version.major << "." << c.version.minor << (c.version.workstation ? " workstation" : " server");
    }
}

TEST(NotificationMenuState, TheStartUpItemIsCheckedForAnyNonZeroKey)
{
    const WindowsVersion seven{6, 1, true};
    EXPECT_FALSE(InitialNotificationMenuState(0, seven).startUpChecked);
    EXPECT_TRUE(InitialNotificationMenuState(1, seven).startUpChecked);
    EXPECT_TRUE(InitialNotificationMenuState(-1, seven).startUpChecked);
}

TEST(OpenDialogFlag, ASecondRunWhileOpenDoesNothing)
{
    OpenDialogFlag flag;
    int runs = 0;
    // Starts as true so that the later EXPECT_FALSE proves the inner call really returned false.
    bool nested = true;
    EXPECT_TRUE(flag.RunOnce([&] {
        ++runs;
        EXPECT_TRUE(flag.IsOpen());
        // This call comes while the outer one is still running, as when a command arrives during
        // an open dialog. It must return without running its function, so runs stays at 1.
        nested = flag.RunOnce([&] { ++runs; });
    }));
    EXPECT_FALSE(nested);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(flag.IsOpen());
    EXPECT_TRUE(flag.RunOnce([&] { ++runs; }));
    EXPECT_EQ(runs, 2);
}

TEST(OpenDialogFlag, IsClearedWhenTheRunThrows)
{
    OpenDialogFlag flag;
    // The exception has to reach the caller and still clear the flag, or later runs would be
    // turned away as if the dialog were open.
    EXPECT_THROW(flag.RunOnce([] { throw std::runtime_error("failed"); }), std::runtime_error);
    EXPECT_FALSE(flag.IsOpen());
}

}  // namespace
