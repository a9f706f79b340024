#pragma once
// A drive as the monitor shows it, by its snapshot's family: the text report of the Copy text and
// the drive window's detail page.
#include "analysis/health_verdict.h"
#include "monitor/page_controls.h"
#include "status/qx_status.h"

#include <ostream>

// The drive's text report, every line ended by "\r\n"; the serial number line is left out when
// hideSerial is set, the health status line when there is no verdict. Leaves the stream in fixed
// notation. Nothing for a drive of no family.
void WriteDriveReport(const CQXStatus& snapshot, std::ostream& out, bool hideSerial,
                      const HealthVerdict* verdict = nullptr);

// "Good", or "Bad (Critical Warning: reliability degraded; Life Used: 172%)".
std::string HealthStatusText(const HealthVerdict& verdict);

// Shows the page of the drive's family (pages: JMF601/602, Barefoot, then with AllSSDs the
// standard-wear SATA and the NVMe page) and fills it; a list without that page changes nothing
// but a trace line.
void ShowDrivePage(const CQXStatus& snapshot, const PageList& pages, bool hideSerial);
