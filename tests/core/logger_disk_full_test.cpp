// A disk that fills up under the history log: run with a limit on the size of the files the test
// may write (FILE_SIZE_LIMIT in CMakeLists.txt), past which a write takes only what fits and then
// fails, as on a full disk.
#include "core/qx_logger.h"
#include "tests/support/sample_statuses.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

const wchar_t kLog[] = L"IDX SSD 64GB_SN0123456789.csv";
// Far more rows than the limit lets the file hold.
constexpr int kMaximumRows = 100000;

class Rows {
public:
    Rows() : raw_(BarefootRaw("2009-Jan-01 00:00:00", 0)) {}

    // The next changed snapshot, a minute after the one before.
    QXStatusPtr Next()
    {
        raw_.SetTimeOfReading(raw_.TimeOfReading() + boost::posix_time::minutes(1));
        raw_.SetAverageEraseCount(raw_.AverageEraseCount() + 1);
        const QXStatusPtr snapshot = Snapshot(raw_);
        texts_.push_back(snapshot->ToCSV() + "\r\n");
        return snapshot;
    }

    // The rows from first on, each with its line end.
    std::string From(std::size_t first) const
    {
        std::string rows;
        for (std::size_t i = first; i < texts_.size(); ++i) {
            rows += texts_[i];
        }
        return rows;
    }
    std::size_t Count() const { return texts_.size(); }

private:
    CIDXStatus raw_;
    std::vector<std::string> texts_;
};

// Sizes and the last bytes: a file of a few hundred rows would not fit in a failure message.
void ExpectBytes(const std::filesystem::path& file, const std::string& expected, const char* what)
{
    const std::string content = ReadBytes(file);
    EXPECT_EQ(content.size(), expected.size()) << what;
    const std::size_t tail = std::min<std::size_t>(100, std::min(content.size(), expected.size()));
    EXPECT_EQ(content.substr(content.size() - tail), expected.substr(expected.size() - tail)) << what;
    EXPECT_TRUE(content == expected) << what;
}

TEST(LoggerDiskFull, ARowIsWrittenWholeOrNotAtAllAndWaitsForRoom)
{
    TempFolder folder;
    const std::filesystem::path file = folder.File(kLog);
    CQXLogger logger(folder.Wide());
    Rows rows;
    logger.UpdateFrom({Barefoot("2009-Jan-01 00:00:00", 0)});
    const std::string header = ReadBytes(file);
    while (logger.UnwrittenRows(0) == 0 && rows.Count() < kMaximumRows) {
        logger.UpdateFrom({rows.Next()});
    }
    ASSERT_EQ(logger.UnwrittenRows(0), 1u) << "no file size limit: run through ctest";
    const std::size_t written = rows.Count() - 1;
    std::string expected = header + rows.From(0);
    expected.resize(expected.size() - rows.From(written).size());
    ExpectBytes(file, expected, "the disk took part of the last row; none of it stays");

    logger.UpdateFrom({rows.Next()});
    EXPECT_EQ(logger.UnwrittenRows(0), 2u);
    ExpectBytes(file, expected, "nothing of the next row either");

    // Room again (the old rows moved elsewhere): the waiting rows follow in order.
    WriteBytes(file, header);
    logger.UpdateFrom({rows.Next()});
    EXPECT_EQ(logger.UnwrittenRows(0), 0u);
    EXPECT_EQ(ReadBytes(file), header + rows.From(written));
    EXPECT_EQ(logger.TimePoints(0).size(), rows.Count()) << "the history in memory went on";
}

}  // namespace
