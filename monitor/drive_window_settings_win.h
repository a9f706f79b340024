#pragma once
// The drive window's two switches in the settings file next to the program.

bool ReadHideSerialSetting();
bool ReadDisableTooltipsSetting();
// Writes both keys as "1" or "0".
void WriteDriveWindowSettings(bool hideSerial, bool disableTooltips);
