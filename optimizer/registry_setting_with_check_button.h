#pragma once
// A registry setting tied to one check box: which value means checked, which unchecked, and the
// state the registry now represents. The engine keeps the pair of box and setting.
#include "optimizer/registry_setting.h"

#include <string>

class CRegistrySettingWithCheckButton : public CRegistrySetting {
public:
    explicit CRegistrySettingWithCheckButton(IRegistry& registry = Registry());
    ~CRegistrySettingWithCheckButton() override;

    // Opens the value under HKEY_LOCAL_MACHINE and takes the checked state from it (default
    // checked when it does not exist). valueType is kRegDword or kRegSz and the two values hold
    // the matching alternative. Throws std::runtime_error "nType Not Support! " + type for any
    // other type; false (with one debug line) when the key cannot be used, the value has another
    // type, or its bytes cannot be read.
    bool Init(const std::wstring& keyPath, const std::wstring& valueName, std::uint32_t valueType,
              const RegistryValue& checkedValue, const RegistryValue& uncheckedValue, bool defaultChecked);

    // Before Init: a value is checked when its bits under mask equal the checked value's
    // (0, the default: when it equals the checked value).
    void MatchCheckedBits(std::uint32_t mask) { checkedMask_ = mask; }

    // True when the registry now represents the state (written, or nothing needed writing).
    // Unchecking a box that showed unchecked when it was set up puts back what was there then
    // (the value it held, or no value), not the table's unchecked value; the key is created by
    // the first write when it did not exist.
    bool SetStatus(bool checked);

    bool IsChecked() const { return checked_; }

    // For a box that showed checked at Init: what unchecking puts back, as an earlier apply's
    // undo file recorded it (existed false: no value). The state must mean unchecked.
    void RestoreOnUncheck(bool existed, const RegistryValue& value);

private:
    void TakeStateFromRegistry(std::uint32_t requestedType);
    bool MeansChecked(const RegistryValue& value) const;

    RegistryValue checkedValue_;
    RegistryValue uncheckedValue_;
    bool checked_ = false;
    bool defaultChecked_ = false;
    std::uint32_t checkedMask_ = 0;
    // What the registry held when Init found the box unchecked: unchecking returns to it.
    bool restorePrior_ = false;
    bool priorExisted_ = false;
    RegistryValue priorValue_;
};
