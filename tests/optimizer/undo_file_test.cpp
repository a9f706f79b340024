/*
 * Tests the text and the bytes of the registry undo file. Most tests build UndoValue records by
 * hand, pass them to FormatUndoFile and compare the whole text, header and blank lines included.
 * The records hold raw registry bytes, so data that does not fit its type can be tried as well.
 * The last test writes files with WriteUndoFile and reads them back to check encoding, replacement
 * and a missing folder.
 */
#include "optimizer/binary_file.h"
#include "optimizer/registry_undo_file.h"
#include "optimizer/registry_value.h"
#include "tests/support/temp_folder.h"
#include "util/program_locale.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Bytes = std::vector<std::uint8_t>;
const RegistryRoot kMachine = RegistryRoot::kLocalMachine;
const RegistryRoot kUser = RegistryRoot::kCurrentUser;

// Starts from the record of a missing value and fills in what an existing one adds. Type and data
// are taken as given, without a check that they fit each other.
UndoValue Existing(RegistryRoot root, const std::wstring& key, const std::wstring& name, std::uint32_t type,
                   const Bytes& data)
{
    UndoValue value = MissingUndoValue(root, key, name);
    value.existed = true;
    value.type = type;
    value.data = data;
    return value;
}

// Text comes back as UTF-16LE with its final NUL: "%A%" gives the eight bytes 25 00 41 00 25 00 00
// 00.
Bytes Encoded(const RegistryValue& value)
{
    return EncodeRegistryValue(value).data;
}

// Even without values the blank line after the header is written.
TEST(UndoFile, NothingToUndoIsTheHeaderAlone)
{
    EXPECT_EQ(FormatUndoFile({}), L"Windows Registry Editor Version 5.00\r\n\r\n");
}

struct LineCase {
    const char* what;
    UndoValue value;
    std::wstring line;
};

// The short forms, dword: and quoted text, are used only where they can carry the data exactly.
// Otherwise the bytes are written as hex with the type number, as in hex(4) for a number of two
// bytes, or hex(1) for text with no final NUL, an odd byte count, a line break or a NUL inside.
TEST(UndoFile, EachValueIsWrittenAsRegeditWritesIt)
{
    const std::wstring key = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
    // Numbers are stored with the low byte first, so EF BE AD DE is written as deadbeef. A name is
    // escaped like text, and the empty name, the key's default value, becomes a bare @.
    const LineCase cases[] = {
        {"number", Existing(kMachine, key, L"Enableprefetcher", kRegDword, {3, 0, 0, 0}),
         L"\"Enableprefetcher\"=dword:00000003"},
        {"large number", Existing(kMachine, key, L"N", kRegDword, {0xEF, 0xBE, 0xAD, 0xDE}), L"\"N\"=dword:deadbeef"},
        {"text with backslash and quote", Existing(kMachine, key, L"TEMP", kRegSz, Encoded(std::wstring(L"C:\\a \"b\""))),
         L"\"TEMP\"=\"C:\\\\a \\\"b\\\"\""},
        {"Japanese text", Existing(kMachine, key, L"TMP", kRegSz, Encoded(std::wstring(L"C:\\\u4e00"))),
         L"\"TMP\"=\"C:\\\\\u4e00\""},
        {"expandable text", Existing(kMachine, key, L"TEMP", kRegExpandSz, Encoded(std::wstring(L"%A%"))),
         L"\"TEMP\"=hex(2):25,00,41,00,25,00,00,00"},
        {"empty list", Existing(kMachine, key, L"PagingFiles", kRegMultiSz, {0, 0, 0, 0}),
         L"\"PagingFiles\"=hex(7):00,00,00,00"},
        {"value that did not exist", MissingUndoValue(kMachine, key, L"LargeSystemCache"), L"\"LargeSystemCache\"=-"},
        {"quote in a name", MissingUndoValue(kMachine, key, L"a\"b"), L"\"a\\\"b\"=-"},
        {"default value", Existing(kMachine, key, L"", kRegSz, Encoded(std::wstring(L"x"))), L"@=\"x\""},
        {"short number", Existing(kMachine, key, L"N", kRegDword, {1, 0}), L"\"N\"=hex(4):01,00"},
        {"text without its NUL", Existing(kMachine, key, L"T", kRegSz, {'a', 0}), L"\"T\"=hex(1):61,00"},
        {"text of an odd byte count", Existing(kMachine, key, L"T", kRegSz, {'a', 0, 'b'}), L"\"T\"=hex(1):61,00,62"},
        {"text with a line break", Existing(kMachine, key, L"T", kRegSz, Encoded(std::wstring(L"a\nb"))),
         L"\"T\"=hex(1):61,00,0a,00,62,00,00,00"},
        {"text with a NUL inside", Existing(kMachine, key, L"T", kRegSz, {'a', 0, 0, 0, 'b', 0, 0, 0}),
         L"\"T\"=hex(1):61,00,00,00,62,00,00,00"},
        {"binary", Existing(kMachine, key, L"B", kRegBinary, {0xAB, 1}), L"\"B\"=hex:ab,01"},
        {"empty binary", Existing(kMachine, key, L"B", kRegBinary, {}), L"\"B\"=hex:"},
        {"list without its final NUL", Existing(kMachine, key, L"L", kRegMultiSz, {'a', 0, 0, 0}),
         L"\"L\"=hex(7):61,00,00,00"},
    };
    // Each value is formatted as a file of its own, so one wrong line cannot disturb the other
    // cases; what names the case that failed.
    for (const LineCase& c : cases) {
        EXPECT_EQ(FormatUndoFile({c.value}), L"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\" + key +
                                                 L"]\r\n" + c.line + L"\r\n\r\n")
            << c.what;
    }
}

TEST(UndoFile, LongHexDataGoesOnWithRegeditsContinuations)
{
    // The name and hex(7): take 21 characters and each byte three more. After 18 bytes the line
    // has 75 characters, still under 77, so a 19th goes on it and makes 78. The other 23 of the 42
    // bytes fit on the next line.
    const UndoValue pages = Existing(kMachine, L"K", L"PagingFiles", kRegMultiSz,
                                     Encoded(std::vector<std::wstring>{L"c:\\pagefile.sys 0 0"}));
    EXPECT_EQ(FormatUndoFile({pages}),
              L"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n"
              L"\"PagingFiles\"=hex(7):63,00,3a,00,5c,00,70,00,61,00,67,00,65,00,66,00,69,00,6c,\\\r\n"
              L"  00,65,00,2e,00,73,00,79,00,73,00,20,00,30,00,20,00,30,00,00,00,00,00\r\n\r\n");

    // "B"=hex: is 8 characters: the first line takes 23 bytes to reach 77 characters, each further
    // line 25; the line that ends with the data has no continuation.
    const UndoValue binary = Existing(kUser, L"K", L"B", kRegBinary, Bytes(23 + 25 + 25, 0x11));
    // Each byte brings its comma along, so the last line, which must end without one, is put
    // together from 24 of them and a bare 11.
    auto bytes = [](int count) {
        std::wstring text;
        for (int i = 0; i < count; ++i) {
            text += L"11,";
        }
        return text;
    };
    EXPECT_EQ(FormatUndoFile({binary}), L"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n"
                                        L"\"B\"=hex:" + bytes(23) + L"\\\r\n"
                                        L"  " + bytes(25) + L"\\\r\n"
                                        L"  " + bytes(24) + L"11\r\n\r\n");
}

// Keys and value names are compared without regard to case, and groups stand in the order in which
// their keys first appear. The third record joins the first one's group although a user key lies
// between them, and takes that key's spelling. The fourth, temp with 9, names the same value as
// the first and is dropped, so TEMP stays 1.
TEST(UndoFile, ValuesAreGroupedByKeyAndTheFirstRecordWins)
{
    const std::vector<UndoValue> values = {
        Existing(kMachine, L"A\\Env", L"TEMP", kRegDword, {1, 0, 0, 0}),
        Existing(kUser, L"Environment", L"TEMP", kRegDword, {2, 0, 0, 0}),
        MissingUndoValue(kMachine, L"a\\ENV", L"TMP"),
        Existing(kMachine, L"A\\Env", L"temp", kRegDword, {9, 0, 0, 0}),
    };
    EXPECT_EQ(FormatUndoFile(values), L"Windows Registry Editor Version 5.00\r\n"
                                      L"\r\n"
                                      L"[HKEY_LOCAL_MACHINE\\A\\Env]\r\n"
                                      L"\"TEMP\"=dword:00000001\r\n"
                                      L"\"TMP\"=-\r\n"
                                      L"\r\n"
                                      L"[HKEY_CURRENT_USER\\Environment]\r\n"
                                      L"\"TEMP\"=dword:00000002\r\n"
                                      L"\r\n");
}

// The undo of a service is a plain registry value: the start type is written as a DWORD under the
// service's key name, not its display name.
TEST(UndoFile, ServiceStartValueIsTheServicesKeyStart)
{
    const UndoValue start = ServiceStartUndoValue(L"WSearch", 2);
    EXPECT_EQ(FormatUndoFile({start}), L"Windows Registry Editor Version 5.00\r\n\r\n"
                                       L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\WSearch]\r\n"
                                       L"\"Start\"=dword:00000002\r\n\r\n");
}

TEST(UndoFile, FileIsUtf16WithAByteOrderMark)
{
    SetProgramLocale();  // natively the Japanese file name goes through the locale
    const TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
    // '/' separates in both builds.
    const std::wstring path = folder.wstring() + L"/\u5143\u306b\u623b\u3059.reg";
    const std::vector<UndoValue> values = {Existing(kUser, L"Environment", L"TMP", kRegSz, Encoded(std::wstring(L"\u65e5")))};
    // The first file is much longer than the second, so any part of it left behind by the second
    // write would show in the comparison.
    ASSERT_TRUE(WriteUndoFile(path, {Existing(kUser, L"Long", L"x", kRegBinary, Bytes(5000, 1))}));
    ASSERT_TRUE(WriteUndoFile(path, values)) << "an existing file is replaced";

    Bytes bytes;
    ASSERT_TRUE(ReadBinaryFile(path, &bytes));
    // FF FE is the little-endian byte order mark; the text follows it directly.
    Bytes expected = {0xFF, 0xFE};
    const Bytes text = EncodeUtf16Le(FormatUndoFile(values));
    expected.insert(expected.end(), text.begin(), text.end());
    EXPECT_EQ(bytes, expected);
    // Checks the byte order against literal bytes, since the comparison above uses the program's
    // own encoder on the expected side.
    EXPECT_EQ(Bytes(bytes.begin() + 2, bytes.begin() + 6), (Bytes{'W', 0, 'i', 0}));
    // Removes the folder before the last check; the path is still good for building a name whose
    // parent folder does not exist.
    std::filesystem::remove_all(folder);

    EXPECT_FALSE(WriteUndoFile(folder.wstring() + L"/missing/x.reg", values)) << "no folder, no file";
}

}  // namespace
