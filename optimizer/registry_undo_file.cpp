#include "optimizer/registry_undo_file.h"

#include "optimizer/binary_file.h"
#include "optimizer/registry_value.h"
#include "util/line_end.h"
#include "util/text_compare.h"

#include <cwchar>

namespace {

const wchar_t kUndoFileHeader[] = L"Windows Registry Editor Version 5.00";
const wchar_t kServicesKey[] = L"SYSTEM\\CurrentControlSet\\Services\\";
const wchar_t kServiceStartValue[] = L"Start";
// regedit ends a hex line once it has reached this many characters (its own export does the
// same), going on after a backslash on the next line, indented by two spaces.
constexpr std::size_t kHexLineLimit = 77;
const wchar_t kHexContinuation[] = L"\\\r\n  ";
constexpr std::size_t kHexContinuationIndent = 2;


// The quoted form needs a backslash before each backslash and quote, so C:\a becomes C:\\a.
std::wstring Escaped(const std::wstring& text)
{
    std::wstring escaped;
    for (wchar_t c : text) {
        if (c == L'\\' || c == L'"') {
            escaped.push_back(L'\\');
        }
        escaped.push_back(c);
    }
    return escaped;
}

// An empty name means the key's default value, which the format writes as @ without quotes.
std::wstring NamePart(const UndoValue& value)
{
    return value.valueName.empty() ? L"@=" : L"\"" + Escaped(value.valueName) + L"\"=";
}

// A REG_SZ that regedit's quoted form gives back byte for byte: one text (no NUL, no line
// break, which the quoted form cannot hold) and its NUL.
bool IsQuotableText(const UndoValue& value, std::wstring* text)
{
    // The size tests come first because the last two bytes are read after them. The bytes 41 00 00
    // 00 pass and give the text A.
    const std::vector<std::uint8_t>& data = value.data;
    if (value.type != kRegSz || data.size() < 2 || data.size() % 2 != 0 || data[data.size() - 1] != 0 ||
        data[data.size() - 2] != 0) {
        return false;
    }
    *text = DecodeUtf16Le(data.data(), data.size() - 2);
    // The length of 3 is needed to get the NUL into the set; without it the string would end
    // before the NUL.
    return text->find_first_of(std::wstring(L"\r\n\0", 3)) == std::wstring::npos;
}

// lineLength is what the name already takes up on the first line. Empty data gives the prefix
// alone, and type 2 gives "hex(2):".
std::wstring HexPart(const UndoValue& value, std::size_t lineLength)
{
    wchar_t prefix[16];
    if (value.type == kRegBinary) {
        std::swprintf(prefix, 16, L"hex:");
    } else {
        std::swprintf(prefix, 16, L"hex(%x):", static_cast<unsigned>(value.type));
    }
    std::wstring text = prefix;
    lineLength += text.size();
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        wchar_t byte[4];
        std::swprintf(byte, 4, L"%02x", static_cast<unsigned>(value.data[i]));
        text += byte;
        if (i + 1 == value.data.size()) {
            break;
        }
        text += L',';
        // Two digits and a comma. After "Path"= and hex(2): the line stands at 14, so it breaks
        // after 21 bytes (14 + 63 = 77); a continued line starts at 2 and holds 25.
        lineLength += 3;
        if (lineLength >= kHexLineLimit) {
            text += kHexContinuation;
            lineLength = kHexContinuationIndent;
        }
    }
    return text;
}

std::wstring ValueLine(const UndoValue& value)
{
    const std::wstring name = NamePart(value);
    // A minus sign after the name makes the import delete the value, which undoes its creation.
    if (!value.existed) {
        return name + L"-";
    }
    // The bytes are little-endian: 02 00 00 00 gives dword:00000002. A REG_DWORD of another size
    // falls through to the hex form, which keeps its bytes as they are.
    if (value.type == kRegDword && value.data.size() == 4) {
        const std::uint32_t number = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                                     (static_cast<std::uint32_t>(value.data[3]) << 24);
        wchar_t digits[16];
        std::swprintf(digits, 16, L"dword:%08x", static_cast<unsigned>(number));
        return name + digits;
    }
    std::wstring text;
    if (IsQuotableText(value, &text)) {
        return name + L"\"" + Escaped(text) + L"\"";
    }
    return name + HexPart(value, name.size());
}

// The records of one key. The pointers refer to the vector given to Sections, which must outlive
// the result.
struct Section {
    RegistryRoot root;
    std::wstring keyPath;
    std::vector<const UndoValue*> values;
};

std::wstring KeyName(RegistryRoot root, const std::wstring& keyPath)
{
    return keyPath.empty() ? RegistryRootName(root) : RegistryRootName(root) + L"\\" + keyPath;
}

// The keys the apply creates, each once, in order of first appearance.
std::vector<std::wstring> CreatedKeys(const std::vector<UndoValue>& values)
{
    std::vector<std::wstring> keys;
    for (const UndoValue& value : values) {
        if (value.createdKey.empty()) {
            continue;
        }
        const std::wstring key = KeyName(value.root, value.createdKey);
        bool seen = false;
        for (const std::wstring& earlier : keys) {
            seen = seen || EqualIgnoringCase(earlier, key);
        }
        if (!seen) {
            keys.push_back(key);
        }
    }
    return keys;
}

std::vector<Section> Sections(const std::vector<UndoValue>& values)
{
    std::vector<Section> sections;
    for (const UndoValue& value : values) {
        if (!value.createdKey.empty()) {
            continue;  // its key goes as a whole
        }
        Section* section = nullptr;
        for (Section& candidate : sections) {
            if (candidate.root == value.root && EqualIgnoringCase(candidate.keyPath, value.keyPath)) {
                section = &candidate;
            }
        }
        if (!section) {
            sections.push_back(Section{value.root, value.keyPath, {}});
            section = &sections.back();
        }
        bool seen = false;
        for (const UndoValue* earlier : section->values) {
            seen = seen || EqualIgnoringCase(earlier->valueName, value.valueName);
        }
        // The first record holds the state before any change.
        if (!seen) {
            section->values.push_back(&value);
        }
    }
    return sections;
}

}  // namespace

// Describes where a value is, without any data. Callers that found the value fill in existed, type
// and data afterwards.
UndoValue MissingUndoValue(RegistryRoot root, const std::wstring& keyPath, const std::wstring& valueName)
{
    UndoValue value;
    value.root = root;
    value.keyPath = keyPath;
    value.valueName = valueName;
    return value;
}

// Builds the record from a start type the caller already knows, without reading the registry. A
// startType of 3 ends up as "Start"=dword:00000003.
UndoValue ServiceStartUndoValue(const std::wstring& serviceKeyName, std::uint32_t startType)
{
    UndoValue value = MissingUndoValue(RegistryRoot::kLocalMachine, kServicesKey + serviceKeyName, kServiceStartValue);
    value.existed = true;
    value.type = kRegDword;
    value.data = EncodeRegistryValue(startType).data;
    return value;
}

std::wstring FormatUndoFile(const std::vector<UndoValue>& values)
{
    std::wstring text = std::wstring(kUndoFileHeader) + kWideLineEnd;
    for (const std::wstring& key : CreatedKeys(values)) {
        text += kWideLineEnd;
        text += L"[-" + key + L"]" + kWideLineEnd;
    }
    for (const Section& section : Sections(values)) {
        text += kWideLineEnd;
        text += L"[" + KeyName(section.root, section.keyPath) + L"]" + kWideLineEnd;
        for (const UndoValue* value : section.values) {
            text += ValueLine(*value) + kWideLineEnd;
        }
    }
    text += kWideLineEnd;
    return text;
}

bool WriteUndoFile(const std::wstring& path, const std::vector<UndoValue>& values)
{
    // The UTF-16 little-endian byte order mark, which tells regedit how the text is encoded.
    std::vector<std::uint8_t> bytes = {0xFF, 0xFE};
    const std::vector<std::uint8_t> text = EncodeUtf16Le(FormatUndoFile(values));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return WriteBinaryFile(path, bytes);
}
