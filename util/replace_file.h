#pragma once
// A file that readers may open at any moment (a metrics file a collector scrapes, a report a
// script picks up) is replaced whole: the text is written beside it under a name of this
// process's own and renamed over it, so that a reader sees the old file or the new one, never
// half of one, and a failed write leaves the old file as it was and no stray file behind.
#include <string>

// Whether the new file is on the disk before it takes the old one's place. A file written again
// at every poll (the metrics) needs no flush: a reader sees a whole file either way, and the
// next poll writes it anew; a report a script keeps is flushed.
enum class FileFlush { kFlushed, kUnflushed };

// False with a one-line reason (the system's message where it has one) when the file could not
// be written or moved into place.
bool ReplaceFileWhole(const std::wstring& path, const std::string& bytes, std::string& error,
                      FileFlush flush = FileFlush::kFlushed);
