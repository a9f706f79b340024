#pragma once
// The snapshot of one drive: an immutable copy of its raw status, made at every refresh, with
// the rules that depend on the controller family (history rows, changes, the rated erase count).
// Windows, logs and alerts read only these; how a family is shown is the monitor's.
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

class CSSDStatus;
class CQXStatus;
class EstimationSettings;

using QXStatusPtr = boost::shared_ptr<CQXStatus>;
using AttributeNames = std::vector<std::string>;

class CQXStatus {
public:
    // Whether a watched value differs from previous; always true for the other family.
    virtual bool IsChanged(const CQXStatus& previous) const = 0;
    // One history log row, no line end.
    std::string ToCSV() const;
    // The same row added to the end of row: reading years of history back writes one per row.
    virtual void AppendCSV(std::string& row) const = 0;
    // Takes the values of one history log row. False on a short row (the fields read so far are
    // kept) or a bad field (with a trace line).
    virtual bool ReadFromCSV(const std::string& row) = 0;
    // The history log's title line and column line, joined by "\n", no final line end.
    virtual std::string CSVHeader() const = 0;
    // The changed values among names, one line each, after a line naming the drive; empty when
    // none of them changed or previous is of the other family.
    virtual std::string ChangeText(const CQXStatus& previous, const AttributeNames& names) const = 0;
    // The erase count the drive is rated for under settings.
    virtual std::int32_t RatedEraseCount(const EstimationSettings& settings) const = 0;
    // The raw status held inside (CIDXStatus, CJMFStatus, CSATAWearStatus or CNVMeStatus).
    virtual const CSSDStatus* GetSSDStatus() const = 0;
    virtual QXStatusPtr Clone() const = 0;
    virtual ~CQXStatus();

protected:
    CQXStatus() = default;
    CQXStatus(const CQXStatus&) = default;
    CQXStatus& operator=(const CQXStatus&) = default;
};
