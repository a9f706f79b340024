#pragma once
// Snapshot of a JMicron JMF601/602 drive.
#include "status/jmf_status.h"
#include "status/qx_status.h"

class CQXJMFStatus : public CQXStatus {
public:
    explicit CQXJMFStatus(const CJMFStatus& status);

    // Sets the stream back to precision 6 after the drive size; fixed notation stays.
    void WriteReport(std::ostream& out, bool hideSerial) const override;
    // Hides every page, then shows and fills pages[0]; nothing happens when the list is empty.
    void ShowPage(const PageList& pages, bool hideSerial) const override;
    bool IsChanged(const CQXStatus& previous) const override;
    void AppendCSV(std::string& row) const override;
    bool ReadFromCSV(const std::string& row) override;
    std::string CSVHeader() const override;
    // An ECC fail count change also tells the place of the last failure, without a final "\n".
    std::string ChangeText(const CQXStatus& previous, const AttributeNames& names) const override;
    // The SLC limit for SLC flash, else the MLC limit.
    std::int32_t RatedEraseCount() const override;
    const CSSDStatus* GetSSDStatus() const override;
    QXStatusPtr Clone() const override;

    const CJMFStatus& Status() const { return status_; }

    // Reads one line of the older text log of JMicron drives, read once to start a drive's
    // history log. White-space separated, in this order: the date-time (YYYY-Mon-DD hh:mm:ss),
    // power cycle count, average and maximum erase count, good and system block count, one
    // integer that is not used, ECC fail count, the three ECC fail address bytes (the low 8 bits
    // of each integer), the ECC fail channel and bank; the counts are unsigned 32-bit, the other
    // integers may carry a sign. Reading stops at the first value that cannot be read; the values
    // before it are kept. True when the time of reading and at least one of the erase, block and
    // ECC fail counts changed; otherwise a "Read Failed!" trace line and false.
    bool ReadOldLogLine(const std::string& line);

private:
    CJMFStatus status_;
    // The row last read when it is exactly what AppendCSV would write, else empty.
    std::string writtenRow_;
};

// "MLC", "SLC" or "Unknown", as the report and the page name a flash type.
const char* FlashTypeName(std::int32_t flashType);
