#pragma once
// The Windows version Wine reports to the processes started from now on (winecfg -v NAME:
// win2k, winxp, winxp64, win2003, vista, win7, ...). Tests that change it take the ctest
// resource lock "winver", since every Wine process of the prefix sees the change.

// Runs winecfg and waits for it. False (and a failed test) when it does not succeed.
bool SetWineWindowsVersion(const wchar_t* name);

// Sets a version for the scope and puts back Wine's default, Windows 7, at its end.
class ScopedWindowsVersion {
public:
    explicit ScopedWindowsVersion(const wchar_t* name);
    ~ScopedWindowsVersion();
    ScopedWindowsVersion(const ScopedWindowsVersion&) = delete;
    ScopedWindowsVersion& operator=(const ScopedWindowsVersion&) = delete;
};
