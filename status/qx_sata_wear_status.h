#pragma once
// Snapshot of a SATA SSD read through the widely used wear attributes.
#include "status/qx_status.h"
#include "status/sata_wear_status.h"

// The drive window's page of this family, after the JMF601/602 and Barefoot pages.
constexpr std::size_t kSATAWearPage = 2;

class CQXSATAWearStatus : public CQXStatus {
public:
    explicit CQXSATAWearStatus(const CSATAWearStatus& status);

    void WriteReport(std::ostream& out, bool hideSerial) const override;
    // The page is pages[2]; nothing happens when the list is shorter.
    void ShowPage(const PageList& pages, bool hideSerial) const override;
    bool IsChanged(const CQXStatus& previous) const override;
    void AppendCSV(std::string& row) const override;
    bool ReadFromCSV(const std::string& row) override;
    std::string CSVHeader() const override;
    std::string ChangeText(const CQXStatus& previous, const AttributeNames& names) const override;
    // 100 percent of life used, in the hundredths the history keeps.
    std::int32_t RatedEraseCount() const override;
    // The names of the watched values, as the alert lists name them.
    static AttributeNames WatchedNames();

    const CSSDStatus* GetSSDStatus() const override;
    QXStatusPtr Clone() const override;

    const CSATAWearStatus& Status() const { return status_; }

private:
    CSATAWearStatus status_;
    std::string writtenRow_;
};
