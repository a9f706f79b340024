// Lines of an old JMicron text log of any content, one after the other into one status, as the
// conversion reads them. A line that counts as a change must give a row that reads back.
#include "status/qx_jmf_status.h"
#include "tests/support/sample_statuses.h"
#include "tests/support/temp_folder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64 * 1024) {
        return 0;
    }
    CJMFStatus status = JmfRaw("2010-Jan-01 00:00:00", 300);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (ReadOldLogLine(status, text.substr(start, end - start))) {
            const std::string row = CQXJMFStatus(status).ToCSV();
            CQXJMFStatus again(JmfRaw("2000-Jan-01 00:00:00", 0));
            if (!again.ReadFromCSV(row) || again.ToCSV() != row) {
                std::abort();
            }
        }
        start = end + 1;
    }
    return 0;
}
