/*
 * Checks that ScopedHandle closes a handle once, by its last owner, through moves, Receive and
 * Release. CountedKind records each close in g_closed instead of freeing anything, so the order
 * can be compared; the second test uses real Windows handles.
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
    // Only third still held a handle at the end of the scope, the received 4; first and second
    // were moved from.
    EXPECT_EQ(g_closed, (std::vector<int>{3, 1, 4})) << "a released handle is not closed";
}

TEST(ScopedHandle, FileHandlesTellInvalidFromNull)
{
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, which is not null, while CreateEventW
    // returns null.
    const ScopedFileHandle missing(CreateFileW(L"Z:\\no such folder\\no such file", GENERIC_READ, 0, nullptr,
                                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_FALSE(missing.IsValid());
    const ScopedKernelHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    EXPECT_TRUE(event.IsValid());
}

}  // namespace
