// Natively the error box is recorded, so the guard's request can be read back.
#include "monitor/exception_box.h"
#include "core/message_box_record.h"
#include "tests/core/qx_smart_fixture.h"
#include "util/debug_capture.h"
#include "util/text_convert.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace {

class ThrowingObserver : public CObserver<CQXSmart> {
public:
    explicit ThrowingObserver(std::vector<std::string>& log) : log_(log) {}
    void Update(CQXSmart*) override
    {
        // The name is logged before the throw, so the log shows that this observer was reached
        // even in the round it ends.
        log_.push_back("thrower");
        if (throwing) {
            throw std::runtime_error("Cannot open the history log");
        }
    }
    // Public so that a test can switch one attached observer from failing to quiet between
    // refreshes, without attaching again.
    bool throwing = true;

private:
    std::vector<std::string>& log_;
};

TEST_F(MonitoredDrives, AnObserverThatThrowsEndsTheRefreshWithTheErrorBox)
{
    Add(kBarefootDrive);
    CQXSmart& smart = Make();
    // Taking the calls also empties the record, so the counts below start after the construction's
    // refresh.
    TakeMessageBoxCalls();
    std::vector<std::string> log;
    RecordingObserver first(log, "first");
    ThrowingObserver thrower(log);
    RecordingObserver last(log, "last");
    smart.Attach(&first);
    smart.Attach(&thrower);
    smart.Attach(&last);
    std::vector<std::string> failures;
    smart.SetFailureListener([&failures](const std::string& error) { failures.push_back(error); });

    EXPECT_NO_THROW(smart.Refresh());
    EXPECT_EQ(failures, std::vector<std::string>{"Cannot open the history log"}) << "told before the box";
    EXPECT_EQ(log, (std::vector<std::string>{"first", "thrower"})) << "the observer after it misses the refresh";
    const std::vector<MessageBoxCall> boxes = TakeMessageBoxCalls();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"QXMonitor Update Error");
    EXPECT_EQ(boxes[0].text, L"Cannot open the history log");
    EXPECT_EQ(boxes[0].owner, nullptr) << "no main window yet";
    ASSERT_EQ(smart.Statuses().size(), 1u) << "the list was rebuilt before the observers ran";
    EXPECT_EQ(first.seen.back(), smart.Statuses());

    // The same three observers stay attached: a throw ends one round and does not drop anyone from
    // the list.
    log.clear();
    thrower.throwing = false;
    // Just an address to compare: no window is made, and the recorded owner has to be this very
    // pointer.
    int mainWindow = 0;
    smart.SetOwnerWindow(&mainWindow);
    smart.Refresh();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "thrower", "last"})) << "the next refresh tells everyone";
    EXPECT_TRUE(TakeMessageBoxCalls().empty());

    thrower.throwing = true;
    smart.Refresh();
    const std::vector<MessageBoxCall> owned = TakeMessageBoxCalls();
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0].owner, &mainWindow) << "the main window owns the box once it exists";
}

// The system's box runs its own message loop, so the timer polls while it is open: a poll that
// fails again, and the timer's own guard, must not stack a second box on it.
TEST_F(MonitoredDrives, ErrorsWhileTheBoxIsOpenGoToTheTraceInsteadOfMoreBoxes)
{
    Add(kBarefootDrive);
    CQXSmart& smart = Make();
    TakeMessageBoxCalls();
    std::vector<std::string> log;
    ThrowingObserver thrower(log);
    smart.Attach(&thrower);
    const ScopedDebugCapture trace;
    // Queued here, run by the box that the refresh below opens: the thrower fails, its box opens,
    // and inside it the nested refresh fails again before the second guard fails on its own.
    RunInsideNextMessageBox([&smart] {
        smart.Refresh();
        RunShowingException(nullptr, L"Update Failed", [] { throw std::runtime_error("Clock Broken!\n"); });
    });
    smart.Refresh();
    // One entry comes from the outer refresh and one from the nested one.
    EXPECT_EQ(log.size(), 2u) << "the poll inside the box still ran";
    EXPECT_EQ(TakeMessageBoxCalls().size(), 1u);
    std::vector<std::string> folded;
    for (const std::string& line : trace.Texts()) {
        if (line.find("not shown") != std::string::npos) {
            folded.push_back(line);
        }
    }
    // The lines come in the order the errors happened. The first message has no line end and gets
    // one, while the second brings its own and gets no further one.
    EXPECT_THAT(folded, testing::ElementsAre("QXMonitor Update Error not shown while another error box is open: "
                                             "Cannot open the history log\n",
                                             "Update Failed not shown while another error box is open: Clock Broken!\n"));

    smart.Refresh();
    EXPECT_EQ(TakeMessageBoxCalls().size(), 1u) << "once it is closed, the next error shows again";
}

TEST_F(MonitoredDrives, TheErrorTextIsWidenedFromTheNarrowMessage)
{
    CQXSmart& smart = Make();
    TakeMessageBoxCalls();
    struct BadAlloc : CObserver<CQXSmart> {
        void Update(CQXSmart*) override { throw std::bad_alloc(); }
    } thrower;
    smart.Attach(&thrower);
    smart.Refresh();
    const std::vector<MessageBoxCall> boxes = TakeMessageBoxCalls();
    ASSERT_EQ(boxes.size(), 1u);
    // The text of std::bad_alloc differs between standard libraries, so the expected value is
    // taken from what() and not written out.
    EXPECT_EQ(boxes[0].text, ToWide(std::bad_alloc().what()));
}

TEST_F(MonitoredDrives, NoBoxWithoutAnError)
{
    Add(kJmfDrive);
    // The record was emptied before the construction, so its refresh is covered by the check as
    // well as the explicit one.
    TakeMessageBoxCalls();
    CQXSmart& smart = Make();
    smart.Refresh();
    EXPECT_TRUE(TakeMessageBoxCalls().empty());
}

}  // namespace
