#pragma once
// A file that readers may open at any moment (a metrics file a collector scrapes, a report a
// script picks up) is replaced whole: the text is written beside it under a name of this
// process's own and renamed over it, so that a reader sees the old file or the new one, never
// half of one, and a failed write leaves the old file as it was and no stray file behind.
#include <string>

// False with a one-line reason (the system's message where it has one) when the file could not
// be written or moved into place.
bool ReplaceFileWhole(const std::wstring& path, const std::string& bytes, std::string& error);
