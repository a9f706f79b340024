/*
 * Ties one value under HKEY_LOCAL_MACHINE to a check box and turns a change of the box into a
 * registry write, restore or delete. Init must come first: it reads the value, derives the checked
 * state and notes what unchecking has to bring back. RestoreOnUncheck can then replace that note,
 * and SetStatus acts on it. The writes here bypass the base class's SetValue, so GetValue goes on
 * returning what Init read.
 */
#include "optimizer/registry_setting_with_check_button.h"

#include "util/debug_log.h"
#include "util/text_convert.h"

#include <stdexcept>
#include <string>

namespace {

const void* AsPointer(RegistryKey key)
{
    return reinterpret_cast<const void*>(key);
}

// Every type but REG_DWORD counts as text here; Init lets only REG_DWORD and REG_SZ through.
bool HoldsKindOf(const RegistryValue& value, std::uint32_t type)
{
    return value.which() == (type == kRegDword ? kNumberValue : kTextValue);
}

}  // namespace

CRegistrySettingWithCheckButton::CRegistrySettingWithCheckButton(IRegistry& registry) : CRegistrySetting(registry) {}

CRegistrySettingWithCheckButton::~CRegistrySettingWithCheckButton() = default;

bool CRegistrySettingWithCheckButton::Init(const std::wstring& keyPath, const std::wstring& valueName,
                                           std::uint32_t valueType, const RegistryValue& checkedValue,
                                           const RegistryValue& uncheckedValue, bool defaultChecked)
{
    // Both argument checks stand outside the try block, so a wrong call throws to the caller,
    // while a failure to open or read below is logged and returns false.
    if (valueType != kRegDword && valueType != kRegSz) {
        throw std::runtime_error("nType Not Support! " + std::to_string(valueType));
    }
    if (!HoldsKindOf(checkedValue, valueType) || !HoldsKindOf(uncheckedValue, valueType)) {
        throw std::invalid_argument("check box values do not match type " + std::to_string(valueType));
    }
    // Set before the key is opened, because TakeStateFromRegistry compares the value found with
    // checkedValue_.
    defaultChecked_ = defaultChecked;
    uncheckedValue_ = uncheckedValue;
    checkedValue_ = checkedValue;
    try {
        priorExisted_ = OpenWithoutCreating(RegistryRoot::kLocalMachine, keyPath, valueName);
        if (priorExisted_) {
            TakeStateFromRegistry(valueType);
            priorValue_ = GetValue();
        } else {
            checked_ = defaultChecked_;
            SetValueType(valueType);  // a later SetStatus creates the value with this type
            DebugLog() << "Not found " << AsPointer(GetKey()) << std::endl;
        }
        // Only a start in the unchecked state gives something to restore. With 1 for checked, 0
        // for unchecked, no mask and 3 found, checking writes 1 and unchecking writes 3 back, not
        // 0.
        restorePrior_ = !checked_;
    } catch (const std::exception& e) {
        DebugLog() << "CRegistrySettingWithCheckButton open parent failed: " << ToNarrow(keyPath) << " "
                   << e.what() << std::endl;
        return false;
    }
    DebugLog() << "Open " << AsPointer(GetKey()) << " " << ToNarrow(valueName) << std::endl;
    return true;
}

void CRegistrySettingWithCheckButton::TakeStateFromRegistry(std::uint32_t requestedType)
{
    // Both throws end in Init's catch, which returns false.
    if (GetValueType() != requestedType) {
        throw std::runtime_error("RegType Uncompatible!" + std::to_string(GetValueType()) + " " +
                                 std::to_string(requestedType));
    }
    // Bytes that do not fit the type say neither checked nor unchecked; showing a state for
    // them would invite writing over a value nobody has read.
    if (IsUnreadable()) {
        throw std::runtime_error("RegValue Unreadable!" + std::to_string(GetValueType()));
    }
    checked_ = MeansChecked(GetValue());
    DebugLog() << (checked_ ? "OK " : "NG ") << ToNarrow(GetKeyPath()) << " " << ToNarrow(GetValueName())
               << std::endl;
}

bool CRegistrySettingWithCheckButton::MeansChecked(const RegistryValue& value) const
{
    const std::uint32_t* number = boost::get<std::uint32_t>(&value);
    const std::uint32_t* checkedNumber = boost::get<std::uint32_t>(&checkedValue_);
    // With mask 2 and checked value 2, a stored 3 counts as checked, since 3 & 2 is 2. With mask
    // 0, or with text, whole values are compared.
    if (checkedMask_ != 0 && number != nullptr && checkedNumber != nullptr) {
        return (*number & checkedMask_) == (*checkedNumber & checkedMask_);
    }
    return value == checkedValue_;
}

void CRegistrySettingWithCheckButton::RestoreOnUncheck(bool existed, const RegistryValue& value)
{
    // A value that means checked is refused, since writing it on uncheck would leave the setting
    // on. The earlier note then stays.
    if (existed && (!HoldsKindOf(value, GetValueType()) || MeansChecked(value))) {
        return;
    }
    restorePrior_ = true;
    priorExisted_ = existed;
    priorValue_ = value;
}

bool CRegistrySettingWithCheckButton::SetStatus(bool checked)
{
    // A box left at its default while the value is missing thus writes nothing.
    if (checked == checked_) {
        return true;
    }
    const bool restore = !checked && restorePrior_;
    // When the value to restore was a missing one, this falls to uncheckedValue_ but goes unused,
    // as the delete branch runs instead.
    const RegistryValue& wanted = restore && priorExisted_ ? priorValue_ : checked ? checkedValue_ : uncheckedValue_;
    if (!EnsureKeyForWrite()) {
        DebugLog() << (GetValueType() == kRegSz ? "reg setting failed2!" : "reg setting failed!") << std::endl;
        return false;
    }
    if (restore && !priorExisted_) {
        // There was no value: Windows did without it, and so it shall again.
        const long result = RegistryInUse().DeleteValue(GetKey(), GetValueName());
        if (result != kErrorSuccess && result != kErrorFileNotFound) {
            DebugLog() << "reg setting failed!" << std::endl;
            return false;
        }
    } else if (GetValueType() == kRegDword) {
        DebugLog() << "SetStatus " << AsPointer(GetKey()) << " " << ToNarrow(GetValueName()) << std::endl;
        const EncodedRegistryValue encoded = EncodeRegistryValue(boost::get<std::uint32_t>(wanted));
        if (RegistryInUse().SetValue(GetKey(), GetValueName(), kRegDword, encoded.data.data(),
                                     static_cast<std::uint32_t>(encoded.data.size())) != kErrorSuccess) {
            DebugLog() << "reg setting failed!" << std::endl;
            return false;
        }
    } else if (GetValueType() == kRegSz) {
        // Always REG_SZ, whatever '%' the text holds: the type the value was set up with.
        std::vector<std::uint8_t> data = EncodeUtf16Le(boost::get<std::wstring>(wanted));
        // These two bytes are the UTF-16 terminator, counted in the size: the text "1" takes 2
        // bytes and is written as 4.
        data.push_back(0);
        data.push_back(0);
        if (RegistryInUse().SetValue(GetKey(), GetValueName(), kRegSz, data.data(),
                                     static_cast<std::uint32_t>(data.size())) != kErrorSuccess) {
            DebugLog() << "reg setting failed2!" << std::endl;
            return false;
        }
    } else {
        DebugLog() << "unknown error!" << std::endl;
        return true;
    }
    // Changed only after the registry accepted the write or delete, so a failed call keeps the old
    // state and can be repeated.
    checked_ = checked;
    return true;
}
