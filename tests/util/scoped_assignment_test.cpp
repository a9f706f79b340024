/*
 * Checks that a scoped assignment puts back the value it replaced, both with guards nested on one
 * string and when an exception unwinds the scope.
 */
#include "util/scoped_assignment.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(ScopedAssignment, TheValueBeforeComesBackAlsoAfterAnException)
{
    std::string state = "before";
    {
        const ScopedAssignment<std::string> during(state, "during");
        EXPECT_EQ(state, "during");
        {
            const ScopedAssignment<std::string> nested(state, "nested");
            EXPECT_EQ(state, "nested");
        }
        EXPECT_EQ(state, "during");
    }
    EXPECT_EQ(state, "before");

    bool open = false;
    try {
        const ScopedAssignment<bool> guard(open, true);
        // Caught in this same function, so the guard's destructor has run before the check below.
        throw std::runtime_error("left early");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(open);
}

}  // namespace
