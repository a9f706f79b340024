#pragma once
// The drive information window: a modeless dialog created once, hidden, and shown on demand.
#include <windows.h>

// Creates the window (hidden, modeless, owned by owner) and returns it; nullptr on failure.
// Called once per run, before the message loop; later calls return the window made first.
HWND CreateDriveWindow(HINSTANCE instance, HWND owner);

// Shows the window made by CreateDriveWindow and brings it to the foreground; no effect before.
void ShowDriveWindow();
