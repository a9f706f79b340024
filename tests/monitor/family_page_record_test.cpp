// Natively the page calls are recorded: which page is shown or hidden and what each control gets.
#include "monitor/drive_presentation.h"
#include "monitor/page_controls_record.h"
#include "status/qx_idx_status.h"
#include "status/qx_jmf_status.h"
#include "tests/support/sample_statuses.h"
#include "util/debug_capture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Shows snapshots on detail pages that exist only as handle values, then inspects the calls
// recorded in place of real window work. ShowDrivePage adds to the record, TakePageCalls hands it
// over and empties it, and Collect sorts it into a PageState for comparison. Because the record is
// shared between tests, each one empties it before it starts. The two handles are made-up numbers
// that are merely compared; their order matters, as the snapshots choose a page by its position.
const PageList kPages = {reinterpret_cast<PageWindow>(0x123), reinterpret_cast<PageWindow>(0x125)};

// Shows and hides stay in a vector because their order is checked. Texts and numbers go into maps
// by control, so the order in which the controls are filled is free.
struct PageState {
    std::vector<std::pair<PageCall::Kind, PageWindow>> shows;  // shows and hides in order
    std::map<int, std::wstring> texts;
    std::map<int, std::uint64_t> numbers;
    std::vector<PageWindow> filled;  // the page of every text and number call
};

// A control filled twice is reported as a failure, since the map would otherwise keep the last
// value and hide the first. The check is an EXPECT because an ASSERT cannot be used in a function
// that returns a value.
PageState Collect(std::vector<PageCall> calls)
{
    PageState state;
    for (const PageCall& call : calls) {
        switch (call.kind) {
        case PageCall::Kind::kShow:
        case PageCall::Kind::kHide:
            state.shows.emplace_back(call.kind, call.page);
            break;
        case PageCall::Kind::kText:
            EXPECT_EQ(state.texts.count(call.control), 0u) << call.control;
            state.texts[call.control] = call.text;
            state.filled.push_back(call.page);
            break;
        case PageCall::Kind::kNumber:
            EXPECT_EQ(state.numbers.count(call.control), 0u) << call.control;
            state.numbers[call.control] = call.number;
            state.filled.push_back(call.page);
            break;
        }
    }
    return state;
}

TEST(SnapshotPage, BarefootShowsAndFillsTheSecondPage)
{
    // Anything an earlier test left behind is thrown away, or Collect would count it in with this
    // test's calls.
    TakePageCalls();
    CIDXStatus raw = SampleIDXStatus();
    // The largest 64-bit value shows that the number is not narrowed or made signed on its way to
    // the control.
    raw.SetTotalSectorsRead(18446744073709551615ull);
    ShowDrivePage(CQXIDXStatus(raw), kPages, false);
    const PageState page = Collect(TakePageCalls());
    // The second page is shown and nothing is hidden, so a caller that switches drives has to hide
    // the other page itself.
    EXPECT_EQ(page.shows, (std::vector<std::pair<PageCall::Kind, PageWindow>>{{PageCall::Kind::kShow, kPages[1]}}));
    // A list of the same length filled with one page proves that no control of another page was
    // written. It would also hold for an empty list, which the two maps below rule out.
    EXPECT_EQ(page.filled, std::vector<PageWindow>(page.filled.size(), kPages[1]));
    EXPECT_EQ(page.texts, (std::map<int, std::wstring>{{40049, L"SN0123456789"}, {40051, L"1571"}}));
    EXPECT_EQ(page.numbers, (std::map<int, std::uint64_t>{
                                {40018, 103}, {40215, 102}, {40024, 120}, {40025, 150}, {40187, 100},
                                {40189, 101}, {40191, 104}, {40193, 105}, {40195, 106}, {40198, 107},
                                {40200, 112}, {40202, 113}, {40204, 10000}, {40206, 114},
                                {40208, 18446744073709551615ull}, {40210, 109}, {40212, 110}, {40214, 111}}));
}

TEST(SnapshotPage, JMFHidesEveryPageThenShowsAndFillsTheFirst)
{
    TakePageCalls();
    ShowDrivePage(CQXJMFStatus(SampleJMFStatus()), kPages, false);
    const PageState page = Collect(TakePageCalls());
    // The page that is about to appear is hidden too, so the final show has to come after both
    // hides.
    EXPECT_EQ(page.shows, (std::vector<std::pair<PageCall::Kind, PageWindow>>{{PageCall::Kind::kHide, kPages[0]},
                                                                              {PageCall::Kind::kHide, kPages[1]},
                                                                              {PageCall::Kind::kShow, kPages[0]}}));
    EXPECT_EQ(page.filled, std::vector<PageWindow>(page.filled.size(), kPages[0]));
    EXPECT_EQ(page.numbers, (std::map<int, std::uint64_t>{{40024, 300}, {40025, 600}, {40027, 16000},
                                                          {40028, 256}, {40018, 33}, {1007, 258},
                                                          {40161, 5}, {40157, 3}}));
    // Signed fields such as the 8 banks and 4 channels arrive as text, while the unsigned counts
    // are number calls.
    EXPECT_EQ(page.texts, (std::map<int, std::wstring>{{40160, L"0x0A 0x00 0xFF"},
                                                       {40051, L"0828"},
                                                       {40052, L"08/08/25"},
                                                       {1010, L"Samsung"},
                                                       {1012, L"K9HCG08U1M"},
                                                       {40096, L"8"},
                                                       {1002, L"4"},
                                                       {40166, L"0x2C 0x88 0x05 0xC6 0x89 0x00 0x00"},
                                                       {40049, L"JM0001"},
                                                       {40050, L"MLC"}}));
}

TEST(SnapshotPage, HiddenSerialIsMasked)
{
    TakePageCalls();
    ShowDrivePage(CQXIDXStatus(SampleIDXStatus()), kPages, true);
    // The mask has ten asterisks for a serial of twelve characters here and for one of six below,
    // so its length tells nothing about the serial. The second check also relies on the record
    // having been emptied, as both families use control 40049.
    EXPECT_EQ(Collect(TakePageCalls()).texts.at(40049), L"**********");
    ShowDrivePage(CQXJMFStatus(SampleJMFStatus()), kPages, true);
    EXPECT_EQ(Collect(TakePageCalls()).texts.at(40049), L"**********");
}

TEST(SnapshotPage, JMFSignedFieldsAndFlashTypes)
{
    TakePageCalls();
    CJMFStatus raw = SampleJMFStatus();
    raw.SetBanks(-2);
    raw.SetFlashType(kFlashTypeSLC);
    // One page is enough for this family, because it uses the first in the list.
    ShowDrivePage(CQXJMFStatus(raw), {kPages[0]}, false);
    const PageState page = Collect(TakePageCalls());
    // A number call carries an unsigned 64-bit value, in which -2 would turn into a huge count; as
    // text it keeps its sign.
    EXPECT_EQ(page.texts.at(40096), L"-2");
    EXPECT_EQ(page.texts.at(40050), L"SLC");
}

TEST(SnapshotPage, TooFewPagesChangeNothing)
{
    TakePageCalls();
    // The capture has to exist before the calls, as the messages are part of what is checked.
    ScopedDebugCapture capture;
    // Barefoot needs a second page, so a list of one fails in the same way as an empty one. The
    // pages are checked before anything is shown or filled, and each refused call leaves one debug
    // message.
    ShowDrivePage(CQXIDXStatus(SampleIDXStatus()), {kPages[0]}, false);
    ShowDrivePage(CQXIDXStatus(SampleIDXStatus()), {}, false);
    ShowDrivePage(CQXJMFStatus(SampleJMFStatus()), {}, false);
    EXPECT_TRUE(TakePageCalls().empty());
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"CQXIDXStatus::ShowPage: no Barefoot page\n",
                                                         "CQXIDXStatus::ShowPage: no Barefoot page\n",
                                                         "CQXJMFStatus::ShowPage: no JMF601/602 page\n"}));
}

}  // namespace
