/*
 * Exercises the class that ties one registry value to an open key. Open creates the key if needed,
 * then reads and decodes the value; SetValue encodes and writes a new one, and the value held in
 * memory changes only if that write succeeds. Open has to come first, since without a key writing,
 * deleting and capturing for undo all fail. The parameterised tests run on the registry backends;
 * the later ones use the in-memory registry for refusals, counts of open keys and a value that
 * cannot be read to its end.
 */
#include "registry_test_backend.h"

#include "optimizer/registry_setting.h"
#include "util/debug_capture.h"

#include <memory>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::wstring>;
const RegistryRoot kMachine = RegistryRoot::kLocalMachine;

class RegistrySetting : public RegistryBackendTest {
protected:
    // A new setting for each call, so that no value or type is carried over from an earlier Open.
    std::unique_ptr<CRegistrySetting> Setting() { return std::make_unique<CRegistrySetting>(Reg()); }
    std::optional<RegistryRawValue> Stored(const std::wstring& path, const std::wstring& name)
    {
        return ReadRaw(Reg(), kMachine, path, name);
    }
};

TEST_P(RegistrySetting, OpenOnAMissingKeyCreatesItAndFindsNoValue)
{
    const std::wstring path = MachineKey(L"New\\Key");
    auto setting = Setting();
    ScopedDebugCapture capture;
    // False means that the value is missing, not that opening failed. The key has been created and
    // stays open, which is why SetValue works further down without another Open.
    EXPECT_FALSE(setting->Open(kMachine, path, L"TEMP"));
    EXPECT_TRUE(backend_->KeyExists(kMachine, path));
    EXPECT_TRUE(setting->IsOpen()) << "the key stays open";
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"Not found " + HandleText(setting->GetKey()) + " " +
                                                         std::string(path.begin(), path.end()) + " TEMP\n"}));
    // Type 0 and a default RegistryValue are what a setting holds before anything has been read
    // into it.
    EXPECT_EQ(setting->GetValueType(), 0u);
    EXPECT_TRUE(setting->GetValue() == RegistryValue());
    EXPECT_EQ(setting->GetKeyPath(), path);
    EXPECT_EQ(setting->GetValueName(), L"TEMP");
    EXPECT_EQ(setting->GetRoot(), kMachine);
    ASSERT_TRUE(setting->SetValue(std::wstring(L"C:\\T")));
    EXPECT_EQ(Stored(path, L"TEMP")->data, TextBytes(L"C:\\T"));
}

TEST_P(RegistrySetting, OpenReadsEachKind)
{
    const std::wstring path = MachineKey(L"Kinds");
    // Number, text and list are the three kinds a value can decode to; REG_SZ and REG_EXPAND_SZ
    // both give a text, and its variables are not expanded. In "List" each text ends with a NUL
    // and a further NUL ends the list. The last rows leave out one or more of these NULs and must
    // still give the same texts.
    const struct {
        const wchar_t* name;
        std::uint32_t type;
        Bytes data;
        RegistryValue value;
    } cases[] = {
        {L"Number", kRegDword, DwordBytes(3), std::uint32_t{3}},
        {L"Text", kRegSz, TextBytes(L"C:\\Temp"), std::wstring(L"C:\\Temp")},
        {L"Expand", kRegExpandSz, TextBytes(L"%SystemRoot%\\temp"), std::wstring(L"%SystemRoot%\\temp")},
        {L"List", kRegMultiSz, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}, Texts{L"a", L"b"}},
        {L"EmptyList", kRegMultiSz, {0, 0, 0, 0}, Texts{}},
        {L"Unended", kRegSz, Utf16Bytes(L"C:\\X"), std::wstring(L"C:\\X")},
        // Windows does not make sure a list is terminated: its last text ends with the data.
        {L"ListWithoutEmptyText", kRegMultiSz, {'a', 0, 0, 0, 'b', 0, 0, 0}, Texts{L"a", L"b"}},
        {L"ListWithoutAnyNul", kRegMultiSz, Utf16Bytes(L"C:\\p 1 2"), Texts{L"C:\\p 1 2"}},
    };
    for (const auto& c : cases) {
        WriteRaw(Reg(), kMachine, path, c.name, c.type, c.data);
        auto setting = Setting();
        EXPECT_TRUE(setting->Open(kMachine, path, c.name));
        EXPECT_EQ(setting->GetValueType(), c.type);
        EXPECT_TRUE(setting->GetValue() == c.value);
        EXPECT_FALSE(setting->IsUnreadable());
    }
}

// A value longer than the first read buffer exists: reading it as missing would let an
// untouched apply delete or rewrite it.
TEST_P(RegistrySetting, AValueLongerThanTheReadBufferIsReadWhole)
{
    const std::wstring path = MachineKey(L"Long");
    // 603 characters and a NUL make 1208 bytes.
    const std::wstring folder = L"C:\\" + std::wstring(600, L'x');
    Texts entries;
    // Each entry has 25 characters and a NUL, so 60 of them with the final NUL make 1561 code
    // units, or 3122 bytes. That is more than SetValue accepts for a list, so the bytes are stored
    // with WriteRaw instead.
    for (int i = 0; i < 60; ++i) {
        entries.push_back(L"C:\\pagefile.sys 1024 2048");
    }
    WriteRaw(Reg(), kMachine, path, L"TEMP", kRegSz, TextBytes(folder));
    WriteRaw(Reg(), kMachine, path, L"PagingFiles", kRegMultiSz, EncodeRegistryValue(entries).data);

    auto temp = Setting();
    ScopedDebugCapture capture;
    EXPECT_TRUE(temp->Open(kMachine, path, L"TEMP"));
    EXPECT_TRUE(temp->GetValue() == RegistryValue(folder));
    auto pages = Setting();
    EXPECT_TRUE(pages->Open(kMachine, path, L"PagingFiles"));
    EXPECT_TRUE(pages->GetValue() == RegistryValue(entries));
    // Reading again with a larger buffer is ordinary work and must not leave a debug line.
    EXPECT_TRUE(capture.Texts().empty());
}

TEST_P(RegistrySetting, SetValueChoosesTheTypeFromTheValue)
{
    const std::wstring path = MachineKey(L"Set");
    // A text with a pair of percent signs around a name is stored as REG_EXPAND_SZ, while the
    // single sign in "D:\100%" leaves it REG_SZ. An empty list is stored as two NULs, 4 bytes of
    // zero.
    const struct {
        RegistryValue value;
        std::uint32_t type;
        Bytes data;
    } cases[] = {
        {std::uint32_t{3}, kRegDword, DwordBytes(3)},
        {std::wstring(L"%USERPROFILE%\\Temp"), kRegExpandSz, TextBytes(L"%USERPROFILE%\\Temp")},
        {std::wstring(L"D:\\Temp"), kRegSz, TextBytes(L"D:\\Temp")},
        {std::wstring(L"D:\\100%"), kRegSz, TextBytes(L"D:\\100%")},
        {Texts{}, kRegMultiSz, {0, 0, 0, 0}},
        {Texts{L"?:\\pagefile.sys"}, kRegMultiSz, EncodeRegistryValue(Texts{L"?:\\pagefile.sys"}).data},
    };
    // One setting serves all rows, so each write also replaces a value of another kind or type.
    // The type field belongs to Open, which found nothing, and so it stays 0 throughout.
    auto setting = Setting();
    setting->Open(kMachine, path, L"Value");
    for (const auto& c : cases) {
        ASSERT_TRUE(setting->SetValue(c.value));
        const auto stored = Stored(path, L"Value");
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->type, c.type);
        EXPECT_EQ(stored->data, c.data);
        EXPECT_TRUE(setting->GetValue() == c.value) << "the written value is the current value";
        EXPECT_EQ(setting->GetValueType(), 0u) << "the value type field is not changed";
    }
    // The last row is checked again with its bytes spelled out, because its expected data came
    // from EncodeRegistryValue and would share an error made there. 15 characters, the text's NUL
    // and the list's NUL make 17 units, 34 bytes.
    EXPECT_EQ(Stored(path, L"Value")->data, (Bytes{'?', 0, ':', 0, '\\', 0, 'p', 0, 'a', 0, 'g', 0, 'e', 0, 'f', 0,
                                                   'i', 0, 'l', 0, 'e', 0, '.', 0, 's', 0, 'y', 0, 's', 0, 0, 0, 0, 0}));
}

TEST_P(RegistrySetting, AListLongerThan1000CodeUnitsIsRefusedWithoutWriting)
{
    const std::wstring path = MachineKey(L"Limit");
    auto setting = Setting();
    setting->Open(kMachine, path, L"PagingFiles");
    // A value that fits goes in first, so that the writes below replace something.
    ASSERT_TRUE(setting->SetValue(Texts{L"C:\\pagefile.sys 0 0"}));
    // 998 units of text, its NUL and the final NUL: 1000 units fit.
    const Texts fits{std::wstring(998, L'a')};
    EXPECT_TRUE(setting->SetValue(fits));
    EXPECT_EQ(Stored(path, L"PagingFiles")->data.size(), 2000u);

    // Every text costs its own NUL: 500 + 1 + 498 + 1, and 1 for the end of the list. That is one
    // unit past the limit, so it tests the exact edge together with the list above.
    const Texts tooLong{std::wstring(500, L'b'), std::wstring(498, L'c')};  // 1001 units
    ScopedDebugCapture capture;
    EXPECT_FALSE(setting->SetValue(tooLong));
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"Set failed " + std::string(path.begin(), path.end()) +
                                                         " PagingFiles\n"}));
    EXPECT_EQ(Stored(path, L"PagingFiles")->data, EncodeRegistryValue(fits).data) << "nothing written";
    EXPECT_TRUE(setting->GetValue() == RegistryValue(fits)) << "the current value is kept";
}

TEST_P(RegistrySetting, SetValueWithoutAnOpenKeyWritesNothing)
{
    CRegistrySetting setting(Reg());
    EXPECT_FALSE(setting.SetValue(std::uint32_t{1}));
    // With no key open the delete returns the registry's code for a bad handle, while SetValue can
    // only say false.
    EXPECT_EQ(setting.DeleteValue(), kErrorInvalidHandle);
}

// Bytes that do not fit their type: the value exists, the current value stays as it was, and
// the setting says so, so that the engine leaves the value alone.
TEST_P(RegistrySetting, BytesThatDoNotFitTheirTypeReadAsUnreadable)
{
    const std::wstring path = MachineKey(L"Bad");
    // The number has 2 bytes instead of 4, and the texts and the list have an odd byte count,
    // which cannot be whole 2-byte units. The binary value is in order, but it is of a type the
    // setting does not decode.
    const struct {
        const wchar_t* name;
        std::uint32_t type;
        Bytes data;
    } cases[] = {
        {L"ShortDword", kRegDword, {1, 0}},
        {L"OddText", kRegSz, {'C', 0, ':'}},
        {L"OddExpand", kRegExpandSz, {'%', 0, 'A'}},
        {L"OddList", kRegMultiSz, {'a', 0, 0, 0, 0}},
        {L"Binary", kRegBinary, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        WriteRaw(Reg(), kMachine, path, c.name, c.type, c.data);
        auto setting = Setting();
        // Open returns true because the value exists. A caller that looked only at this result
        // would take the empty current value for the stored one, so IsUnreadable has to be asked
        // as well.
        EXPECT_TRUE(setting->Open(kMachine, path, c.name));
        EXPECT_TRUE(setting->IsUnreadable());
        EXPECT_EQ(setting->GetValueType(), c.type);
        EXPECT_TRUE(setting->GetValue() == RegistryValue()) << "left as it was";
        EXPECT_EQ(Stored(path, c.name)->data, c.data) << "and not touched";
    }
}

TEST_P(RegistrySetting, ANumberWhereATextBelongsFailsWithBoostsText)
{
    const std::wstring path = MachineKey(L"Env");
    WriteRaw(Reg(), kMachine, path, L"TEMP", kRegDword, DwordBytes(7));
    auto setting = Setting();
    // Open takes whatever type is stored and does not know which one the caller expects. The
    // mismatch only shows when the caller asks the variant for a text, and boost::get then throws.
    ASSERT_TRUE(setting->Open(kMachine, path, L"TEMP"));
    try {
        (void)boost::get<std::wstring>(setting->GetValue());
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "boost::bad_get: failed value get using boost::get");
    }
}

TEST_P(RegistrySetting, DeleteValueRemovesItAndKeepsTheCurrentValue)
{
    const std::wstring path = MachineKey(L"Del");
    WriteRaw(Reg(), kMachine, path, L"TMP", kRegSz, TextBytes(L"C:\\T"));
    auto setting = Setting();
    ASSERT_TRUE(setting->Open(kMachine, path, L"TMP"));
    EXPECT_EQ(setting->DeleteValue(), kErrorSuccess);
    EXPECT_FALSE(Stored(path, L"TMP").has_value());
    // The registry's own code is returned, so a value that is already gone can be told from a real
    // failure.
    EXPECT_EQ(setting->DeleteValue(), kErrorFileNotFound);
    // Deleting works on the registry alone. The text read by Open stays in memory, so GetValue is
    // no proof that the value still exists.
    EXPECT_TRUE(setting->GetValue() == RegistryValue(std::wstring(L"C:\\T")));
}

TEST_P(RegistrySetting, CaptureUndoValueTakesTheStoredBytesOrTheAbsence)
{
    const std::wstring path = MachineKey(L"Undo");
    // Three bytes cannot be decoded as text, so the capture has to take the raw bytes and type,
    // not the decoded value. Only then can an undo put back exactly what was there.
    const Bytes odd = {'C', 0, ':'};
    WriteRaw(Reg(), kMachine, path, L"Odd", kRegExpandSz, odd);
    auto present = Setting();
    present->Open(kMachine, path, L"Odd");
    UndoValue undo;
    ASSERT_TRUE(present->CaptureUndoValue(&undo));
    EXPECT_TRUE(undo.existed);
    EXPECT_EQ(undo.root, kMachine);
    EXPECT_EQ(undo.keyPath, path);
    EXPECT_EQ(undo.valueName, L"Odd");
    EXPECT_EQ(undo.type, kRegExpandSz);
    EXPECT_EQ(undo.data, odd);

    auto absent = Setting();
    absent->Open(kMachine, path, L"None");
    // The same UndoValue is used again, so the capture must set "existed" back to false and not
    // leave the former result standing. A missing value is still a successful capture: undoing
    // then means removing the value.
    ASSERT_TRUE(absent->CaptureUndoValue(&undo));
    EXPECT_FALSE(undo.existed);
    EXPECT_EQ(undo.valueName, L"None");

    CRegistrySetting unopened(Reg());
    // False is kept for a capture that could not be made, here because no key is open.
    EXPECT_FALSE(unopened.CaptureUndoValue(&undo));
}

INSTANTIATE_ON_REGISTRY_BACKENDS(RegistrySetting);

// Refusals only the in-memory registry can make.
TEST(RegistrySettingRefused, KeyThatCannotBeCreatedThrowsWithItsPath)
{
    MemoryRegistry registry;
    registry.RefuseCreateKey(L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment");
    CRegistrySetting setting(registry);
    try {
        // A key that cannot be opened throws, since a false result already means that the value is
        // missing.
        setting.Open(RegistryRoot::kLocalMachine, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment",
                     L"TEMP");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "RegOpen Failed! SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment");
    }
    EXPECT_FALSE(setting.IsOpen());
}

TEST(RegistrySettingRefused, RefusedWriteKeepsTheCurrentValue)
{
    MemoryRegistry registry;
    // PutRaw supplies the old value straight into the in-memory registry, so there is something
    // for the refused write to leave in place.
    registry.PutRaw(RegistryRoot::kCurrentUser, L"Environment", L"TMP", kRegSz, TextBytes(L"C:\\Old"));
    registry.RefuseSetValue(L"TMP");
    CRegistrySetting setting(registry);
    ASSERT_TRUE(setting.Open(RegistryRoot::kCurrentUser, L"Environment", L"TMP"));
    ScopedDebugCapture capture;
    EXPECT_FALSE(setting.SetValue(std::wstring(L"D:\\New")));
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"Set failed Environment TMP\n"}));
    // Memory and registry must still agree after the refusal, so both are checked for the old
    // text.
    EXPECT_TRUE(setting.GetValue() == RegistryValue(std::wstring(L"C:\\Old")));
    EXPECT_EQ(registry.GetRaw(RegistryRoot::kCurrentUser, L"Environment", L"TMP")->data, TextBytes(L"C:\\Old"));
}

TEST(RegistrySettingKeys, ReopenClosesTheFormerKeyAndTheLastHolderClosesTheKey)
{
    MemoryRegistry registry;
    {
        auto setting = std::make_shared<CRegistrySetting>(registry);
        setting->Open(RegistryRoot::kCurrentUser, L"A", L"x");
        // The same setting is opened on another key. It must let go of A first, or the count below
        // would be 2.
        setting->Open(RegistryRoot::kCurrentUser, L"B", L"x");
        EXPECT_EQ(registry.OpenKeyCount(), 1);
        const auto second = setting;
        // This drops one of two shared owners. The setting lives on through the second, so its key
        // stays open until the block ends and the count can reach 0.
        setting.reset();
        EXPECT_EQ(registry.OpenKeyCount(), 1);
    }
    EXPECT_EQ(registry.OpenKeyCount(), 0);
}

TEST(RegistrySettingKeys, TheDefaultRegistryIsTheProgramsOrTheTestsOwn)
{
    MemoryRegistry registry;
    // Has to come before the setting is built, as the setting is given no registry and falls back
    // on the default one.
    SetRegistryForTesting(&registry);
    {
        // The inner block destroys the setting, and with it the key, while the test's registry is
        // still in place.
        CRegistrySetting setting;
        setting.Open(RegistryRoot::kCurrentUser, L"Environment", L"TEMP");
        EXPECT_TRUE(setting.SetValue(std::wstring(L"C:\\T")));
    }
    // Null brings the platform registry back, which the last check confirms. Without this, later
    // tests would use a pointer to a local object that no longer exists.
    SetRegistryForTesting(nullptr);
    EXPECT_TRUE(registry.GetRaw(RegistryRoot::kCurrentUser, L"Environment", L"TEMP").has_value());
    EXPECT_EQ(&Registry(), &PlatformRegistry());
}

}  // namespace

namespace {

// A value that is larger at every query than the buffer offered for it.
class GrowingRegistry : public MemoryRegistry {
public:
    // A read that would succeed is turned into "more data" with a size 2 bytes too large; queries
    // without a buffer pass through unchanged. "C:\T" takes 10 bytes, so the reader is told 12,
    // and a buffer of 12 gets the same answer. A reader that simply tried again until it fitted
    // would never end.
    long QueryValue(RegistryKey key, const std::wstring& name, std::uint32_t* type, std::uint8_t* data,
                    std::uint32_t* size) override
    {
        const long result = MemoryRegistry::QueryValue(key, name, type, data, size);
        if (result == kErrorSuccess && data) {
            *size += 2;
            return kErrorMoreData;
        }
        return result;
    }
};

TEST(RegistrySettingGrowing, AValueThatKeepsGrowingStillExists)
{
    GrowingRegistry registry;
    registry.PutRaw(RegistryRoot::kCurrentUser, L"Environment", L"TEMP", kRegSz, TextBytes(L"C:\\T"));
    CRegistrySetting setting(registry);
    ScopedDebugCapture capture;
    // The reader has to give up after some tries, and Open must then still report an existing
    // value. Taken as missing, it could be overwritten or deleted by mistake.
    EXPECT_TRUE(setting.Open(RegistryRoot::kCurrentUser, L"Environment", L"TEMP"));
    EXPECT_TRUE(setting.IsUnreadable());
    // The type is known although the content was never read whole, because it is delivered along
    // with the "more data" result.
    EXPECT_EQ(setting.GetValueType(), kRegSz);
    ASSERT_EQ(capture.Texts().size(), 1u);
    // rfind with position 0 tests only the start of the line, so this is a prefix check that
    // leaves the rest of the line open.
    EXPECT_EQ(capture.Texts()[0].rfind("Unreadable ", 0), 0u);
}

}  // namespace
