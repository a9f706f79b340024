/*
 * Checks the JMicron counterpart of the snapshot: its CSV row, change text, change test, rated
 * erase count and cloning. SampleJMFStatus() supplies the known values, and reads into an empty
 * CJMFStatus show how far a faulty row got. Two things are particular to this family: the place of
 * the last ECC failure, which is logged and described but does not count as a change, and a rated
 * erase count chosen by flash type from the settings.
 */
#include "status/qx_jmf_status.h"

#include "status/estimation_settings.h"
#include "status/qx_idx_status.h"
#include "tests/support/sample_statuses.h"
#include "util/debug_capture.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include <cstdint>
#include <limits>

namespace {

constexpr std::uint32_t kJMFMax32 = std::numeric_limits<std::uint32_t>::max();

// Twelve fields, of which the last three are the address bytes in decimal. The same bytes 10, 0
// and 255 appear in the change text as 0x0A 0x00 0xFF.
const char* const kJMFSampleRow = "2009-Jan-05 13:45:12,33,300,600,16000,256,258,3,5,10,0,255";

TEST(CQXJMFStatus, HistoryHeaderAndRow)
{
    const CQXJMFStatus snapshot(SampleJMFStatus());
    EXPECT_EQ(snapshot.CSVHeader(),
              "JMF601/602 QXMonitor Log v1.0\n"
              "Date-Time,Power Cycle Count,Average Erase Count,Maximum Erase Count,Good Block Count,"
              "System Block Count,ECC Fail Count,ECC Fail Channel,ECC Fail Bank,ECC Fail Address1,"
              "ECC Fail Address2,ECC Fail Address3");
    EXPECT_EQ(snapshot.ToCSV(), kJMFSampleRow);
}

TEST(CQXJMFStatus, RowRoundTripsIncludingMaxima)
{
    CJMFStatus maxima = SampleJMFStatus();
    maxima.SetPowerCycleCount(kJMFMax32);
    maxima.SetAverageEraseCount(kJMFMax32);
    maxima.SetMaximumEraseCount(kJMFMax32);
    maxima.SetGoodBlockCount(kJMFMax32);
    maxima.SetSystemBlockCount(kJMFMax32);
    maxima.SetEccFailCount(kJMFMax32);
    // The channel, bank and address bytes are tested at 255 because they have to be written as
    // decimal numbers and not as single characters.
    maxima.SetLastEccFailChannel(255);
    maxima.SetLastEccFailBank(255);
    maxima.SetLastEccFailAddress({255, 255, 255});
    for (const CJMFStatus& raw : {SampleJMFStatus(), maxima}) {
        const std::string row = CQXJMFStatus(raw).ToCSV();
        CQXJMFStatus read{CJMFStatus()};
        ASSERT_TRUE(read.ReadFromCSV(row)) << row;
        EXPECT_EQ(read.ToCSV(), row);
        EXPECT_EQ(read.Status().TimeOfReading(), raw.TimeOfReading());
        EXPECT_EQ(read.Status().LastEccFailAddress(), raw.LastEccFailAddress());
        EXPECT_EQ(read.Status().LastEccFailBank(), raw.LastEccFailBank());
        // IsChanged does not look at the failure place or the power cycle count, which is why the
        // address and bank are compared separately above.
        EXPECT_FALSE(read.IsChanged(CQXJMFStatus(raw)));
    }
    EXPECT_EQ(CQXJMFStatus(maxima).ToCSV(),
              "2009-Jan-05 13:45:12,4294967295,4294967295,4294967295,4294967295,4294967295,4294967295,"
              "255,255,255,255,255");
}

TEST(CQXJMFStatus, AddressFieldsKeepTheirLowEightBits)
{
    CQXJMFStatus read{CJMFStatus()};
    // Address fields are parsed as 32-bit numbers and then cut to their low eight bits: 256
    // becomes 0, while 511 and 4294967295 both become 255. A value above 255 is therefore no
    // error.
    ASSERT_TRUE(read.ReadFromCSV("2009-Jan-05 13:45:12,1,2,3,4,5,6,7,8,256,511,4294967295"));
    EXPECT_EQ(read.Status().LastEccFailAddress(), (CJMFStatus::EccFailAddressBytes{0, 255, 255}));
    CQXJMFStatus overflow{CJMFStatus()};
    // 4294967296 no longer fits in 32 bits, so the read fails instead of cutting the value down.
    // The first two bytes are already stored and the third stays 0.
    EXPECT_FALSE(overflow.ReadFromCSV("2009-Jan-05 13:45:12,1,2,3,4,5,6,7,8,1,2,4294967296"));
    EXPECT_EQ(overflow.Status().LastEccFailAddress(), (CJMFStatus::EccFailAddressBytes{1, 2, 0}));
}

TEST(CQXJMFStatus, ShortRowTakesOverTheFirstTwoAddresses)
{
    CQXJMFStatus read{CJMFStatus()};
    // Eleven fields, with the third address byte missing. Each byte is stored although the address
    // is incomplete, so 10 and 7 stand beside a 0 that was never read.
    EXPECT_FALSE(read.ReadFromCSV("2009-Jan-05 13:45:12,33,300,600,16000,256,258,3,5,10,7"));
    EXPECT_EQ(read.Status().LastEccFailAddress(), (CJMFStatus::EccFailAddressBytes{10, 7, 0}));
    EXPECT_EQ(read.Status().LastEccFailBank(), 5);
    EXPECT_EQ(read.Status().TimeOfReading(), SampleTime());
}

TEST(CQXJMFStatus, EmptyAndExtraFields)
{
    CQXJMFStatus read{CJMFStatus()};
    // The empty fields are dropped, but the "0" of the second address byte is a real value and
    // stays. The trailing 1, 2, 3 come after the twelfth field and are ignored.
    EXPECT_TRUE(read.ReadFromCSV(",2009-Jan-05 13:45:12,,33,300,600,16000,256,258,3,5,10,0,,255,1,2,3"));
    EXPECT_EQ(read.ToCSV(), kJMFSampleRow);
    for (const char* row : {"", ",,"}) {
        // Starts filled, so that a reader which cleared the status before parsing would be
        // noticed.
        CQXJMFStatus untouched(SampleJMFStatus());
        EXPECT_FALSE(untouched.ReadFromCSV(row));
        EXPECT_EQ(untouched.ToCSV(), kJMFSampleRow);
    }
}

TEST(CQXJMFStatus, BadFieldEndsWithATraceLine)
{
    // The fault is in the maximum erase count each time, the third value after the date-time. The
    // minus sign needs care: boost's lexical_cast to an unsigned type accepts "-600" and wraps it
    // round, so a reader relying on that cast alone would let this row through.
    const char* const rows[] = {
        "2009-Jan-05 13:45:12,33,300,x,16000,256,258,3,5,10,0,255",
        "2009-Jan-05 13:45:12,33,300,-600,16000,256,258,3,5,10,0,255",
        "2009-Jan-05 13:45:12,33,300,4294967296,16000,256,258,3,5,10,0,255",
        "2009-Jan-05 13:45:12,33,300,6 00,16000,256,258,3,5,10,0,255",
    };
    for (const char* row : rows) {
        ScopedDebugCapture capture;
        CQXJMFStatus read{CJMFStatus()};
        EXPECT_FALSE(read.ReadFromCSV(row)) << row;
        // The negative number must give the same trace text as a failed cast, and no second trace
        // may follow.
        EXPECT_EQ(capture.Texts(), std::vector<std::string>{std::string("CQXJMFStatus::ReadFromCSV") +
                                                             boost::bad_lexical_cast().what() + "\n"})
            << row;
        // The average just before the bad field is kept, while the bad field and the valid 16000
        // after it are not taken over.
        EXPECT_EQ(read.Status().AverageEraseCount(), 300u) << row;
        EXPECT_EQ(read.Status().MaximumEraseCount(), 0u) << row;
        EXPECT_EQ(read.Status().GoodBlockCount(), 0u) << row;
    }
    ScopedDebugCapture capture;
    CQXJMFStatus read{CJMFStatus()};
    // February 30 has the form of a date but does not exist. Only the start of the trace is
    // checked, since the error text need not be that of a failed number.
    EXPECT_FALSE(read.ReadFromCSV("2009-Feb-30 13:45:12,33,300,600,16000,256,258,3,5,10,0,255"));
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_EQ(capture.Texts()[0].rfind("CQXJMFStatus::ReadFromCSV", 0), 0u);
    // A failed date-time leaves the time unset, so code that uses the time after a failed read has
    // to expect the special value.
    EXPECT_TRUE(read.Status().TimeOfReading().is_not_a_date_time());
}

TEST(CQXJMFStatus, ChangeText)
{
    struct Case {
        const char* name;
        void (*change)(CJMFStatus&);
        AttributeNames names;
        const char* expected;  // after the heading line; "" for an empty text
    };
    // In reverse of the output order, so the expected texts prove that the table sets the order
    // and not this list.
    const AttributeNames all = {"ECC Fail Count", "System Block Count", "Good Block Count", "Maximum Erase Count",
                                "Average Erase Count"};
    const Case cases[] = {
        {"good blocks", [](CJMFStatus& s) { s.SetGoodBlockCount(15999); }, {"Good Block Count"},
         "Good Block Count Changed. Old:16000 Current:15999\n"},
        {"ECC fail count with the place of the failure",
         [](CJMFStatus& s) {
             // The failure place is taken from the current status, not the previous one. It
             // follows the count on a line of its own, with two spaces after "Address:", two
             // upper-case hex digits for each byte and no closing line break.
             s.SetEccFailCount(259);
             s.SetLastEccFailChannel(1);
             s.SetLastEccFailBank(7);
             s.SetLastEccFailAddress({0x0A, 0x0B, 0xFF});
         },
         {"ECC Fail Count"}, "ECC Fail Count Changed. Old:258 Current:259\nChannel: 1 Bank: 7 Address:  0x0A 0x0B 0xFF"},
        {"ECC fail count not in names", [](CJMFStatus& s) { s.SetEccFailCount(259); }, {"Good Block Count"}, ""},
        {"a Barefoot-only name", [](CJMFStatus& s) { s.SetAverageEraseCount(301); }, {"Minimum Erase Count"}, ""},
        {"only the failure place", [](CJMFStatus& s) { s.SetLastEccFailBank(1); }, all, ""},
        {"all five, in table order",
         [](CJMFStatus& s) {
             // The count falls from 258 to 0 and is still reported with a place. That place is the
             // sample's own, channel 3 and bank 5, because it was not altered here.
             s.SetEccFailCount(0);
             s.SetSystemBlockCount(257);
             s.SetGoodBlockCount(kJMFMax32);
             s.SetMaximumEraseCount(601);
             s.SetAverageEraseCount(301);
         },
         all,
         "Average Erase Count Changed. Old:300 Current:301\n"
         "Maximum Erase Count Changed. Old:600 Current:601\n"
         "Good Block Count Changed. Old:16000 Current:4294967295\n"
         "System Block Count Changed. Old:256 Current:257\n"
         "ECC Fail Count Changed. Old:258 Current:0\n"
         "Channel: 3 Bank: 5 Address:  0x0A 0x00 0xFF"},
    };
    const CQXJMFStatus previous(SampleJMFStatus());
    for (const Case& c : cases) {
        CJMFStatus raw = SampleJMFStatus();
        c.change(raw);
        // An empty expectation stands for no text at all, not even the heading.
        const std::string expected = *c.expected ? std::string("Drive #2 (JMF SSD 64GB)\n") + c.expected : "";
        EXPECT_EQ(CQXJMFStatus(raw).ChangeText(previous, c.names), expected) << c.name;
    }
}

TEST(CQXJMFStatus, IsChangedByTheFiveWatchedValues)
{
    const CQXJMFStatus previous(SampleJMFStatus());
    EXPECT_FALSE(CQXJMFStatus(SampleJMFStatus()).IsChanged(previous));
    // Each value is altered alone, so a watched value missing from the comparison cannot hide
    // behind another one.
    for (auto change : std::vector<void (*)(CJMFStatus&)>{
             [](CJMFStatus& s) { s.SetAverageEraseCount(1); }, [](CJMFStatus& s) { s.SetMaximumEraseCount(1); },
             [](CJMFStatus& s) { s.SetGoodBlockCount(1); }, [](CJMFStatus& s) { s.SetSystemBlockCount(1); },
             [](CJMFStatus& s) { s.SetEccFailCount(1); }}) {
        CJMFStatus raw = SampleJMFStatus();
        change(raw);
        EXPECT_TRUE(CQXJMFStatus(raw).IsChanged(previous));
    }
    // A new failure place with an unchanged ECC fail count is not a change, so it would pass
    // unnoticed until the count moves too.
    for (auto change : std::vector<void (*)(CJMFStatus&)>{
             [](CJMFStatus& s) { s.SetPowerCycleCount(1); }, [](CJMFStatus& s) { s.SetLastEccFailChannel(1); },
             [](CJMFStatus& s) { s.SetLastEccFailAddress({1, 2, 3}); }}) {
        CJMFStatus raw = SampleJMFStatus();
        change(raw);
        EXPECT_FALSE(CQXJMFStatus(raw).IsChanged(previous));
    }
}

TEST(CQXJMFStatus, OtherFamilyIsAlwaysChangedAndNeverListed)
{
    const CQXJMFStatus current(SampleJMFStatus());
    const CQXIDXStatus idx(SampleIDXStatus());
    EXPECT_TRUE(current.IsChanged(idx));
    // "ECC Fail Count" has no counterpart among the Barefoot values tested, while the average
    // erase count exists in both families. Neither is listed.
    EXPECT_EQ(current.ChangeText(idx, {"Average Erase Count", "ECC Fail Count"}), "");
}

TEST(CQXJMFStatus, RatedEraseCountByFlashType)
{
    EstimationSettings settings;
    struct Case {
        std::int32_t type;
        std::int32_t expected;
    };
    // With default settings the limit is 100000 for SLC and 10000 for MLC. The unknown type and
    // the unlisted value 7 fall back to the MLC limit, the lower one.
    for (const Case& c : {Case{kFlashTypeMLC, 10000}, Case{kFlashTypeSLC, 100000}, Case{kFlashTypeUnknown, 10000},
                          Case{7, 10000}}) {
        CJMFStatus raw = SampleJMFStatus();
        raw.SetFlashType(c.type);
        EXPECT_EQ(CQXJMFStatus(raw).RatedEraseCount(settings), c.expected) << c.type;
    }
    settings.SetMLCLimit(3000);
    settings.SetSLCLimit(50000);
    // The multiplier applies to Barefoot drives alone: with 150 percent set, the results below
    // stay 50000 and 3000 rather than becoming 75000 and 4500.
    settings.SetIDXMultiply(150);
    CJMFStatus slc = SampleJMFStatus();
    slc.SetFlashType(kFlashTypeSLC);
    EXPECT_EQ(CQXJMFStatus(slc).RatedEraseCount(settings), 50000);
    EXPECT_EQ(CQXJMFStatus(SampleJMFStatus()).RatedEraseCount(settings), 3000);
}

TEST(CQXJMFStatus, HoldsAndClonesItsOwnCopy)
{
    // The argument is a temporary that is gone after this statement, so the pointers read below
    // rely on the snapshot holding its own copy.
    const CQXJMFStatus snapshot(SampleJMFStatus());
    ASSERT_NE(dynamic_cast<const CJMFStatus*>(snapshot.GetSSDStatus()), nullptr);
    EXPECT_EQ(dynamic_cast<const CIDXStatus*>(snapshot.GetSSDStatus()), nullptr);
    const QXStatusPtr clone = snapshot.Clone();
    ASSERT_NE(dynamic_cast<CQXJMFStatus*>(clone.get()), nullptr);
    EXPECT_NE(clone->GetSSDStatus(), snapshot.GetSSDStatus());
    EXPECT_EQ(clone->ToCSV(), snapshot.ToCSV());
    // Writes new values through the base pointer; the unchanged sample row afterwards shows that
    // clone and snapshot share no status.
    ASSERT_TRUE(clone->ReadFromCSV("2010-Jan-01 00:00:00,1,2,3,4,5,6,7,8,9,10,11"));
    EXPECT_EQ(snapshot.ToCSV(), kJMFSampleRow);
}

}  // namespace
