#pragma once
// Snapshot of an NVMe SSD.
#include "status/nvme_status.h"
#include "status/qx_status.h"

// The drive window's page of this family, after the standard wear SATA page.
constexpr std::size_t kNVMePage = 3;

class CQXNVMeStatus : public CQXStatus {
public:
    explicit CQXNVMeStatus(const CNVMeStatus& status);

    void WriteReport(std::ostream& out, bool hideSerial) const override;
    // The page is pages[3]; nothing happens when the list is shorter.
    void ShowPage(const PageList& pages, bool hideSerial) const override;
    bool IsChanged(const CQXStatus& previous) const override;
    void AppendCSV(std::string& row) const override;
    bool ReadFromCSV(const std::string& row) override;
    std::string CSVHeader() const override;
    std::string ChangeText(const CQXStatus& previous, const AttributeNames& names) const override;
    // 100 percent used, in the hundredths the history keeps.
    std::int32_t RatedEraseCount() const override;
    // The names of the watched values, as the alert lists name them.
    static AttributeNames WatchedNames();

    const CSSDStatus* GetSSDStatus() const override;
    QXStatusPtr Clone() const override;

    const CNVMeStatus& Status() const { return status_; }

private:
    CNVMeStatus status_;
    std::string writtenRow_;
};
