#pragma once
// Snapshot of an Indilinx Barefoot drive.
#include "status/idx_status.h"
#include "status/qx_status.h"

class CQXIDXStatus : public CQXStatus {
public:
    explicit CQXIDXStatus(const CIDXStatus& status);

    void WriteReport(std::ostream& out, bool hideSerial) const override;
    // The Barefoot page is pages[1]; nothing happens when the list is shorter.
    void ShowPage(const PageList& pages, bool hideSerial) const override;
    bool IsChanged(const CQXStatus& previous) const override;
    void AppendCSV(std::string& row) const override;
    bool ReadFromCSV(const std::string& row) override;
    std::string CSVHeader() const override;
    std::string ChangeText(const CQXStatus& previous, const AttributeNames& names) const override;
    // The drive's maximum P/E count times the Barefoot multiplier, rounded.
    std::int32_t RatedEraseCount() const override;
    const CSSDStatus* GetSSDStatus() const override;
    QXStatusPtr Clone() const override;

    const CIDXStatus& Status() const { return status_; }

private:
    CIDXStatus status_;
    // The row last read when it is exactly what AppendCSV would write, else empty.
    std::string writtenRow_;
};
