// History log rows of any text, for both families: ReadFromCSV never crashes and never throws;
// what it accepts writes back as a row that reads back the same; the snapshot it leaves can be
// reported and compared.
#include "status/qx_idx_status.h"
#include "status/qx_jmf_status.h"
#include "util/debug_capture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

template <class Snapshot, class Raw>
void Exercise(const std::string& row)
{
    Snapshot read{Raw()};
    if (read.ReadFromCSV(row)) {
        const std::string written = read.ToCSV();
        Snapshot again{Raw()};
        if (!again.ReadFromCSV(written) || again.ToCSV() != written) {
            std::abort();
        }
    }
    std::ostringstream report;
    read.WriteReport(report, false);
    const Snapshot fresh{Raw()};
    (void)read.IsChanged(fresh);
    (void)read.ChangeText(fresh, {"Average Erase Count", "ECC Fail Count", "Read Error Rate"});
    (void)read.ToCSV();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    ScopedDebugCapture quiet;  // the trace lines of bad fields stay in the test
    const std::string row(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        Exercise<CQXJMFStatus, CJMFStatus>(row);
    } else {
        Exercise<CQXIDXStatus, CIDXStatus>(row);
    }
    return 0;
}
