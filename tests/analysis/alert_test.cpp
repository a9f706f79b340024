// Natively the balloons and boxes are recorded, so each request can be read back.
#include "analysis/alert_display_record.h"
#include "analysis/qx_alert.h"
#include "tests/support/sample_statuses.h"
#include "tests/support/temp_folder.h"
#include "util/debug_capture.h"
#include "util/text_convert.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// A JMF601/602 drive (drive number 2) with its good blocks and ECC fail count set.
QXStatusPtr Drive(std::uint32_t goodBlocks, std::uint32_t eccFails, std::uint32_t average = 300,
                  const char* model = "JMF SSD 64GB")
{
    // The time of reading is the same in each call, so two drives made here differ only by the
    // arguments given.
    CJMFStatus raw = JmfRaw("2009-Jan-05 00:00:00", average);
    raw.SetGoodBlockCount(goodBlocks);
    raw.SetEccFailCount(eccFails);
    raw.SetModel(model);
    // Each call makes a new snapshot object. Tests that compare pointers can therefore tell a kept
    // baseline from a newer snapshot with equal values.
    return boost::make_shared<CQXJMFStatus>(raw);
}

// Gives each test its own alert object with the default lists and an empty request record.
// Balloons() and Boxes() empty the record as they read it, so a check covers just what was raised
// since the check before.
class AlertTest : public testing::Test {
protected:
    AlertTest()
    {
        // The record lives outside the fixture, so requests left by an earlier test are thrown
        // away before this one starts.
        TakeBalloonRequests();
        TakeWarningBoxRequests();
        // A made-up handle; the tests only compare it with the window stored in a balloon request.
        alert_.SetNotificationWindow(reinterpret_cast<NotificationWindow>(0x1234));
    }

    // Balloon and box texts since the last call.
    std::vector<std::wstring> Balloons()
    {
        std::vector<std::wstring> texts;
        for (const BalloonRequest& request : TakeBalloonRequests()) {
            texts.push_back(request.text);
        }
        return texts;
    }
    std::vector<std::wstring> Boxes()
    {
        std::vector<std::wstring> texts;
        for (const WarningBoxRequest& request : TakeWarningBoxRequests()) {
            texts.push_back(request.text);
        }
        return texts;
    }

    CQXAlert alert_;
};

TEST(AlertLists, DefaultsAndTitle)
{
    const CQXAlert alert;
    // Many tests below rely on these defaults: a good block change raises a balloon only, an ECC
    // fail change a box only, and the average erase count is in neither list.
    EXPECT_THAT(alert.BalloonList(), ElementsAre("Good Block Count"));
    EXPECT_THAT(alert.DialogList(),
                ElementsAre("ECC Fail Count", "Program Failure Block Count", "Erase Failure Block Count",
                            "Read Failure Block Count", "Bad Block Full Flag", "Read Error Rate"));
    EXPECT_TRUE(alert.IsFirstNotification());
    EXPECT_STREQ(kAlertTitle, L"QXMonitor Alert");
}

TEST_F(AlertTest, FirstNotificationOnlyRecordsTheBaseline)
{
    const CQXAlert::StatusList first{Drive(16000, 258)};
    alert_.UpdateFrom(first);
    EXPECT_FALSE(alert_.IsFirstNotification());
    // The lists hold shared pointers, so equality here means the very same snapshot objects and
    // not just equal values.
    EXPECT_EQ(alert_.Baseline(), first) << "shared, not copied";
    // Equal values in a new object: if each poll moved the baseline, the last check of this test
    // would see the new pointer and fail.
    alert_.UpdateFrom({Drive(16000, 258)});
    EXPECT_THAT(Balloons(), IsEmpty());
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_EQ(alert_.Baseline(), first) << "nothing watched changed";
}

TEST_F(AlertTest, GoodBlocksRaiseABalloonAndEccFailsABox)
{
    alert_.UpdateFrom({Drive(16000, 258)});
    // One good block fewer, 16000 to 15999, is enough; there is no threshold to pass.
    alert_.UpdateFrom({Drive(15999, 258)});
    const std::vector<BalloonRequest> balloons = TakeBalloonRequests();
    ASSERT_THAT(balloons, SizeIs(1));
    EXPECT_EQ(balloons[0].text, L"Drive #2 (JMF SSD 64GB)\nGood Block Count Changed. Old:16000 Current:15999\n");
    EXPECT_EQ(balloons[0].title, L"QXMonitor Alert");
    EXPECT_EQ(balloons[0].window, reinterpret_cast<NotificationWindow>(0x1234));
    EXPECT_EQ(balloons[0].message, kNimModify);
    EXPECT_EQ(balloons[0].iconId, 0u);
    EXPECT_EQ(balloons[0].flags, kNifInfo);
    EXPECT_EQ(balloons[0].timeout, 3000u);
    EXPECT_EQ(balloons[0].infoFlags, kNiifInfo);
    EXPECT_THAT(Boxes(), IsEmpty());

    // Good blocks stay at 15999 while ECC fails go from 258 to 259. Measured against the first
    // snapshot, the block count would raise a second balloon here.
    alert_.UpdateFrom({Drive(15999, 259)});
    const std::vector<WarningBoxRequest> boxes = TakeWarningBoxRequests();
    ASSERT_THAT(boxes, SizeIs(1));
    // The ECC line is followed by that field's detail, the place of the failure, which has no line
    // end of its own. The good block text above has no such detail.
    EXPECT_EQ(boxes[0].text, L"Drive #2 (JMF SSD 64GB)\nECC Fail Count Changed. Old:258 Current:259\n"
                             L"Channel: 3 Bank: 5 Address:  0x0A 0x00 0xFF");
    EXPECT_EQ(boxes[0].caption, L"QXMonitor Alert");
    EXPECT_EQ(boxes[0].style, kMbOk | kMbIconWarning | kMbSetForeground);
    EXPECT_THAT(Balloons(), IsEmpty()) << "the balloon's change is the baseline now";

    // The same values once more show that the box moved the baseline as well.
    alert_.UpdateFrom({Drive(15999, 259)});
    EXPECT_THAT(Balloons(), IsEmpty());
    EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(AlertTest, BothChangesInOnePollRaiseBothEachWithItsOwnAttributes)
{
    const QXStatusPtr base = Drive(16000, 258);
    alert_.UpdateFrom({base});
    const QXStatusPtr current = Drive(15990, 260);
    alert_.UpdateFrom({current});
    // The expected texts come from ChangeText with a single name each, so a balloon that also told
    // the ECC change, or a box that told the block change, would fail.
    EXPECT_THAT(Balloons(), ElementsAre(ToWide(current->ChangeText(*base, {"Good Block Count"}))));
    EXPECT_THAT(Boxes(), ElementsAre(ToWide(current->ChangeText(*base, {"ECC Fail Count"}))));
    EXPECT_EQ(alert_.Baseline()[0], current);
}

TEST_F(AlertTest, OnlyTheChangedDriveAlertsAndMovesItsBaseline)
{
    // All three drives have the same number and model, so only their position in the list can pair
    // a snapshot with its baseline.
    const CQXAlert::StatusList first{Drive(16000, 258), Drive(16000, 258), Drive(16000, 258)};
    alert_.UpdateFrom(first);
    const QXStatusPtr changed = Drive(16000, 300);
    // The first drive changes just its average, 300 to 301, which no list watches; the second is
    // an equal copy; the third goes from 258 to 300 ECC fails and is the one that alerts.
    alert_.UpdateFrom({Drive(16000, 258, 301), Drive(16000, 258), changed});
    EXPECT_THAT(Boxes(), SizeIs(1));
    EXPECT_THAT(Balloons(), IsEmpty());
    EXPECT_THAT(alert_.Baseline(), ElementsAre(first[0], first[1], changed))
        << "an unwatched change leaves the baseline";
}

TEST_F(AlertTest, ANameInBothListsRaisesBoth)
{
    // The balloon list keeps its default, so the good block count is now in both lists. The ECC
    // count stays at 258 and adds nothing.
    alert_.SetDialogList({"Good Block Count", "ECC Fail Count"});
    alert_.UpdateFrom({Drive(16000, 258)});
    alert_.UpdateFrom({Drive(15000, 258)});
    EXPECT_THAT(Balloons(), SizeIs(1));
    EXPECT_THAT(Boxes(), SizeIs(1));
}

TEST_F(AlertTest, EmptyListsNeverAlertNorMoveTheBaseline)
{
    alert_.SetBalloonList({});
    alert_.SetDialogList({});
    const QXStatusPtr first = Drive(16000, 258);
    alert_.UpdateFrom({first});
    // Every value the helper can set changes in this poll and again in the next, yet with no name
    // listed there is no text, and the baseline stays the first object.
    alert_.UpdateFrom({Drive(1, 1, 1)});
    alert_.UpdateFrom({Drive(2, 2, 2)});
    EXPECT_THAT(Balloons(), IsEmpty());
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_EQ(alert_.Baseline()[0], first);
}

TEST_F(AlertTest, AnAlertMovesTheBaselineForBothLists)
{
    alert_.UpdateFrom({Drive(16000, 258, 300)});
    alert_.SetDialogList({});
    // The average moves from 300 to 301 unwatched, but the balloon for the good blocks takes the
    // whole snapshot as the new baseline, the average included.
    alert_.UpdateFrom({Drive(15999, 258, 301)});
    EXPECT_THAT(Balloons(), SizeIs(1));
    alert_.SetDialogList({"Average Erase Count"});
    // With a separate baseline for each list the box would now compare 300 with 301 and open. The
    // shared one already holds 301, so nothing differs.
    alert_.UpdateFrom({Drive(15999, 258, 301)});
    EXPECT_THAT(Boxes(), IsEmpty()) << "the average is measured against the balloon's snapshot";
    alert_.UpdateFrom({Drive(15999, 258, 302)});
    EXPECT_THAT(Boxes(), ElementsAre(testing::HasSubstr(L"Average Erase Count Changed. Old:301 Current:302")));
}

TEST_F(AlertTest, TwoDrivesGetTwoBoxesEachWithItsOwnText)
{
    // Both drives carry number 2, so the model is what tells their texts apart.
    alert_.UpdateFrom({Drive(16000, 258), Drive(16000, 258, 300, "OTHER")});
    alert_.UpdateFrom({Drive(16000, 259), Drive(16000, 270, 300, "OTHER")});
    const std::vector<std::wstring> boxes = Boxes();
    ASSERT_THAT(boxes, SizeIs(2));
    EXPECT_THAT(boxes[0], testing::HasSubstr(L"(JMF SSD 64GB)\nECC Fail Count Changed. Old:258 Current:259"));
    EXPECT_THAT(boxes[1], testing::HasSubstr(L"(OTHER)\nECC Fail Count Changed. Old:258 Current:270"));
}

// A box of a drive still open: that drive's newer alerts wait behind it, folded into one that
// holds every change since the open box's baseline; another drive gets its own box.
TEST_F(AlertTest, WhileADrivesBoxIsOpenItsNewerAlertsWaitFoldedIntoOne)
{
    // Boxes now count as open until CloseRecordedWarningBox is called. The setting reaches beyond
    // this test's alert object, so it is switched off again at the end.
    HoldRecordedWarningBoxes(true);
    const ScopedDebugCapture trace;
    const QXStatusPtr start = Drive(16000, 258);
    alert_.UpdateFrom({start, Drive(16000, 10, 300, "OTHER")});
    // The first drive goes from 258 to 259 and opens its box; the second is unchanged.
    alert_.UpdateFrom({Drive(16000, 259), Drive(16000, 10, 300, "OTHER")});
    // The first drive's 260 has to wait behind its open box, while the second drive's change from
    // 10 to 11 opens a box at once.
    alert_.UpdateFrom({Drive(16000, 260), Drive(16000, 11, 300, "OTHER")});
    const QXStatusPtr last = Drive(16000, 261);
    // 261 replaces the waiting 260. The folded text still starts at 258, where the open box
    // started, although the baseline had already moved to 260.
    alert_.UpdateFrom({last, Drive(16000, 11, 300, "OTHER")});
    EXPECT_THAT(Boxes(), ElementsAre(testing::HasSubstr(L"(JMF SSD 64GB)\nECC Fail Count Changed. Old:258 Current:259"),
                                     testing::HasSubstr(L"(OTHER)\nECC Fail Count Changed. Old:10 Current:11")));
    EXPECT_EQ(alert_.OpenWarningBoxes(), 2u);
    EXPECT_EQ(alert_.Baseline()[0], last) << "each alert still moves the baseline";
    // The trace writes an alert on one line, with " | " where the text breaks its lines.
    const std::string place = " | Channel: 3 Bank: 5 Address:  0x0A 0x00 0xFF\n";
    EXPECT_THAT(trace.Texts(),
                ElementsAre("Alert box of the drive still open; this alert waits for it to close: Drive #2 (JMF SSD "
                            "64GB) | ECC Fail Count Changed. Old:258 Current:260" + place,
                            "Alert box of the drive still open; this alert takes the place of the one waiting, whose "
                            "changes it includes: Drive #2 (JMF SSD 64GB) | ECC Fail Count Changed. Old:258 "
                            "Current:261" + place));

    // Closing the drive's box lets the waiting alert open in its place, with the changes from the
    // first snapshot to the last in one text.
    CloseRecordedWarningBox(0);
    EXPECT_THAT(Boxes(), ElementsAre(ToWide(last->ChangeText(*start, alert_.DialogList()))));
    // This closes the folded box, so the first drive has none open and its next alert need not
    // wait. The one left belongs to the other drive.
    CloseRecordedWarningBox(0);
    EXPECT_EQ(alert_.OpenWarningBoxes(), 1u);
    alert_.UpdateFrom({Drive(16000, 262), Drive(16000, 11, 300, "OTHER")});
    EXPECT_THAT(Boxes(), ElementsAre(testing::HasSubstr(L"Old:261 Current:262"))) << "a new box, from the baseline";
    HoldRecordedWarningBoxes(false);
}

TEST_F(AlertTest, ALongBalloonIsCutTo255Characters)
{
    // The model alone is longer than the limit. The cut falls inside the heading: 10 characters up
    // to the bracket, then 245 of the 300 letters, and the change line is lost.
    const std::string model(300, 'M');
    alert_.UpdateFrom({Drive(16000, 258, 300, model.c_str())});
    const QXStatusPtr current = Drive(15999, 258, 300, model.c_str());
    alert_.UpdateFrom({current});
    const std::vector<std::wstring> balloons = Balloons();
    ASSERT_THAT(balloons, SizeIs(1));
    EXPECT_EQ(balloons[0], ToWide(current->ChangeText(*Drive(16000, 258, 300, model.c_str()), {"Good Block Count"}))
                               .substr(0, 255));
    // The cut is also checked directly: a longer text keeps 255 characters and a short one comes
    // back unchanged.
    EXPECT_EQ(BalloonText(std::wstring(300, L'x')).size(), 255u);
    EXPECT_EQ(BalloonText(L"short"), L"short");
}

TEST_F(AlertTest, StartUpBaselineIsWhatWasLoggedLast)
{
    const QXStatusPtr logged = Drive(16005, 258);
    // A baseline set this way counts as the first notification, so the very next update is
    // compared, 16005 with 16000, and not just recorded.
    alert_.SetBaseline({logged});
    EXPECT_FALSE(alert_.IsFirstNotification());
    alert_.UpdateFrom({Drive(16000, 258)});
    EXPECT_THAT(Balloons(), ElementsAre(testing::HasSubstr(L"Old:16005 Current:16000")));
}

TEST_F(AlertTest, ADriveWithoutABaselineTakesItsSnapshotSilently)
{
    // The first drive has an empty place in the baseline and the second has no place at all; both
    // must be recorded without an alert.
    alert_.SetBaseline({QXStatusPtr()});
    const QXStatusPtr first = Drive(16000, 258);
    const QXStatusPtr second = Drive(1, 1);
    // The third entry is a null snapshot. It gets no place in the baseline, which ends up with two
    // entries.
    alert_.UpdateFrom({first, second, QXStatusPtr()});
    EXPECT_THAT(alert_.Baseline(), ElementsAre(first, second));
    // Both drives are now compared: the first loses good blocks and raises the balloon, the second
    // goes from 1 to 2 ECC fails and raises the box.
    alert_.UpdateFrom({Drive(15000, 258), Drive(1, 2)});
    EXPECT_THAT(Balloons(), SizeIs(1));
    EXPECT_THAT(Boxes(), SizeIs(1));
}

TEST_F(AlertTest, TheOtherFamilyGivesNoText)
{
    alert_.UpdateFrom({Barefoot("2009-Jan-05 00:00:00", 10)});
    // The drive at this position is now of another family. There are no common fields to compare,
    // so no text results and no channel is called.
    alert_.UpdateFrom({Drive(1, 1)});
    EXPECT_THAT(Balloons(), IsEmpty());
    EXPECT_THAT(Boxes(), IsEmpty());
}

}  // namespace

namespace {

// One balloon when a drive stops answering, none while it stays silent, one when it is back;
// drives that change in one notification share it. A drive new to the list says nothing.
TEST_F(AlertTest, ABalloonWhenADriveStopsAnsweringAndWhenItIsBack)
{
    using S = DriveState;
    // The same snapshots are passed in each poll, so no value changes and any balloon comes from
    // the states alone.
    const QXStatusPtr jmf = Drive(16000, 258);
    const QXStatusPtr other = Drive(16000, 258, 300, "JMF SSD 32GB");
    alert_.UpdateFrom({jmf, other}, {S::Answering, S::Answering});
    EXPECT_THAT(Balloons(), IsEmpty()) << "the first notification only records";

    alert_.UpdateFrom({jmf, other}, {S::Silent, S::Answering});
    EXPECT_THAT(Balloons(), ElementsAre(L"Drive #2 (JMF SSD 64GB)\nNot answering; its last values are kept."));
    // Silent to Silent is no change of state, so the news is not repeated at each poll.
    alert_.UpdateFrom({jmf, other}, {S::Silent, S::Answering});
    EXPECT_THAT(Balloons(), IsEmpty());

    // The first drive is back. The second goes from Answering to Replaced, which is told in the
    // same words as silence. The third is new to the list and, though silent, has no earlier state
    // to differ from.
    alert_.UpdateFrom({jmf, other, Drive(16000, 258)}, {S::Answering, S::Replaced, S::Silent});
    EXPECT_THAT(Balloons(), ElementsAre(L"Drive #2 (JMF SSD 64GB)\nAnswering again.\n"
                                        L"Drive #2 (JMF SSD 32GB)\nNot answering; its last values are kept."));
    EXPECT_THAT(Boxes(), IsEmpty());
}

}  // namespace

namespace {

// A channel that keeps what it was given.
std::vector<Alert>& Recorded()
{
    // The alert object owns the channel made for it, so the test reads the alerts from this list,
    // which all recording channels share.
    static std::vector<Alert> alerts;
    return alerts;
}

// Stores a copy of each alert, so the test can look at it after Raise has returned.
class RecordingChannel : public IAlertChannel {
public:
    void Raise(const Alert& alert) override { Recorded().push_back(alert); }
};

std::unique_ptr<IAlertChannel> MakeRecordingChannel(const AlertChannelContext&)
{
    return std::make_unique<RecordingChannel>();
}

TEST_F(AlertTest, AFurtherChannelGetsTheChangesOfItsOwnNamesAfterTheOthers)
{
    // The list lasts as long as the program, so it must be emptied before alerts are counted.
    Recorded().clear();
    alert_.AddChannel("Recorder", MakeRecordingChannel, {"Average Erase Count", "ECC Fail Count"},
                      AlertSeverity::kError);
    // The name is already taken, so neither this factory nor its empty name list may replace the
    // first ones.
    alert_.AddChannel("Recorder", MakeBalloonChannel, {}, AlertSeverity::kInformation);
    EXPECT_TRUE(alert_.HasChannel("Recorder"));
    EXPECT_THAT(alert_.Watched("Recorder"), ElementsAre("Average Erase Count", "ECC Fail Count"))
        << "a name taken keeps its channel";
    EXPECT_THAT(alert_.Watched("Nowhere"), IsEmpty());
    // A null factory and a factory that returns null are both refused, so no entry without a
    // channel is left behind.
    alert_.AddChannel("Unmade", nullptr, {"ECC Fail Count"}, AlertSeverity::kError);
    alert_.AddChannel("Empty", [](const AlertChannelContext&) { return std::unique_ptr<IAlertChannel>(); },
                      {"ECC Fail Count"}, AlertSeverity::kError);
    EXPECT_FALSE(alert_.HasChannel("Unmade"));
    EXPECT_FALSE(alert_.HasChannel("Empty"));

    const QXStatusPtr base = Drive(16000, 258, 300);
    // The drive that will change stands second, so the alert's drive, 1, is seen to be the
    // position in the list and not the drive number 2.
    alert_.UpdateFrom({Drive(16000, 258), base});
    const QXStatusPtr current = Drive(16000, 258, 301);
    alert_.UpdateFrom({Drive(16000, 258), current});
    ASSERT_THAT(Recorded(), SizeIs(1));
    // This refers into the recorded list; the next alert recorded may move its elements, so use it
    // only before the next update.
    const Alert& got = Recorded()[0];
    EXPECT_EQ(got.severity, AlertSeverity::kError);
    EXPECT_EQ(got.drive, 1u);
    EXPECT_EQ(got.title, L"QXMonitor Alert");
    EXPECT_EQ(got.text, current->ChangeText(*base, {"Average Erase Count"}));
    EXPECT_EQ(got.base, base);
    EXPECT_EQ(got.current, current);
    EXPECT_THAT(Balloons(), IsEmpty());
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_EQ(alert_.Baseline()[1], current) << "the further channel's alert moves the baseline too";

    // The average stays at the baseline's 301, so the ECC change from 258 to 259 is the one cause
    // of both the box and the second record.
    alert_.UpdateFrom({Drive(16000, 258), Drive(16000, 259, 301)});
    EXPECT_THAT(Boxes(), SizeIs(1));
    EXPECT_THAT(Recorded(), SizeIs(2)) << "a name in two lists reaches both channels";
}

// Today's alerts carry the icons they always had: news in the balloon, a warning in the box.
TEST_F(AlertTest, EachChannelShowsTheSeverityByItsIcon)
{
    alert_.UpdateFrom({Drive(16000, 258)});
    alert_.UpdateFrom({Drive(15999, 259)});
    // at() throws when nothing was raised, so a missing request fails the test instead of reading
    // past the end.
    EXPECT_EQ(TakeBalloonRequests().at(0).infoFlags, kNiifInfo);
    EXPECT_EQ(TakeWarningBoxRequests().at(0).style, kMbOk | kMbIconWarning | kMbSetForeground);

    // The context takes the handle by address, so the variable is declared before the channels and
    // outlives them.
    const NotificationWindow window = reinterpret_cast<NotificationWindow>(0x99);
    AlertChannelContext context;
    context.notificationWindow = &window;
    const std::unique_ptr<IAlertChannel> balloon = MakeBalloonChannel(context);
    const std::unique_ptr<IAlertChannel> box = MakeWarningBoxChannel(context);
    // Each severity with the icon expected in a balloon and in a box, whose flags are different
    // constants.
    const struct {
        AlertSeverity severity;
        std::uint32_t balloonIcon;
        std::uint32_t boxIcon;
    } kCases[] = {{AlertSeverity::kInformation, kNiifInfo, kMbIconInformation},
                  {AlertSeverity::kWarning, kNiifWarning, kMbIconWarning},
                  {AlertSeverity::kError, kNiifError, kMbIconError}};
    for (const auto& c : kCases) {
        // The snapshots stay unset: the channels must manage with the severity, title and text
        // alone.
        Alert alert;
        alert.severity = c.severity;
        alert.drive = 3;
        alert.title = L"Title";
        alert.text = "Text\n";
        balloon->Raise(alert);
        box->Raise(alert);
        // Taking the requests in each round empties the record, so the count of one holds for the
        // next severity too.
        const std::vector<BalloonRequest> balloons = TakeBalloonRequests();
        ASSERT_THAT(balloons, SizeIs(1));
        EXPECT_EQ(balloons[0].infoFlags, c.balloonIcon);
        EXPECT_EQ(balloons[0].window, window);
        EXPECT_EQ(balloons[0].title, L"Title");
        const std::vector<WarningBoxRequest> boxes = TakeWarningBoxRequests();
        ASSERT_THAT(boxes, SizeIs(1));
        EXPECT_EQ(boxes[0].style, kMbOk | c.boxIcon | kMbSetForeground);
        EXPECT_EQ(boxes[0].text, L"Text\n");
    }
}

}  // namespace
