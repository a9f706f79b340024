#pragma once
// Dialog 103, the about box.
#include <windows.h>

// Runs the box modally, topmost; OK or Cancel ends it.
void RunAboutDialog(HINSTANCE instance, HWND owner);
