/*
 * Builds the drive snapshots, file contents and scratch folders that the history log tests share.
 * The Raw functions return plain statuses that a test can still alter; Barefoot, Jmf and Snapshot
 * wrap such a status in a new shared object, the form the logger takes. Most values are fixed, so
 * that two snapshots differ just in time and erase counts unless a test changes more.
 */
#pragma once
// Snapshots, folders and files for the history log tests.
#include "status/idx_status.h"
#include "status/jmf_status.h"
#include "status/qx_idx_status.h"
#include "status/qx_jmf_status.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/make_shared.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

inline boost::posix_time::ptime Time(const char* text)
{
    // Text that is no valid time throws, which fails the test that passed it.
    return boost::posix_time::time_from_string(text);
}

inline CIDXStatus BarefootRaw(const char* time, std::uint32_t averageEraseCount, const char* model = "IDX SSD 64GB",
                              const char* serial = "SN0123456789")
{
    CIDXStatus s;
    s.SetDriveNumber(1);
    s.SetModel(model);
    s.SetSerialNumber(serial);
    s.SetCapacity(64023257088ull);
    s.SetTimeOfReading(Time(time));
    s.SetAverageEraseCount(averageEraseCount);
    // Maximum and minimum follow from the average: 100 gives 150 and 50, and 15 gives 65 and 7,
    // since the division drops the remainder.
    s.SetMaximumEraseCount(averageEraseCount + 50);
    s.SetMinimumEraseCount(averageEraseCount / 2);
    s.SetPowerOnHours(1000);
    s.SetTotalSectorsWritten(123456789);
    s.SetMaximumPECountSpecification(10000);
    return s;
}

inline QXStatusPtr Barefoot(const char* time, std::uint32_t averageEraseCount, const char* model = "IDX SSD 64GB",
                            const char* serial = "SN0123456789")
{
    return boost::make_shared<CQXIDXStatus>(BarefootRaw(time, averageEraseCount, model, serial));
}

inline QXStatusPtr Snapshot(const CIDXStatus& raw)
{
    return boost::make_shared<CQXIDXStatus>(raw);
}

inline CJMFStatus JmfRaw(const char* time, std::uint32_t averageEraseCount)
{
    CJMFStatus s;
    s.SetDriveNumber(2);
    s.SetModel("JMF SSD 64GB");
    s.SetSerialNumber("JM0001");
    s.SetCapacity(64000000000ull);
    s.SetTimeOfReading(Time(time));
    s.SetFlashType(kFlashTypeMLC);
    s.SetPowerCycleCount(33);
    s.SetAverageEraseCount(averageEraseCount);
    // An average of 300 gives a maximum of 600, the figures that the old log lines are compared
    // with.
    s.SetMaximumEraseCount(averageEraseCount * 2);
    s.SetGoodBlockCount(16000);
    s.SetSystemBlockCount(256);
    s.SetEccFailCount(258);
    s.SetLastEccFailChannel(3);
    s.SetLastEccFailBank(5);
    s.SetLastEccFailAddress({10, 0, 255});
    return s;
}

inline QXStatusPtr Jmf(const char* time, std::uint32_t averageEraseCount)
{
    return boost::make_shared<CQXJMFStatus>(JmfRaw(time, averageEraseCount));
}

// The snapshots separate the header lines with "\n"; files end every line with "\r\n".
inline std::string FileLines(const std::string& text)
{
    std::string lines;
    for (const char c : text) {
        // A header "A\nB" becomes "A\r\nB\r\n". The text must not hold "\r\n" already, or its
        // carriage returns would be doubled.
        lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return lines + "\r\n";
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    // Binary mode keeps line ends and zero bytes as they are on disk. A file that cannot be opened
    // reads as an empty string, so an empty result does not prove that the file exists.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // The stream closes on return, so the bytes have left its buffer before a logger opens the
    // file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder()
    {
        // The counter tells folders of one process apart; the random number and the clock stamp
        // tell processes apart that run at the same time.
        static std::atomic<unsigned> counter{0};
        std::random_device random;
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = std::filesystem::temp_directory_path() /
                ("qx_history_" + std::to_string(random()) + "_" + std::to_string(stamp) + "_" +
                 std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        // The overload with an error code keeps the destructor from throwing when something cannot
        // be removed. Declare the folder before a logger that writes into it, so that the logger
        // is destroyed first.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::wstring Wide() const { return path_.wstring(); }
    std::filesystem::path File(const std::wstring& name) const { return path_ / name; }
    // Natively a wide name converts through the C++ locale, which knows only ASCII.
    std::filesystem::path FileUtf8(const char* name) const { return path_ / std::filesystem::u8path(name); }

    // Counts the direct entries, folders included, without looking inside them.
    std::size_t Count() const
    {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(path_), std::filesystem::directory_iterator()));
    }

private:
    std::filesystem::path path_;
};
