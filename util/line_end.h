#pragma once
// How the programs end the lines of the files and texts they write (history logs, reports, the
// undo file): CR LF, as Windows text files have them.
constexpr char kLineEnd[] = "\r\n";
constexpr wchar_t kWideLineEnd[] = L"\r\n";
