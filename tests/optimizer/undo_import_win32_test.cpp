// The undo file against Wine's own regedit: importing it puts back every value as it stood
// before (deletions and a service's start type included), and its text is the text regedit
// itself exports for the same values.
#include "registry_test_backend.h"
#include "service_test_backend.h"

#include "optimizer/binary_file.h"
#include "optimizer/registry_setting.h"
#include "optimizer/registry_undo_file.h"

#include <windows.h>
#include <shlwapi.h>

#include <filesystem>
#include <iterator>

namespace {

using Bytes = std::vector<std::uint8_t>;
const RegistryRoot kMachine = RegistryRoot::kLocalMachine;
const RegistryRoot kUser = RegistryRoot::kCurrentUser;
// The registry values the tests write themselves lie below these two keys, so deleting both undoes
// them.
const wchar_t kMachineScratch[] = L"SOFTWARE\\QXUndoTest";
const wchar_t kUserScratch[] = L"Software\\QXUndoTest";

// regedit.exe from the Windows folder, waited for; its exit code (which says little: Wine's
// regedit gives 0 even when it failed).
DWORD RunRegedit(const std::wstring& arguments)
{
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring program = std::wstring(windows) + L"\\regedit.exe";
    // The program is repeated in quotes as the first argument. The string is a local, modifiable
    // one because CreateProcessW may write into the command line it is given.
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        ADD_FAILURE() << "CreateProcessW " << GetLastError();
        return 0xFFFFFFFF;
    }
    // Bounds the wait to a minute. A timeout is reported as a failure, but the process is not
    // ended and the function still returns.
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD exitCode = 0xFFFFFFFF;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

// Reads a UTF-16 little-endian file and returns its text without the byte order mark, so that it
// can be compared with FormatUndoFile's text. A missing or short file, or one without the mark,
// fails the test and gives an empty string.
std::wstring ReadUtf16File(const std::filesystem::path& path)
{
    Bytes bytes;
    if (!ReadBinaryFile(path.wstring(), &bytes) || bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) {
        ADD_FAILURE() << "no byte order mark";
        return std::wstring();
    }
    return DecodeUtf16Le(bytes.data() + 2, bytes.size() - 2);
}

// Gives only the bytes, so callers name the type themselves and the same text can be stored as
// REG_SZ or REG_EXPAND_SZ.
Bytes Encoded(const RegistryValue& value)
{
    return EncodeRegistryValue(value).data;
}

// A registry value as raw type and bytes, so that data which does not fit its type can be
// described too. Values meant to be absent use it with type 0 and no data.
struct StoredValue {
    RegistryRoot root;
    std::wstring key;
    std::wstring name;
    std::uint32_t type;
    Bytes data;
};

std::vector<std::wstring> ManyPageFiles()
{
    std::vector<std::wstring> entries;
    // C to Y gives 23 entries of 25 characters. With a NUL after each and one at the end that is
    // 1,198 bytes, long enough to be broken over many lines in the undo file.
    for (char letter = 'C'; letter <= 'Y'; ++letter) {
        entries.push_back(std::wstring(1, static_cast<wchar_t>(letter)) + L":\\pagefile.sys 1024 2048");
    }
    return entries;
}

class UndoImport : public testing::Test {
protected:
    // Cleans up before the test as well as after it, so keys left by a run that was cut short
    // cannot pass for values the test wrote.
    void SetUp() override { RemoveScratch(); }
    void TearDown() override { RemoveScratch(); }
    static void RemoveScratch()
    {
        // Deletes the key with everything below it. The result is ignored because the key often
        // does not exist.
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, kMachineScratch);
        SHDeleteKeyW(HKEY_CURRENT_USER, kUserScratch);
    }
    IRegistry& Reg() { return PlatformRegistry(); }

    const std::filesystem::path folder_ = std::filesystem::temp_directory_path();
};

TEST_F(UndoImport, ImportingTheFileRestoresEveryValueAsItWas)
{
    const std::wstring env = std::wstring(kMachineScratch) + L"\\Session Manager\\Environment";
    const std::wstring memory = std::wstring(kMachineScratch) + L"\\Memory Management";
    const std::wstring user = std::wstring(kUserScratch) + L"\\Environment";
    // Besides ordinary values this covers awkward ones: an empty list of two NULs, a text of 603
    // characters, a DWORD of only two bytes and a text with a line break. All of them have to come
    // back with the same type and bytes.
    const StoredValue before[] = {
        {kMachine, memory, L"Enableprefetcher", kRegDword, {3, 0, 0, 0}},
        {kMachine, env, L"TEMP", kRegExpandSz, Encoded(std::wstring(L"%SystemRoot%\\temp"))},
        {kMachine, env, L"TMP", kRegSz, Encoded(std::wstring(L"C:\\a \"quoted\" \\\\ path\\\u65e5\u672c"))},
        {kMachine, memory, L"PagingFiles", kRegMultiSz, Encoded(ManyPageFiles())},
        {kMachine, memory, L"ExistingPageFiles", kRegMultiSz, {0, 0, 0, 0}},
        {kUser, user, L"TEMP", kRegSz, Encoded(std::wstring(L"C:\\" + std::wstring(600, L'x')))},
        {kUser, user, L"Short", kRegDword, {1, 0}},
        {kUser, user, L"Lines", kRegSz, Encoded(std::wstring(L"a\r\nb"))},
        {kUser, user, L"Binary", kRegBinary, {0, 1, 2, 0xFF}},
    };
    for (const StoredValue& value : before) {
        WriteRaw(Reg(), value.root, value.key, value.name, value.type, value.data);
    }
    // Stored without a terminating NUL and kept out of the list above, because its bytes do not
    // come back unchanged.
    WriteRaw(Reg(), kUser, user, L"Unended", kRegSz, Utf16Bytes(L"ab"));
    const StoredValue unended = {kUser, user, L"Unended", kRegSz, {}};
    const StoredValue absent[] = {
        {kMachine, memory, L"LargeSystemCache", 0, {}},
        {kUser, user, L"TMP", 0, {}},
        {kUser, std::wstring(kUserScratch) + L"\\Not\\Yet", L"Value", 0, {}},
    };

    // What the optimiser records before it writes.
    std::vector<std::unique_ptr<CRegistrySetting>> settings;
    std::vector<UndoValue> undo;
    // Points into the local arrays, which outlive it, and fixes one order for existing,
    // unterminated and absent values alike.
    std::vector<const StoredValue*> recorded;
    for (const StoredValue& value : before) {
        recorded.push_back(&value);
    }
    recorded.push_back(&unended);
    for (const StoredValue& value : absent) {
        recorded.push_back(&value);
    }
    for (const StoredValue* value : recorded) {
        // The setting objects are kept because the apply further down writes through the same
        // ones.
        settings.push_back(std::make_unique<CRegistrySetting>(Reg()));
        settings.back()->Open(value->root, value->key, value->name);
        undo.emplace_back();
        // Has to happen before any SetValue, or the record would hold the changed value.
        ASSERT_TRUE(settings.back()->CaptureUndoValue(&undo.back()));
    }
    const auto services = MakeServiceBackend("wine");
    const std::wstring search = services->Install(L"Windows Search", kServiceAutoStart);
    const std::wstring startKey = L"SYSTEM\\CurrentControlSet\\Services\\" + search;
    // Makes sure the start type really is stored under the key that the undo record will name.
    ASSERT_EQ(ReadRaw(Reg(), kMachine, startKey, L"Start")->data, DwordBytes(kServiceAutoStart));
    undo.push_back(ServiceStartUndoValue(search, kServiceAutoStart));

    // The character outside ASCII in the name also tests that the path reaches regedit intact on
    // its command line.
    const std::filesystem::path file = folder_ / L"QXOptimizer_undo_\u5143.reg";
    ASSERT_TRUE(WriteUndoFile(file.wstring(), undo));

    // The apply.
    for (const auto& setting : settings) {
        // Writes text over everything, numbers and absent values included, so the import has to
        // restore types and delete values, not just put data back.
        ASSERT_TRUE(setting->SetValue(std::wstring(L"changed")));
    }
    {
        // The block closes both handles before regedit runs, the service's first and then the
        // manager's.
        ScopedServiceHandle manager;
        ASSERT_EQ(manager.OpenManager(services->Services()), kServiceSuccess);
        ScopedServiceHandle service;
        ASSERT_EQ(service.OpenServiceForChange(services->Services(), manager.Get(), search), kServiceSuccess);
        ASSERT_EQ(services->Services().ChangeStartType(service.Get(), kServiceDisabled, L"Windows Search"),
                  kServiceSuccess);
    }
    // Without this check an apply that did nothing would let the final comparison pass.
    ASSERT_EQ(ReadRaw(Reg(), kMachine, startKey, L"Start")->data, DwordBytes(kServiceDisabled));

    // /S imports without asking, which a test that waits for the process needs. The quotes allow
    // for spaces in the temporary path.
    RunRegedit(L"/S \"" + file.wstring() + L"\"");

    for (const StoredValue& value : before) {
        const auto read = ReadRaw(Reg(), value.root, value.key, value.name);
        ASSERT_TRUE(read.has_value()) << std::string(value.name.begin(), value.name.end());
        EXPECT_EQ(read->type, value.type) << std::string(value.name.begin(), value.name.end());
        EXPECT_EQ(read->data, value.data) << std::string(value.name.begin(), value.name.end());
    }
    // regedit ends imported text data with a NUL where it has none (measured with Wine's): the
    // text survives, the missing terminator does not. The settings read both as the same text.
    const auto unendedRead = ReadRaw(Reg(), kUser, user, L"Unended");
    ASSERT_TRUE(unendedRead.has_value());
    EXPECT_EQ(unendedRead->type, kRegSz);
    // Two characters were stored as four bytes and come back as six, the last two being the added
    // NUL.
    EXPECT_EQ(unendedRead->data, TextBytes(L"ab"));
    for (const StoredValue& value : absent) {
        EXPECT_FALSE(ReadRaw(Reg(), value.root, value.key, value.name).has_value())
            << std::string(value.name.begin(), value.name.end());
    }
    // The import writes the Start value directly in the registry and does not go through the
    // service manager.
    EXPECT_EQ(ReadRaw(Reg(), kMachine, startKey, L"Start")->data, DwordBytes(kServiceAutoStart));
    std::filesystem::remove(file);
}

// A key the apply created (with the keys below it) is gone again after the import; the key
// above it, which existed, stays.
TEST_F(UndoImport, ImportingTheFileDeletesTheKeysTheApplyCreated)
{
    // Makes the scratch key exist beforehand, so that Dfrg is the topmost key the apply has to
    // create.
    WriteRaw(Reg(), kMachine, kMachineScratch, L"Kept", kRegDword, DwordBytes(1));
    const std::wstring created = std::wstring(kMachineScratch) + L"\\Dfrg\\BootOptimizeFunction";
    CRegistrySetting setting(Reg());
    // Returns false for a missing key and leaves it missing, which keeps the state to be recorded
    // intact.
    EXPECT_FALSE(setting.OpenWithoutCreating(kMachine, created, L"Enable"));
    EXPECT_TRUE(setting.KeyMissing());
    UndoValue undo;
    ASSERT_TRUE(setting.CaptureUndoValue(&undo));
    // Records the topmost missing key rather than the one opened: deleting Dfrg also removes
    // BootOptimizeFunction, while stopping at the lower key would leave Dfrg behind.
    EXPECT_EQ(undo.createdKey, std::wstring(kMachineScratch) + L"\\Dfrg");
    const std::filesystem::path file = folder_ / L"QXOptimizer_undo_keys.reg";
    ASSERT_TRUE(WriteUndoFile(file.wstring(), {undo}));

    CRegistrySetting apply(Reg());
    apply.Open(kMachine, created, L"Enable");  // the apply's write creates the path
    ASSERT_TRUE(apply.SetValue(std::wstring(L"N")));
    // Shows that the path was really created, as its absence after the import would otherwise
    // prove nothing.
    ASSERT_TRUE(ReadRaw(Reg(), kMachine, created, L"Enable").has_value());

    RunRegedit(L"/S \"" + file.wstring() + L"\"");
    HKEY key = nullptr;
    // Asks for the key itself, since a value that cannot be read would not show that its key is
    // gone.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, (std::wstring(kMachineScratch) + L"\\Dfrg").c_str(), 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ReadRaw(Reg(), kMachine, kMachineScratch, L"Kept")->data, DwordBytes(1));
    std::filesystem::remove(file);
}

TEST_F(UndoImport, TextIsWhatRegeditExportsForTheSameValues)
{
    const StoredValue cases[] = {
        {kUser, L"", L"Number", kRegDword, {0xEF, 0xBE, 0xAD, 0xDE}},
        {kUser, L"", L"Text", kRegSz, Encoded(std::wstring(L"C:\\a \"b\" \u65e5"))},
        {kUser, L"", L"Expand", kRegExpandSz, Encoded(std::wstring(L"%USERPROFILE%\\Local Settings\\Temp"))},
        {kUser, L"", L"PagingFiles", kRegMultiSz, Encoded(ManyPageFiles())},
        {kUser, L"", L"EmptyList", kRegMultiSz, {0, 0, 0, 0}},
        {kUser, L"", L"Binary", kRegBinary, Bytes(100, 0x5A)},
        {kUser, L"", L"A much longer value name that moves the first line break", kRegBinary, Bytes(40, 1)},
    };
    int index = 0;
    // Taken by copy because the key, left empty in the table, is filled in for each turn.
    for (StoredValue value : cases) {
        // A key of its own for each value, Export0, Export1 and so on, keeps the values of earlier
        // turns out of the export.
        value.key = std::wstring(kUserScratch) + L"\\Export" + std::to_wstring(index++);
        WriteRaw(Reg(), value.root, value.key, value.name, value.type, value.data);
        UndoValue undo = MissingUndoValue(value.root, value.key, value.name);
        undo.existed = true;
        undo.type = value.type;
        undo.data = value.data;

        const std::filesystem::path file = folder_ / L"qx_regedit_export.reg";
        // Regedit's exit code does not reveal a failed export, so a file left from before could be
        // compared by mistake; with it gone, a failure shows up as a missing file.
        std::filesystem::remove(file);
        RunRegedit(L"/E \"" + file.wstring() + L"\" \"HKEY_CURRENT_USER\\" + value.key + L"\"");
        // The whole text has to match, header, escapes and the places of line breaks included.
        EXPECT_EQ(ReadUtf16File(file), FormatUndoFile({undo})) << std::string(value.name.begin(), value.name.end());
        std::filesystem::remove(file);
    }
}

}  // namespace
