#include "optimizer/registry_setting.h"

#include "util/debug_log.h"
#include "util/text_convert.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The first query reads into a buffer of this size; larger values are then read whole.
constexpr std::uint32_t kReadBufferSize = 1000;
// The longest list SetValue writes, terminators included, in UTF-16 code units.
constexpr std::size_t kMaxListUnits = 1000;
// The undo file deletes a created key only from the third level on (SOFTWARE\Microsoft\Dfrg).
constexpr long kFewestSeparatorsOfACreatedKey = 2;

const void* AsPointer(RegistryKey key)
{
    return reinterpret_cast<const void*>(key);
}

}  // namespace

CRegistrySetting::CRegistrySetting(IRegistry& registry) : registry_(&registry) {}

CRegistrySetting::~CRegistrySetting() = default;

// What an earlier Open found is forgotten, its key closed.
void CRegistrySetting::Restart(RegistryRoot root, const std::wstring& keyPath, const std::wstring& valueName)
{
    root_ = root;
    keyPath_ = keyPath;
    valueName_ = valueName;
    unreadable_ = false;
    keyMissing_ = false;
    key_.Reset();
}

bool CRegistrySetting::Open(RegistryRoot root, const std::wstring& keyPath, const std::wstring& valueName)
{
    Restart(root, keyPath, valueName);
    if (key_.Create(*registry_, root, keyPath) != kErrorSuccess) {
        throw std::runtime_error("RegOpen Failed! " + ToNarrow(keyPath));
    }
    return ReadOpenValue();
}

// Opening the dialog leaves the registry as it was: a key is only made when a value is written
// into it, so that the undo file can take away exactly the keys an apply made.
bool CRegistrySetting::OpenWithoutCreating(RegistryRoot root, const std::wstring& keyPath, const std::wstring& valueName)
{
    Restart(root, keyPath, valueName);
    const long result = key_.OpenExisting(*registry_, root, keyPath);
    if (result == kErrorFileNotFound) {
        keyMissing_ = true;
        DebugLog() << "Not found " << AsPointer(key_.Get()) << " " << ToNarrow(keyPath) << " " << ToNarrow(valueName)
                   << std::endl;
        return false;
    }
    if (result != kErrorSuccess) {
        throw std::runtime_error("RegOpen Failed! " + ToNarrow(keyPath));
    }
    return ReadOpenValue();
}

bool CRegistrySetting::EnsureKeyForWrite()
{
    if (key_.IsOpen()) {
        return true;
    }
    if (!keyMissing_ || key_.Create(*registry_, root_, keyPath_) != kErrorSuccess) {
        return false;
    }
    keyMissing_ = false;
    return true;
}

bool CRegistrySetting::ReadOpenValue()
{
    const std::wstring& keyPath = keyPath_;
    const std::wstring& valueName = valueName_;
    // Read whole: a value longer than the first buffer exists all the same, and reading it as
    // missing would let an untouched apply delete or rewrite it.
    RegistryRawValue raw;
    const long result = QueryWholeValue(*registry_, key_.Get(), valueName, &raw, kReadBufferSize);
    if (result == kErrorMoreData) {
        // Still growing after every try: it exists all the same.
        valueType_ = raw.type;
        return MarkUnreadable(raw);
    }
    if (result != kErrorSuccess) {
        DebugLog() << "Not found " << AsPointer(key_.Get()) << " " << ToNarrow(keyPath) << " "
                   << ToNarrow(valueName) << std::endl;
        return false;
    }
    valueType_ = raw.type;
    if (DecodeRegistryValue(raw.type, raw.data, &value_) != DecodeResult::kDecoded) {
        return MarkUnreadable(raw);
    }
    return true;
}

bool CRegistrySetting::MarkUnreadable(const RegistryRawValue& raw)
{
    unreadable_ = true;
    DebugLog() << "Unreadable " << AsPointer(key_.Get()) << " " << ToNarrow(keyPath_) << " " << ToNarrow(valueName_)
               << " " << raw.type << " " << raw.data.size() << std::endl;
    return true;
}

bool CRegistrySetting::SetValue(RegistryValue value)
{
    if (!key_.IsOpen()) {
        return false;
    }
    const EncodedRegistryValue encoded = EncodeRegistryValue(value);
    const bool tooLong = encoded.type == kRegMultiSz && encoded.data.size() / 2 > kMaxListUnits;
    if (tooLong || registry_->SetValue(key_.Get(), valueName_, encoded.type, encoded.data.data(),
                                       static_cast<std::uint32_t>(encoded.data.size())) != kErrorSuccess) {
        DebugLog() << "Set failed " << ToNarrow(keyPath_) << " " << ToNarrow(valueName_) << std::endl;
        return false;
    }
    value_ = std::move(value);
    unreadable_ = false;
    return true;
}

long CRegistrySetting::DeleteValue()
{
    if (!key_.IsOpen()) {
        return kErrorInvalidHandle;
    }
    return registry_->DeleteValue(key_.Get(), valueName_);
}

bool CRegistrySetting::CaptureUndoValue(UndoValue* undo) const
{
    if (!key_.IsOpen() && keyMissing_) {
        *undo = MissingUndoValue(root_, keyPath_, valueName_);
        undo->createdKey = FirstMissingKey(*registry_, root_, keyPath_);
        // A key so near the root (SOFTWARE, SOFTWARE\Microsoft) is the system's, whatever a probe
        // said: the undo then deletes only the value.
        if (std::count(undo->createdKey.begin(), undo->createdKey.end(), L'\\') < kFewestSeparatorsOfACreatedKey) {
            undo->createdKey.clear();
        }
        return true;
    }
    if (!key_.IsOpen()) {
        return false;
    }
    RegistryRawValue raw;
    const long result = QueryWholeValue(*registry_, key_.Get(), valueName_, &raw, kReadBufferSize);
    if (result == kErrorFileNotFound) {
        *undo = MissingUndoValue(root_, keyPath_, valueName_);
        return true;
    }
    if (result != kErrorSuccess) {
        return false;
    }
    *undo = MissingUndoValue(root_, keyPath_, valueName_);
    undo->existed = true;
    undo->type = raw.type;
    undo->data = std::move(raw.data);
    return true;
}
