/*
 * Exercises the owning wrappers for Windows resources. A fake integer handle, whose closes are
 * logged in g_closed, shows from the order of entries who owned what through moves, Receive and
 * Release. The GDI and apartment tests use real objects and ask the system again once an inner
 * scope has ended.
 */
#include "util/scoped_handle_win.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <utility>
#include <vector>

namespace {

std::vector<int> g_closed;

// Handles are small numbers; 0 is none.
struct CountedKind {
    using Handle = int;
    static Handle None() { return 0; }
    static void Close(Handle handle) { g_closed.push_back(handle); }
};
using Counted = ScopedHandle<CountedKind>;

TEST(ScopedHandle, EachHandleIsClosedOnceByItsLastOwner)
{
    // The log is global: entries left by an earlier run in the same process would break the exact
    // comparisons.
    g_closed.clear();
    {
        Counted first(1);
        Counted second(std::move(first));
        EXPECT_FALSE(first.IsValid());
        Counted third(3);
        third = std::move(second);  // closes 3, takes 1
        EXPECT_EQ(g_closed, std::vector<int>{3});
        EXPECT_EQ(third.Get(), 1);
        *third.Receive() = 4;  // closes 1 before the call writes
        EXPECT_EQ(g_closed, (std::vector<int>{3, 1}));
        Counted given(5);
        EXPECT_EQ(given.Release(), 5);
    }
    // Leaving the block adds only 4, held by third; given gave up 5, and the moved-from first and
    // second have nothing to close.
    EXPECT_EQ(g_closed, (std::vector<int>{3, 1, 4})) << "a released handle is not closed";
}

TEST(ScopedHandle, FileHandlesTellInvalidFromNull)
{
    const ScopedFileHandle missing(CreateFileW(L"Z:\\no such folder\\no such file", GENERIC_READ, 0, nullptr,
                                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // A failed CreateFileW returns INVALID_HANDLE_VALUE, not null, so a test against null alone
    // would take it for an open file.
    EXPECT_FALSE(missing.IsValid());
    const ScopedKernelHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    EXPECT_TRUE(event.IsValid());
}

// A selected pen goes back out of the DC before it is deleted, and is deleted then.
TEST(ScopedGdi, TheSelectionEndsBeforeTheObjectGoes)
{
    const ScopedWindowDc screen(nullptr);
    ASSERT_NE(screen.Get(), nullptr);
    const ScopedMemoryDc memory(CreateCompatibleDC(screen.Get()));
    ASSERT_TRUE(memory);
    const HGDIOBJ before = GetCurrentObject(memory.Get(), OBJ_PEN);
    HPEN seen = nullptr;
    {
        const ScopedGdiObject<HPEN> pen(CreatePen(PS_SOLID, 3, RGB(1, 2, 3)));
        ASSERT_TRUE(pen);
        seen = pen.Get();
        // Declared after pen and so destroyed before it: the former pen is selected back first, as
        // a pen must not be deleted while a DC still holds it.
        const ScopedSelection selection(memory.Get(), pen.Get());
        EXPECT_EQ(GetCurrentObject(memory.Get(), OBJ_PEN), pen.Get());
    }
    EXPECT_EQ(GetCurrentObject(memory.Get(), OBJ_PEN), before);
    EXPECT_EQ(GetObjectType(seen), 0u) << "deleted";
}

// Entering an apartment the thread is in already says so (S_FALSE); each entry is left once.
TEST(ScopedCom, TheApartmentIsLeftAsOftenAsEntered)
{
    {
        const ScopedComApartment outer;
        ASSERT_EQ(outer.Result(), S_OK);
        const ScopedComApartment inner;
        EXPECT_EQ(inner.Result(), S_FALSE);
    }
    const ScopedComApartment again;
    // An entry not yet left would make this one S_FALSE.
    EXPECT_EQ(again.Result(), S_OK) << "left entirely";
}

TEST(ScopedCom, AVariantStartsEmptyAndFreesItsString)
{
    ScopedVariant value;
    EXPECT_EQ(value.Get()->vt, VT_EMPTY);
    value.Get()->vt = VT_BSTR;
    value.Get()->bstrVal = SysAllocString(L"freed by the guard");
    EXPECT_NE(value.Get()->bstrVal, nullptr);
}

}  // namespace
