// Natively the subject's error box is recorded: the clock check's text reaches it.
#include "core/message_box_record.h"
#include "core/qx_logger.h"
#include "tests/core/qx_smart_fixture.h"
#include "tests/support/sample_statuses.h"
#include "tests/support/temp_folder.h"

namespace {

TEST_F(MonitoredDrives, ClockSetBackShowsTheUpdateErrorBox)
{
    Add(kJmfDrive);
    SetClockForTesting(Time("2009-Mar-01 10:00:00"));
    CQXSmart& smart = Make();
    TempFolder folder;
    CQXLogger logger(folder.Wide());
    smart.Attach(&logger);
    // This refresh only opens the log; the one at 10:03 writes the first row, whose time the clock
    // check then compares with.
    smart.Refresh();
    SetClockForTesting(Time("2009-Mar-01 10:03:00"));
    smart.Refresh();
    // Empties the record, so that the calls taken below come from the last refresh alone.
    TakeMessageBoxCalls();

    SetClockForTesting(Time("2009-Feb-28 10:03:00"));
    smart.Refresh();
    const std::vector<MessageBoxCall> calls = TakeMessageBoxCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, L"QXMonitor Update Error");
    EXPECT_EQ(calls[0].text,
              L"Clock Broken! Current Time = 2009-Feb-28 10:03:00 Last Time = 2009-Mar-01 10:03:00\n");
    // The refresh with the broken clock added no point to the one from 10:03.
    EXPECT_EQ(logger.TimePoints(0).size(), 1u);
}

}  // namespace
