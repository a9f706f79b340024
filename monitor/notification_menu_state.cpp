/*
 * Derives the menu's two start flags from the stored number and the Windows version.
 */
#include "monitor/notification_menu_state.h"

NotificationMenuState InitialNotificationMenuState(std::int32_t startUp, const WindowsVersion& version)
{
    NotificationMenuState state;
    state.startUpChecked = startUp != 0;
    state.optimizerEnabled = IsOptimizerSupported(version);
    return state;
}
