#pragma once
// The name of a drive's history log: model, "_", serial number and the extension, as the drive
// reports them, made safe as one file name in the program's folder. An ordinary name is kept
// unchanged, so existing logs keep theirs:
// - a character no Windows file name may hold (\ / : * ? " < > |, control characters, DEL)
//   becomes "%" and its code in two uppercase hexadecimal digits, e.g. "/" -> "%2F";
// - a "%" that the two characters after it would make read as such a code, or as "%25", becomes
//   "%25", so that "A%2FB" and "A/B" have names of their own; any other "%" stays;
// - a name that Windows would take for a device (CON, PRN, AUX, NUL, COM0-9, LPT0-9, CONIN$,
//   CONOUT$, CLOCK$, whatever follows a first dot) gets a leading "_".
#include <string>

// model and serial are narrow texts in the program's code page; extension includes its dot.
std::wstring HistoryFileName(const std::string& model, const std::string& serial, const wchar_t* extension);

// The mapping on a wide name.
std::wstring SafeFileName(const std::wstring& name);

// Whether two paths name one file on Windows, which does not tell upper from lower case.
bool SameFileName(const std::wstring& a, const std::wstring& b);
