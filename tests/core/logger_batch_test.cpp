// The read-back at scale: its trace lines go out in batches with their text unchanged, and rows
// that share their second with the row before are all loaded, in both builds alike.
#include "core/qx_logger.h"

#include "analysis/tec_date_text.h"
#include "tests/support/sample_statuses.h"
#include "tests/support/temp_folder.h"
#include "util/debug_capture.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

const wchar_t kBarefootLog[] = L"IDX SSD 64GB_SN0123456789.csv";

// A same-second pair of rows for every second of 2009-Jan-05, the average erase count rising
// faster as the day goes on, so that the fitted line is no round number.
std::size_t WriteSameSecondPairs(const std::filesystem::path& file)
{
    std::ofstream out(file, std::ios::binary);
    out << FileLines(Barefoot("2009-Jan-05 00:00:00", 0)->CSVHeader());
    const boost::posix_time::ptime day = Time("2009-Jan-05 00:00:00");
    std::size_t rows = 0;
    for (int second = 0; second < 86400; ++second) {
        CIDXStatus raw = BarefootRaw("2009-Jan-05 00:00:00", 100 + static_cast<std::uint32_t>(std::int64_t{second} * second / 40000000));
        raw.SetTimeOfReading(day + boost::posix_time::seconds(second));
        const std::string row = Snapshot(raw)->ToCSV() + "\r\n";
        out << row << row;
        rows += 2;
    }
    return rows;
}

TEST(LoggerReadBackAtScale, EverySameSecondRowLoadsAndTracesInBatches)
{
    TempFolder folder;
    const std::size_t rows = WriteSameSecondPairs(folder.File(kBarefootLog));
    std::vector<std::string> calls;
    const DebugTap previous = SetDebugTap([&](const std::string& text) { calls.push_back(text); });
    CQXLogger logger(folder.Wide());
    logger.UpdateFrom({Barefoot("2009-Jan-06 00:00:00", 300)});
    SetDebugTap(previous);

    ASSERT_EQ(logger.TimePoints(0).size(), rows) << "no row refused as a time gone back";
    std::size_t pushbacks = 0;
    for (const std::string& call : calls) {
        EXPECT_EQ(call.find("Time Broken"), std::string::npos);
        for (std::size_t at = call.find("ReadLog pushback: "); at != std::string::npos;
             at = call.find("ReadLog pushback: ", at + 1)) {
            ++pushbacks;
        }
    }
    EXPECT_EQ(pushbacks, rows) << "a trace line per row, as before";
    EXPECT_LT(calls.size(), rows / 100) << "but not a debugger output call per row";
    // The same text in both builds: the sums are kept in double precision.
    const EstimationResult& estimation = logger.GetEstimation(0, false).result;
    EXPECT_EQ(TecDateText(estimation), "2009/02/05");
    EXPECT_EQ(boost::posix_time::to_simple_string(estimation.tecDate), "2009-Feb-05 19:57:39");
}

}  // namespace
