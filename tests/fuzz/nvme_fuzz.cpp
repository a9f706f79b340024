// Any bytes as an NVMe query, as an answer to one, as Identify Controller data and as a health
// log page.
#include "drive/nvme_health.h"
#include "drive/nvme_query.h"
#include "status/nvme_status.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Feeds the same input to the request parser, the answer locator and the status decoder in turn,
// and traps when a size or pointer they give breaks its bounds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    nvme::QueryRequest request;
    if (nvme::ReadQuery(data, size, request)) {
        if (request.dataLength != nvme::kIdentifySize && request.dataLength != nvme::kHealthLogSize) {
            __builtin_trap();
        }
        if (size < nvme::kDataOffset + request.dataLength) {
            __builtin_trap();
        }
    }
    const std::vector<std::uint8_t> answer(data, data + size);
    // The fixed 48 claims more bytes than the buffer holds when the input is shorter, and size / 2
    // claims fewer.
    for (std::size_t returned : {size, size / 2, std::size_t{48}}) {
        const std::uint8_t* found = nvme::AnswerData(answer, returned, nvme::kHealthLogSize);
        if (found != nullptr && (found < answer.data() || found + nvme::kHealthLogSize > answer.data() + returned)) {
            __builtin_trap();
        }
        if (found != nullptr) {
            nvme::ReadHealthLog(found);
        }
    }
    // The decoders get a pointer without a length, so the page has full Identify size: short input
    // leaves zeros behind it, long input is cut.
    std::vector<std::uint8_t> page(nvme::kIdentifySize, 0);
    std::memcpy(page.data(), data, std::min(size, page.size()));
    CNVMeStatus status;
    status.InitFromIdentify(page.data());
    status.UpdateFromHealthLog(page.data());
    // Widths of the model, serial number and firmware fields in NVMe Identify Controller data.
    if (status.Model().size() > 40 || status.SerialNumber().size() > 20 || status.FirmwareVersion().size() > 8) {
        __builtin_trap();
    }
    status.DataReadGB();
    status.DataWrittenGB();
    return 0;
}
