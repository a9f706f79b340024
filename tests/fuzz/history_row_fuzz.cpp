// A history log file of any content: split into lines as the logger reads them (in odd block
// sizes), every line through every family's row parser, and the whole file through the first
// update of a logger. A row that parses must come back the same after a round through ToCSV.
#include "core/line_reader.h"
#include "core/qx_logger.h"
#include "status/qx_nvme_status.h"
#include "status/qx_sata_wear_status.h"
#include "tests/support/sample_statuses.h"
#include "tests/support/temp_folder.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

class MemoryFile : public IReadFile {
public:
    MemoryFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t Read(char* buffer, std::size_t size) override
    {
        const std::size_t n = std::min(size, size_ - at_);
        std::memcpy(buffer, data_ + at_, n);
        at_ += n;
        return n;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void CheckRoundTrip(const QXStatusPtr& snapshot, const std::string& line)
{
    if (!snapshot->ReadFromCSV(line)) {
        return;
    }
    const std::string row = snapshot->ToCSV();
    const QXStatusPtr again = snapshot->Clone();
    if (!again->ReadFromCSV(row) || again->ToCSV() != row) {
        std::abort();
    }
}

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("qx_history_fuzz_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 256 * 1024) {
        return 0;
    }
    const QXStatusPtr barefoot = Barefoot("2009-Jan-05 00:00:00", 1);
    const QXStatusPtr jmf = Jmf("2009-Jan-05 00:00:00", 1);
    WearRule rule;
    rule.wearIds = {177};
    CSATAWearStatus sataRaw;
    sataRaw.SetRule(rule);
    const QXStatusPtr sata = boost::make_shared<CQXSATAWearStatus>(sataRaw);
    const QXStatusPtr nvmeDrive = boost::make_shared<CQXNVMeStatus>(CNVMeStatus());
    MemoryFile file(data, size);
    LineReader lines(file, 1 + size % 13);
    std::string line;
    std::size_t count = 0;
    while (lines.Next(line)) {
        if (line.find('\n') != std::string::npos) {
            std::abort();
        }
        CheckRoundTrip(barefoot, line);
        CheckRoundTrip(jmf, line);
        CheckRoundTrip(sata, line);
        CheckRoundTrip(nvmeDrive, line);
        ++count;
    }
    if (count > static_cast<std::size_t>(std::count(data, data + size, '\n')) + 1) {
        std::abort();
    }

    // The same bytes as the logs of two drives, read back and appended to.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    WriteBytes(Folder() / "IDX SSD 64GB_SN0123456789.csv", bytes);
    WriteBytes(Folder() / "JMF SSD 64GB_JM0001.csv", bytes);
    {
        CQXLogger logger(Folder().wstring());
        logger.UpdateFrom({Barefoot("2009-Jan-05 00:00:00", 1), Jmf("2009-Jan-05 00:00:00", 1)});
        for (std::size_t drive = 0; drive < 2; ++drive) {
            if (logger.TimePoints(drive).size() != logger.AverageEraseCounts(drive).size()) {
                std::abort();
            }
            logger.GetEstimation(drive, drive == 0);
        }
        try {
            logger.UpdateFrom({Barefoot("2009-Jan-06 00:00:00", 2), Jmf("2009-Jan-06 00:00:00", 2)});
        } catch (const std::runtime_error&) {
            // "Clock Broken!" for a file whose last row is later.
        }
    }
    std::filesystem::remove(Folder() / "IDX SSD 64GB_SN0123456789.csv");
    std::filesystem::remove(Folder() / "JMF SSD 64GB_JM0001.csv");
    return 0;
}
