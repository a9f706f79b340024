/*
 * Builds a drive's entry for the drive list, leaving out the size and the attachment when they are
 * not known.
 */
#include "monitor/drive_list_text.h"

#include "status/ssd_status.h"

#include <iomanip>
#include <sstream>

std::string DriveListText(const CSSDStatus& status)
{
    std::ostringstream text;
    text << status.Model() << " (Drive #" << status.DriveNumber();
    if (status.Capacity() != 0) {
        // Decimal gigabytes, as drive makers count them.
        const double gigabytes = static_cast<double>(status.Capacity()) / 1000 / 1000 / 1000;
        // One fixed decimal, rounded: 256060514304 bytes show as 256.1GB.
        text << ", " << std::fixed << std::setprecision(1) << gigabytes << "GB";
    }
    if (!status.Attachment().empty()) {
        text << ", " << status.Attachment();
    }
    text << ")";
    return text.str();
}
