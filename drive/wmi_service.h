#pragma once
// The WMI service ("Winmgmt") that disk discovery needs. Windows only.

// True only when the service can be queried and is running.
bool IsWmiServiceRunning();

// Starts a stopped service and waits for it to run (at most 10 queries 500 ms apart). A
// service in a pending state is not waited for.
bool StartWmiService();
