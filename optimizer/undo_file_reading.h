#pragma once
// Reading an undo file back (registry_undo_file.h writes it): what the monitor compares with the
// registry to see whether Windows has changed the optimiser's settings back. Only the format
// the optimiser writes is taken; anything else is refused whole.
#include "optimizer/registry_undo_file.h"

#include <string>
#include <vector>

// The text without its byte order mark. False (values unspecified) on any line that is not the
// header, a blank line, a [root\key] or [-root\key] section, or a value line of that section:
// "name"= (or @=) followed by -, dword:8 hex digits, "text", hex: or hex(type): bytes with
// regedit's continuations. A deleted key gives one value with createdKey set.
bool ParseUndoFileText(const std::wstring& text, std::vector<UndoValue>* values);

// The largest undo file read (the optimiser's are a few kilobytes).
constexpr std::size_t kMaximumUndoFileBytes = 1 << 20;

// Reads the file (UTF-16LE with its byte order mark, at most kMaximumUndoFileBytes) and parses it.
bool ReadUndoFile(const std::wstring& path, std::vector<UndoValue>* values);
