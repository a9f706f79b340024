#pragma once
// One registry value the optimiser manages: where it is, what it holds, how to write it.
#include "util/registry_access.h"
#include "optimizer/registry_undo_file.h"
#include "optimizer/registry_value.h"

#include <cstdint>
#include <string>

class CRegistrySetting {
public:
    // The registry is not owned and must outlive the setting.
    explicit CRegistrySetting(IRegistry& registry = Registry());
    virtual ~CRegistrySetting();
    CRegistrySetting(const CRegistrySetting&) = delete;
    CRegistrySetting& operator=(const CRegistrySetting&) = delete;

    // Stores the three arguments, opens the key (creating it when it is missing; a key already
    // open is closed first) and reads the value whole into the current value and the value
    // type. True when the value exists. A value whose bytes do not fit its type, or of a type
    // the settings do not handle, exists (true) but leaves the current value as it was; see
    // IsUnreadable. Throws std::runtime_error "RegOpen Failed! " + key path when the key can
    // neither be opened nor created.
    virtual bool Open(RegistryRoot root, const std::wstring& keyPath, const std::wstring& valueName);

    // As Open, but a missing key is not created: no key is open then, the value is absent (false)
    // and the first write creates the key (KeyMissing). Throws as Open when the key exists but
    // cannot be opened.
    bool OpenWithoutCreating(RegistryRoot root, const std::wstring& keyPath, const std::wstring& valueName);
    // True while the key did not exist when opened and nothing has created it since.
    bool KeyMissing() const { return keyMissing_; }

    // Writes the value (type chosen by EncodeRegistryValue) and on success makes it the current
    // value. False without writing when no key is open or when a list's encoding exceeds 1000
    // UTF-16 code units; false when the registry refuses. The value type is not changed.
    bool SetValue(RegistryValue value);

    // Deletes the value when a key is open (RegDeleteValueW); the registry's error code, or
    // kErrorInvalidHandle when no key is open. The current value is not changed.
    long DeleteValue();

    // The value as it now stands in the registry (read whole, any type, or missing), for the
    // undo file; when its key is missing, the first key of its path that a write would create.
    // False when that cannot be known: no key is open, or the query failed otherwise than by a
    // missing value.
    bool CaptureUndoValue(UndoValue* undo) const;

    std::uint32_t GetValueType() const { return valueType_; }
    const RegistryValue& GetValue() const { return value_; }
    RegistryRoot GetRoot() const { return root_; }
    const std::wstring& GetKeyPath() const { return keyPath_; }
    const std::wstring& GetValueName() const { return valueName_; }
    RegistryKey GetKey() const { return key_.Get(); }
    bool IsOpen() const { return key_.IsOpen(); }
    // True after an Open that found the value but could not take it as a number, text or list
    // (bytes that do not fit the type, another type, or a value that kept growing while it was
    // read): the current value does not stand for it, so callers must leave the value alone
    // unless the user asks for a new one.
    bool IsUnreadable() const { return unreadable_; }

protected:
    void SetValueType(std::uint32_t type) { valueType_ = type; }
    // Creates the key a write needs when it was missing at opening; false when it cannot be.
    bool EnsureKeyForWrite();
    IRegistry& RegistryInUse() const { return *registry_; }

private:
    void Restart(RegistryRoot root, const std::wstring& keyPath, const std::wstring& valueName);
    bool ReadOpenValue();
    bool MarkUnreadable(const RegistryRawValue& raw);

    IRegistry* registry_;
    ScopedRegistryKey key_;
    std::uint32_t valueType_ = 0;
    RegistryValue value_;
    RegistryRoot root_ = RegistryRoot::kLocalMachine;
    std::wstring keyPath_;
    std::wstring valueName_;
    bool unreadable_ = false;
    bool keyMissing_ = false;
};
