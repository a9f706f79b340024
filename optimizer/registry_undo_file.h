#pragma once
// The undo file: a registry file in the format regedit imports that puts back every value as it
// stood before the optimiser changed it, or deletes the values that did not exist.
#include "util/registry_access.h"

#include <cstdint>
#include <string>
#include <vector>

// One value as it stood before a change.
struct UndoValue {
    RegistryRoot root = RegistryRoot::kLocalMachine;
    std::wstring keyPath;
    std::wstring valueName;  // empty: the key's default value
    bool existed = false;    // false: the undo deletes the value
    std::uint32_t type = kRegNone;
    std::vector<std::uint8_t> data;  // exactly as stored
    // Not empty: the key did not exist and the apply creates it (with every key below it) from
    // this path on; the undo deletes that key in place of the value.
    std::wstring createdKey;
};

// A value that did not exist.
UndoValue MissingUndoValue(RegistryRoot root, const std::wstring& keyPath, const std::wstring& valueName);
// A service's start type as the service control manager keeps it: HKEY_LOCAL_MACHINE,
// "SYSTEM\CurrentControlSet\Services\<key name>", value "Start", REG_DWORD.
UndoValue ServiceStartUndoValue(const std::wstring& serviceKeyName, std::uint32_t startType);

// The file's text, lines ended by CR LF: "Windows Registry Editor Version 5.00", then one
// [root\key] section per key in order of first appearance, the first record of a value winning.
// REG_DWORD of 4 bytes as dword:xxxxxxxx, a REG_SZ that is one text and its NUL as "text"
// (backslash and quote escaped), everything else as hex(type): bytes (hex: for REG_BINARY) with
// regedit's line continuations, a value that did not exist as -. A key the apply creates is
// deleted by a [-root\key] section, written once, before the sections of values.
std::wstring FormatUndoFile(const std::vector<UndoValue>& values);

// Writes FormatUndoFile's text as UTF-16LE with a byte order mark, replacing the file.
// False when the file cannot be written.
bool WriteUndoFile(const std::wstring& path, const std::vector<UndoValue>& values);
