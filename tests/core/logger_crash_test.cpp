// A writer killed at random moments, five times over, and once a row torn as a power cut tears
// it: every start cuts the torn row away and goes on, and every whole row reads back.
#include "core/history_file.h"
#include "core/qx_logger.h"
#include "tests/core/child_process.h"
#include "tests/support/sample_statuses.h"
#include "tests/support/temp_folder.h"
#include "util/debug_capture.h"
#include "util/exe_directory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

namespace {

constexpr int kRuns = 5;
// Counted from zero, so the third run's row is torn and two more writers start on the file after
// it.
constexpr int kTornRun = 2;
const wchar_t kLog[] = L"IDX SSD 64GB_SN0123456789.csv";

// A missing file counts as empty, as before the first run, when no log exists yet.
std::uintmax_t SizeOf(const std::filesystem::path& file)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

// Kills the writer a random moment after it has appended a few dozen rows.
void RunAndKill(const TempFolder& folder, std::mt19937& random)
{
    const std::filesystem::path file = folder.File(kLog);
    const std::uintmax_t before = SizeOf(file);
    ChildProcess writer;
    ASSERT_TRUE(writer.Start(JoinPath(GetExeDirectory(), ProgramFileName(L"logger_crash_writer")), {folder.Wide()}));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Growth is measured from outside, by the file's size: a log of 10000 bytes must reach 14000
    // before the kill. The deadline keeps a stuck writer from hanging the test.
    while (SizeOf(file) < before + 4000 && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(writer.IsRunning()) << "the writer ended by itself";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The extra 0 to 30 ms let the kill land at differing points of the writer's loop, and not
    // always just after the size was polled.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 30)(random)));
    writer.Kill();
    EXPECT_GT(SizeOf(file), before + 4000);
}

// Leaves the first 60 bytes of the last row and no line end, as a write cut short would.
void TearLastRow(const std::filesystem::path& file)
{
    std::string content = ReadBytes(file);
    ASSERT_GE(content.size(), 4u);
    // The search starts at size - 3 to pass over the line end that closes the file. In
    // "a\r\nbb\r\n", 7 bytes long, it starts at 4 and finds the line end at 1, so the last row
    // starts at 3. The size check above keeps the subtraction from wrapping.
    const std::size_t start = content.rfind("\r\n", content.size() - 3) + 2;
    content.resize(start + 60);
    WriteBytes(file, content);
}

// Splits at each line end and drops the first two lines, which belong to the header. Text after
// the last line end is not returned as a row but fails the check on start.
std::vector<std::string> Rows(const std::string& content)
{
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end = content.find("\r\n"); end != std::string::npos; end = content.find("\r\n", start)) {
        rows.push_back(content.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, content.size()) << "the file ends with a whole line";
    return std::vector<std::string>(rows.begin() + std::min<std::size_t>(2, rows.size()), rows.end());
}

TEST(LoggerCrash, KilledWritersLoseNothingButTheTornRow)
{
    TempFolder folder;
    std::mt19937 random(std::random_device{}());
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(run);
        RunAndKill(folder, random);
        if (run == kTornRun) {
            TearLastRow(folder.File(kLog));
        }
    }

    const std::string content = ReadBytes(folder.File(kLog));
    const std::vector<std::string> rows = Rows(content);
    std::size_t unreadable = 0;
    for (const std::string& row : rows) {
        // A fresh probe for each row, so that no value read from one row can carry over to the
        // next.
        CQXIDXStatus probe(BarefootRaw("2009-Jan-01 00:00:00", 0));
        unreadable += probe.ReadFromCSV(row) ? 0 : 1;
    }
    EXPECT_EQ(unreadable, 0u) << "the torn row is cut away";

    // Capturing has to begin before the reader's update, which is what reads the log and traces
    // any trouble with it.
    ScopedDebugCapture capture;
    CQXLogger reader(folder.Wide());
    reader.UpdateFrom({Barefoot("2009-Jan-01 00:00:00", 0)});
    const std::vector<std::uint32_t>& counts = reader.AverageEraseCounts(0);
    // One point for each row in the file: the snapshot passed in sets off the read-back and must
    // add no point of its own.
    EXPECT_EQ(counts.size(), rows.size());
    EXPECT_GT(counts.size(), static_cast<std::size_t>(kRuns) * 30);
    // The writer raises both the count and the time with every row and resumes from the last row
    // it read back. A row repeated or out of order across a restart would break the strict rise.
    for (std::size_t i = 1; i < counts.size(); ++i) {
        ASSERT_GT(counts[i], counts[i - 1]) << i;
        ASSERT_GT(reader.TimePoints(0)[i].time, reader.TimePoints(0)[i - 1].time) << i;
    }
    for (const std::string& text : capture.Texts()) {
        EXPECT_EQ(text.find("Time Broken"), std::string::npos) << text;
        EXPECT_EQ(text.find("ReadFromCSV"), std::string::npos) << text;
    }
}

}  // namespace
