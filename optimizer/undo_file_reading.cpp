/*
 * Turns the bytes of an undo file into a list of UndoValue entries. ReadUndoFile checks size and
 * byte order mark and decodes the text; ParseUndoFileText splits it into lines, joins continued
 * hex values, and then reads key lines and value lines in turn, each value taking the root and
 * path of the key line above it. The parser is strict: one malformed line fails the whole file,
 * and the list may then hold the entries read before it, so callers must use it only on true.
 */
#include "optimizer/undo_file_reading.h"

#include "optimizer/binary_file.h"
#include "optimizer/registry_value.h"

#include <cwctype>

namespace {

const wchar_t kHeader[] = L"Windows Registry Editor Version 5.00";

std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    std::wstring line;
    for (wchar_t c : text) {
        if (c == L'\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != L'\r') {
            line.push_back(c);
        }
    }
    // A last line without a line feed still counts; text ending in one adds no empty line.
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

// A hex value goes on over lines ending with a backslash, the next indented.
std::vector<std::wstring> JoinContinuations(const std::vector<std::wstring>& lines)
{
    std::vector<std::wstring> joined;
    bool continuing = false;
    for (const std::wstring& line : lines) {
        std::wstring part = line;
        if (continuing) {
            // Only spaces are stripped. A line of nothing but spaces finds npos and is erased
            // whole.
            part.erase(0, part.find_first_not_of(L' '));
            joined.back() += part;
        } else {
            joined.push_back(part);
        }
        continuing = !joined.back().empty() && joined.back().back() == L'\\' &&
                     joined.back().find(L"=hex") != std::wstring::npos;
        if (continuing) {
            joined.back().pop_back();
        }
    }
    return joined;
}

bool ParseRoot(const std::wstring& name, RegistryRoot* root, std::wstring* path)
{
    for (const RegistryRoot candidate : {RegistryRoot::kLocalMachine, RegistryRoot::kCurrentUser}) {
        const std::wstring rootName = RegistryRootName(candidate);
        // The backslash is part of the comparison, so a longer name that merely starts with a
        // root's name is refused. A root alone gives an empty path.
        if (name == rootName || name.compare(0, rootName.size() + 1, rootName + L"\\") == 0) {
            *root = candidate;
            *path = name.size() > rootName.size() ? name.substr(rootName.size() + 1) : std::wstring();
            return true;
        }
    }
    return false;
}

// A quoted text from at: backslash escapes a backslash or a quote. *at is left after the quote.
bool ParseQuoted(const std::wstring& line, std::size_t* at, std::wstring* text)
{
    if (*at >= line.size() || line[*at] != L'"') {
        return false;
    }
    for (std::size_t i = *at + 1; i < line.size(); ++i) {
        if (line[i] == L'\\') {
            if (i + 1 >= line.size() || (line[i + 1] != L'\\' && line[i + 1] != L'"')) {
                return false;
            }
            // Steps over the backslash and keeps the character after it, so an escaped quote does
            // not end the text.
            text->push_back(line[++i]);
        } else if (line[i] == L'"') {
            *at = i + 1;
            return true;
        } else {
            text->push_back(line[i]);
        }
    }
    return false;
}

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9') {
        return c - L'0';
    }
    const wchar_t lower = static_cast<wchar_t>(std::towlower(c));
    return lower >= L'a' && lower <= L'f' ? lower - L'a' + 10 : -1;
}

bool ParseHexNumber(const std::wstring& text, std::uint32_t* number)
{
    // Eight digits fill 32 bits exactly; a ninth would push the first one out.
    if (text.empty() || text.size() > 8) {
        return false;
    }
    std::uint32_t value = 0;
    for (wchar_t c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            return false;
        }
        // Each digit moves the earlier ones up four bits: "1f" gives 1, then 16 + 15 = 31.
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    *number = value;
    return true;
}

bool ParseHexBytes(const std::wstring& text, std::vector<std::uint8_t>* bytes)
{
    // A value can exist with no data at all, so nothing after the colon is valid.
    if (text.empty()) {
        return true;
    }
    std::size_t i = 0;
    while (true) {
        // Each byte needs exactly two digits. After a trailing comma no digits are left, so this
        // refuses it too.
        if (i + 2 > text.size() || HexDigit(text[i]) < 0 || HexDigit(text[i + 1]) < 0) {
            return false;
        }
        bytes->push_back(static_cast<std::uint8_t>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1])));
        i += 2;
        if (i == text.size()) {
            return true;
        }
        if (text[i] != L',') {
            return false;
        }
        ++i;
    }
}

bool ParseData(const std::wstring& data, UndoValue* value)
{
    // A bare minus deletes the value on import, which is how the file says there was none before.
    if (data == L"-") {
        value->existed = false;
        return true;
    }
    value->existed = true;
    if (data.compare(0, 6, L"dword:") == 0) {
        std::uint32_t number = 0;
        // 14 is the 6 characters of "dword:" plus all 8 digits; shorter numbers are refused.
        if (data.size() != 14 || !ParseHexNumber(data.substr(6), &number)) {
            return false;
        }
        value->type = kRegDword;
        value->data = EncodeRegistryValue(number).data;
        return true;
    }
    if (!data.empty() && data[0] == L'"') {
        std::size_t at = 0;
        std::wstring text;
        if (!ParseQuoted(data, &at, &text) || at != data.size()) {
            return false;
        }
        value->type = kRegSz;
        value->data = EncodeUtf16Le(text);
        // The two zero bytes are the UTF-16 terminator that a REG_SZ is normally stored with;
        // without them a byte for byte comparison with the registry would fail.
        value->data.push_back(0);
        value->data.push_back(0);
        return true;
    }
    std::size_t colon = data.find(L':');
    if (data.compare(0, 4, L"hex:") == 0) {
        value->type = kRegBinary;
    } else if (data.compare(0, 4, L"hex(") == 0 && colon != std::wstring::npos && colon > 5 && data[colon - 1] == L')') {
        // The type is the hex number between the brackets: in "hex(2):" the colon is at 6, so one
        // character is taken from position 4. Empty brackets put the colon at 5 and were refused
        // above.
        if (!ParseHexNumber(data.substr(4, colon - 5), &value->type)) {
            return false;
        }
    } else {
        return false;
    }
    return ParseHexBytes(data.substr(colon + 1), &value->data);
}

}  // namespace

bool ParseUndoFileText(const std::wstring& text, std::vector<UndoValue>* values)
{
    values->clear();
    const std::vector<std::wstring> lines = JoinContinuations(Lines(text));
    if (lines.empty() || lines[0] != kHeader) {
        return false;
    }
    bool inSection = false;
    RegistryRoot root = RegistryRoot::kLocalMachine;
    std::wstring keyPath;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::wstring& line = lines[i];
        if (line.empty()) {
            continue;
        }
        if (line[0] == L'[') {
            if (line.back() != L']' || line.size() < 3) {
                return false;
            }
            const bool deleted = line[1] == L'-';
            // Cuts off the brackets, and the minus if there is one: 2 characters of "[key]", 3 of
            // "[-key]".
            if (!ParseRoot(line.substr(deleted ? 2 : 1, line.size() - (deleted ? 3 : 2)), &root, &keyPath)) {
                return false;
            }
            // A deleted key holds no values, so a value line directly after it fails the file.
            inSection = !deleted;
            if (deleted) {
                // The entry stands for the whole key; a filled createdKey is what tells it from a
                // value that was absent.
                UndoValue gone = MissingUndoValue(root, keyPath, std::wstring());
                gone.createdKey = keyPath;
                values->push_back(gone);
            }
            continue;
        }
        if (!inSection) {
            return false;
        }
        UndoValue value = MissingUndoValue(root, keyPath, std::wstring());
        std::size_t at = 0;
        if (line.compare(0, 2, L"@=") == 0) {
            // "@" is the key's default value: at now points to the equals sign and the name stays
            // empty. A quoted empty name is refused.
            at = 1;
        } else if (!ParseQuoted(line, &at, &value.valueName) || value.valueName.empty()) {
            return false;
        }
        if (at >= line.size() || line[at] != L'=' || !ParseData(line.substr(at + 1), &value)) {
            return false;
        }
        values->push_back(std::move(value));
    }
    return true;
}

bool ReadUndoFile(const std::wstring& path, std::vector<UndoValue>* values)
{
    std::vector<std::uint8_t> bytes;
    // The size tests stand before the bytes are looked at, so a file of 0 or 1 bytes is never
    // indexed. FF FE marks UTF-16 little endian, whose units take two bytes, hence the even
    // length.
    if (!ReadBinaryFile(path, &bytes) || bytes.size() > kMaximumUndoFileBytes || bytes.size() < 2 ||
        bytes.size() % 2 != 0 || bytes[0] != 0xFF || bytes[1] != 0xFE) {
        return false;
    }
    // Starts behind the two mark bytes, which would otherwise make the first line differ from
    // kHeader.
    return ParseUndoFileText(DecodeUtf16Le(bytes.data() + 2, bytes.size() - 2), values);
}
