/*
 * Drives a check button setting through Init and SetStatus, then compares its checked state, the
 * stored bytes and the debug lines. The parameterised cases run on each registry backend below a
 * scratch key, while the last two tests use the in-memory registry directly because they need
 * refused operations. Debug lines are mostly compared as a complete list in order, so an extra or
 * reworded line fails a case. Where a capture is cleared between steps, the next comparison covers
 * only what follows.
 */
#include "registry_test_backend.h"

#include "optimizer/registry_setting_with_check_button.h"
#include "util/debug_capture.h"

#include <memory>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;
const RegistryRoot kMachine = RegistryRoot::kLocalMachine;

// Cuts each wide unit to one char, so it suits ASCII paths and names only.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

class CheckButtonSetting : public RegistryBackendTest {
protected:
    // The prefetch row: checked 0, unchecked 3, checked when missing.
    bool InitPrefetch(CRegistrySettingWithCheckButton* setting)
    {
        return setting->Init(Path(), L"Enableprefetcher", kRegDword, std::uint32_t{0}, std::uint32_t{3}, true);
    }
    // Reads the registry itself, so a test can tell what was written from what the setting object
    // remembers.
    std::optional<RegistryRawValue> Stored(const std::wstring& name) { return ReadRaw(Reg(), kMachine, Path(), name); }

    std::wstring Path() const { return MachineKey(L"PrefetchParameters"); }
};

TEST_P(CheckButtonSetting, MissingValueShowsTheDefaultAndIsCreatedOnlyByAChange)
{
    CRegistrySettingWithCheckButton setting(Reg());
    ScopedDebugCapture capture;
    ASSERT_TRUE(InitPrefetch(&setting));
    // Taken after Init, because the handle printed in the expected lines exists only then.
    const std::string key = HandleText(setting.GetKey());
    EXPECT_EQ(capture.Texts(), (Lines{"Not found " + key + " " + Narrow(Path()) + " Enableprefetcher\n",
                                      "Not found " + key + "\n", "Open " + key + " Enableprefetcher\n"}));
    EXPECT_TRUE(setting.IsChecked());
    EXPECT_EQ(setting.GetValueType(), kRegDword);
    EXPECT_FALSE(backend_->KeyExists(kMachine, Path())) << "opening creates no key";
    EXPECT_FALSE(Stored(L"Enableprefetcher").has_value());

    // The missing value already counts as checked, so this request succeeds without writing
    // anything.
    EXPECT_TRUE(setting.SetStatus(true)) << "already represented";
    EXPECT_FALSE(Stored(L"Enableprefetcher").has_value());

    capture.Clear();
    EXPECT_TRUE(setting.SetStatus(false));
    EXPECT_TRUE(backend_->KeyExists(kMachine, Path())) << "the first write creates the key";
    EXPECT_EQ(capture.Texts(), (Lines{"SetStatus " + HandleText(setting.GetKey()) + " Enableprefetcher\n"}));
    const auto stored = Stored(L"Enableprefetcher");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->type, kRegDword);
    EXPECT_EQ(stored->data, DwordBytes(3));
    EXPECT_FALSE(setting.IsChecked());

    capture.Clear();
    // Changes the value behind the setting's back. SetStatus compares with the state it remembers
    // and not with the registry, so the 9 survives the repeated request.
    WriteRaw(Reg(), kMachine, Path(), L"Enableprefetcher", kRegDword, DwordBytes(9));
    EXPECT_TRUE(setting.SetStatus(false)) << "a second identical change writes nothing";
    EXPECT_TRUE(capture.Texts().empty());
    EXPECT_EQ(Stored(L"Enableprefetcher")->data, DwordBytes(9));
}

TEST_P(CheckButtonSetting, StateComesFromTheStoredValue)
{
    // The row knows 0 as checked and 3 as unchecked. The stored 1 matches neither and is shown as
    // unchecked, with the same "NG" line as 3.
    const struct {
        std::uint32_t stored;
        bool checked;
        const char* line;
    } cases[] = {{0, true, "OK "}, {3, false, "NG "}, {1, false, "NG "}};
    for (const auto& c : cases) {
        WriteRaw(Reg(), kMachine, Path(), L"Enableprefetcher", kRegDword, DwordBytes(c.stored));
        CRegistrySettingWithCheckButton setting(Reg());
        ScopedDebugCapture capture;
        ASSERT_TRUE(InitPrefetch(&setting));
        EXPECT_EQ(setting.IsChecked(), c.checked) << c.stored;
        EXPECT_EQ(capture.Texts(), (Lines{std::string(c.line) + Narrow(Path()) + " Enableprefetcher\n",
                                          "Open " + HandleText(setting.GetKey()) + " Enableprefetcher\n"}));
    }
    // A value that is neither checked nor unchecked is only overwritten when the box is checked.
    CRegistrySettingWithCheckButton setting(Reg());
    // The registry still holds the 1 from the last round of the loop. Unchecking is then no change
    // and leaves the 1, while checking writes 0.
    ASSERT_TRUE(InitPrefetch(&setting));
    EXPECT_TRUE(setting.SetStatus(false));
    EXPECT_EQ(Stored(L"Enableprefetcher")->data, DwordBytes(1));
    EXPECT_TRUE(setting.SetStatus(true));
    EXPECT_EQ(Stored(L"Enableprefetcher")->data, DwordBytes(0));
}

TEST_P(CheckButtonSetting, ATextWhereANumberIsRequestedFailsTheSetUp)
{
    WriteRaw(Reg(), kMachine, Path(), L"Enableprefetcher", kRegSz, TextBytes(L"0"));
    CRegistrySettingWithCheckButton setting(Reg());
    ScopedDebugCapture capture;
    EXPECT_FALSE(InitPrefetch(&setting));
    // The two numbers are the type found and the type requested: REG_SZ is 1 and REG_DWORD is 4.
    EXPECT_EQ(capture.Texts(), (Lines{"CRegistrySettingWithCheckButton open parent failed: " + Narrow(Path()) +
                                      " RegType Uncompatible!1 4\n"}));
    // A failed set-up must leave the stored value as it was.
    EXPECT_EQ(Stored(L"Enableprefetcher")->data, TextBytes(L"0"));
}

TEST_P(CheckButtonSetting, BytesThatDoNotFitTheTypeFailTheSetUp)
{
    // A REG_DWORD needs four bytes, so the type matches here but the two bytes cannot be read as a
    // number.
    WriteRaw(Reg(), kMachine, Path(), L"Enableprefetcher", kRegDword, Bytes{3, 0});
    CRegistrySettingWithCheckButton setting(Reg());
    ScopedDebugCapture capture;
    EXPECT_FALSE(InitPrefetch(&setting));
    // Fatal, because back() on an empty list is undefined. Only the last line is compared, so
    // other lines may come before it.
    ASSERT_FALSE(capture.Texts().empty());
    EXPECT_EQ(capture.Texts().back(), "CRegistrySettingWithCheckButton open parent failed: " + Narrow(Path()) +
                                          " RegValue Unreadable!4\n");
    EXPECT_EQ(Stored(L"Enableprefetcher")->data, (Bytes{3, 0}));
}

TEST_P(CheckButtonSetting, TextRowWritesRegSzWhateverTheText)
{
    const std::wstring path = MachineKey(L"BootOptimizeFunction");
    WriteRaw(Reg(), kMachine, path, L"Enable", kRegSz, TextBytes(L"N"));
    CRegistrySettingWithCheckButton setting(Reg());
    // The percent signs in the unchecked text look like a variable reference, yet the row must
    // still store it as plain REG_SZ.
    ASSERT_TRUE(setting.Init(path, L"Enable", kRegSz, std::wstring(L"N"), std::wstring(L"%Y%"), false));
    EXPECT_TRUE(setting.IsChecked());
    ScopedDebugCapture capture;
    EXPECT_TRUE(setting.SetStatus(false));
    EXPECT_TRUE(capture.Texts().empty()) << "no trace line for the text row";
    const auto stored = ReadRaw(Reg(), kMachine, path, L"Enable");
    EXPECT_EQ(stored->type, kRegSz);
    EXPECT_EQ(stored->data, TextBytes(L"%Y%"));
    // After a text write GetValue returns what Init read, so the new text has to be checked in the
    // registry.
    EXPECT_TRUE(setting.GetValue() == RegistryValue(std::wstring(L"N"))) << "the current value is not updated";
}

TEST_P(CheckButtonSetting, OnlyNumbersAndTextsAreSupported)
{
    CRegistrySettingWithCheckButton setting(Reg());
    try {
        setting.Init(Path(), L"x", kRegMultiSz, std::uint32_t{0}, std::uint32_t{1}, false);
        // Reached only when Init returns normally. An unsupported type is reported by an
        // exception, not by a false result.
        FAIL();
    } catch (const std::runtime_error& e) {
        // The 7 is the numeric value of REG_MULTI_SZ, the type passed in.
        EXPECT_STREQ(e.what(), "nType Not Support! 7");
    }
    EXPECT_FALSE(setting.IsOpen()) << "nothing opened";
}

INSTANTIATE_ON_REGISTRY_BACKENDS(CheckButtonSetting);

TEST(CheckButtonSettingRefused, UnopenableKeyFailsWithItsText)
{
    MemoryRegistry registry;
    // The refusal has to be in place before Init, which opens the key.
    registry.RefuseCreateKey(L"SYSTEM\\CurrentControlSet\\Control\\FileSystem");
    CRegistrySettingWithCheckButton setting(registry);
    ScopedDebugCapture capture;
    EXPECT_FALSE(setting.Init(L"SYSTEM\\CurrentControlSet\\Control\\FileSystem", L"NtfsDisableLastAccessUpdate",
                              kRegDword, std::uint32_t{1}, std::uint32_t{0}, false));
    // The path appears twice: once after the setting's own prefix and once inside the text of the
    // failed open.
    EXPECT_EQ(capture.Texts(), (Lines{"CRegistrySettingWithCheckButton open parent failed: "
                                      "SYSTEM\\CurrentControlSet\\Control\\FileSystem "
                                      "RegOpen Failed! SYSTEM\\CurrentControlSet\\Control\\FileSystem\n"}));
}

TEST(CheckButtonSettingRefused, RefusedWritesKeepTheState)
{
    MemoryRegistry registry;
    registry.RefuseSetValue(L"NtfsMemoryUsage");
    registry.RefuseSetValue(L"Enable");
    CRegistrySettingWithCheckButton number(registry);
    // The value is missing and the default is false, so the setting starts unchecked and
    // SetStatus(true) has to attempt a write.
    ASSERT_TRUE(number.Init(L"FS", L"NtfsMemoryUsage", kRegDword, std::uint32_t{2}, std::uint32_t{1}, false));
    CRegistrySettingWithCheckButton text(registry);
    ASSERT_TRUE(text.Init(L"Boot", L"Enable", kRegSz, std::wstring(L"N"), std::wstring(L"Y"), false));

    ScopedDebugCapture capture;
    EXPECT_FALSE(number.SetStatus(true));
    EXPECT_FALSE(text.SetStatus(true));
    // The number row traces the attempt before its failure line. The text row has no trace and
    // uses a failure text of its own, so three lines come from two refused writes.
    EXPECT_EQ(capture.Texts(), (Lines{"SetStatus " + HandleText(number.GetKey()) + " NtfsMemoryUsage\n",
                                      "reg setting failed!\n", "reg setting failed2!\n"}));
    // The remembered state may change only after a successful write; otherwise a later retry would
    // be taken for no change and skipped.
    EXPECT_FALSE(number.IsChecked());
    EXPECT_FALSE(text.IsChecked());
    // Refused writes are not counted, so zero confirms that nothing was stored.
    EXPECT_EQ(registry.SetCount(), 0);
}

}  // namespace
