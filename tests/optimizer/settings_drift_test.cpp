/*
 * Checks how undo files are read back and how the values they record are compared with the
 * registry to find settings that have reverted. Undo values are built by hand, formatted or
 * written to a scratch folder, parsed again and held against an in-memory registry. The newest
 * file in the folder decides what is compared, and a separate schedule says when the next check is
 * due.
 */
#include "engine_scoped_directory.h"
#include "optimizer/registry_value.h"
#include "optimizer/settings_drift.h"
#include "optimizer/undo_file_reading.h"
#include "util/memory_registry.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using boost::posix_time::time_from_string;

// Builds the record of a value that existed before an apply: it starts from the record of a
// missing value, then sets existed together with the encoded type and bytes.
UndoValue Value(RegistryRoot root, const std::wstring& key, const std::wstring& name, const RegistryValue& value)
{
    UndoValue undo = MissingUndoValue(root, key, name);
    const EncodedRegistryValue encoded = EncodeRegistryValue(value);
    undo.existed = true;
    undo.type = encoded.type;
    undo.data = encoded.data;
    return undo;
}

// Compares field by field and in order, so the same values in another order count as different.
// The size check first keeps the index within b.
bool SameValues(const std::vector<UndoValue>& a, const std::vector<UndoValue>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].root != b[i].root || a[i].keyPath != b[i].keyPath || a[i].valueName != b[i].valueName ||
            a[i].existed != b[i].existed || a[i].type != b[i].type || a[i].data != b[i].data ||
            a[i].createdKey != b[i].createdKey) {
            return false;
        }
    }
    return true;
}

const wchar_t kFs[] = L"SYSTEM\\CurrentControlSet\\Control\\FileSystem";

// What the optimiser writes it reads back as it was: every kind of value, deletions and keys.
TEST(UndoFileReading, ReadsBackWhatTheOptimiserWrites)
{
    UndoValue created = MissingUndoValue(RegistryRoot::kLocalMachine, L"SOFTWARE\\Microsoft\\Dfrg", L"");
    // The record of a created key has no value name and stays marked as not existing; createdKey
    // alone sets it apart from a missing default value.
    created.createdKey = L"SOFTWARE\\Microsoft\\Dfrg";
    UndoValue binary = MissingUndoValue(RegistryRoot::kCurrentUser, L"Software\\QX", L"Bin");
    binary.existed = true;
    binary.type = kRegBinary;
    binary.data = {0, 1, 0xFF};
    std::vector<std::wstring> many;
    // Thirty strings of 25 characters, each with its NUL, make about 1,560 bytes, so the list is
    // far longer than the other data read back here.
    for (int i = 0; i < 30; ++i) {
        many.push_back(L"C:\\pagefile.sys 1024 2048");
    }
    const std::vector<UndoValue> values = {
        created,
        Value(RegistryRoot::kLocalMachine, kFs, L"NtfsDisable8dot3NameCreation", std::uint32_t{2}),
        MissingUndoValue(RegistryRoot::kLocalMachine, kFs, L"NtfsMemoryUsage"),
        Value(RegistryRoot::kCurrentUser, L"Environment", L"TEMP", std::wstring(L"C:\\a \"q\" \\\\ \u65e5")),
        Value(RegistryRoot::kCurrentUser, L"Environment", L"TMP", std::wstring(L"%USERPROFILE%\\Temp")),
        Value(RegistryRoot::kLocalMachine, L"SYSTEM\\X", L"PagingFiles", many),
        binary,
    };
    std::vector<UndoValue> read;
    ASSERT_TRUE(ParseUndoFileText(FormatUndoFile(values), &read));
    // The file keeps its sections in order of first appearance; these are in that order already.
    EXPECT_TRUE(SameValues(read, values));
}

TEST(UndoFileReading, AnythingElseIsRefusedWhole)
{
    const std::wstring head = L"Windows Registry Editor Version 5.00\r\n\r\n";
    // Each text breaks one rule: a wrong header, a value outside a section, a root other than the
    // two supported, a number that is too short or not hexadecimal, an open quote, half a byte, an
    // empty or unknown type, an unknown escape, an unclosed section, or a value below a deleted
    // key. One bad line is enough to refuse the file.
    for (const std::wstring& text : {
             std::wstring(L"REGEDIT4\r\n"),
             head + L"\"A\"=dword:1\r\n",  // before any section
             head + L"[HKEY_CLASSES_ROOT\\x]\r\n",
             head + L"[HKEY_CURRENT_USER\\x]\r\n\"A\"=dword:123\r\n",
             head + L"[HKEY_CURRENT_USER\\x]\r\n\"A\"=dword:0000000g\r\n",
             head + L"[HKEY_CURRENT_USER\\x]\r\n\"A\"=\"open\r\n",
             head + L"[HKEY_CURRENT_USER\\x]\r\n\"A\"=hex(7):00,0\r\n",
             head + L"[HKEY_CURRENT_USER\\x]\r\n\"A\"=hex():00\r\n",
             head + L"[HKEY_CURRENT_USER\\x]\r\n\"A\"=qword:0\r\n",
             head + L"[HKEY_CURRENT_USER\\x]\r\n\"\\x\"=-\r\n",
             head + L"[HKEY_CURRENT_USER\\x\r\n",
             head + L"[-HKEY_CURRENT_USER\\x]\r\n\"A\"=-\r\n",  // no values of a deleted key
         }) {
        std::vector<UndoValue> values;
        EXPECT_FALSE(ParseUndoFileText(text, &values)) << std::string(text.begin(), text.end());
    }
    std::vector<UndoValue> values;
    // The accepted counterpart: a section may be a bare root without a subkey, and @ names the
    // default value, which is read as an empty name.
    EXPECT_TRUE(ParseUndoFileText(head + L"[HKEY_CURRENT_USER]\r\n@=-\r\n", &values));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].valueName, L"");
}

// Changed back: the value stands as before the apply again. Still as the apply left it, or
// changed to a third value, is not; a created key is not compared.
TEST(SettingsDrift, ValuesThatStandAsBeforeAgain)
{
    MemoryRegistry registry;
    // Stores a DWORD as raw type and bytes, the same form in which undo values hold it.
    auto put = [&](const std::wstring& name, std::uint32_t number) {
        const EncodedRegistryValue encoded = EncodeRegistryValue(number);
        registry.PutRaw(RegistryRoot::kLocalMachine, kFs, name, encoded.type, encoded.data);
    };
    // The undo list below records 2 as the old value of all three, so only Back, which holds 2
    // now, has returned to it. Applied stands for a value the apply left at 1, and Third for one
    // changed to something else since.
    put(L"Back", 2);
    put(L"Applied", 1);
    put(L"Third", 7);
    UndoValue created = MissingUndoValue(RegistryRoot::kLocalMachine, L"SOFTWARE\\Microsoft\\Dfrg", L"");
    // This key and its empty value name are absent from the registry, so if created keys were
    // compared it would match and become a fourth result.
    created.createdKey = created.keyPath;
    const std::vector<UndoValue> undo = {
        Value(RegistryRoot::kLocalMachine, kFs, L"Back", std::uint32_t{2}),
        Value(RegistryRoot::kLocalMachine, kFs, L"Applied", std::uint32_t{2}),
        Value(RegistryRoot::kLocalMachine, kFs, L"Third", std::uint32_t{2}),
        MissingUndoValue(RegistryRoot::kLocalMachine, kFs, L"GoneAgain"),
        MissingUndoValue(RegistryRoot::kLocalMachine, L"SYSTEM\\NoSuchKey", L"Gone"),
        created,
    };
    const std::vector<UndoValue> back = ValuesChangedBack(undo, registry);
    // Results keep the order of the undo list. A value recorded as missing counts as changed back
    // when it is absent, and also when its whole key is.
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].valueName, L"Back");
    EXPECT_EQ(back[1].valueName, L"GoneAgain");
    EXPECT_EQ(back[2].valueName, L"Gone");
    EXPECT_FALSE(registry.KeyExists(RegistryRoot::kLocalMachine, L"SYSTEM\\NoSuchKey")) << "nothing is created";
}

TEST(SettingsDrift, TheNewestUndoFileOfTheFolderCounts)
{
    ScopedCurrentDirectory folder;
    MemoryRegistry registry;
    EXPECT_FALSE(FindSettingsDrift(folder.Path().wstring(), registry));
    // A is recorded as missing and is missing in the registry, so this file would report drift if
    // it were chosen. That makes the later expectation of no drift a proof that the newer file was
    // used.
    const std::vector<UndoValue> older = {MissingUndoValue(RegistryRoot::kLocalMachine, kFs, L"A")};
    ASSERT_TRUE(WriteUndoFile((folder.Path() / "QXOptimizer_undo_2009-Jun-14_21-03-07.reg").wstring(), older));
    // Both files are written moments apart, so the older one is moved back an hour to make the
    // order certain. The names would mislead here: Jun sorts after Aug.
    std::filesystem::last_write_time(folder.Path() / "QXOptimizer_undo_2009-Jun-14_21-03-07.reg",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const std::vector<UndoValue> newer = {Value(RegistryRoot::kLocalMachine, kFs, L"B", std::uint32_t{2})};
    ASSERT_TRUE(WriteUndoFile((folder.Path() / "QXOptimizer_undo_2009-Aug-01_08-00-00.reg").wstring(), newer));
    // The temporary stream closes at the end of this statement, so the time set next is not
    // overwritten by a late flush. At two hours old the file is the oldest, though its name sorts
    // last.
    std::ofstream(folder.Path() / "QXOptimizer_undo_garbage.reg", std::ios::binary) << "not one";
    std::filesystem::last_write_time(folder.Path() / "QXOptimizer_undo_garbage.reg",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    EXPECT_EQ(NewestUndoFile(folder.Path().wstring()), L"QXOptimizer_undo_2009-Aug-01_08-00-00.reg");
    EXPECT_FALSE(FindSettingsDrift(folder.Path().wstring(), registry)) << "B is absent: not as before";
    const EncodedRegistryValue two = EncodeRegistryValue(std::uint32_t{2});
    // With B back at the recorded 2 the same call now finds drift.
    registry.PutRaw(RegistryRoot::kLocalMachine, kFs, L"B", two.type, two.data);
    const std::optional<SettingsDrift> drift = FindSettingsDrift(folder.Path().wstring(), registry);
    ASSERT_TRUE(drift);
    EXPECT_EQ(drift->undoFile, L"QXOptimizer_undo_2009-Aug-01_08-00-00.reg");
    ASSERT_EQ(drift->changedBack.size(), 1u);
    // The 44 characters are the 41 of the file name plus a bar, the count of changed values and
    // another bar. What follows them is not checked.
    EXPECT_EQ(DriftSignature(*drift).substr(0, 44), "QXOptimizer_undo_2009-Aug-01_08-00-00.reg|1|");
}

TEST(SettingsDrift, AtStartThenOnceADay)
{
    DriftSchedule schedule;
    const auto start = time_from_string("2027-01-03 09:00:00");
    // Nothing has been checked yet, so the first question is answered with yes.
    EXPECT_TRUE(schedule.Due(start));
    schedule.Checked(start);
    EXPECT_FALSE(schedule.Due(start + boost::posix_time::hours(23)));
    // The day is inclusive: exactly 24 hours after the last check is due, 23 is not.
    EXPECT_TRUE(schedule.Due(start + boost::posix_time::hours(24)));
    // A time before the last check is due as well; otherwise a clock set back would hold off
    // checks until it had caught up.
    EXPECT_TRUE(schedule.Due(start - boost::posix_time::minutes(1))) << "the clock went back";
}

}  // namespace
