/*
 * Checks the log class, its time stamp and the folder it writes to, without an engine. Lines are
 * streamed into an opened log, and the file is read back once the log object is gone, so the inner
 * blocks in the tests matter. Most of them use a scoped folder that stands in for the program's
 * own.
 */
#include "engine_scoped_directory.h"
#include "optimizer/optimizer_files.h"
#include "optimizer/optimizer_log.h"
#include "util/exe_directory.h"
#include "util/program_locale.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using boost::posix_time::time_from_string;

TEST(OptimizerLogTimeStamp, YearMonthDayAndTime)
{
    EXPECT_EQ(FormatLogTimeStamp(time_from_string("2009-06-14 21:03:07")), "2009-Jun-14 21:03:07");
    EXPECT_EQ(FormatLogTimeStamp(time_from_string("2010-01-05 03:04:05")), "2010-Jan-05 03:04:05");
    // The fraction is cut off, not rounded: rounding 59.75 up would move the stamp into the next
    // year.
    EXPECT_EQ(FormatLogTimeStamp(time_from_string("2011-12-31 23:59:59.75")), "2011-Dec-31 23:59:59");
}

TEST(OptimizerLog, AppendsToTheFileBesideTheProgramWhateverTheWorkingDirectory)
{
    ScopedCurrentDirectory folder;
    const std::filesystem::path elsewhere = folder.Path() / "System32";
    std::filesystem::create_directory(elsewhere);
    std::filesystem::current_path(elsewhere);
    {
        // The block ends the first log before the second one opens the same file. The second must
        // add to it, and a bool is written as 1.
        OptimizerLog log;
        ASSERT_TRUE(log.Open());
        log << "first " << 3 << " " << true << kLogLineBreak;
    }
    {
        OptimizerLog log;
        ASSERT_TRUE(log.Open());
        log << std::string("second") << " " << std::size_t{12} << kLogLineBreak;
    }
    EXPECT_EQ(folder.Read("QXOptimizer_log.txt"), "first 3 1\r\nsecond 12\r\n");
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "QXOptimizer_log.txt"));
    std::filesystem::current_path(folder.Path());
}

TEST(OptimizerFiles, BesideTheProgramUnlessATestSaysOtherwise)
{
    // No scoped folder is made here, so the path is the one used outside tests.
    const std::wstring path = OptimizerFilePath(L"QXOptimizer_log.txt");
#ifdef _WIN32
    EXPECT_EQ(path, GetExeDirectory() + L"\\QXOptimizer_log.txt");
#else
    EXPECT_EQ(path, GetExeDirectory() + L"/QXOptimizer_log.txt");
#endif
}

TEST(OptimizerLog, WideTextIsNarrowed)
{
    // Set before the wide text is written, as the narrowing may depend on the locale.
    SetProgramLocale();
    ScopedCurrentDirectory folder;
    {
        OptimizerLog log;
        ASSERT_TRUE(log.Open());
        log << std::wstring(L"C:\\Temp") << " ";
    }
    EXPECT_EQ(folder.Read("QXOptimizer_log.txt"), "C:\\Temp ");
}

TEST(OptimizerLog, OpenFailsWhenTheNameIsTaken)
{
    ScopedCurrentDirectory folder;
    std::filesystem::create_directory(folder.Path() / "QXOptimizer_log.txt");
    OptimizerLog log;
    EXPECT_FALSE(log.Open());
}

}  // namespace
