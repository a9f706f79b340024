#pragma once
// The optimiser log "QXOptimizer_log.txt" beside the program (optimizer_files.h): 8-bit text (wide texts go
// in as ToNarrow makes them, code page 932), appended by every Init and Apply.
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <fstream>
#include <string>
#include <type_traits>

constexpr wchar_t kOptimizerLogFile[] = L"QXOptimizer_log.txt";
constexpr char kLogLineBreak[] = "\r\n";

// 2009-Jun-14 21:03:07: local time, English month, 24-hour clock, whole seconds.
std::string FormatLogTimeStamp(const boost::posix_time::ptime& time);

class OptimizerLog {
public:
    // Opens for appending, creating the file when missing. False when it cannot be opened.
    bool Open();

    OptimizerLog& operator<<(const char* text);
    OptimizerLog& operator<<(const std::string& text);
    OptimizerLog& operator<<(const std::wstring& text);
    template <class Number, class = std::enable_if_t<std::is_arithmetic<Number>::value>>
    OptimizerLog& operator<<(Number number)
    {
        file_ << +number;
        file_.flush();
        return *this;
    }

private:
    std::ofstream file_;
};
