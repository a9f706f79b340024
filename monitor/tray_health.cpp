#include "monitor/tray_health.h"

#include <algorithm>
#include <cmath>

namespace {

std::wstring Percent(double value)
{
    const long long hundredths = std::llround(value * 100);
    std::wstring text = std::to_wstring(hundredths / 100);
    if (hundredths % 100 != 0) {
        const long long fraction = hundredths % 100;
        text += (fraction < 10 ? L".0" : L".") + std::to_wstring(fraction);
        while (text.back() == L'0') {
            text.pop_back();
        }
    }
    return text + L"%";
}

std::wstring DriveLine(const TrayDrive& drive, const VerdictNames& names, bool withModel)
{
    std::wstring line = L"#" + std::to_wstring(drive.driveNumber);
    if (withModel) {
        line += L" " + drive.model;
    }
    line += L": " + names[static_cast<std::size_t>(drive.level)];
    if (drive.lifeUsedPercent) {
        line += L", " + Percent(*drive.lifeUsedPercent);
    }
    if (drive.temperatureCelsius) {
        line += L", " + std::to_wstring(*drive.temperatureCelsius) + L"C";
    }
    return line;
}

std::wstring Joined(const std::wstring& title, const std::vector<std::wstring>& lines)
{
    std::wstring tip = title;
    for (const std::wstring& line : lines) {
        tip += L"\n" + line;
    }
    return tip;
}

}  // namespace

HealthLevel WorstVerdict(const std::vector<TrayDrive>& drives)
{
    if (drives.empty()) {
        return HealthLevel::Unknown;
    }
    HealthLevel worst = HealthLevel::Good;
    for (const TrayDrive& drive : drives) {
        if (Severity(drive.level) > Severity(worst)) {
            worst = drive.level;
        }
    }
    return worst;
}

std::wstring TrayTip(const std::wstring& title, const std::vector<TrayDrive>& drives, const VerdictNames& names,
                     std::size_t capacity)
{
    const std::size_t room = capacity > 0 ? capacity - 1 : 0;
    for (const bool withModel : {true, false}) {
        std::vector<std::wstring> lines;
        for (const TrayDrive& drive : drives) {
            lines.push_back(DriveLine(drive, names, withModel));
        }
        const std::wstring tip = Joined(title, lines);
        if (tip.size() <= room) {
            return tip;
        }
    }
    // Whole lines while they fit with the ellipsis after them.
    const std::wstring more = L"\n...";
    std::wstring tip = title;
    for (const TrayDrive& drive : drives) {
        const std::wstring line = L"\n" + DriveLine(drive, names, false);
        if (tip.size() + line.size() + more.size() > room) {
            break;
        }
        tip += line;
    }
    tip += more;
    return tip.substr(0, room);
}
