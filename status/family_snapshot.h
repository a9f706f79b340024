#pragma once
// The snapshot of a drive of one controller family. Every family has the same operations; what
// differs is its table, a traits class (Family) with
//   kNames          its snapshot's name, which heads its trace lines, and its history log's title
//   kColumns        its history log columns after the date-time (CSVColumn<Raw>, row order)
//   kWatched        its watched values (WatchedField<Raw>), in the order change texts list them
//   RatedEraseCount(raw, settings)
// The traits class is defined with the family's tables in the family's own file, which also
// instantiates the template (status/family_snapshot_definitions.h); other files see only this.
#include "status/qx_status.h"

#include <cstdint>
#include <string>

// The names a family's snapshot goes by.
struct FamilyNames {
    const char* snapshot;  // "CQXIDXStatus": its trace lines start "CQXIDXStatus::ReadFromCSV"
    const char* logTitle;  // the title line of its history log
};

// The rated "erase count" of the families whose history keeps the life used: 100 percent, in
// hundredths.
struct LifeUsedRated {
    static std::int32_t RatedEraseCount(const CSSDStatus& status, const EstimationSettings& settings);
};

template <class Raw, class Family>
class FamilySnapshot final : public CQXStatus {
public:
    explicit FamilySnapshot(const Raw& status) : status_(status) {}

    bool IsChanged(const CQXStatus& previous) const override;
    void AppendCSV(std::string& row) const override;
    bool ReadFromCSV(const std::string& row) override;
    std::string CSVHeader() const override;
    std::string ChangeText(const CQXStatus& previous, const AttributeNames& names) const override;
    std::int32_t RatedEraseCount(const EstimationSettings& settings) const override;
    const CSSDStatus* GetSSDStatus() const override { return &status_; }
    QXStatusPtr Clone() const override;

    // The names of the watched values, as the alert lists name them.
    static AttributeNames WatchedNames();

    const Raw& Status() const { return status_; }

private:
    Raw status_;
    // The row last read when it is exactly what AppendCSV would write, else empty.
    std::string writtenRow_;
};
