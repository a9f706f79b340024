// Appends history rows as fast as it can, one changed snapshot per update, until it is killed.
// Each start reads the history back first and carries on after its last row.
//   logger_crash_writer FOLDER
#include "core/qx_logger.h"
#include "tests/support/sample_statuses.h"
#include "tests/support/temp_folder.h"
#include "util/text_convert.h"

namespace {

int Run(const std::wstring& folder)
{
    CQXLogger logger(folder);
    CIDXStatus raw = BarefootRaw("2009-Jan-01 00:00:00", 0);
    logger.UpdateFrom({Snapshot(raw)});
    const CSSDStatus& last = *logger.PreviousStatuses()[0]->GetSSDStatus();
    boost::posix_time::ptime time = last.TimeOfReading();
    std::uint32_t average = last.AverageEraseCount();
    for (;;) {
        time += boost::posix_time::seconds(1);
        raw.SetTimeOfReading(time);
        raw.SetAverageEraseCount(++average);
        raw.SetMaximumEraseCount(average + 50);
        logger.UpdateFrom({Snapshot(raw)});
    }
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv)
{
    return argc == 2 ? Run(argv[1]) : 2;
}
#else
int main(int argc, char** argv)
{
    return argc == 2 ? Run(ToWide(argv[1])) : 2;
}
#endif
