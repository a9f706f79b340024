// The seam's semantics, on the in-memory registry and (under Wine) on the real one: what holds
// for one must hold for the other, or native tests would prove nothing.
#include "registry_test_backend.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// An empty fixture that gives these tests a suite name of their own, which the instantiation at
// the end binds to the backends.
class RegistryAccess : public RegistryBackendTest {};

TEST_P(RegistryAccess, CreateKeyMakesEveryMissingKeyOfThePath)
{
    const std::wstring path = MachineKey(L"A\\B\\C");
    EXPECT_FALSE(backend_->KeyExists(RegistryRoot::kLocalMachine, MachineKey(L"A")));
    ScopedRegistryKey key;
    ASSERT_EQ(key.Create(Reg(), RegistryRoot::kLocalMachine, path), kErrorSuccess);
    EXPECT_TRUE(key.IsOpen());
    EXPECT_TRUE(backend_->KeyExists(RegistryRoot::kLocalMachine, MachineKey(L"A\\B")));
    EXPECT_TRUE(backend_->KeyExists(RegistryRoot::kLocalMachine, path));
    EXPECT_FALSE(backend_->KeyExists(RegistryRoot::kCurrentUser, path)) << "roots are apart";
}

TEST_P(RegistryAccess, ValuesKeepTheirTypeAndBytesExactly)
{
    const std::wstring path = MachineKey(L"V");
    // The registry layer stores type and bytes without checking that they fit each other; judging
    // them is left to the setting classes above it. Each pass overwrites the same value name, so a
    // type or length left over from the pass before would show.
    const struct {
        std::uint32_t type;
        Bytes data;
    } stored[] = {
        {kRegDword, {1, 2, 3, 4}},
        {kRegDword, {1, 2}},                   // too short for its type: kept as given
        {kRegSz, {'a', 0, 'b'}},               // odd byte count
        {kRegMultiSz, {'a', 0, 0, 0, 'b', 0}}, // no final NUL
        {kRegSz, {'a', 0}},                    // no NUL at all
        {kRegBinary, {}},
    };
    for (const auto& value : stored) {
        WriteRaw(Reg(), RegistryRoot::kLocalMachine, path, L"x", value.type, value.data);
        const auto read = ReadRaw(Reg(), RegistryRoot::kLocalMachine, path, L"x");
        // The assertion stops the test before the optional is dereferenced. It also covers the
        // last case, where a value with no bytes must still count as present.
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->type, value.type);
        EXPECT_EQ(read->data, value.data) << "type " << value.type;
    }
}

TEST_P(RegistryAccess, QueryReportsSizesMissingValuesAndSmallBuffers)
{
    const std::wstring path = MachineKey(L"Q");
    WriteRaw(Reg(), RegistryRoot::kLocalMachine, path, L"Text", kRegSz, TextBytes(L"abcd"));
    ScopedRegistryKey key;
    ASSERT_EQ(key.Create(Reg(), RegistryRoot::kLocalMachine, path), kErrorSuccess);

    std::uint32_t type = 0;
    std::uint32_t size = 0;
    // A null buffer asks for the type and size only. "abcd" takes 4 code units plus the NUL, 5
    // units of 2 bytes, hence 10.
    EXPECT_EQ(Reg().QueryValue(key.Get(), L"Text", &type, nullptr, &size), kErrorSuccess);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(type, kRegSz);

    std::uint8_t small[4] = {};
    // Cleared so that the check below proves the refused call set the type, and not the successful
    // one before it.
    type = 0;
    // The size goes in as the buffer's capacity, 4, and comes out as the 10 bytes needed.
    size = sizeof small;
    EXPECT_EQ(Reg().QueryValue(key.Get(), L"Text", &type, small, &size), kErrorMoreData);
    EXPECT_EQ(size, 10u) << "the size needed";
    EXPECT_EQ(type, kRegSz) << "the type comes with the refusal";

    // The refused call left 10 in size, so it must be set back to the real capacity before the
    // buffer is offered again.
    size = sizeof small;
    EXPECT_EQ(Reg().QueryValue(key.Get(), L"Missing", &type, small, &size), kErrorFileNotFound);
}

TEST_P(RegistryAccess, ValueNamesAndKeyPathsIgnoreCase)
{
    WriteRaw(Reg(), RegistryRoot::kLocalMachine, MachineKey(L"Case\\Key"), L"Temp", kRegDword, DwordBytes(5));
    const auto read = ReadRaw(Reg(), RegistryRoot::kLocalMachine, MachineKey(L"CASE\\key"), L"TEMP");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->data, DwordBytes(5));
}

TEST_P(RegistryAccess, DeleteRemovesTheValueOnce)
{
    const std::wstring path = MachineKey(L"D");
    WriteRaw(Reg(), RegistryRoot::kLocalMachine, path, L"Gone", kRegDword, DwordBytes(1));
    ScopedRegistryKey key;
    ASSERT_EQ(key.Create(Reg(), RegistryRoot::kLocalMachine, path), kErrorSuccess);
    EXPECT_EQ(Reg().DeleteValue(key.Get(), L"Gone"), kErrorSuccess);
    // The second delete reports that nothing was found rather than success, so a caller can tell
    // the two apart.
    EXPECT_EQ(Reg().DeleteValue(key.Get(), L"Gone"), kErrorFileNotFound);
    EXPECT_FALSE(ReadRaw(Reg(), RegistryRoot::kLocalMachine, path, L"Gone").has_value());
}

TEST_P(RegistryAccess, WholeValueReadsPastTheFirstBuffer)
{
    const std::wstring path = MachineKey(L"W");
    // 5000 bytes against a first buffer of 1000 forces a second read with a larger buffer. The
    // pattern i * 7 modulo 256 repeats only after 256 bytes, so a shifted or missing piece would
    // show; byte 37, for example, holds 259 - 256 = 3.
    Bytes big(5000);
    for (std::size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<std::uint8_t>(i * 7);
    }
    WriteRaw(Reg(), RegistryRoot::kLocalMachine, path, L"Big", kRegBinary, big);
    ScopedRegistryKey key;
    ASSERT_EQ(key.Create(Reg(), RegistryRoot::kLocalMachine, path), kErrorSuccess);
    RegistryRawValue raw;
    ASSERT_EQ(QueryWholeValue(Reg(), key.Get(), L"Big", &raw, 1000), kErrorSuccess);
    EXPECT_EQ(raw.type, kRegBinary);
    EXPECT_EQ(raw.data, big);
    // A first buffer of zero bytes must lead to the same result, as the size is then learned from
    // the registry.
    ASSERT_EQ(QueryWholeValue(Reg(), key.Get(), L"Big", &raw, 0), kErrorSuccess) << "no first buffer";
    EXPECT_EQ(raw.data, big);
    EXPECT_EQ(QueryWholeValue(Reg(), key.Get(), L"None", &raw, 1000), kErrorFileNotFound);
}

TEST_P(RegistryAccess, ScopedKeyClosesOnceAndMoves)
{
    // Kept outside the block so that the bare handle can still be tried after its holder is gone.
    RegistryKey raw = kNoRegistryKey;
    {
        ScopedRegistryKey first;
        ASSERT_EQ(first.Create(Reg(), RegistryRoot::kCurrentUser, UserKey(L"S")), kErrorSuccess);
        raw = first.Get();
        // The move hands the handle over and leaves the first holder empty, so that only the
        // second closes it at the end of the block.
        ScopedRegistryKey second(std::move(first));
        EXPECT_FALSE(first.IsOpen());
        EXPECT_EQ(second.Get(), raw);
    }
    EXPECT_EQ(Reg().CloseKey(raw), kErrorInvalidHandle) << "already closed by the holder";
}

INSTANTIATE_ON_REGISTRY_BACKENDS(RegistryAccess);

TEST(MemoryRegistry, RefusalsAndCounts)
{
    MemoryRegistry registry;
    // The refused path matches whatever its case, as "no\key" below shows, in line with the way
    // key paths are looked up.
    registry.RefuseCreateKey(L"No\\Key");
    RegistryKey key = kNoRegistryKey;
    EXPECT_EQ(registry.CreateKey(RegistryRoot::kLocalMachine, L"no\\key", &key), kErrorAccessDenied);
    EXPECT_EQ(registry.OpenKeyCount(), 0);

    ASSERT_EQ(registry.CreateKey(RegistryRoot::kLocalMachine, L"Yes", &key), kErrorSuccess);
    registry.RefuseSetValue(L"Locked", 1234);
    const Bytes data = DwordBytes(1);
    // 1234 is an arbitrary code, which shows that the given error is passed through unchanged. A
    // refusal set for writing a name holds for deleting it too.
    EXPECT_EQ(registry.SetValue(key, L"LOCKED", kRegDword, data.data(), 4), 1234);
    EXPECT_EQ(registry.DeleteValue(key, L"Locked"), 1234);
    EXPECT_EQ(registry.SetValue(key, L"Free", kRegDword, data.data(), 4), kErrorSuccess);
    // Three changes were tried, but refused ones do not count, so only the write to "Free" is
    // counted.
    EXPECT_EQ(registry.SetCount(), 1);
    EXPECT_EQ(registry.OpenKeyCount(), 1);
    EXPECT_EQ(registry.CloseKey(key), kErrorSuccess);
    EXPECT_EQ(registry.OpenKeyCount(), 0);

    // A refusal for one key only: the same name elsewhere is written.
    registry.RefuseSetValue(L"TEMP", kErrorAccessDenied, L"System\\Env");
    RegistryKey system = kNoRegistryKey;
    RegistryKey user = kNoRegistryKey;
    ASSERT_EQ(registry.CreateKey(RegistryRoot::kLocalMachine, L"SYSTEM\\env", &system), kErrorSuccess);
    ASSERT_EQ(registry.CreateKey(RegistryRoot::kCurrentUser, L"Environment", &user), kErrorSuccess);
    EXPECT_EQ(registry.SetValue(system, L"temp", kRegDword, data.data(), 4), kErrorAccessDenied);
    EXPECT_EQ(registry.SetValue(user, L"TEMP", kRegDword, data.data(), 4), kErrorSuccess);
    // This handle was closed above. It stays invalid although two keys were opened since, so
    // neither of them was given the old handle.
    EXPECT_EQ(registry.SetValue(key, L"Free", kRegDword, data.data(), 4), kErrorInvalidHandle);
}

}  // namespace
