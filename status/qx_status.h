#pragma once
// The snapshot of one drive: an immutable copy of its raw status, made at every refresh, with
// everything that depends on the controller family. Windows, logs and alerts read only these.
#include "status/page_controls.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class CSSDStatus;
class CQXStatus;

using QXStatusPtr = boost::shared_ptr<CQXStatus>;
using AttributeNames = std::vector<std::string>;

class CQXStatus {
public:
    // The drive's text report, every line ended by "\r\n"; the serial number line is left out
    // when hideSerial is set. Leaves the stream in fixed notation.
    virtual void WriteReport(std::ostream& out, bool hideSerial) const = 0;
    // Shows this family's page of the drive window (index 0 JMF601/602, 1 Barefoot) and fills it.
    virtual void ShowPage(const PageList& pages, bool hideSerial) const = 0;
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
    // The erase count the drive is rated for, from the estimation settings.
    virtual std::int32_t RatedEraseCount() const = 0;
    // The raw status held inside (CIDXStatus or CJMFStatus).
    virtual const CSSDStatus* GetSSDStatus() const = 0;
    virtual QXStatusPtr Clone() const = 0;
    virtual ~CQXStatus();

protected:
    CQXStatus() = default;
    CQXStatus(const CQXStatus&) = default;
    CQXStatus& operator=(const CQXStatus&) = default;
};
