#pragma once
// The drive information window: a modeless dialog created once, hidden, and shown on demand. It
// shows one drive at a time (the drive list's selection): the erase count graph and the detail
// page of the drive's controller family, and copies the report of all drives to the clipboard.
#include <windows.h>

class CEraseCountGraph;
class CQXLogger;
class CQXSmart;

// Creates the window (hidden, modeless, owned by owner) and returns it; nullptr on failure.
// Called once per run, before the message loop; later calls return the window made first.
HWND CreateDriveWindow(HINSTANCE instance, HWND owner);

// Shows the window made by CreateDriveWindow and brings it to the foreground; no effect before.
void ShowDriveWindow();

// Gives the window's keys (Tab, Shift+Tab, Enter, Esc) their dialog meaning; true when message
// was the window's and has been handled, so the message loop must not dispatch it again.
bool HandleDriveWindowMessage(MSG& message);

// Refreshes the drives (a poll, with the observers told), shows the selected drive's page and
// repaints the window and its graph.
void UpdateDriveWindow(HWND window);

// The report of all drives, as the last refresh left them, to the clipboard as text. Does
// nothing when the clipboard is busy.
void CopyDriveReport(bool hideSerial);

// The window's graph (its view); nullptr while there is no window.
CEraseCountGraph* EraseCountGraph();

// The drive shown: the drive list's selection at the last update, -1 for none.
int DriveWindowSelectedDrive();

// Destroys the window and forgets it, so that the next CreateDriveWindow starts afresh.
void DestroyDriveWindow();

// The drives and history the window shows; the program's own (CQXSmart::Instance and
// CQXLogger::Instance) unless a test sets others before creating the window. nullptr: the
// program's own again.
void SetDriveWindowSourcesForTesting(CQXSmart* smart, CQXLogger* logger);
