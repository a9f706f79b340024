#include "optimizer/optimizer_log.h"

#include "optimizer/optimizer_files.h"
#include "util/text_convert.h"

#include <cstdio>
#include <filesystem>

std::string FormatLogTimeStamp(const boost::posix_time::ptime& time)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A special time has no calendar fields to print.
    if (time.is_special()) {
        return "not-a-date-time";
    }
    const auto date = time.date().year_month_day();
    const auto clock = time.time_of_day();
    char text[32];
    // Months count from 1 and the table from 0, so June (6) reads kMonths[5].
    std::snprintf(text, sizeof text, "%04d-%s-%02d %02d:%02d:%02d", static_cast<int>(date.year),
                  kMonths[date.month - 1], static_cast<int>(date.day), static_cast<int>(clock.hours()),
                  static_cast<int>(clock.minutes()), static_cast<int>(clock.seconds()));
    return text;
}

// Binary, so that the CR LF line breaks are the same bytes in every build. The wide path is
// opened as such under Windows; natively it is converted as by ToNarrow.
bool OptimizerLog::Open()
{
#ifdef _WIN32
    const std::filesystem::path path(OptimizerFilePath(kOptimizerLogFile));
#else
    const std::filesystem::path path(ToNarrow(OptimizerFilePath(kOptimizerLogFile)));
#endif
    file_.open(path, std::ios::out | std::ios::app | std::ios::binary);
    return file_.is_open();
}

OptimizerLog& OptimizerLog::operator<<(const char* text)
{
    file_ << text;
    file_.flush();
    return *this;
}

OptimizerLog& OptimizerLog::operator<<(const std::string& text)
{
    file_ << text;
    file_.flush();
    return *this;
}

OptimizerLog& OptimizerLog::operator<<(const std::wstring& text)
{
    return *this << ToNarrow(text);
}
