// QXOptimizer in prefixes that report Windows 7, 8.1, 10 (1903) and 11 (build 22631), each with
// that version's services (Windows Search, and Superfetch under its key name SysMain, called
// "SysMain" from Windows 10 1809) and default values: what the dialog shows, the TEMP check,
// the question before a costly change, what an apply writes (a diff of every value it may
// touch) and what its undo file, imported by the prefix's regedit, restores (values and keys).
#include "resources/resource.h"
#include "tests/optimizer/engine_real_registry_win.h"
#include "tests/optimizer/engine_value_printer.h"
#include "tools/automation/automation.h"
#include "util/text_convert.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlwapi.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the real optimiser once for each Windows version in a table and checks its dialog, its
// registry writes and its undo file. The fixture first sets the reported version, the default
// values and the services, then the test takes a snapshot of the watched values. Each later
// snapshot is compared with that first one: no difference after the refused TEMP folder, four
// after the apply, none after the undo import. Scoped objects hold the machine-wide changes, so
// their construction and destruction order matters.
constexpr wchar_t kDialogCaption[] = L"QXOptimizer v0.2a";
constexpr wchar_t kCurrentVersionKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr wchar_t kServicesKey[] = L"SYSTEM\\CurrentControlSet\\Services\\";
constexpr wchar_t kDfrgKey[] = L"SOFTWARE\\Microsoft\\Dfrg";

// The dialog text checked later comes from this description: number 0 and the model give "SIM SSD
// (Drive #0)", and "write = on" gives the enabled write cache.
const char kSimSsd[] =
    "[disk]\nnumber = 0\nsize = 64023257088\nmodel = SIM SSD\n\n[identify]\nmodel = SIM SSD\n"
    "serial = SIM0001\nfirmware = 1.0\n\n[cache]\nwrite = on\nread = on\n";

// One row holds both what the fixture writes before the launch and what the dialog must then show,
// so the two halves of a row have to be changed together.
struct WindowsCase {
    const char* name;
    const wchar_t* winecfg;
    const wchar_t* build;  // nullptr: as winecfg sets it
    const wchar_t* sysMainDisplayName;
    const wchar_t* superfetchLabel;
    std::uint32_t eightDotThree;  // the version's own values
    std::uint32_t lastAccess;
    bool lastAccessShowsChecked;
    bool asksBeforeDisablingSysMain;
};

// The label follows the Windows version and not the service's display name: the Windows81 row
// names its service "Superfetch" yet expects "SysMain(&F)". The last two rows differ only in the
// build, so any difference between their results comes from it.
const WindowsCase kWindows[] = {
    {"Windows7", L"win7", nullptr, L"Superfetch", L"Super&fetch", 0, 1, true, false},
    {"Windows81", L"win81", nullptr, L"Superfetch", L"SysMain(&F)", 2, 1, true, true},
    {"Windows10", L"win10", nullptr, L"SysMain", L"SysMain(&F)", 2, 0x80000002, false, true},
    {"Windows11", L"win10", L"22631", L"SysMain", L"SysMain(&F)", 2, 0x80000002, false, true},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WindowsCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WindowsCase& c, std::ostream* out)
{
    *out << c.name;
}

// Wine 8's winecfg knows no Windows 11; Windows 11 is Windows 10 with a build from 22000 on,
// which Wine reports from the registry's CurrentBuild values (measured).
class ScopedBuild {
public:
    // Does nothing for a null build, and set_ remembers that, so the destructor then leaves the
    // version alone too.
    explicit ScopedBuild(const wchar_t* build) : set_(build != nullptr)
    {
        if (set_) {
            for (const wchar_t* name : {L"CurrentBuild", L"CurrentBuildNumber"}) {
                WriteValue(RegistryRoot::kLocalMachine, kCurrentVersionKey, name, std::wstring(build));
            }
        }
    }
    ~ScopedBuild()
    {
        if (set_) {
            SetWineWindowsVersion(L"win7");  // winecfg writes the build values back
        }
    }

private:
    bool set_;
};

// Services of the given key names, made for the test and deleted after it.
class ScopedServices {
public:
    ScopedServices() : manager_(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS)) {}
    ~ScopedServices()
    {
        // Only names that Make recorded are deleted, so a service that was there before the test
        // is never removed by this loop.
        for (const std::wstring& name : made_) {
            if (SC_HANDLE service = OpenServiceW(manager_, name.c_str(), DELETE)) {
                DeleteService(service);
                // A service marked for deletion stays until its last handle is closed, so without
                // this the next case could fail to create the same key name.
                CloseServiceHandle(service);
            }
        }
        CloseServiceHandle(manager_);
    }
    // Returns false when the service manager refuses, for instance because the key name already
    // exists. The name is recorded only after success, which keeps the destructor to services made
    // here. Nothing in this class starts the service.
    bool Make(const std::wstring& keyName, const std::wstring& displayName, DWORD startType)
    {
        SC_HANDLE service = CreateServiceW(manager_, keyName.c_str(), displayName.c_str(), SERVICE_ALL_ACCESS,
                                           SERVICE_WIN32_OWN_PROCESS, startType, SERVICE_ERROR_NORMAL,
                                           L"C:\\windows\\system32\\notepad.exe", nullptr, nullptr, nullptr, nullptr,
                                           nullptr);
        if (service == nullptr) {
            return false;
        }
        CloseServiceHandle(service);
        made_.push_back(keyName);
        return true;
    }
    // Asks the service manager instead of reading the Start value, which gives the test a second
    // view of the same change. 0xFFFFFFFF means the service could not be opened or queried and
    // matches no real start type.
    DWORD StartTypeOf(const std::wstring& keyName) const
    {
        DWORD startType = 0xFFFFFFFF;
        if (SC_HANDLE service = OpenServiceW(manager_, keyName.c_str(), SERVICE_QUERY_CONFIG)) {
            // The call writes the structure and then the strings it points to into the same
            // buffer, so one element would be too small. A vector of the structure gives the extra
            // room with the right alignment.
            std::vector<QUERY_SERVICE_CONFIGW> buffer(64);
            DWORD needed = 0;
            if (QueryServiceConfigW(service, buffer.data(), static_cast<DWORD>(buffer.size() * sizeof buffer[0]),
                                    &needed)) {
                startType = buffer[0].dwStartType;
            }
            CloseServiceHandle(service);
        }
        return startType;
    }

private:
    SC_HANDLE manager_;
    std::vector<std::wstring> made_;
};

// Names one registry value by root, key path and value name. It need not exist: an absent value is
// a state that the snapshots compare as well.
struct WatchedValue {
    RegistryRoot root;
    std::wstring key;
    std::wstring name;
};

// Every value the apply below may touch, and the ones it must leave alone.
std::vector<WatchedValue> Watched()
{
    return {
        {RegistryRoot::kLocalMachine, kPrefetchParametersKey, L"EnablePrefetcher"},
        {RegistryRoot::kLocalMachine, kPrefetchParametersKey, L"EnableSuperfetch"},
        {RegistryRoot::kLocalMachine, kFileSystemKey, L"NtfsDisable8dot3NameCreation"},
        {RegistryRoot::kLocalMachine, kFileSystemKey, L"NtfsDisableLastAccessUpdate"},
        {RegistryRoot::kLocalMachine, kFileSystemKey, L"NtfsMemoryUsage"},
        {RegistryRoot::kLocalMachine, kOptimalLayoutKey, L"EnableAutoLayout"},
        {RegistryRoot::kLocalMachine, kBootOptimizeKey, L"Enable"},
        {RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles"},
        {RegistryRoot::kLocalMachine, kSystemEnvironmentKey, L"TEMP"},
        {RegistryRoot::kLocalMachine, kSystemEnvironmentKey, L"TMP"},
        {RegistryRoot::kCurrentUser, kUserEnvironmentKey, L"TEMP"},
        {RegistryRoot::kCurrentUser, kUserEnvironmentKey, L"TMP"},
        {RegistryRoot::kLocalMachine, std::wstring(kServicesKey) + L"SysMain", L"Start"},
        {RegistryRoot::kLocalMachine, std::wstring(kServicesKey) + L"WSearch", L"Start"},
    };
}

// Looks under HKEY_LOCAL_MACHINE only. It opens and never creates, since creating the key would
// spoil the check that the undo removed it.
bool KeyExists(const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

// The watched values as they stand, read without creating any key.
std::map<std::wstring, std::optional<RegistryRawValue>> Snapshot()
{
    std::map<std::wstring, std::optional<RegistryRawValue>> values;
    for (const WatchedValue& watched : Watched()) {
        // The root is left out of the map key, so two watched values must differ in path or name,
        // or one would overwrite the other.
        const std::wstring name = watched.key + L"\\" + watched.name;
        // Entered before the key is opened, so an absent value still has an entry. Diff relies on
        // this: it looks up each name with at(), which throws for a missing one.
        values[name] = std::nullopt;
        HKEY key = nullptr;
        if (RegOpenKeyExW(watched.root == RegistryRoot::kCurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE,
                          watched.key.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
            BYTE data[2048];
            DWORD size = sizeof data;
            DWORD type = 0;
            if (RegQueryValueExW(key, watched.name.c_str(), nullptr, &type, data, &size) == ERROR_SUCCESS) {
                values[name] = RegistryRawValue{type, std::vector<std::uint8_t>(data, data + size)};
            }
            RegCloseKey(key);
        }
    }
    return values;
}

// The names whose value differs between the two snapshots.
std::vector<std::wstring> Diff(const std::map<std::wstring, std::optional<RegistryRawValue>>& before,
                               const std::map<std::wstring, std::optional<RegistryRawValue>>& after)
{
    std::vector<std::wstring> changed;
    for (const auto& [name, value] : before) {
        const auto& other = after.at(name);
        // Two absent values are equal, and a value that appeared or vanished is a change. The type
        // counts too: the same bytes stored as REG_SZ and then as REG_EXPAND_SZ differ.
        const bool same = value.has_value() == other.has_value() &&
                          (!value || (value->type == other->type && value->data == other->data));
        if (!same) {
            // Keeps only what follows the last backslash, so a path ending in "SysMain\Start" is
            // reported as "Start". Values with the same name under different keys look alike in
            // the result, but each adds its own entry.
            changed.push_back(name.substr(name.rfind(L'\\') + 1));
        }
    }
    return changed;
}

// Returns the program's exit code, or 0xFFFFFFFF if it could not be started. A program still
// running after 60 seconds gives STILL_ACTIVE (259), so callers that expect 0 fail in both cases.
DWORD RunAndWait(const std::wstring& commandLine)
{
    // CreateProcessW may write into the command line it is given, so it needs a buffer that can be
    // modified and not the caller's constant string.
    std::wstring line = commandLine;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return 0xFFFFFFFF;
    }
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 0xFFFFFFFF;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// Builds one prefix state per table row. The members set the version and build before SetUp runs,
// and SetUp then writes that version's defaults, so the program must be launched only after both.
class OptimizerOnToday : public testing::TestWithParam<WindowsCase> {
protected:
    void SetUp() override
    {
        folder_ = FreshTestFolder();
        ASSERT_FALSE(folder_.empty());
        exe_ = CopyProgram(L"qxoptimizer", folder_);
        ASSERT_FALSE(exe_.empty());
        fs::create_directories(folder_ / "sim");
        std::ofstream(folder_ / "sim" / "a_ssd.drive", std::ios::binary) << kSimSsd;
        // With the warning switched off, the test can wait for the optimiser's dialog as the first
        // window.
        WritePrivateProfileStringW(L"GeneralSetting", L"ShowWarningDialog", L"0", (folder_ / "QXMonitor.ini").c_str());
        // The key must be absent at the start: the test later expects the apply to create it and
        // the undo to delete it.
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, kDfrgKey);
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout");
        const WindowsCase& c = GetParam();
        WriteValue(RegistryRoot::kLocalMachine, kPrefetchParametersKey, L"EnablePrefetcher", std::uint32_t{3});
        // Compared as a string because comparing the two pointers would compare addresses. Only
        // the Windows 7 row gets EnableSuperfetch; elsewhere it is removed, and the dialog must
        // still show the tweak as unchecked.
        if (std::wstring(c.winecfg) == L"win7") {
            WriteValue(RegistryRoot::kLocalMachine, kPrefetchParametersKey, L"EnableSuperfetch", std::uint32_t{3});
        } else {
            RemoveValue(RegistryRoot::kLocalMachine, kPrefetchParametersKey, L"EnableSuperfetch");
        }
        WriteValue(RegistryRoot::kLocalMachine, kFileSystemKey, L"NtfsDisable8dot3NameCreation", c.eightDotThree);
        WriteValue(RegistryRoot::kLocalMachine, kFileSystemKey, L"NtfsDisableLastAccessUpdate", c.lastAccess);
        WriteValue(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles",
                   std::vector<std::wstring>{L"?:\\pagefile.sys"});
        ASSERT_TRUE(services_.Make(L"WSearch", L"Windows Search", SERVICE_AUTO_START));
        ASSERT_TRUE(services_.Make(L"SysMain", c.sysMainDisplayName, SERVICE_AUTO_START));
    }
    // Runs even when an assertion ended the test between the apply and the undo, so the created
    // key does not reach the next case.
    void TearDown() override { SHDeleteKeyW(HKEY_LOCAL_MACHINE, kDfrgKey); }

    Process Start()
    {
        LaunchOptions options;
        options.environment = {{L"QX_SIMULATION_DIR", (folder_ / "sim").wstring()}};
        options.working_directory = folder_;
        return Launch(exe_, options);
    }
    // Searches by extension, so the test does not depend on the file's name. Gives an empty path
    // when there is no such file, which the caller checks.
    fs::path UndoFile() const
    {
        for (const auto& entry : fs::directory_iterator(folder_)) {
            if (entry.path().extension() == ".reg") {
                return entry.path();
            }
        }
        return fs::path();
    }

    // Members are built from top to bottom and destroyed in reverse. The build comes after the
    // version because setting a version writes the build values too and would replace it. The
    // backup is built before anything is changed and destroyed last, after the services, build and
    // version objects have cleaned up.
    ValueBackup backup_;
    ScopedWindowsVersion version_{GetParam().winecfg};
    ScopedBuild build_{GetParam().build};
    ScopedServices services_;
    fs::path folder_;
    fs::path exe_;
};

// The steps share one running dialog and build on each other: what is entered for the refused
// attempt is still there for the real apply.
TEST_P(OptimizerOnToday, ShowsTheTrueStateAppliesWhatWasAskedAndUndoesIt)
{
    const WindowsCase& c = GetParam();
    if (c.build != nullptr) {
        // A process started from now on (as the optimiser is) sees the build; this one keeps the
        // version it started with.
        const fs::path ver = folder_ / "ver.txt";
        // "ver" is built into cmd.exe, which also does the redirection, so it cannot be started
        // directly.
        ASSERT_EQ(RunAndWait(L"cmd.exe /c ver > \"" + ver.wstring() + L"\""), 0u);
        std::ifstream file(ver);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("10.0." + ToNarrow(c.build)), std::string::npos) << text;
    }
    // Taken after SetUp and before the launch, so that a value the program changed merely by
    // starting would show up in the later comparisons.
    const auto before = Snapshot();
    Process optimizer = Start();
    const HWND dialog = WaitForVisibleDialog(optimizer, kDialogCaption);
    ASSERT_NE(dialog, nullptr);

    // The true state: nothing shows "disabled" that Windows does, SysMain is found.
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_OPTIMIZER_PREFETCH), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_OPTIMIZER_SUPERFETCH_TWEAK), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_OPTIMIZER_8DOT3_NAMES), BST_UNCHECKED);
    // The box must not simply follow a nonzero value: 1 has to show as checked, but 0x80000002 in
    // the Windows 10 and 11 rows as unchecked.
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_OPTIMIZER_LAST_ACCESS) == BST_CHECKED, c.lastAccessShowsChecked);
    EXPECT_EQ(ReadDialogItemText(dialog, IDC_OPTIMIZER_SUPERFETCH_LABEL), c.superfetchLabel);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_OPTIMIZER_SUPERFETCH)));
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_OPTIMIZER_SUPERFETCH, CB_GETCURSEL, 0, 0), 0) << "自動";
    const std::wstring care = ReadDialogItemText(dialog, IDC_OPTIMIZER_WINDOWS_CARE);
    EXPECT_NE(care.find(L"TRIM: 有効 (NTFS), 有効 (ReFS)"), std::wstring::npos) << ToNarrow(care);
    EXPECT_NE(care.find(L"SIM SSD (Drive #0): SSD, TRIM対応, 書き込みキャッシュ 有効"), std::wstring::npos);
    EXPECT_NE(care.find(L"ページングファイル: すべてのドライブでシステム管理"), std::wstring::npos);
    SaveBmp(CaptureWindow(dialog), folder_ / ("optimizer_" + std::string(c.name) + ".bmp"));

    // A TEMP folder on a drive that is not there: one message, nothing written.
    SendDlgItemMessageW(dialog, IDC_OPTIMIZER_USER_TEMP, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"R:\\TEMP"));
    // Leaves a registry change pending beside the bad folder, so the empty difference below proves
    // that the TEMP check comes before any write.
    PressButton(dialog, IDC_OPTIMIZER_8DOT3_NAMES);
    // Posted, because handling OK opens a message box that this same test has to find and answer.
    ASSERT_TRUE(PostButtonPress(dialog, IDOK));
    HWND box = WaitForMessageBox(optimizer, L"Error");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(ReadMessageBox(box).text.find(L"TEMP(ユーザー): R:\\TEMP (ドライブがありません)"), std::wstring::npos);
    ASSERT_TRUE(PressButton(box, IDOK));
    EXPECT_TRUE(Diff(before, Snapshot()).empty());

    // The apply: 8.3 names off, boot file layout off (a key that is not there), SysMain disabled.
    SendDlgItemMessageW(dialog, IDC_OPTIMIZER_USER_TEMP, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"C:\\qx today"));
    // The 8.3 names box is not pressed again: it is still checked from the refused attempt, and a
    // second press would clear it.
    PressButton(dialog, IDC_OPTIMIZER_BOOT_OPTIMIZE);
    SendDlgItemMessageW(dialog, IDC_OPTIMIZER_SUPERFETCH, CB_SETCURSEL, 2, 0);
    ASSERT_TRUE(PostButtonPress(dialog, IDOK));
    // The Windows 7 row expects no question, so there the next box must already be the success
    // message.
    if (c.asksBeforeDisablingSysMain) {
        box = WaitForMessageBox(optimizer, L"QXOptimizer");
        ASSERT_NE(box, nullptr);
        EXPECT_NE(ReadMessageBox(box).text.find(L"SysMain 無効: "), std::wstring::npos);
        ASSERT_TRUE(PressButton(box, IDYES));
    }
    box = WaitForMessageBox(optimizer, L"QXOptimizer Succeeded!");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(PressButton(box, IDOK));
    EXPECT_EQ(optimizer.WaitForExit(), 0u);

    const auto applied = Snapshot();
    // An exact list, so an extra write to a watched value fails too. One "TEMP" means that only
    // one of the two TEMP values changed, and one "Start" that Windows Search was left alone.
    EXPECT_EQ(Diff(before, applied),
              (std::vector<std::wstring>{L"TEMP", L"Enable", L"NtfsDisable8dot3NameCreation", L"Start"}))
        << "in the order of their key paths";
    // Differs from the start in each row: Windows 7 goes from 0 to 1, the others from 2 to 1.
    EXPECT_EQ(Decoded(RegistryRoot::kLocalMachine, kFileSystemKey, L"NtfsDisable8dot3NameCreation"),
              RegistryValue(std::uint32_t{1}));
    EXPECT_EQ(services_.StartTypeOf(L"SysMain"), static_cast<DWORD>(SERVICE_DISABLED));
    EXPECT_TRUE(fs::is_directory(L"C:\\qx today")) << "the new TEMP folder is made";

    // The undo file puts every value back and removes the key the apply made.
    const fs::path undo = UndoFile();
    ASSERT_FALSE(undo.empty());
    // The /s switch imports without asking; a confirmation box would hold up the wait.
    ASSERT_EQ(RunAndWait(L"regedit.exe /s \"" + undo.wstring() + L"\""), 0u);
    // Covers absent values as well: one that the apply created must be gone again, not just
    // emptied.
    EXPECT_TRUE(Diff(before, Snapshot()).empty());
    EXPECT_FALSE(KeyExists(kDfrgKey)) << "created by the apply, deleted by the undo";
}

// The row's name becomes the end of the test's name, as in ".../Windows81", so it must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Versions, OptimizerOnToday, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<WindowsCase>& info) { return std::string(info.param.name); });

}  // namespace
