/*
 * Runs the engine's Apply against fake registry, services, dialog and disks in a scratch folder,
 * and checks what was written, logged, shown and saved for undo. Stored state is seeded first,
 * Init reads it into the dialog, the test edits controls by their numeric id, and Apply writes
 * what differs from the state it knows. Seeding after Init would not be seen as the opening state,
 * so that order matters. The steps inside Apply also have an order the tests rely on: checks and
 * questions, log, undo file, registry, TEMP folders, page file, services. Write counts matter as
 * much as values, because rewriting an equal value would otherwise pass unnoticed.
 */
#include "engine_fixture.h"
#include "resources/resource.h"
#include "util/system_error_text.h"

#include <filesystem>

namespace {

// Opens the engine in SetUp, so its tests start from the fixture's default machine. Tests that
// need other stored values use the fixtures further down, which leave Init to the test body.
class EngineApply : public EngineFixture {
public:
    void SetUp() override
    {
        ASSERT_TRUE(Init());
        // NewLog returns only what was added since its last call. Reading it here drops the text
        // Init logged, so that an exact comparison after Apply sees the apply's own lines.
        NewLog();
    }
};

// The whole log of an apply with nothing to do. The step headings appear even when nothing is
// written, and the TEMP line echoes the system folders before the user ones. The date works as a
// constant because the fixture's clock stands still; undo file names depend on the same instant.
const char kUntouchedApplyLog[] =
    "\r\n\r\nSettingForSSD Apply: 2009-Jun-14 21:03:07\r\n"
    "Registry Setting  0 1 2 3 4 5 6  OK\r\n"
    "Temp Folders Setting %SystemRoot%\\TEMP %SystemRoot%\\TEMP C:\\users\\me\\Temp C:\\users\\me\\Temp  OK\r\n"
    "PageFile Setting C:\\pagefile.sys 1024 2048 D:\\pagefile.sys 0 0  OK\r\n"
    "Disk Setting  OK\r\n"
    "Service Setting  OK\r\n OK\r\n OK\r\n"
    "Setting Finished\r\n";

// Tells whether the folder itself holds an entry ending in .reg; subfolders are not searched. The
// name is not checked, so a test must not put another .reg entry there before asking.
bool HasUndoFile(const ScopedCurrentDirectory& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        if (entry.path().extension() == ".reg") {
            return true;
        }
    }
    return false;
}

// Zero sets and zero deletes show that Apply compares before it writes. The exact log match also
// rules out an "Undo File:" line, which appears only when there is something to undo.
TEST_F(EngineApply, UntouchedWritesNothingAndShowsNothing)
{
    EXPECT_TRUE(engine->Apply());
    EXPECT_EQ(NewLog(), kUntouchedApplyLog);
    EXPECT_EQ(registry.SetCount(), 0);
    EXPECT_EQ(registry.DeleteCount(), 0);
    EXPECT_TRUE(services.Changes().empty());
    EXPECT_TRUE(dialog->Messages().empty());
    EXPECT_FALSE(HasUndoFile(folder));
}

// One change of each kind in a single apply: a number, a text flag, a plain and an expandable TEMP
// path, the page file and a service.
TEST_F(EngineApply, ChangesAreWrittenOnceAndReportedAsSucceeded)
{
    dialog->SetChecked(40119, true);                       // absent, shown unchecked: creates 0
    dialog->SetChecked(40166, true);                       // "Enable" = "N"
    dialog->SetText(40245, L"D:\\Temp");                   // user TEMP
    dialog->SetText(40249, L"%USERPROFILE%\\Temp");        // system TEMP, expandable
    // The page file mode is spread over three boxes: 40129 system managed, 40130 none, 40131
    // custom sizes. A test clears the old one as well as setting the new one, so that exactly one
    // stays checked.
    dialog->SetChecked(40131, false);                      // C: to system managed
    dialog->SetChecked(40129, true);
    dialog->SelectItem(40241, 2);                          // Superfetch disabled
    EXPECT_TRUE(engine->Apply());

    EXPECT_EQ(Get(RegistryRoot::kLocalMachine, kPrefetchKey, L"Enableprefetcher"), RegistryValue(std::uint32_t{0}));
    EXPECT_EQ(TypeOf(RegistryRoot::kLocalMachine, kPrefetchKey, L"Enableprefetcher"), kRegDword);
    EXPECT_EQ(Get(RegistryRoot::kLocalMachine, kBootKey, L"Enable"), RegistryValue(std::wstring(L"N")));
    EXPECT_EQ(TypeOf(RegistryRoot::kLocalMachine, kBootKey, L"Enable"), kRegSz);
    EXPECT_EQ(Get(RegistryRoot::kCurrentUser, L"Environment", L"TEMP"), RegistryValue(std::wstring(L"D:\\Temp")));
    EXPECT_EQ(TypeOf(RegistryRoot::kCurrentUser, L"Environment", L"TEMP"), kRegSz);
    EXPECT_EQ(TypeOf(RegistryRoot::kLocalMachine, kSystemEnvKey, L"TEMP"), kRegExpandSz);
    // "0 0" is how a system managed drive is stored. C: changes from "1024 2048" to "0 0", while
    // D: already stood that way and is carried over.
    EXPECT_EQ(PagingFiles(), RegistryValue(std::vector<std::wstring>{L"C:\\pagefile.sys 0 0", L"D:\\pagefile.sys 0 0"}));
    EXPECT_EQ(services.StartTypeOf(L"SysMain"), 4u);
    EXPECT_EQ(services.StartTypeOf(L"CiSvc"), 2u) << "untouched services stay";
    ASSERT_EQ(services.Changes().size(), 1u);
    EXPECT_EQ(services.Changes()[0].displayName, L"Superfetch");
    // Five writes: Enableprefetcher, Enable, user TEMP, system TEMP and PagingFiles. The
    // Superfetch change goes through the service manager and is counted separately above.
    EXPECT_EQ(registry.SetCount(), 5);
    ASSERT_EQ(dialog->Messages().size(), 1u);
    EXPECT_EQ(dialog->Messages()[0].caption, L"QXOptimizer Succeeded!");
    EXPECT_EQ(dialog->Messages()[0].text, L"設定に成功しました。変更を反映するためには、再起動が必要です。");

    // A second apply finds everything as written.
    dialog->ClearMessages();
    // After a successful apply the written values become the new state to compare with. If the
    // engine still compared with the opening values, this call would write the five again and show
    // a second success message.
    EXPECT_TRUE(engine->Apply());
    EXPECT_EQ(registry.SetCount(), 5);
    EXPECT_EQ(services.Changes().size(), 1u);
    EXPECT_TRUE(dialog->Messages().empty());
}

// A refused registry value is not fatal: Apply still returns true, goes on with the later steps
// and gathers the failures into one message at the end.
TEST_F(EngineApply, OneRefusedWriteIsListedAndTheRestIsWritten)
{
    registry.RefuseSetValue(L"NtfsDisableLastAccessUpdate");
    dialog->SetChecked(40124, true);
    dialog->SetChecked(40120, true);
    dialog->SetText(40247, L"D:\\Tmp");
    EXPECT_TRUE(engine->Apply());
    ASSERT_EQ(dialog->Messages().size(), 1u);
    EXPECT_EQ(dialog->Messages()[0].caption, L"QXOptimizer Failed!");
    EXPECT_EQ(dialog->Messages()[0].text,
              L"Registry Setting Failed : SYSTEM\\CurrentControlSet\\Control\\FileSystem\\NtfsDisableLastAccessUpdate\n"
              L"以上の設定に失敗しました。バグ報告をお願いします。\n");
    EXPECT_EQ(Get(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisable8dot3nameCreation"), RegistryValue(std::uint32_t{1}));
    EXPECT_EQ(Get(RegistryRoot::kCurrentUser, L"Environment", L"TMP"), RegistryValue(std::wstring(L"D:\\Tmp")));
    // The item number is logged before its write is tried, so the failure line falls after "2" and
    // the count resumes with "3 4".
    EXPECT_NE(NewLog().find("Registry Setting  0 1 2 \r\nRegistry Setting Failed : "
                            "SYSTEM\\CurrentControlSet\\Control\\FileSystem\\NtfsDisableLastAccessUpdate\r\n3 4"),
              std::string::npos);
}

// The refusal goes by value name, but only the system TMP was edited, so it is the one write tried
// and the one listed. Its full key path in the message tells it apart from the user's
// "Environment\TMP".
TEST_F(EngineApply, RefusedTempWriteIsListed)
{
    registry.RefuseSetValue(L"TMP");
    dialog->SetText(40251, L"D:\\tmp");
    EXPECT_TRUE(engine->Apply());
    ASSERT_EQ(dialog->Messages().size(), 1u);
    EXPECT_EQ(dialog->Messages()[0].text,
              L"Temp Folders Setting Failed : SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment\\TMP\n"
              L"以上の設定に失敗しました。バグ報告をお願いします。\n");
}

// Unlike a refused registry or TEMP value, a refused page file list ends the apply: it returns
// false, shows its own error box and logs no closing line.
TEST_F(EngineApply, RefusedPageFileWriteStopsTheApply)
{
    registry.RefuseSetValue(L"PagingFiles");
    dialog->SetChecked(40131, false);
    dialog->SetChecked(40130, true);  // C: none
    // A pending service change is needed here, since otherwise an empty change list would prove
    // nothing about where the apply stopped.
    dialog->SelectItem(40241, 2);
    EXPECT_FALSE(engine->Apply());
    ASSERT_EQ(dialog->Messages().size(), 1u);
    EXPECT_EQ(dialog->Messages()[0].caption, L"SSDSetting Error");
    EXPECT_EQ(dialog->Messages()[0].text, L"PageFile Setting Failed");
    EXPECT_TRUE(services.Changes().empty()) << "the service step is not reached";
    const std::string log = NewLog();
    // Only D: is echoed, because a drive set to no page file adds no entry to the list.
    EXPECT_NE(log.find("PageFile Setting D:\\pagefile.sys 0 0 \r\nPageFile Setting Failed\r\n"), std::string::npos);
    EXPECT_EQ(log.find("Setting Finished"), std::string::npos);
}

// An emptied field means "delete the value", not "write an empty text". A lone deletion returns
// true but shows no message, and once done it is not tried again.
TEST_F(EngineApply, EmptiedTempFieldDeletesTheValueWithoutSuccessMessage)
{
    dialog->SetText(40247, L"");
    EXPECT_TRUE(engine->Apply());
    EXPECT_FALSE(Get(RegistryRoot::kCurrentUser, L"Environment", L"TMP"));
    EXPECT_TRUE(dialog->Messages().empty());
    EXPECT_EQ(registry.DeleteCount(), 1);
    EXPECT_TRUE(engine->Apply());
    EXPECT_EQ(registry.DeleteCount(), 1) << "a second apply deletes nothing";
}

// The registry type follows the text: "%USERPROFILE%\Temp" encloses a name in two percent signs
// and became REG_EXPAND_SZ above, while the single sign in "C:\100%\Temp" encloses nothing and
// stays REG_SZ.
TEST_F(EngineApply, TempTypedByHandOrWithOnePercentIsPlainText)
{
    dialog->SetText(40245, L"C:\\100%\\Temp");
    EXPECT_TRUE(engine->Apply());
    EXPECT_EQ(TypeOf(RegistryRoot::kCurrentUser, L"Environment", L"TEMP"), kRegSz);
}

// The path goes two ways: narrowed to bytes for the log, but kept as wide text for the registry,
// which therefore must not pass through the code page.
TEST_F(EngineApply, JapaneseTextIsLoggedInTheProgramsCodePage)
{
    dialog->SetText(40245, L"D:\\一時");
#ifdef _WIN32
    const std::string narrowed = "D:\\\x88\xEA\x8E\x9E";  // code page 932
#else
    const std::string narrowed = "D:\\\xE4\xB8\x80\xE6\x99\x82";  // UTF-8 stands in natively
#endif
    EXPECT_TRUE(engine->Apply());
    EXPECT_NE(NewLog().find("Temp Folders Setting %SystemRoot%\\TEMP %SystemRoot%\\TEMP " + narrowed + " "),
              std::string::npos);
    EXPECT_EQ(Get(RegistryRoot::kCurrentUser, L"Environment", L"TEMP"), RegistryValue(std::wstring(L"D:\\一時")));
}

TEST_F(EngineApply, LogCannotBeOpenedAppliesNothing)
{
    dialog->SetChecked(40120, true);
    std::filesystem::remove(folder.Path() / "QXOptimizer_log.txt");
    // A directory in the log's place cannot be opened for writing, which makes the failure the
    // same on each platform. The file has to be removed first, as create_directory cannot replace
    // it.
    std::filesystem::create_directory(folder.Path() / "QXOptimizer_log.txt");
    EXPECT_FALSE(engine->Apply());
    ASSERT_EQ(dialog->Messages().size(), 1u);
    EXPECT_EQ(dialog->Messages()[0].text, L"Log File Open Failed!");
    // The pending change of 40120 would have given one write, so zero shows that the log is opened
    // before the registry is touched.
    EXPECT_EQ(registry.SetCount(), 0);
}

// No service is edited here, yet the apply fails: the service step opens the manager whether or
// not a start type has to change.
TEST_F(EngineApply, ServiceManagerUnreachableFailsTheApply)
{
    services.FailOpenManager(kServiceAccessDenied);
    EXPECT_FALSE(engine->Apply());
    ASSERT_EQ(dialog->Messages().size(), 1u);
    EXPECT_EQ(dialog->Messages()[0].text, L"OpenSCManager Failed");
    EXPECT_EQ(dialog->Messages()[0].caption, L"SSDSetting Error");
}

// Leaves Init to each test, because the PagingFiles list must be in place before the engine opens
// and reads it.
class EnginePageFileApply : public EngineFixture {};

TEST_F(EnginePageFileApply, LeavingAllDrivesManagedWithNoDriveWritesAnEmptyList)
{
    // The single entry with "?" for the drive letter stands for "all drives managed" and shows as
    // box 1003 checked. Clearing that box with no drive set up leaves nothing to list.
    PutPagingFiles({L"?:\\pagefile.sys"});
    ASSERT_TRUE(Init());
    dialog->SetChecked(1003, false);
    EXPECT_TRUE(engine->Apply());
    EXPECT_EQ(PagingFiles(), RegistryValue(std::vector<std::wstring>{}));
    // The empty list is still written as data, two UTF-16 units of two bytes each. It is neither a
    // zero-length value nor a deleted one.
    EXPECT_EQ(registry.GetRaw(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles")->data.size(), 4u);
}

TEST_F(EnginePageFileApply, CheckingAllDrivesManagedWritesTheSingleEntry)
{
    ASSERT_TRUE(Init());
    dialog->SetChecked(1003, true);
    EXPECT_TRUE(engine->Apply());
    EXPECT_EQ(PagingFiles(), RegistryValue(std::vector<std::wstring>{L"?:\\pagefile.sys"}));
    // No drive is echoed between the heading and OK, since the one entry covers them without
    // naming any.
    EXPECT_NE(Log().find("PageFile Setting  OK\r\n"), std::string::npos);
}

// The list mixes a drive the dialog does not offer, a lower-case letter, an entry without sizes,
// sizes out of range and plain garbage. Building the list anew from the dialog would lose or
// reword some of these, so an untouched apply has to leave the stored text alone.
TEST_F(EnginePageFileApply, EntriesTheDialogCannotShowSurviveAnUntouchedApply)
{
    const std::vector<std::wstring> stored = {L"E:\\pagefile.sys 10 20", L"c:\\pagefile.sys 1 2", L"D:\\pagefile.sys",
                                              L"E:\\pagefile.sys 99999999999 -5", L"garbage"};
    PutPagingFiles(stored);
    ASSERT_TRUE(Init());
    EXPECT_TRUE(engine->Apply());
    EXPECT_EQ(PagingFiles(), RegistryValue(stored));
    EXPECT_EQ(registry.SetCount(), 0);
}

// 99999999999 does not fit in 32 bits and is read as 0, while the 5 is kept. A custom size must be
// at least 1, so the apply is refused even though nobody edited the field. The same number on E:
// in the test above does no harm, as E: is not a drive shown here.
TEST_F(EnginePageFileApply, StoredSizesTheDialogRefusesAreShownAndRefused)
{
    PutPagingFiles({L"C:\\pagefile.sys 99999999999 5"});
    ASSERT_TRUE(Init());
    EXPECT_EQ(engine->Drives()[0], (PageFileDrive{L"C:\\", PageFileMode::Custom, 0, 5}));
    EXPECT_FALSE(engine->Apply());
    ASSERT_EQ(dialog->Messages().size(), 1u);
    EXPECT_EQ(dialog->Messages()[0].text, L"ページングファイルのサイズは1以上の整数で指定してください");
    EXPECT_EQ(registry.SetCount(), 0);
}

TEST_F(EnginePageFileApply, ChangingOneDriveKeepsTheOthersAsTheyStood)
{
    PutPagingFiles({L"E:\\pagefile.sys 10 20", L"C:\\pagefile.sys 1024 2048", L"D:\\pagefile.sys"});
    ASSERT_TRUE(Init());
    // The mode boxes and size fields describe the selected drive only. Selecting D: has to come
    // first, or the edits below would land on C:.
    engine->SelectDrive(1);  // D:
    dialog->SetChecked(40129, false);
    dialog->SetChecked(40131, true);
    dialog->SetText(40132, L"512");
    dialog->SetText(40133, L"512");
    EXPECT_TRUE(engine->Apply());
    // The changed entry is replaced where it stood, third in the list. E: and C: keep both their
    // text and their places.
    EXPECT_EQ(PagingFiles(), RegistryValue(std::vector<std::wstring>{L"E:\\pagefile.sys 10 20", L"C:\\pagefile.sys 1024 2048",
                                                                     L"D:\\pagefile.sys 512 512"}));
}

// Windows does not make sure a REG_MULTI_SZ ends with its empty text, nor its last text with a
// NUL: such a list is read as the system reads it, kept when untouched, written back terminated.
TEST_F(EnginePageFileApply, ListWithoutItsTerminatorsIsReadAndWrittenBackTerminated)
{
    // This form has no NUL at all; the next adds one, which ends the text but not the list. A
    // complete list would end with two.
    const std::vector<std::uint8_t> entries = EncodeUtf16Le(L"C:\\pagefile.sys 1024 2048");
    std::vector<std::uint8_t> oneNul = entries;
    oneNul.insert(oneNul.end(), {0, 0});
    for (const std::vector<std::uint8_t>& stored : {oneNul, entries}) {
        registry.PutRaw(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles", kRegMultiSz, stored);
        // Each round starts with a new dialog, so that controls and messages left by the first
        // form cannot hide a failure with the second.
        dialog = std::make_shared<FakeOptimizerDialog>();
        ASSERT_TRUE(Init()) << (dialog->Messages().empty() ? "" : ToNarrow(dialog->Messages()[0].text));
        EXPECT_EQ(engine->Drives()[0], (PageFileDrive{L"C:\\", PageFileMode::Custom, 1024, 2048}));
        EXPECT_TRUE(engine->Apply());
        // The raw bytes are compared, because a decoded list would look the same with or without
        // its terminators.
        EXPECT_EQ(registry.GetRaw(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles")->data, stored)
            << "untouched: kept as it stood";

        engine->SelectDrive(1);  // D:
        // D: is missing from the stored list and so shows as "none"; that is the box to clear
        // before choosing system managed.
        dialog->SetChecked(40130, false);
        dialog->SetChecked(40129, true);
        EXPECT_TRUE(engine->Apply());
        const EncodedRegistryValue written = EncodeRegistryValue(
            std::vector<std::wstring>{L"C:\\pagefile.sys 1024 2048", L"D:\\pagefile.sys 0 0"});
        EXPECT_EQ(registry.GetRaw(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles")->data, written.data);
    }
}

// The 2000 entries come to 46,890 UTF-16 units with their NULs: 10 entries of 21 units, 90 of 22,
// 900 of 23 and 1000 of 24. That is over 93,000 bytes, so reading must not depend on a small fixed
// buffer.
TEST_F(EnginePageFileApply, HugeListIsReadAndKeptWhenUntouched)
{
    std::vector<std::wstring> stored;
    for (int i = 0; i < 2000; ++i) {
        stored.push_back(L"E:\\pagefile" + std::to_wstring(i) + L".sys 1 1");
    }
    PutPagingFiles(stored);
    ASSERT_TRUE(Init());
    EXPECT_TRUE(engine->Apply());
    EXPECT_EQ(registry.SetCount(), 0);
    // A change would need a list longer than a value may be: refused without a write.
    dialog->SetChecked(40130, false);
    dialog->SetChecked(40129, true);
    EXPECT_FALSE(engine->Apply());
    EXPECT_EQ(dialog->Messages().back().text, L"PageFile Setting Failed");
    // The refusal leaves the old list complete, neither shortened nor cleared.
    EXPECT_EQ(PagingFiles(), RegistryValue(stored));
}

// An empty list is a valid setting, meaning no page file on any drive. Since it matches what the
// dialog shows, the apply has nothing to write.
TEST_F(EnginePageFileApply, EmptyListShowsEveryDriveWithoutPageFile)
{
    PutPagingFiles({});
    ASSERT_TRUE(Init());
    for (const PageFileDrive& drive : engine->Drives()) {
        EXPECT_EQ(drive.mode, PageFileMode::None);
    }
    EXPECT_TRUE(engine->Apply());
    EXPECT_EQ(registry.SetCount(), 0);
}

// Leaves Init to each test. Most of these tests concern values that must survive an apply, and the
// undo file that lets a change be taken back.
class EngineMends : public EngineFixture {};

TEST_F(EngineMends, LongTempValueIsShownWholeAndKeptWhenUntouched)
{
    // 603 characters, well past the 260 of MAX_PATH. A field that cut the text short would differ
    // from the registry and cause the shortened path to be written back.
    const std::wstring longPath = L"C:\\" + std::wstring(600, L'x');
    Put(RegistryRoot::kCurrentUser, L"Environment", L"TEMP", longPath);
    ASSERT_TRUE(Init());
    EXPECT_EQ(dialog->GetText(40245), longPath);
    EXPECT_TRUE(engine->Apply());
    EXPECT_EQ(Get(RegistryRoot::kCurrentUser, L"Environment", L"TEMP"), RegistryValue(longPath));
    EXPECT_EQ(registry.SetCount(), 0);
    EXPECT_EQ(registry.DeleteCount(), 0);
}

TEST_F(EngineMends, LongTempTextIsWrittenWhole)
{
    ASSERT_TRUE(Init());
    const std::wstring longPath = L"D:\\" + std::wstring(400, L'y');
    dialog->SetText(40247, longPath);
    EXPECT_TRUE(engine->Apply());
    EXPECT_EQ(Get(RegistryRoot::kCurrentUser, L"Environment", L"TMP"), RegistryValue(longPath));
}

TEST_F(EngineMends, TempTextOfAnOddByteCountIsShownDisabledAndLeftAlone)
{
    // Three bytes make one UTF-16 unit and a half, so there is no text that could be shown and
    // written back unchanged.
    const std::vector<std::uint8_t> odd = {'A', 0, 'B'};
    for (const std::uint32_t type : {kRegSz, kRegExpandSz}) {
        registry.PutRaw(RegistryRoot::kCurrentUser, L"Environment", L"TMP", type, odd);
        dialog = std::make_shared<FakeOptimizerDialog>();
        // Puts stale text in the field, so that the empty text expected below proves Init cleared
        // it.
        dialog->SetText(40247, L"left from before");
        ASSERT_TRUE(Init()) << type;
        EXPECT_TRUE(dialog->Messages().empty());
        EXPECT_EQ(dialog->GetText(40247), L"");
        // An empty enabled field would mean "delete the value". The disabled state is what tells
        // the apply to keep its hands off this one.
        EXPECT_FALSE(dialog->IsEnabled(40247));
        EXPECT_FALSE(dialog->IsEnabled(40138)) << "its browse button";
        EXPECT_TRUE(dialog->IsEnabled(40245));
        EXPECT_NE(Log().find("Temp Folders Setup 0 1 2  unreadable text, left alone: Environment\\TMP 3 OK\r\n"),
                  std::string::npos);

        // "一括変更" fills the other fields only; the apply writes them and nothing else.
        dialog->QueueFolder(L"D:\\Temp");
        // The queued folder is the answer the fake folder picker gives. The change of all fields
        // at once has to skip the disabled one, or the unreadable value would be overwritten.
        EXPECT_TRUE(engine->ChangeTempFolder(1006));
        EXPECT_EQ(dialog->GetText(40247), L"");
        EXPECT_TRUE(engine->Apply());
        EXPECT_EQ(Get(RegistryRoot::kCurrentUser, L"Environment", L"TEMP"), RegistryValue(std::wstring(L"D:\\Temp")));
        const std::optional<RegistryRawValue> tmp = registry.GetRaw(RegistryRoot::kCurrentUser, L"Environment", L"TMP");
        ASSERT_TRUE(tmp);
        EXPECT_EQ(tmp->type, type);
        EXPECT_EQ(tmp->data, odd);
        EXPECT_EQ(registry.DeleteCount(), 0);
    }
}

TEST_F(EngineMends, UndoFileIsWrittenBeforeTheChangesAndNamedInTheLog)
{
    ASSERT_TRUE(Init());
    dialog->SetChecked(40119, true);
    dialog->SetText(40245, L"D:\\Temp");
    dialog->SelectItem(1005, 2);
    EXPECT_TRUE(engine->Apply());
    // The same instant as in the log heading, but with hyphens for the colons, which Windows does
    // not allow in file names.
    const std::string name = "QXOptimizer_undo_2009-Jun-14_21-03-07.reg";
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / name));
    // The name stands between the heading and the registry step, so the way back is on disk before
    // the first value changes.
    EXPECT_NE(Log().find("SettingForSSD Apply: 2009-Jun-14 21:03:07\r\nUndo File: " + name + "\r\nRegistry Setting "),
              std::string::npos);
    const std::string bytes = folder.Read(name);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
    std::wstring text;
    // Starts at 2 to skip the byte order mark FF FE, then joins pairs with the low byte first: 57
    // 00 gives 'W'. The casts to unsigned char keep a byte of 0x80 or more from being
    // sign-extended and spoiling the other half.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    EXPECT_EQ(text.find(L"Windows Registry Editor Version 5.00"), 0u);
    // A section with a minus sign before the key name tells the registry editor to delete the
    // whole key. The value inside needs no line of its own, which is why its name must be absent.
    EXPECT_NE(text.find(L"\r\n[-HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\"
                        L"PrefetchParameters]\r\n"),
              std::wstring::npos)
        << "the key the apply creates is deleted by the undo";
    EXPECT_EQ(text.find(L"Enableprefetcher"), std::wstring::npos);
    // The undo file holds the old value, not the new "D:\Temp". Backslashes are doubled because
    // the .reg format uses them as the escape sign.
    EXPECT_NE(text.find(L"[HKEY_CURRENT_USER\\Environment]\r\n\"TEMP\"=\"C:\\\\users\\\\me\\\\Temp\""), std::wstring::npos);
    EXPECT_NE(text.find(L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\CiSvc]\r\n\"Start\"=dword:00000002"),
              std::wstring::npos);
    EXPECT_EQ(text.find(L"PagingFiles"), std::wstring::npos) << "only what is about to change";
}

// Returns the decoded text of the first .reg file found, without its byte order mark, or an empty
// text if there is none. Directory order is unspecified, so use it only where one undo file
// exists. A search that expects no match also succeeds on an empty text; pair it with one that
// must match.
std::wstring UndoFileText(const ScopedCurrentDirectory& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        if (entry.path().extension() == ".reg") {
            const std::string bytes = folder.Read(entry.path().filename().string());
            std::wstring text;
            for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
                text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                                    (static_cast<unsigned char>(bytes[i + 1]) << 8)));
            }
            return text;
        }
    }
    return std::wstring();
}

// A value about to change whose state cannot be read could not be put back by the undo file:
// it is not written either, and the user is told; the rest is written and can be undone.
TEST_F(EngineMends, ChangeTheUndoFileCannotTakeBackIsNotMade)
{
    // Makes the prefetch key exist. With the key missing, the undo file could just delete it
    // whole; now the earlier state of Enableprefetcher itself has to be read.
    Put(RegistryRoot::kLocalMachine, kPrefetchKey, L"EnableSuperfetch", std::uint32_t{3});
    ASSERT_TRUE(Init());
    // The refusals are set after Init, so the dialog opens normally and only the later reads for
    // the undo file fail.
    registry.RefuseQueryValue(L"Enableprefetcher", kErrorAccessDenied);
    registry.RefuseQueryValue(L"TEMP", kErrorAccessDenied, L"Environment");
    registry.RefuseQueryValue(L"PagingFiles", kErrorAccessDenied);
    services.FailQueryConfig(L"CiSvc", kServiceAccessDenied, 1);  // once: a second read would succeed
    dialog->SetChecked(40119, true);
    dialog->SetChecked(40120, true);
    dialog->SetText(40245, L"D:\\Temp");
    dialog->SetChecked(40131, false);
    dialog->SetChecked(40129, true);
    dialog->SelectItem(1005, 1);
    dialog->SelectItem(40241, 2);
    // Changes held back are listed failures, not a reason to stop, so the result is true.
    ASSERT_TRUE(engine->Apply());

    EXPECT_FALSE(Get(RegistryRoot::kLocalMachine, kPrefetchKey, L"Enableprefetcher"));
    EXPECT_EQ(Get(RegistryRoot::kCurrentUser, L"Environment", L"TEMP"), RegistryValue(std::wstring(L"C:\\users\\me\\Temp")));
    EXPECT_EQ(PagingFiles(), RegistryValue(std::vector<std::wstring>{L"C:\\pagefile.sys 1024 2048", L"D:\\pagefile.sys 0 0"}));
    EXPECT_EQ(services.StartTypeOf(L"CiSvc"), 2u);
    // This value and SysMain below could be read beforehand, so they are written although others
    // were held back.
    EXPECT_EQ(Get(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisable8dot3nameCreation"), RegistryValue(std::uint32_t{1}));
    EXPECT_EQ(services.StartTypeOf(L"SysMain"), 4u);

    const std::wstring denied = GetSystemErrorText(kServiceAccessDenied);
    // The failures are listed in the order of the steps: registry, TEMP, page file, service. The
    // box ends its lines with \n, the log with \r\n.
    const std::wstring failures = std::wstring(L"Undo Value Read Failed : ") + kPrefetchKey + L"\\Enableprefetcher\n" +
                                  L"Undo Value Read Failed : Environment\\TEMP\n" +
                                  L"Undo Value Read Failed : " + kMemoryKey + L"\\PagingFiles\n" +
                                  L"Indexing Service QueryService failed : " + denied + L"\n";
    ASSERT_EQ(dialog->Messages().size(), 1u);
    EXPECT_EQ(dialog->Messages()[0].caption, L"QXOptimizer Failed!");
    EXPECT_EQ(dialog->Messages()[0].text, failures + L"以上の設定に失敗しました。バグ報告をお願いします。\n");
    EXPECT_NE(Log().find("\r\nUndo Value Read Failed : Environment\\TEMP\r\n"), std::string::npos);

    const std::wstring undo = UndoFileText(folder);
    EXPECT_NE(undo.find(L"[-HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\FileSystem]"), std::wstring::npos);
    EXPECT_NE(undo.find(L"Services\\SysMain]\r\n\"Start\"=dword:00000003"), std::wstring::npos);
    // A held change must leave no trace in the undo file, as its earlier state is unknown. "TEMP"
    // is searched with its quotes, so that only a value name matches and not a path.
    for (const wchar_t* held : {L"Enableprefetcher", L"\"TEMP\"", L"PagingFiles", L"CiSvc"}) {
        EXPECT_EQ(undo.find(held), std::wstring::npos) << ToNarrow(held);
    }
}

// Unchecking a box returns the registry to what the box showed at opening: Windows' own value,
// or no value at all; not the table's unchecked value.
TEST_F(EngineMends, UncheckingPutsBackWhatWasThereBefore)
{
    Put(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisable8dot3nameCreation", std::uint32_t{2});
    // Shown unchecked because the lowest bit is clear; 0x80000003 in the next test has it set and
    // shows checked.
    Put(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisableLastAccessUpdate", std::uint32_t{0x80000002});
    ASSERT_TRUE(Init(WindowsVersion{10, 0, true, 18362}));
    EXPECT_FALSE(dialog->IsChecked(40120));
    EXPECT_FALSE(dialog->IsChecked(40124));
    EXPECT_FALSE(dialog->IsChecked(40119)) << "absent: Windows prefetches";
    for (const int box : {40120, 40124, 40119}) {
        dialog->SetChecked(box, true);
    }
    ASSERT_TRUE(engine->Apply());
    EXPECT_EQ(Get(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisable8dot3nameCreation"), RegistryValue(std::uint32_t{1}));
    EXPECT_EQ(Get(RegistryRoot::kLocalMachine, kPrefetchKey, L"Enableprefetcher"), RegistryValue(std::uint32_t{0}));
    for (const int box : {40120, 40124, 40119}) {
        dialog->SetChecked(box, false);
    }
    ASSERT_TRUE(engine->Apply());
    // The first apply has already replaced the 2 with 1, so the opening value has to be remembered
    // beyond that apply. A plain "off" value of 0 would be wrong here.
    EXPECT_EQ(Get(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisable8dot3nameCreation"), RegistryValue(std::uint32_t{2}));
    EXPECT_EQ(Get(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisableLastAccessUpdate"),
              RegistryValue(std::uint32_t{0x80000002}));
    // Going back to "no value" takes a deletion; writing any number would leave something that was
    // not there at opening.
    EXPECT_FALSE(Get(RegistryRoot::kLocalMachine, kPrefetchKey, L"Enableprefetcher")) << "there was none";
}

// A value that shows checked (set by an earlier apply, or Windows 7's last-access default)
// unchecks to what this Windows ships.
TEST_F(EngineMends, UncheckingACheckedValueWritesWhatThisWindowsShips)
{
    Put(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisable8dot3nameCreation", std::uint32_t{1});
    Put(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisableLastAccessUpdate", std::uint32_t{0x80000003});
    // There is no undo file in the folder and the values were already checked at opening, so the
    // only source left is the table for the Windows version. For this build it gives 2 and
    // 0x80000002; for Windows 7 the last-access value is 0, as the undo history test shows.
    ASSERT_TRUE(Init(WindowsVersion{10, 0, true, 22631}));
    EXPECT_TRUE(dialog->IsChecked(40120));
    EXPECT_TRUE(dialog->IsChecked(40124)) << "system-managed, updates off";
    dialog->SetChecked(40120, false);
    dialog->SetChecked(40124, false);
    ASSERT_TRUE(engine->Apply());
    EXPECT_EQ(Get(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisable8dot3nameCreation"), RegistryValue(std::uint32_t{2}));
    EXPECT_EQ(Get(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisableLastAccessUpdate"),
              RegistryValue(std::uint32_t{0x80000002}));
}

// Keys that did not exist are made by the apply's first write, and the undo file deletes them
// (the first missing key of each path, once); cancelling after opening leaves none behind.
TEST_F(EngineMends, UndoFileDeletesTheKeysTheApplyCreated)
{
    // Any value stored here also makes the parent keys exist. The first missing key is then Dfrg
    // on one path and OptimalLayout on the other, and those are the ones the undo file may delete.
    Put(RegistryRoot::kLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", L"ProgramFilesDir",
        std::wstring(L"C:\\Program Files"));
    ASSERT_TRUE(Init());
    // Opening the dialog only reads; the key appears with the first write.
    EXPECT_FALSE(registry.KeyExists(RegistryRoot::kLocalMachine, L"SOFTWARE\\Microsoft\\Dfrg"));
    dialog->SetChecked(40166, true);
    dialog->SetChecked(40125, true);
    ASSERT_TRUE(engine->Apply());
    EXPECT_EQ(Get(RegistryRoot::kLocalMachine, kBootKey, L"Enable"), RegistryValue(std::wstring(L"N")));
    const std::wstring undo = UndoFileText(folder);
    EXPECT_NE(undo.find(L"\r\n[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Dfrg]\r\n"), std::wstring::npos) << ToNarrow(undo);
    EXPECT_NE(undo.find(L"\r\n[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout]\r\n"),
              std::wstring::npos);
    // Deleting Dfrg takes the key below it and its value along, so a separate line for the value
    // is not needed.
    EXPECT_EQ(undo.find(L"\"Enable\""), std::wstring::npos);
}

// A probe that finds even SOFTWARE missing never makes the undo file delete such a key.
TEST_F(EngineMends, UndoFileNeverDeletesAKeyNearTheRoot)
{
    ASSERT_TRUE(Init());
    dialog->SetChecked(40166, true);
    ASSERT_TRUE(engine->Apply());
    const std::wstring undo = UndoFileText(folder);
    EXPECT_EQ(undo.find(L"[-"), std::wstring::npos) << ToNarrow(undo);
    // Instead of a key, only the value is removed: in a .reg file "=-" after the name deletes that
    // value and leaves its key in place.
    EXPECT_NE(undo.find(L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction]\r\n\"Enable\"=-"),
              std::wstring::npos);
}

// A TEMP folder that cannot be one stops the whole apply before anything is logged or written;
// a good one is made when the apply writes it.
TEST_F(EngineMends, TempFolderThatCannotBeOneStopsTheApply)
{
    ASSERT_TRUE(Init());
    // Drops what Init logged, so that the empty text expected further down means the refused apply
    // logged nothing at all.
    NewLog();
    dialog->SetChecked(40120, true);
    dialog->SetText(40245, L"R:\\TEMP");
    dialog->SetText(40251, L"%NOPE%\\x");
    EXPECT_FALSE(engine->Apply());
    ASSERT_EQ(dialog->Messages().size(), 1u);
    EXPECT_EQ(dialog->Messages()[0].caption, L"Error");
    // Both bad folders are named in one message, each with its own reason, and the system one
    // comes first although it was typed last.
    EXPECT_EQ(dialog->Messages()[0].text, L"次のフォルダはTEMPフォルダとして使えません。何も変更していません。\n"
                                          L"TMP(システム): %NOPE%\\x (不明な環境変数があります)\n"
                                          L"TEMP(ユーザー): R:\\TEMP (ドライブがありません)");
    EXPECT_EQ(registry.SetCount(), 0);
    EXPECT_EQ(NewLog(), "");
    EXPECT_FALSE(HasUndoFile(folder));

    dialog->ClearMessages();
    dialog->SetText(40245, L"D:\\Temp");
    // Puts the system TMP back to its stored text. It no longer counts as a change, so its folder
    // is not created; only D:\Temp is.
    dialog->SetText(40251, L"%SystemRoot%\\TEMP");
    EXPECT_TRUE(engine->Apply());
    EXPECT_EQ(Get(RegistryRoot::kCurrentUser, L"Environment", L"TEMP"), RegistryValue(std::wstring(L"D:\\Temp")));
    EXPECT_EQ(folders.Created(), (std::vector<std::wstring>{L"D:\\Temp"})) << "the unchanged system TMP makes nothing";
    ASSERT_EQ(dialog->Messages().size(), 1u);
    EXPECT_EQ(dialog->Messages()[0].caption, L"QXOptimizer Succeeded!");
}

// The write cache is a setting of the device, not of the registry, and a .reg file could not
// restore it. An apply that changes nothing else therefore writes none.
TEST_F(EngineMends, NoUndoFileWhenOnlyDisksChange)
{
    disks = {DiskInfo{0, 0, L"ABC SSD", 0, 0}};
    device.Add(0, true, true);
    ASSERT_TRUE(Init());
    dialog->SetChecked(1013, false);
    EXPECT_TRUE(engine->Apply());
    EXPECT_EQ(device.At(0).info.WriteCacheEnabled, 0);
    EXPECT_FALSE(HasUndoFile(folder));
    EXPECT_EQ(dialog->Messages().at(0).caption, L"QXOptimizer Succeeded!");
}

// The clock stands still, so both applies ask for the same name. The second file gets "_2" instead
// of replacing the first, which holds the state before any change.
TEST_F(EngineMends, TwoAppliesInOneSecondKeepBothUndoFiles)
{
    ASSERT_TRUE(Init());
    dialog->SetChecked(40120, true);
    EXPECT_TRUE(engine->Apply());
    dialog->SetChecked(40120, false);
    EXPECT_TRUE(engine->Apply());
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "QXOptimizer_undo_2009-Jun-14_21-03-07.reg"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "QXOptimizer_undo_2009-Jun-14_21-03-07_2.reg"));
}

TEST_F(EngineMends, TakenUndoFileNameMovesOnToTheNext)
{
    ASSERT_TRUE(Init());
    // A directory takes the name, so the test covers any entry in the way and not just an earlier
    // undo file. The log must then give the name really used.
    std::filesystem::create_directory(folder.Path() / "QXOptimizer_undo_2009-Jun-14_21-03-07.reg");
    dialog->SetChecked(40120, true);
    EXPECT_TRUE(engine->Apply());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "QXOptimizer_undo_2009-Jun-14_21-03-07_2.reg"));
    EXPECT_NE(Log().find("Undo File: QXOptimizer_undo_2009-Jun-14_21-03-07_2.reg\r\n"), std::string::npos);
}

}  // namespace

namespace {

// These tests pass the Windows version to Init explicitly, because it decides which service
// changes are worth a question.
class EngineHarm : public EngineFixture {};

// No page file at all, a write cache switched off, Windows Search or SysMain disabled on Windows
// 8 and later: one question names each with its cost; No writes and logs nothing, Yes applies.
TEST_F(EngineHarm, OneQuestionListsEveryCostlyChangeAndNoWritesNothing)
{
    disks = {DiskInfo{0, 0, L"ABC SSD", 0, 0}};
    device.Add(0, true, true);
    ASSERT_TRUE(Init(WindowsVersion{10, 0, true, 22631}));
    NewLog();
    // The question about page files is for the case where no drive has one. Clearing C: alone
    // would not raise it, as the Windows 7 test below shows with D: keeping its own.
    engine->ClearAllPageFiles();
    dialog->SetChecked(40131, false);
    dialog->SetChecked(40130, true);
    dialog->SetChecked(1013, false);
    dialog->SelectItem(40252, 2);
    dialog->SelectItem(40241, 2);
    dialog->AnswerYes(false);
    EXPECT_FALSE(engine->Apply());
    // The four changes share a single question, listed in the order page file, disk, services, so
    // one answer decides about the whole apply.
    ASSERT_EQ(dialog->Questions().size(), 1u);
    EXPECT_EQ(dialog->Questions()[0].caption, L"QXOptimizer");
    EXPECT_EQ(dialog->Questions()[0].text,
              L"次の変更には代償があります。適用しますか?\n\n"
              L"すべてのドライブでページングファイルなし: 使えるメモリが物理メモリの量までになり、足りなくなるとアプリケーションが"
              L"終了させられることがあります。クラッシュダンプも保存されなくなります。\n\n"
              L"ABC SSD (Drive #0): 書き込みキャッシュ無効: 書き込みが大幅に遅くなり、SSDへの小さな書き込みが増えます。\n\n"
              L"Windows Search 無効: スタートメニューやエクスプローラーの検索がインデックスを使えず、遅くなります。\n\n"
              L"SysMain 無効: アプリケーションの起動が遅くなることがあります。SSDにはWindowsが自ら合わせるため、得るものは"
              L"ほとんどありません。");
    // This and the next three checks cover each place an apply could leave a mark: registry, disk,
    // services and log. The question therefore has to come before the log heading is written.
    EXPECT_EQ(registry.SetCount(), 0);
    EXPECT_EQ(device.At(0).sets, 0);
    EXPECT_TRUE(services.Changes().empty());
    EXPECT_EQ(NewLog(), "");

    // The dialog still holds the same four edits after the refusal, so calling Apply again is
    // enough to ask once more.
    dialog->AnswerYes(true);
    EXPECT_TRUE(engine->Apply());
    EXPECT_EQ(PagingFiles(), RegistryValue(std::vector<std::wstring>{}));
    EXPECT_EQ(device.At(0).info.WriteCacheEnabled, 0);
    EXPECT_EQ(services.StartTypeOf(L"WSearch"), 4u);
    EXPECT_EQ(services.StartTypeOf(L"SysMain"), 4u);
    EXPECT_EQ(dialog->Questions().size(), 2u);

    EXPECT_TRUE(engine->Apply()) << "nothing left to change";
    EXPECT_EQ(dialog->Questions().size(), 2u) << "and nothing to ask";
}

// The same two services are disabled as above, but on Windows 7 they raise no question, and
// neither does taking the page file from one drive of two.
TEST_F(EngineHarm, OrdinaryChangesAndWindows7ServicesAskNothing)
{
    ASSERT_TRUE(Init(kWindows7));
    dialog->SetChecked(40120, true);
    dialog->SetChecked(40131, false);
    dialog->SetChecked(40130, true);  // C: none, D: keeps its page file
    dialog->SelectItem(40252, 2);
    dialog->SelectItem(40241, 2);
    EXPECT_TRUE(engine->Apply());
    EXPECT_TRUE(dialog->Questions().empty());
    EXPECT_EQ(PagingFiles(), RegistryValue(std::vector<std::wstring>{L"D:\\pagefile.sys 0 0"}));
}

}  // namespace

namespace {

// Places undo files in the folder before Init, as if the optimiser had already been used in
// earlier sessions.
class EngineUndoHistory : public EngineFixture {};

// A box that shows checked because an earlier apply checked it unchecks to what its undo file
// says was there before, not to the table's value; without such a record, to what this Windows
// ships.
TEST_F(EngineUndoHistory, UncheckingPutsBackWhatTheFirstUndoFileRecorded)
{
    Put(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisable8dot3nameCreation", std::uint32_t{1});
    Put(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisableLastAccessUpdate", std::uint32_t{1});
    Put(RegistryRoot::kLocalMachine, kBootKey, L"Enable", std::wstring(L"N"));
    // The record spells the name with a capital N in "NameCreation", the registry value above with
    // a small one. Registry names ignore case, so the lookup has to match them all the same.
    UndoValue eightDotThree = MissingUndoValue(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisable8dot3NameCreation");
    eightDotThree.existed = true;
    eightDotThree.type = kRegDword;
    // The number 2 as the registry stores a DWORD: four bytes, lowest first.
    eightDotThree.data = {2, 0, 0, 0};
    // The later record says 0, a different value, so the result reveals which of the two files was
    // used.
    UndoValue later = eightDotThree;
    later.data = {0, 0, 0, 0};
    // Left as created, the record says that the value did not exist. Unchecking then has to delete
    // it, which is not the same as having no record.
    const UndoValue boot = MissingUndoValue(RegistryRoot::kLocalMachine, kBootKey, L"Enable");
    const auto first = folder.Path() / "QXOptimizer_undo_2009-Jun-14_21-03-07.reg";
    ASSERT_TRUE(WriteUndoFile(first.wstring(), {eightDotThree, boot}));
    // Both files are created within moments of each other. Moving this one back 48 hours makes its
    // file time agree with its name that it is the older.
    std::filesystem::last_write_time(first, std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
    ASSERT_TRUE(WriteUndoFile((folder.Path() / "QXOptimizer_undo_2009-Jun-15_08-00-00.reg").wstring(), {later}));

    ASSERT_TRUE(Init(kWindows7));
    // 40124 is the box without a record in either file, so the loop covers a recorded value, a
    // missing record and a recorded absence in one apply.
    for (const int box : {40120, 40124, 40166}) {
        EXPECT_TRUE(dialog->IsChecked(box)) << box;
        dialog->SetChecked(box, false);
    }
    ASSERT_TRUE(engine->Apply());
    EXPECT_EQ(Get(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisable8dot3nameCreation"), RegistryValue(std::uint32_t{2}))
        << "the oldest record holds the value before the optimiser's first change";
    EXPECT_FALSE(Get(RegistryRoot::kLocalMachine, kBootKey, L"Enable")) << "there was none";
    EXPECT_EQ(Get(RegistryRoot::kLocalMachine, kFsKey, L"NtfsDisableLastAccessUpdate"), RegistryValue(std::uint32_t{0}))
        << "no record: the table's value for Windows 7";
}

}  // namespace
