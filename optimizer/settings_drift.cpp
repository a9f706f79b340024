/*
 * Compares what an undo file recorded with the live registry to find values that are back in their
 * earlier state. UndoFilesOldestFirst lists the folder by write time; FindSettingsDrift parses the
 * last file on that list and keeps the entries that match, while FirstRecordedState walks the same
 * list from its start for a single value. DriftSignature shrinks a finding to a short text, and
 * DriftSchedule works from the time last given to Checked.
 */
#include "optimizer/settings_drift.h"

#include "optimizer/undo_file_reading.h"
#include "util/text_compare.h"
#include "util/text_convert.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr wchar_t kUndoPrefix[] = L"QXOptimizer_undo_";
constexpr wchar_t kUndoExtension[] = L".reg";

bool IsUndoFileName(const std::wstring& name)
{
    const std::wstring prefix = kUndoPrefix;
    const std::wstring extension = kUndoExtension;
    // The size test comes first so that substr cannot start before the name does, and it asks for
    // something between the two parts: 17 + 4 characters, so at least 22. The prefix must match in
    // case, the extension need not (".REG" passes).
    return name.size() > prefix.size() + extension.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           EqualIgnoringCase(name.substr(name.size() - extension.size()), extension);
}

std::filesystem::path NativePath(const std::wstring& path)
{
#ifdef _WIN32
    return std::filesystem::path(path);
#else
    return std::filesystem::path(ToNarrow(path));
#endif
}

std::wstring WidePath(const std::filesystem::path& path)
{
#ifdef _WIN32
    return path.wstring();
#else
    return ToWide(path.string());
#endif
}

bool StandsAsBefore(const UndoValue& before, IRegistry& registry, bool* known)
{
    *known = false;
    ScopedRegistryKey key;
    const long opened = key.OpenExisting(registry, before.root, before.keyPath);
    // Without its key the value is absent too, which is the earlier state only if the value was
    // absent then.
    if (opened == kErrorFileNotFound) {
        *known = true;
        return !before.existed;
    }
    if (opened != kErrorSuccess) {
        return false;
    }
    RegistryRawValue now;
    const long result = QueryWholeValue(registry, key.Get(), before.valueName, &now);
    if (result == kErrorFileNotFound) {
        *known = true;
        return !before.existed;
    }
    // Any other error, such as a refused read, leaves known false: the value is neither changed
    // back nor still changed.
    if (result != kErrorSuccess) {
        return false;
    }
    *known = true;
    return before.existed && now.type == before.type && now.data == before.data;
}

}  // namespace

std::vector<std::wstring> UndoFilesOldestFirst(const std::wstring& folder)
{
    std::vector<std::pair<std::filesystem::file_time_type, std::wstring>> files;
    std::error_code error;
    // A folder that cannot be opened gives an empty list; an error part way ends the loop and
    // keeps the names found so far.
    for (std::filesystem::directory_iterator it(NativePath(folder), error), end; !error && it != end;
         it.increment(error)) {
        const std::wstring name = WidePath(it->path().filename());
        std::error_code ignored;
        // A failed file_size returns the largest possible number, so a file whose size cannot be
        // read fails the limit and is left out.
        if (IsUndoFileName(name) && it->is_regular_file(ignored) && it->file_size(ignored) <= kMaximumUndoFileBytes) {
            files.emplace_back(it->last_write_time(ignored), name);
        }
    }
    // Pairs sort by time, then by name, so files with equal times still come in a fixed order.
    std::sort(files.begin(), files.end());
    std::vector<std::wstring> names;
    for (const auto& file : files) {
        names.push_back(file.second);
    }
    return names;
}

std::optional<std::wstring> NewestUndoFile(const std::wstring& folder)
{
    const std::vector<std::wstring> names = UndoFilesOldestFirst(folder);
    return names.empty() ? std::nullopt : std::optional<std::wstring>(names.back());
}

std::optional<UndoValue> FirstRecordedState(const std::wstring& folder, RegistryRoot root, const std::wstring& keyPath,
                                            const std::wstring& valueName)
{
    for (const std::wstring& name : UndoFilesOldestFirst(folder)) {
        std::vector<UndoValue> values;
        // An unreadable file is passed over, and the next oldest one may answer instead.
        if (!ReadUndoFile(WidePath(NativePath(folder) / NativePath(name)), &values)) {
            continue;
        }
        for (const UndoValue& value : values) {
            // An entry with createdKey set stands for a whole key and has an empty value name, so
            // it must not be taken for the key's default value.
            if (value.root == root && value.createdKey.empty() && EqualIgnoringCase(value.keyPath, keyPath) &&
                EqualIgnoringCase(value.valueName, valueName)) {
                return value;
            }
        }
    }
    return std::nullopt;
}

std::vector<UndoValue> ValuesChangedBack(const std::vector<UndoValue>& undo, IRegistry& registry)
{
    std::vector<UndoValue> changedBack;
    for (const UndoValue& before : undo) {
        bool known = false;
        if (before.createdKey.empty() && StandsAsBefore(before, registry, &known) && known) {
            changedBack.push_back(before);
        }
    }
    return changedBack;
}

std::optional<SettingsDrift> FindSettingsDrift(const std::wstring& folder, IRegistry& registry)
{
    const std::optional<std::wstring> name = NewestUndoFile(folder);
    if (!name) {
        return std::nullopt;
    }
    std::vector<UndoValue> undo;
    // No older file is tried when the newest cannot be read: its values may have been changed
    // again by a later apply.
    if (!ReadUndoFile(WidePath(NativePath(folder) / NativePath(*name)), &undo)) {
        return std::nullopt;
    }
    SettingsDrift drift{*name, ValuesChangedBack(undo, registry)};
    if (drift.changedBack.empty()) {
        return std::nullopt;
    }
    return drift;
}

// Short enough for the settings file whatever the count: the file, the count and a hash of the
// values' places (FNV-1a).
std::string DriftSignature(const SettingsDrift& drift)
{
    std::uint32_t hash = 2166136261u;
    for (const UndoValue& value : drift.changedBack) {
        // The hash depends on the order of the values and on the case of their names, but not on
        // their data.
        for (wchar_t c : value.keyPath + L"\\" + value.valueName) {
            hash = (hash ^ static_cast<std::uint32_t>(c)) * 16777619u;
        }
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
    return ToNarrow(drift.undoFile) + "|" + std::to_string(drift.changedBack.size()) + "|" + hex;
}

bool DriftSchedule::Due(const boost::posix_time::ptime& now) const
{
    // The order matters: last_ is read only once it is known to be set, and special times are
    // caught before the subtraction. Exactly 24 hours counts as due, and so does a clock set back
    // behind the last check, which would otherwise hold the next one off.
    return !last_ || now.is_special() || last_->is_special() || now - *last_ >= boost::posix_time::hours(24) ||
           now < *last_;
}
