// Years of history: a generated Barefoot history log of a million rows, and side by side in one
// run the logger's first update against a plain line-by-line read of the same file, the memory
// kept per history point, one appending update over a short and over the long history, and the
// estimation against a plain loop summing the same arrays. The trace lines are built and handed
// to the debugger output's stand-in as they are under Windows, one write per call (to /dev/null),
// and the number of those calls per 1,000 rows is printed.
//   history_bench [ROWS]   (default 1000000)
#include "core/qx_logger.h"
#include "status/csv_row.h"
#include "status/csv_row_reference.h"
#include "status/idx_status.h"
#include "status/qx_idx_status.h"
#include "util/debug_output_record.h"
#include "util/life_span_estimation.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/make_shared.hpp>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <string>
#include <vector>

// Live heap bytes, as the allocator counts them.
namespace {
std::atomic<long long> g_liveBytes{0};
}

void* operator new(std::size_t size)
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    g_liveBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}

void operator delete(void* p) noexcept
{
    if (p != nullptr) {
        g_liveBytes -= static_cast<long long>(malloc_usable_size(p));
        std::free(p);
    }
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}

namespace {

using boost::posix_time::ptime;
using Clock = std::chrono::steady_clock;

constexpr int kRepeats = 3;
constexpr int kAppends = 1000;
constexpr const char* kLogName = "IDX SSD 64GB_SN0123456789.csv";

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The best of kRepeats runs: the machine's noise only ever adds.
double Best(const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < kRepeats; ++i) {
        const auto start = Clock::now();
        run();
        best = std::min(best, Seconds(Clock::now() - start));
    }
    return best;
}

// A drive that writes steadily: the erase counts move every few hundred polls, the sector and
// command totals at every one.
CIDXStatus DriveAt(std::size_t row)
{
    CIDXStatus s;
    s.SetDriveNumber(1);
    s.SetModel("IDX SSD 64GB");
    s.SetSerialNumber("SN0123456789");
    s.SetTimeOfReading(ptime(boost::gregorian::date(2009, 1, 1)) + boost::posix_time::seconds(180 * row));
    const auto erases = static_cast<std::uint32_t>(row / 300);
    s.SetAverageEraseCount(10 + erases);
    s.SetMaximumEraseCount(25 + erases + erases / 7);
    s.SetMinimumEraseCount(3 + erases / 2);
    s.SetPowerCycleCount(500 + row / 480);
    s.SetPowerOnHours(row / 20);
    s.SetRawReadErrorRate(row / 1000);
    s.SetInitialBadBlockCount(97);
    s.SetProgramFailureBlockCount(row / 400000);
    s.SetEraseFailureBlockCount(0);
    s.SetReadFailureBlockCount(row / 700000);
    s.SetTotalErrorBitsCount(1000 + row * 3);
    s.SetCorrectableBitErrorSectors(200 + row);
    s.SetMaximumPECountSpecification(10000);
    s.SetBadBlockFullFlag(0);
    s.SetTotalSectorsRead(4000000000ull + row * 52311);
    s.SetTotalReadCommands(90000000ull + row * 1211);
    s.SetTotalSectorsWritten(3000000000ull + row * 40123);
    s.SetTotalWriteCommands(70000000ull + row * 977);
    return s;
}

void Generate(const std::filesystem::path& file, std::size_t rows)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const CQXIDXStatus first(DriveAt(0));
    std::string header = first.CSVHeader();
    header.replace(header.find('\n'), 1, "\r\n");
    out << header << "\r\n";
    for (std::size_t row = 0; row < rows; ++row) {
        out << CQXIDXStatus(DriveAt(row)).ToCSV() << "\r\n";
    }
}

// What any program does at the least to read the file: every line into a string.
std::size_t PlainRead(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::size_t bytes = 0;
    while (std::getline(in, line)) {
        bytes += line.size();
    }
    return bytes;
}

// Every row of the file (the two header lines skipped, the line end's carriage return dropped)
// through readRow, which gives a number to sum so that nothing is optimised away.
template <class ReadRow>
std::size_t SumRows(const std::filesystem::path& file, ReadRow readRow)
{
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    std::size_t sum = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        sum += readRow(line);
    }
    return sum;
}

// What reading the rows with Boost's own tools alone costs: the line read, every row split with
// the Tokenizer and every number through Lexical_Cast (the date-time left out).
std::size_t ToolsRead(const std::filesystem::path& file)
{
    return SumRows(file, [](const std::string& line) {
        TokenizerFieldReader fields(line);
        std::string field;
        fields.Next(field);
        std::size_t sum = 0;
        while (fields.Next(field)) {
            sum += ParseUnsignedFieldByLexicalCast<std::uint64_t>(field);
        }
        return sum;
    });
}

// The same with the row reader's field-by-field reading: the split and the numbers in one pass.
std::size_t RowReaderRead(const std::filesystem::path& file)
{
    return SumRows(file, [](const std::string& line) {
        CSVFieldReader fields(line);
        std::string_view time;
        fields.Next(time);
        std::size_t sum = 0;
        std::uint64_t number = 0;
        while (fields.NextUnsigned(number)) {
            sum += number;
        }
        return sum;
    });
}

// The same with the written rows' numbers read at once, as the snapshots read them first.
std::size_t WrittenRowRead(const std::filesystem::path& file)
{
    return SumRows(file, [](const std::string& line) {
        CSVFieldReader fields(line);
        std::string_view time;
        fields.Next(time);
        std::uint64_t numbers[18];
        std::size_t sum = 0;
        if (fields.NextWrittenNumbers(numbers, std::size(numbers))) {
            for (const std::uint64_t number : numbers) {
                sum += number;
            }
        }
        return sum;
    });
}

struct AppendCost {
    double median;
    double mean;
};

// kAppends updates, each with one changed snapshot, after the history of rows rows.
AppendCost Appends(CQXLogger& logger, std::size_t rows)
{
    std::vector<double> times;
    for (int i = 0; i < kAppends; ++i) {
        const QXStatusPtr snapshot = boost::make_shared<CQXIDXStatus>(DriveAt(rows + static_cast<std::size_t>(i) * 300));
        const auto start = Clock::now();
        logger.UpdateFrom({snapshot});
        times.push_back(Seconds(Clock::now() - start));
    }
    double sum = 0;
    for (const double t : times) {
        sum += t;
    }
    std::nth_element(times.begin(), times.begin() + kAppends / 2, times.end());
    return {times[kAppends / 2], sum / kAppends};
}

struct Sums {
    double count = 0, x = 0, y = 0, xx = 0, xy = 0;
};

Sums PlainSums(const std::vector<HistoryTimePoint>& points, const std::vector<std::uint32_t>& counts)
{
    Sums s;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const double x = points[k].dayNumber;
        const double y = counts[k];
        s.count += 1;
        s.x += x;
        s.y += y;
        s.xx += x * x;
        s.xy += x * y;
    }
    return s;
}

void Report(const char* what, double value, const char* unit, double ratio, const char* target, bool met)
{
    std::printf("%-58s %12.4f %-4s ratio %7.3f  target %-8s %s\n", what, value, unit, ratio, target,
                met ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv)
{
    // Every debugger output call becomes one unbuffered write, before the first trace line.
    setenv("QX_DEBUG_STDERR", "1", 1);
    if (std::freopen("/dev/null", "w", stderr) == nullptr) {
        return 1;
    }
    const std::size_t rows = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
    const auto folder = std::filesystem::temp_directory_path() / ("qx_history_bench_" + std::to_string(getpid()));
    const auto shortFolder = folder / "short";
    std::filesystem::create_directories(shortFolder);
    const auto file = folder / kLogName;

    auto start = Clock::now();
    Generate(file, rows);
    Generate(shortFolder / kLogName, 1000);
    std::printf("generated %zu rows (%.1f MB) in %.2f s\n", rows,
                std::filesystem::file_size(file) / 1e6, Seconds(Clock::now() - start));

    volatile std::size_t sink = PlainRead(file);  // the file is in the page cache from here on
    const double plain = Best([&] { sink = PlainRead(file); });
    const double tools = Best([&] { sink = ToolsRead(file); });
    const double rowReader = Best([&] { sink = RowReaderRead(file); });
    const double writtenRows = Best([&] { sink = WrittenRowRead(file); });
    const QXStatusPtr now = boost::make_shared<CQXIDXStatus>(DriveAt(rows));

    std::unique_ptr<CQXLogger> kept;
    double firstUpdate = 1e300;
    double bytesPerPoint = 0;
    DebuggerOutputCount traced;
    for (int i = 0; i < kRepeats; ++i) {
        kept.reset();
        const long long before = g_liveBytes;
        auto logger = std::make_unique<CQXLogger>(folder.wstring());
        const DebuggerOutputCount outputBefore = DebuggerOutputCounts();
        const auto begin = Clock::now();
        logger->UpdateFrom({now});
        firstUpdate = std::min(firstUpdate, Seconds(Clock::now() - begin));
        traced = DebuggerOutputCounts();
        traced.calls -= outputBefore.calls;
        traced.bytes -= outputBefore.bytes;
        logger->GetEstimation(0, false);
        logger->GetEstimation(0, true);
        bytesPerPoint = static_cast<double>(g_liveBytes - before) / static_cast<double>(logger->TimePoints(0).size());
        kept = std::move(logger);
    }
    if (kept->TimePoints(0).size() != rows) {
        std::printf("read back %zu points of %zu rows\n", kept->TimePoints(0).size(), rows);
        return 1;
    }

    CQXLogger shortLogger(shortFolder.wstring());
    shortLogger.UpdateFrom({now});
    const AppendCost shortAppend = Appends(shortLogger, rows);
    const AppendCost longAppend = Appends(*kept, rows);

    // Every point a change, so that the fit uses all of them: the estimation's worst case.
    const std::vector<HistoryTimePoint>& points = kept->TimePoints(0);
    std::vector<std::uint32_t> rising(points.size());
    for (std::size_t k = 0; k < rising.size(); ++k) {
        rising[k] = static_cast<std::uint32_t>(k);
    }
    CLifeSpanEstimation estimation;
    estimation.SetLimitType(kLimitAllData);
    std::vector<std::int32_t> flags;
    volatile double result = 0;
    const double estimate = Best([&] { result = estimation.Estimate(points, rising, 100000000, flags).slope; });
    const double loop = Best([&] { result = PlainSums(points, rising).xy; });
    const double realistic =
        Best([&] { result = estimation.Estimate(points, kept->AverageEraseCounts(0), 10000, flags).slope; });

    std::printf("\n%zu history rows, best of %d runs each\n", rows, kRepeats);
    std::printf("%-58s %12.4f s\n", "plain line-by-line read", plain);
    std::printf("%-58s %12.4f s  ratio %7.3f\n", "the same, split by Tokenizer, numbers by Lexical_Cast", tools,
                tools / plain);
    std::printf("%-58s %12.4f s  ratio %7.3f\n", "the same, split and numbers by the row reader", rowReader,
                rowReader / plain);
    std::printf("%-58s %12.4f s  ratio %7.3f\n", "the same, written rows' numbers read at once", writtenRows,
                writtenRows / plain);
    Report("first Update (read back, point lists, trace handed over)", firstUpdate, "s", firstUpdate / plain, "<= 4x",
           firstUpdate / plain <= 4);
    std::printf("%-58s %12.3f     (%.1f MB of trace text in %llu calls)\n",
                "system trace calls per 1,000 rows at the first Update", 1000.0 * traced.calls / rows,
                traced.bytes / 1e6, static_cast<unsigned long long>(traced.calls));
    Report("memory per history point (points, counts, both flag lists)", bytesPerPoint, "B", bytesPerPoint / 48,
           "<= 48 B", bytesPerPoint <= 48);
    std::printf("%-58s %12.2f us (mean %.2f us)\n", "appending Update after 1,000 rows, median", shortAppend.median * 1e6,
                shortAppend.mean * 1e6);
    const double appendRatio = longAppend.median / shortAppend.median;
    char what[96];
    std::snprintf(what, sizeof what, "appending Update after %zu rows, median (mean %.2f us)", rows,
                  longAppend.mean * 1e6);
    Report(what, longAppend.median * 1e6, "us", appendRatio, "0.8-1.2", appendRatio >= 0.8 && appendRatio <= 1.2);
    std::printf("%-58s %12.4f s\n", "plain loop summing the same arrays", loop);
    Report("Estimate, every point a change", estimate, "s", estimate / loop, "<= 3x", estimate / loop <= 3);
    std::printf("%-58s %12.4f s  ratio %7.3f\n", "Estimate, the generated history's average counts", realistic,
                realistic / loop);

    kept.reset();
    std::filesystem::remove_all(folder);
    return 0;
}
