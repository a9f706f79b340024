// Natively the page calls are recorded: the standard-wear SATA snapshot fills the third page
// and the NVMe snapshot the fourth, which the drive window has only with AllSSDs.
#include "monitor/drive_presentation.h"
#include "monitor/page_controls_record.h"
#include "resources/resource.h"
#include "status/qx_nvme_status.h"
#include "status/qx_sata_wear_status.h"
#include "util/debug_capture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Made-up handles that are only compared, never used as windows. The position counts: index 2 is
// the standard wear page and index 3 the NVMe page.
const PageList kFourPages = {reinterpret_cast<PageWindow>(0x123), reinterpret_cast<PageWindow>(0x125),
                             reinterpret_cast<PageWindow>(0x127), reinterpret_cast<PageWindow>(0x128)};

struct Filled {
    std::vector<PageWindow> shown;
    std::map<int, std::wstring> texts;
    std::map<int, std::uint64_t> numbers;
    // One entry per call, repeats included, while the maps above keep only the last value for a
    // control.
    std::vector<PageWindow> pages;  // the page of every text and number
};

// Sorts the recorded calls by kind and ignores other kinds. Taking the calls empties the record,
// so a test collects once and reads everything from the result.
Filled Collect()
{
    Filled filled;
    for (const PageCall& call : TakePageCalls()) {
        if (call.kind == PageCall::Kind::kShow) {
            filled.shown.push_back(call.page);
        } else if (call.kind == PageCall::Kind::kText) {
            filled.texts[call.control] = call.text;
            filled.pages.push_back(call.page);
        } else if (call.kind == PageCall::Kind::kNumber) {
            filled.numbers[call.control] = call.number;
            filled.pages.push_back(call.page);
        }
    }
    return filled;
}

TEST(FurtherFamilyPage, TheSATAPageIsTheThird)
{
    // Drops calls that an earlier test may have left in the record, which would otherwise be
    // counted here.
    TakePageCalls();
    WearRule rule;
    rule.wearIds = {231};
    rule.writes = {241, CounterUnit::GiB};
    CSATAWearStatus raw;
    raw.SetRule(rule);
    raw.SetSerialNumber("50026B7SIM0000055");
    StandardWearValues values;
    // Attribute id, normalized value and raw value, in the order in which the page prints them.
    values.wear = {231, 92, 0};
    // The normalized value counts down from 100, so 92 means 100 - 92 = 8 percent used, shown as
    // 8.00[%].
    values.lifeUsed = ComputeLifeUsed(values.wear, rule);
    values.reallocatedSectors = 2;
    values.powerOnHours = 19810;
    // The rule counts in GiB but the page shows decimal GB: 18342 * 1.073741824 = 19694.57, cut to
    // 19694GB.
    values.hostWrites = 18342;
    values.hasHostWrites = true;
    raw.SetValues(values);
    ShowDrivePage(CQXSATAWearStatus(raw), kFourPages, true);
    const Filled filled = Collect();
    EXPECT_EQ(filled.shown, std::vector<PageWindow>{kFourPages[2]});
    // Compares with a list of the same length made of the expected page only, so one call to
    // another page fails. An empty list would pass here, but the at() calls below would then
    // throw.
    EXPECT_EQ(filled.pages, std::vector<PageWindow>(filled.pages.size(), kFourPages[2]));
    // The true passed to ShowDrivePage hides the serial number: ten asterisks stand for its 17
    // characters, so not even the length shows.
    EXPECT_EQ(filled.texts.at(40049), L"**********");
    EXPECT_EQ(filled.texts.at(40301), L"231 (Normalized 92, Raw 0)");
    EXPECT_EQ(filled.texts.at(40302), L"8.00[%]");
    EXPECT_EQ(filled.texts.at(40303), L"19694GB");
    EXPECT_EQ(filled.texts.at(40304), L"Unknown");
    EXPECT_EQ(filled.numbers.at(40305), 2u);
    EXPECT_EQ(filled.numbers.at(40215), 19810u);
    // The drive reports no temperature and no CRC error count: "Unknown", not 0.
    EXPECT_EQ(filled.texts.at(IDC_WEAR_TEMPERATURE), L"Unknown");
    EXPECT_EQ(filled.texts.at(IDC_WEAR_CRC), L"Unknown");
    // A control filled as text must not be filled as a number too, or a 0 could replace the word.
    EXPECT_EQ(filled.numbers.count(IDC_WEAR_TEMPERATURE), 0u);
}

TEST(FurtherFamilyPage, TheNVMePageIsTheFourth)
{
    TakePageCalls();
    CNVMeStatus raw;
    raw.SetSerialNumber("SIMNV0001");
    // Kelvin: 311 - 273 gives the 38C expected below.
    raw.SetCompositeTemperature(311);
    raw.SetAvailableSpare(96);
    raw.SetAvailableSpareThreshold(10);
    // Past 100 on purpose: the page must show 112[%] and not cap it.
    raw.SetPercentageUsed(112);
    // An NVMe data unit is 1000 blocks of 512 bytes, so 31250000 * 512000 bytes = 16000 GB.
    raw.SetDataUnitsWritten(31250000);
    raw.SetMediaErrors(1);
    ShowDrivePage(CQXNVMeStatus(raw), kFourPages, false);
    const Filled filled = Collect();
    EXPECT_EQ(filled.shown, std::vector<PageWindow>{kFourPages[3]});
    EXPECT_EQ(filled.pages, std::vector<PageWindow>(filled.pages.size(), kFourPages[3]));
    EXPECT_EQ(filled.texts.at(40049), L"SIMNV0001");
    EXPECT_EQ(filled.texts.at(40311), L"38C (311K)");
    EXPECT_EQ(filled.texts.at(40312), L"96[%] / 10[%]");
    EXPECT_EQ(filled.texts.at(40313), L"112[%]");
    EXPECT_EQ(filled.texts.at(40315), L"31250000 (16000GB)");
    EXPECT_EQ(filled.numbers.at(40317), 1u);
}

TEST(FurtherFamilyPage, WithoutTheirPagesNothingIsShown)
{
    TakePageCalls();
    // Only indexes 0 and 1 exist here, so both families must notice that their page is missing
    // before they index the list.
    const PageList two(kFourPages.begin(), kFourPages.begin() + 2);
    ScopedDebugCapture capture;
    ShowDrivePage(CQXSATAWearStatus(CSATAWearStatus()), two, false);
    ShowDrivePage(CQXNVMeStatus(CNVMeStatus()), two, false);
    EXPECT_TRUE(TakePageCalls().empty());
    // The messages come in the order of the two calls, one for each, and name the class that had
    // no page.
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"CQXSATAWearStatus::ShowPage: no standard wear page\n",
                                                         "CQXNVMeStatus::ShowPage: no NVMe page\n"}));
}

}  // namespace
