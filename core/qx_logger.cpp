#include "core/qx_logger.h"

#include "core/history_file.h"
#include "core/history_file_end.h"
#include "core/history_file_name.h"
#include "core/line_reader.h"
#include "status/csv_row.h"
#include "status/qx_jmf_status.h"
#include "status/ssd_status.h"
#include "util/day_number.h"
#include "util/debug_log.h"
#include "util/double_precision.h"
#include "util/exe_directory.h"
#include "util/line_end.h"
#include "util/text_convert.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

constexpr wchar_t kLogExtension[] = L".csv";
constexpr wchar_t kOldLogExtension[] = L".log";
constexpr int kHeaderLines = 2;
constexpr std::size_t kMinimumGrowth = 256;
constexpr char kPushbackTrace[] = "ReadLog pushback: ";
// Years of history are read in a few hundred system calls instead of thousands.
constexpr std::size_t kReadBackBlock = 1024 * 1024;

// The snapshots separate lines with "\n"; the logs end every line with "\r\n".
std::string WithLineEnds(const std::string& text)
{
    std::string lines;
    for (const char c : text) {
        if (c == '\n') {
            lines += kLineEnd;
        } else {
            lines += c;
        }
    }
    return lines + kLineEnd;
}

// A double in the stream's default format (six significant digits), whatever the shared debug
// stream was last set to.
std::string DefaultFormat(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

const std::vector<HistoryTimePoint> kNoTimePoints;
const std::vector<std::uint32_t> kNoCounts;
const std::vector<std::size_t> kNoPoints;
const std::vector<std::int32_t> kNoFlags;
const EstimationResult kNoEstimation;

// One count for every logger, so that a copy made from one logger never takes another's history
// for its own.
std::uint64_t NextRevision()
{
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

struct CQXLogger::DriveLog {
    std::wstring path;
    std::string header;  // both header lines with their line ends, for a new or empty file
    std::unique_ptr<IAppendFile> log;
    // Rows with their line ends, oldest first, that the log has not taken yet.
    std::deque<std::string> unwritten;

    std::vector<HistoryTimePoint> timePoints;
    std::vector<std::uint32_t> averageEraseCounts;
    std::vector<std::uint32_t> maximumEraseCounts;
    // Ascending indexes of the points whose reading gave no erase counts (they repeat the counts
    // before them); rare, so kept apart rather than as a flag per point.
    std::vector<std::size_t> pointsWithoutCounts;

    bool stale = false;
    std::uint64_t revision = 0;
    EstimationResult maximumEstimation;
    EstimationResult averageEstimation;
    std::vector<std::int32_t> maximumFlags;
    std::vector<std::int32_t> averageFlags;

    void AddPoint(const CSSDStatus& status, double dayNumber)
    {
        // Grown by a quarter instead of doubled: years of history then cost at most a quarter
        // more memory than they hold.
        if (timePoints.size() == timePoints.capacity()) {
            const std::size_t capacity = timePoints.size() + timePoints.size() / 4 + kMinimumGrowth;
            timePoints.reserve(capacity);
            averageEraseCounts.reserve(capacity);
            maximumEraseCounts.reserve(capacity);
        }
        if (!status.HasEraseCounts()) {
            pointsWithoutCounts.push_back(timePoints.size());
        }
        timePoints.push_back({dayNumber, status.TimeOfReading()});
        averageEraseCounts.push_back(status.AverageEraseCount());
        maximumEraseCounts.push_back(status.MaximumEraseCount());
    }

    // Room for count points at once; growing a dozen times instead touches fresh memory at each
    // step. Without the memory the lists simply grow.
    void ReservePoints(std::uint64_t count)
    {
        try {
            const auto points = static_cast<std::size_t>(std::min<std::uint64_t>(count, timePoints.max_size()));
            timePoints.reserve(points);
            averageEraseCounts.reserve(points);
            maximumEraseCounts.reserve(points);
        } catch (const std::exception&) {
        }
    }

    // What a file of mostly other lines than rows left unused is given back.
    void ReleaseUnusedRoom()
    {
        if (timePoints.capacity() - timePoints.size() > timePoints.size() / 4 + kMinimumGrowth) {
            timePoints.shrink_to_fit();
            averageEraseCounts.shrink_to_fit();
            maximumEraseCounts.shrink_to_fit();
        }
    }

    bool OpenLog();
    bool MendEnd();
    void WriteUnwrittenRows();
    void ConvertOldLog(const CQXStatus& clone, const std::wstring& oldPath) const;
    void ReadBack(CQXStatus& clone);
};

bool CQXLogger::DriveLog::OpenLog()
{
    log = OpenForAppending(path);
    if (!log) {
        DebugLog() << "LogFile Open Failed! " << ToNarrow(path) << " Unwritten Rows= " << unwritten.size()
                   << std::endl;
        return false;
    }
    if (!MendEnd()) {
        DebugLog() << "LogFile Write Failed! " << ToNarrow(path) << std::endl;
        log.reset();
        return false;
    }
    return true;
}

// A new or empty file gets the header; an unfinished last line is cut away (history_file_end.h).
bool CQXLogger::DriveLog::MendEnd()
{
    const HistoryFileMend mend = PlanHistoryFileMend(*log, kHeaderLines);
    if (mend.dropped > 0) {
        DebugLog() << "LogFile Unfinished Line Cut! " << ToNarrow(path) << " Bytes= " << mend.dropped
                   << " Text= " << mend.droppedText << std::endl;
        if (!log->Truncate(mend.keep)) {
            return false;
        }
    }
    if (mend.header) {
        return log->Write(header);
    }
    return !mend.lineFeed || log->Write("\n");
}

// Rows that could not be written stay queued and are written, in order, once the file opens
// again: a log that is locked or unwritable for a while loses nothing.
void CQXLogger::DriveLog::WriteUnwrittenRows()
{
    if (unwritten.empty() || (!log && !OpenLog())) {
        return;
    }
    while (!unwritten.empty()) {
        if (!log->Write(unwritten.front())) {
            DebugLog() << "LogFile Write Failed! " << ToNarrow(path) << " Unwritten Rows= " << unwritten.size()
                       << std::endl;
            log.reset();
            return;
        }
        unwritten.pop_front();
    }
}

void CQXLogger::DriveLog::ConvertOldLog(const CQXStatus& clone, const std::wstring& oldPath) const
{
    const std::unique_ptr<IReadFile> old = OpenForReading(oldPath);
    const auto* jmf = dynamic_cast<const CQXJMFStatus*>(&clone);
    DebugLog() << "read from old" << std::endl;
    DebugLog() << (old != nullptr) << " " << (jmf != nullptr) << std::endl;
    if (!old || jmf == nullptr) {
        return;
    }
    CJMFStatus status = jmf->Status();
    DebugLog() << "Old Log Found!" << std::endl;
    // The current file does not exist yet: appending creates it and never cuts a file short.
    const std::unique_ptr<IAppendFile> converted = OpenForAppending(path);
    if (!converted) {
        DebugLog() << "LogFile Open Failed! " << ToNarrow(path) << std::endl;
        return;
    }
    if (!converted->Write(header)) {
        DebugLog() << "LogFile Write Failed! " << ToNarrow(path) << std::endl;
        return;
    }
    LineReader lines(*old);
    std::string line;
    const ScopedDebugBatch batch;  // a trace line per row
    while (lines.Next(line)) {
        if (!lines.LastLineWasCut() && ReadOldLogLine(status, line)) {
            const std::string row = CQXJMFStatus(status).ToCSV();
            if (!converted->Write(row + kLineEnd)) {
                DebugLog() << "LogFile Write Failed! " << ToNarrow(path) << std::endl;
                return;
            }
            DebugLog() << row << std::endl;
        }
    }
}

// Rows that do not parse, lines too long to be rows, and rows older than the one before them stay
// in the file but not in the history. An unfinished last line is no row (history_file_end.h). The clone keeps what the last row stored, even a rejected
// one.
void CQXLogger::DriveLog::ReadBack(CQXStatus& clone)
{
    const std::unique_ptr<IReadFile> file = OpenForReading(path);
    if (!file) {
        return;
    }
    LineReader lines(*file, kReadBackBlock);
    std::string line;
    for (int skipped = 0; skipped < kHeaderLines && lines.Next(line); ++skipped) {
    }
    const CSSDStatus& status = *clone.GetSSDStatus();
    std::string trace;  // one buffer for every row's trace line
    const ScopedDebugBatch batch;
    double last = 0;
    while (lines.Next(line)) {
        if (lines.LastLineWasCut() || lines.LastLineWasUnfinished() || !clone.ReadFromCSV(line)) {
            continue;
        }
        // Stored before the comparison: x87 code would otherwise compare 80 bits with the 64 of
        // last, and refuse a row that shares its second with the row before.
        const double x = InDoublePrecision(DayNumber(status.TimeOfReading()));
        if (x < last) {
            DebugLog() << "LogFile Time Broken! old= " << DefaultFormat(last) << " now= " << DefaultFormat(x)
                       << std::endl;
            continue;
        }
        trace.assign(kPushbackTrace);
        clone.AppendCSV(trace);
        DebugLine(trace);
        if (timePoints.empty()) {
            // As many points as rows as long as the first fit in the file; later rows are rarely
            // shorter, as the counts only grow.
            ReservePoints(file->Size() / (line.size() + sizeof kLineEnd - 1) + 1);
        }
        AddPoint(status, x);
        last = x;
    }
    ReleaseUnusedRoom();
}

CQXLogger& CQXLogger::Instance()
{
    static CQXLogger logger(GetExeDirectory());
    return logger;
}

CQXLogger::CQXLogger(std::wstring directory, LogAccess access, const EstimationSettings& settings)
    : directory_(std::move(directory)), access_(access), settings_(settings)
{
}

CQXLogger::~CQXLogger() = default;

std::size_t CQXLogger::DriveCount() const
{
    return drives_.size();
}

void CQXLogger::Update(CQXSmart* subject)
{
    UpdateFrom(subject->Statuses());
}

void CQXLogger::UpdateFrom(const StatusList& statuses)
{
    if (!initialised_) {
        ReadAll(statuses);
    } else {
        AppendChanges(statuses);
    }
}

void CQXLogger::ReadAll(const StatusList& statuses)
{
    drives_.clear();
    previousStatuses_.clear();
    AddDrives(statuses);
    initialised_ = true;
}

// Drives found after the first notification are read as those of the first were; their first
// notification writes no row either.
void CQXLogger::AddDrives(const StatusList& statuses)
{
    const std::size_t known = drives_.size();
    if (statuses.size() <= known) {
        return;
    }
    drives_.resize(statuses.size());
    previousStatuses_.resize(statuses.size());
    for (std::size_t i = known; i < statuses.size(); ++i) {
        if (statuses[i]) {
            ReadDrive(i, *statuses[i]);
        }
    }
}

// The first notification writes no row: its snapshot is compared at the next one.
void CQXLogger::ReadDrive(std::size_t index, const CQXStatus& snapshot)
{
    DriveLog& drive = drives_[index];
    drive.stale = true;
    const QXStatusPtr clone = snapshot.Clone();
    const CSSDStatus& status = *clone->GetSSDStatus();
    const HistoryFileNames names = FreeNames(status);
    drive.path = JoinPath(directory_, names.log);
    drive.header = WithLineEnds(clone->CSVHeader());
    const bool writes = access_ == LogAccess::ReadWrite;
    if (writes && !FileExists(drive.path)) {
        drive.ConvertOldLog(*clone, JoinPath(directory_, names.oldLog));
    }
    drive.ReadBack(*clone);
    drive.revision = NextRevision();
    DebugLog() << "LastStatus: " << clone->ToCSV() << std::endl;
    previousStatuses_[index] = clone;
    if (writes) {
        drive.OpenLog();
    }
}

// Two drives of one model without serial numbers (or with equal ones) would write their rows into
// one file: the drive that comes second gets its drive number in the name. The first keeps the
// plain name, so that existing logs stay where they are.
CQXLogger::HistoryFileNames CQXLogger::FreeNames(const CSSDStatus& status) const
{
    const std::string& model = status.Model();
    const std::string& serial = status.SerialNumber();
    HistoryFileNames names{HistoryFileName(model, serial, kLogExtension),
                           HistoryFileName(model, serial, kOldLogExtension)};
    std::string suffix;
    while (IsNameTaken(names.log)) {
        suffix += "_" + std::to_string(status.DriveNumber());
        names = {HistoryFileName(model, serial + suffix, kLogExtension),
                 HistoryFileName(model, serial + suffix, kOldLogExtension)};
    }
    return names;
}

bool CQXLogger::IsNameTaken(const std::wstring& name) const
{
    const std::wstring path = JoinPath(directory_, name);
    for (const DriveLog& drive : drives_) {
        if (SameFileName(drive.path, path)) {
            return true;
        }
    }
    return false;
}

void CQXLogger::AppendChanges(const StatusList& statuses)
{
    const std::size_t known = std::min(statuses.size(), drives_.size());
    AddDrives(statuses);
    if (access_ == LogAccess::ReadOnly) {
        return;
    }
    for (std::size_t b = 0; b < known; ++b) {
        if (statuses[b] && previousStatuses_[b]) {
            AppendChange(b, *statuses[b]);
        }
        drives_[b].WriteUnwrittenRows();
    }
}

void CQXLogger::AppendChange(std::size_t index, const CQXStatus& current)
{
    DriveLog& drive = drives_[index];
    const CQXStatus& previous = *previousStatuses_[index];
    const CSSDStatus& status = *current.GetSSDStatus();
    const boost::posix_time::ptime now = status.TimeOfReading();
    // A drive that was never read has no time to log.
    if (now.is_special() || (!current.IsChanged(previous) && !drive.timePoints.empty())) {
        return;
    }
    drive.stale = true;
    const boost::posix_time::ptime last = previous.GetSSDStatus()->TimeOfReading();
    if (!last.is_special() && now < last) {
        throw std::runtime_error("Clock Broken! Current Time = " + TimeFieldText(now) +
                                 " Last Time = " + TimeFieldText(last) + "\n");
    }
    drive.AddPoint(status, DayNumber(now));
    drive.revision = NextRevision();
    drive.unwritten.push_back(current.ToCSV() + kLineEnd);
    previousStatuses_[index] = current.Clone();
}

EstimationView CQXLogger::GetEstimation(std::size_t index, bool useMax)
{
    if (index >= drives_.size()) {
        return {kNoEstimation, kNoFlags};
    }
    DriveLog& drive = drives_[index];
    if (drive.stale) {
        const QXStatusPtr& previous = previousStatuses_[index];
        // The rated count is a 32-bit value taken as unsigned.
        const auto rated = static_cast<std::uint32_t>(previous ? previous->RatedEraseCount(settings_) : 0);
        drive.averageEstimation =
            estimation_.Estimate(drive.timePoints, drive.averageEraseCounts, rated, drive.averageFlags);
        drive.maximumEstimation =
            estimation_.Estimate(drive.timePoints, drive.maximumEraseCounts, rated, drive.maximumFlags);
        drive.stale = false;
        drive.revision = NextRevision();
    }
    if (useMax) {
        return {drive.maximumEstimation, drive.maximumFlags};
    }
    return {drive.averageEstimation, drive.averageFlags};
}

void CQXLogger::InvalidateEstimations()
{
    for (DriveLog& drive : drives_) {
        drive.stale = true;
    }
}

const CQXLogger::DriveLog* CQXLogger::Drive(std::size_t index) const
{
    return index < drives_.size() ? &drives_[index] : nullptr;
}

const std::vector<HistoryTimePoint>& CQXLogger::TimePoints(std::size_t drive) const
{
    const DriveLog* log = Drive(drive);
    return log != nullptr ? log->timePoints : kNoTimePoints;
}

const std::vector<std::uint32_t>& CQXLogger::AverageEraseCounts(std::size_t drive) const
{
    const DriveLog* log = Drive(drive);
    return log != nullptr ? log->averageEraseCounts : kNoCounts;
}

const std::vector<std::uint32_t>& CQXLogger::MaximumEraseCounts(std::size_t drive) const
{
    const DriveLog* log = Drive(drive);
    return log != nullptr ? log->maximumEraseCounts : kNoCounts;
}

const std::vector<std::size_t>& CQXLogger::PointsWithoutCounts(std::size_t drive) const
{
    const DriveLog* log = Drive(drive);
    return log != nullptr ? log->pointsWithoutCounts : kNoPoints;
}

std::wstring CQXLogger::LogPath(std::size_t drive) const
{
    const DriveLog* log = Drive(drive);
    return log != nullptr ? log->path : std::wstring();
}

std::size_t CQXLogger::UnwrittenRows(std::size_t drive) const
{
    const DriveLog* log = Drive(drive);
    return log != nullptr ? log->unwritten.size() : 0;
}

std::uint64_t CQXLogger::HistoryRevision(std::size_t drive) const
{
    const DriveLog* log = Drive(drive);
    return log != nullptr ? log->revision : 0;
}
