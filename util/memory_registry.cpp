/*
 * Keeps a tree of keys per root, each key owning its children and values under upper-cased names.
 * CreateKey and OpenKey walk a path down that tree and hand out a number that openKeys_ maps to
 * the key; the value operations start from that number. Refusals set beforehand are checked before
 * the tree is read or changed, so a refused call leaves it as it was. KeyExists, GetRaw and PutRaw
 * go by path instead and pass by handles, refusals and counts.
 */
#include "util/memory_registry.h"

#include <algorithm>
#include <cwctype>

namespace {

// Not among the codes in registry_access.h; CreateKey gives it for a path that starts with a
// backslash.
constexpr long kErrorBadPathname = 161;

// The registry compares names without regard to case.
std::wstring Folded(const std::wstring& name)
{
    std::wstring folded = name;
    for (wchar_t& c : folded) {
        c = static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c)));
    }
    return folded;
}

// Empty parts are dropped, so leading, doubled and trailing backslashes make no difference:
// "A\\B\" gives A and B. An empty path has no parts and thus means the root itself.
std::vector<std::wstring> PathParts(const std::wstring& path)
{
    std::vector<std::wstring> parts;
    std::wstring part;
    for (wchar_t c : path) {
        if (c == L'\\') {
            if (!part.empty()) {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (!part.empty()) {
        parts.push_back(part);
    }
    return parts;
}

// A key path folded and with its parts joined as the keys keep theirs.
std::wstring FoldedPath(const std::wstring& path)
{
    std::wstring joined;
    for (const std::wstring& part : PathParts(path)) {
        joined += (joined.empty() ? L"" : L"\\") + Folded(part);
    }
    return joined;
}

}  // namespace

// A key's address stays the same while the registry lives, because children are held by pointer
// and no operation removes a key. The plain pointers in openKeys_ rely on this.
struct MemoryRegistry::Key {
    std::wstring path;  // folded, parts joined by '\\'
    std::map<std::wstring, std::unique_ptr<Key>> children;  // folded name -> key
    std::map<std::wstring, RegistryRawValue> values;        // folded name -> value
};

// Defined here, where Key is complete, because the maps own Key objects through unique_ptr and the
// header only declares the type.
MemoryRegistry::MemoryRegistry() = default;
MemoryRegistry::~MemoryRegistry() = default;

MemoryRegistry::Key* MemoryRegistry::FindKey(RegistryKey key) const
{
    const auto found = openKeys_.find(key);
    return found == openKeys_.end() ? nullptr : found->second;
}

// Creates nothing: a root never used or any missing part gives nullptr. An empty path gives the
// root's key once something has created it.
const MemoryRegistry::Key* MemoryRegistry::FindPath(RegistryRoot root, const std::wstring& path) const
{
    const auto rootFound = roots_.find(root);
    if (rootFound == roots_.end()) {
        return nullptr;
    }
    const Key* key = rootFound->second.get();
    for (const std::wstring& part : PathParts(path)) {
        const auto child = key->children.find(Folded(part));
        if (child == key->children.end()) {
            return nullptr;
        }
        key = child->second.get();
    }
    return key;
}

// Walks like FindPath but adds each missing key on the way, the root included, so it always
// returns a key.
MemoryRegistry::Key* MemoryRegistry::MakePath(RegistryRoot root, const std::wstring& path)
{
    std::unique_ptr<Key>& rootKey = roots_[root];
    if (!rootKey) {
        rootKey = std::make_unique<Key>();
    }
    Key* key = rootKey.get();
    for (const std::wstring& part : PathParts(path)) {
        std::unique_ptr<Key>& child = key->children[Folded(part)];
        if (!child) {
            child = std::make_unique<Key>();
            // The root's path is empty, so a first-level key gets no leading separator:
            // Software\Foo becomes SOFTWARE, then SOFTWARE\FOO. RefusalIn compares this text with
            // FoldedPath's, so both must join parts alike.
            child->path = key->path.empty() ? Folded(part) : key->path + L"\\" + Folded(part);
        }
        key = child.get();
    }
    return key;
}

long MemoryRegistry::CreateKey(RegistryRoot root, const std::wstring& path, RegistryKey* key)
{
    if (!path.empty() && path[0] == L'\\') {
        return kErrorBadPathname;
    }
    const auto refused = refusedKeys_.find(Folded(path));
    if (refused != refusedKeys_.end()) {
        return refused->second;
    }
    Key* made = MakePath(root, path);
    // Each open gets a new number, even for a key already open, and numbers are not handed out
    // again after closing: 0x100, 0x104, 0x108. A closed handle therefore stays invalid, and
    // OpenKeyCount counts opens, not distinct keys.
    const RegistryKey handle = nextKey_;
    nextKey_ += 4;
    openKeys_[handle] = made;
    *key = handle;
    return kErrorSuccess;
}

long MemoryRegistry::OpenKey(RegistryRoot root, const std::wstring& path, RegistryKey* key)
{
    const auto refused = refusedKeys_.find(Folded(path));
    if (refused != refusedKeys_.end()) {
        return refused->second;
    }
    const Key* found = FindPath(root, path);
    if (found == nullptr) {
        return kErrorFileNotFound;
    }
    const RegistryKey handle = nextKey_;
    nextKey_ += 4;
    // FindPath is const for the sake of the read-only callers; the key itself is not a const
    // object, so SetValue may change it through this handle.
    openKeys_[handle] = const_cast<Key*>(found);
    *key = handle;
    return kErrorSuccess;
}

long MemoryRegistry::QueryValue(RegistryKey key, const std::wstring& name, std::uint32_t* type, std::uint8_t* data,
                                std::uint32_t* size)
{
    const Key* open = FindKey(key);
    if (!open) {
        return kErrorInvalidHandle;
    }
    if (data && !size) {
        return kErrorInvalidParameter;
    }
    // Relies on kErrorSuccess being 0: any other code is a refusal. It comes before the lookup, so
    // a refused name gives its error even when no such value exists.
    if (const long refused = RefusalIn(refusedQueries_, *open, name)) {
        return refused;
    }
    const auto found = open->values.find(Folded(name));
    if (found == open->values.end()) {
        return kErrorFileNotFound;
    }
    const RegistryRawValue& value = found->second;
    // Set before the size is looked at, so the caller learns the type even when the answer is
    // kErrorMoreData.
    if (type) {
        *type = value.type;
    }
    if (!size) {
        return kErrorSuccess;
    }
    const auto needed = static_cast<std::uint32_t>(value.data.size());
    // A 4-byte value read into a 2-byte buffer copies nothing, sets the size to 4 and returns
    // kErrorMoreData; QueryWholeValue uses that size for its next try. With null data the size
    // alone is reported as success.
    if (data && *size < needed) {
        *size = needed;
        return kErrorMoreData;
    }
    if (data) {
        std::copy(value.data.begin(), value.data.end(), data);
    }
    *size = needed;
    return kErrorSuccess;
}

long MemoryRegistry::SetValue(RegistryKey key, const std::wstring& name, std::uint32_t type, const std::uint8_t* data,
                              std::uint32_t size)
{
    Key* open = FindKey(key);
    if (!open) {
        return kErrorInvalidHandle;
    }
    if (!data && size != 0) {
        return kErrorInvalidParameter;
    }
    if (const long refused = RefusalOf(*open, name)) {
        return refused;
    }
    // Creates the value or replaces both type and bytes of the one there. The name is kept only in
    // its folded form.
    RegistryRawValue& value = open->values[Folded(name)];
    value.type = type;
    value.data.assign(data, data + size);
    ++setCount_;
    return kErrorSuccess;
}

long MemoryRegistry::DeleteValue(RegistryKey key, const std::wstring& name)
{
    Key* open = FindKey(key);
    if (!open) {
        return kErrorInvalidHandle;
    }
    // Uses the same refusals as SetValue, so refusing to set a name also refuses to delete it.
    if (const long refused = RefusalOf(*open, name)) {
        return refused;
    }
    if (open->values.erase(Folded(name)) == 0) {
        return kErrorFileNotFound;
    }
    ++deleteCount_;
    return kErrorSuccess;
}

long MemoryRegistry::CloseKey(RegistryKey key)
{
    // Only the handle goes; the key and its values stay in the tree for the next open.
    return openKeys_.erase(key) == 0 ? kErrorInvalidHandle : kErrorSuccess;
}

bool MemoryRegistry::KeyExists(RegistryRoot root, const std::wstring& path) const
{
    return FindPath(root, path) != nullptr;
}

std::optional<RegistryRawValue> MemoryRegistry::GetRaw(RegistryRoot root, const std::wstring& path,
                                                       const std::wstring& name) const
{
    const Key* key = FindPath(root, path);
    if (!key) {
        return std::nullopt;
    }
    const auto found = key->values.find(Folded(name));
    if (found == key->values.end()) {
        return std::nullopt;
    }
    return found->second;
}

void MemoryRegistry::PutRaw(RegistryRoot root, const std::wstring& path, const std::wstring& name,
                            std::uint32_t type, const std::vector<std::uint8_t>& data)
{
    RegistryRawValue& value = MakePath(root, path)->values[Folded(name)];
    value.type = type;
    value.data = data;
}

void MemoryRegistry::RefuseCreateKey(const std::wstring& path, long error)
{
    refusedKeys_[Folded(path)] = error;
}

void MemoryRegistry::RefuseSetValue(const std::wstring& name, long error, const std::wstring& path)
{
    refusedValues_[{FoldedPath(path), Folded(name)}] = error;
}

void MemoryRegistry::RefuseQueryValue(const std::wstring& name, long error, const std::wstring& path)
{
    refusedQueries_[{FoldedPath(path), Folded(name)}] = error;
}

long MemoryRegistry::RefusalOf(const Key& key, const std::wstring& name) const
{
    return RefusalIn(refusedValues_, key, name);
}

long MemoryRegistry::RefusalIn(const Refusals& refusals, const Key& key, const std::wstring& name)
{
    // The key's own path is tried first, then the empty path that stands for every key, so a
    // refusal for one key wins over a general one for the same name.
    for (const std::wstring& path : {key.path, std::wstring()}) {
        const auto refused = refusals.find({path, Folded(name)});
        if (refused != refusals.end()) {
            return refused->second;
        }
    }
    return kErrorSuccess;
}
