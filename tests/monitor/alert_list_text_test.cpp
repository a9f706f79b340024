// The alert lists' text form in the settings file.
#include "monitor/alert_list_text.h"

#include <gtest/gtest.h>

namespace {

// Checks the conversion between comma-separated text and a list of names, first each direction
// alone and then both together.
struct SplitCase {
    const char* text;
    AttributeNames names;
};

// A comma ends a name, so text after the last comma counts only if there is some: "," gives one
// empty name and ",," gives two, not three.
const SplitCase kSplitCases[] = {
    {"", {}},
    {"Good Block Count", {"Good Block Count"}},
    {"ECC Fail Count,Good Block Count", {"ECC Fail Count", "Good Block Count"}},
    // Nothing is trimmed: the blank after the comma is part of the second name.
    {"ECC Fail Count, Good Block Count", {"ECC Fail Count", " Good Block Count"}},
    {"ECC Fail Count,", {"ECC Fail Count"}},
    {"ECC Fail Count,,Good Block Count", {"ECC Fail Count", "", "Good Block Count"}},
    {",", {""}},
    {",,", {"", ""}},
    {",Good Block Count", {"", "Good Block Count"}},
};

class SplitAlertListCase : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitAlertListCase, GivesTheNames)
{
    EXPECT_EQ(SplitAlertList(GetParam().text), GetParam().names) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitAlertListCase, testing::ValuesIn(kSplitCases));

TEST(JoinAlertList, NamesJoinedByCommasOnly)
{
    EXPECT_EQ(JoinAlertList({}), "");
    EXPECT_EQ(JoinAlertList({"Good Block Count"}), "Good Block Count");
    EXPECT_EQ(JoinAlertList({"A", "B", "C"}), "A,B,C");
    EXPECT_EQ(JoinAlertList({"", "B"}), ",B");
}

// An empty last name would be lost: {"A", ""} joins to "A,", which splits into {"A"} alone. Empty
// names elsewhere and leading blanks survive, and the list below has one of each.
TEST(JoinAlertList, ReadsBackAsTheSameListWhenNoNameIsEmptyAtTheEnd)
{
    const AttributeNames names = {"ECC Fail Count", "", " Read Error Rate", "Bad Block Full Flag"};
    EXPECT_EQ(SplitAlertList(JoinAlertList(names)), names);
}

}  // namespace
