/*
 * Formats the drive size, health and serial number texts that the family templates share.
 */
#include "monitor/family_presentation.h"

#include <iomanip>

void WriteDriveSizeLine(std::ostream& out, std::uint64_t capacity)
{
    const double gigabytes = static_cast<double>(capacity) / 1000 / 1000 / 1000;
    out << "Drive Size:                  " << std::fixed << std::setprecision(1) << gigabytes << "GB\r\n";
}

void WriteHealthStatusLine(std::ostream& out, const std::string& verdict)
{
    if (!verdict.empty()) {
        out << "Health Status:               " << verdict << "\r\n";
    }
}

// The mask is ten asterisks whatever the serial's length, so it does not reveal that length.
std::wstring PageSerialText(const std::string& serialNumber, bool hideSerial)
{
    return hideSerial ? std::wstring(L"**********") : ToWide(serialNumber);
}
