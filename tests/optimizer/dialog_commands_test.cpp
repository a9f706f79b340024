/*
 * Runs the command handling of the optimizer dialog without a window. A test changes the in-memory
 * dialog as a user would, passes a control number and a notification to HandleOptimizerCommand,
 * and then checks the result together with the dialog's controls and messages, the engine's drives
 * or disks, and the number of registry writes. The dialog does not notify by itself, so a helper
 * puts the new check mark or selection in place before it sends the command. Init has to succeed
 * first, because the commands work on the engine and the dialog it leaves behind.
 */
#include "engine_fixture.h"
#include "optimizer/optimizer_dialog_commands.h"
#include "resources/resource.h"

namespace {

// Control numbers used below: 40129, 40130 and 40131 are the radio buttons for system managed,
// none and custom, 40132 and 40133 the initial and maximum size, 1000 the drive list, 1012 the
// disk list, 1 OK, 2 Cancel and 1016 Apply.
class DialogCommands : public EngineFixture {
public:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, which would use the engine and
        // the dialog unchecked.
        ASSERT_TRUE(Init());
        // The tests compare with this snapshot, so lines logged by Init do not count against them.
        logAfterInit = Log();
    }

    DialogCommandResult Command(int control, int notification = kButtonClicked)
    {
        return HandleOptimizerCommand(*engine, *dialog, control, notification);
    }
    // What a click on an automatic radio button does before the dialog hears of it.
    DialogCommandResult ClickRadio(int radio)
    {
        // The fake does not group radio buttons, so the two others have to be cleared here.
        for (const int button : {40129, 40130, 40131}) {
            dialog->SetChecked(button, button == radio);
        }
        return Command(radio);
    }
    DialogCommandResult ClickBox(int box)
    {
        // An automatic check box has already changed when its click is reported, so the toggle
        // comes before the command.
        dialog->SetChecked(box, !dialog->IsChecked(box));
        return Command(box);
    }
    DialogCommandResult SelectDrive(int index)
    {
        dialog->SelectItem(1000, index);
        return Command(1000, kSelectionChanged);
    }
    void EnterCustom(const std::wstring& initial, const std::wstring& maximum)
    {
        // The texts go in after the radio command, so nothing it does to the fields can replace
        // them. No command follows, so they stay in the dialog until OK or a change of drive takes
        // them up.
        ClickRadio(40131);
        dialog->SetText(40132, initial);
        dialog->SetText(40133, maximum);
    }

    std::string logAfterInit;
};

TEST_F(DialogCommands, MaximumBelowInitialIsRefusedAndNothingHappens)
{
    EnterCustom(L"2048", L"1024");
    EXPECT_EQ(Command(1), DialogCommandResult::kHandled) << "the dialog stays open";
    ASSERT_EQ(dialog->Messages().size(), 1u);
    EXPECT_EQ(dialog->Messages()[0].text, L"最大値には初期値以上の値を設定してください");
    EXPECT_EQ(dialog->Messages()[0].caption, L"Error");
    EXPECT_EQ(Log(), logAfterInit) << "nothing is logged";
    EXPECT_EQ(registry.SetCount(), 0);
    EXPECT_EQ(engine->Drives()[0], (PageFileDrive{L"C:\\", PageFileMode::Custom, 1024, 2048}));
}

TEST_F(DialogCommands, SizesThatAreNoPositiveIntegerAreRefused)
{
    // At least one text of each pair is no positive whole number that fits: 1e3 and 12.5 contain
    // other characters, 4294967296 is one more than 32 unsigned bits hold, and \xFF11\xFF12 are
    // full-width digits. Unlike 12abc in the settings dialog, a number at the start is not enough.
    const std::pair<const wchar_t*, const wchar_t*> sizes[] = {
        {L"0", L"512"}, {L"abc", L"512"}, {L"1e3", L"2000"}, {L"-1", L"100"}, {L"100", L"4294967296"},
        {L"\xFF11\xFF12", L"100"}, {L"", L""}, {L"12.5", L"100"}};
    for (const auto& size : sizes) {
        // The fake keeps every message, so the count below would otherwise include those of
        // earlier pairs.
        dialog->ClearMessages();
        EnterCustom(size.first, size.second);
        EXPECT_EQ(Command(1), DialogCommandResult::kHandled) << ToNarrow(size.first);
        ASSERT_EQ(dialog->Messages().size(), 1u) << ToNarrow(size.first);
        EXPECT_EQ(dialog->Messages()[0].text, L"ページングファイルのサイズは1以上の整数で指定してください");
    }
    EXPECT_EQ(registry.SetCount(), 0);
    EXPECT_EQ(Log(), logAfterInit);
}

TEST_F(DialogCommands, EqualSizesAreAcceptedAndOkEnds)
{
    EnterCustom(L"1024", L"1024");
    EXPECT_EQ(Command(1), DialogCommandResult::kEndDialog);
    // A custom drive is written with its initial and maximum size, a system managed one such as D:
    // with 0 0.
    EXPECT_EQ(PagingFiles(), RegistryValue(std::vector<std::wstring>{L"C:\\pagefile.sys 1024 1024", L"D:\\pagefile.sys 0 0"}));
}

TEST_F(DialogCommands, SwitchingDriveAfterRefusedSizesKeepsTheOldValuesAndSwitches)
{
    EnterCustom(L"0", L"512");
    EXPECT_EQ(SelectDrive(1), DialogCommandResult::kHandled);
    ASSERT_EQ(dialog->Messages().size(), 1u);
    EXPECT_EQ(engine->Drives()[0], (PageFileDrive{L"C:\\", PageFileMode::Custom, 1024, 2048}));
    EXPECT_EQ(engine->SelectedDrive(), 1u);
    EXPECT_TRUE(dialog->IsChecked(40129)) << "D: is system managed";
    EXPECT_FALSE(dialog->IsEnabled(40132));
    EXPECT_EQ(dialog->GetText(40132), L"0");
    // D: shows a 0 of its own, the same as the refused text, so only the way back proves that C:
    // kept 1024.
    SelectDrive(0);
    EXPECT_EQ(dialog->GetText(40132), L"1024");
    EXPECT_TRUE(dialog->IsEnabled(40132));
}

TEST_F(DialogCommands, SwitchingDriveStoresTheShownOne)
{
    ClickRadio(40130);
    SelectDrive(1);
    EXPECT_EQ(engine->Drives()[0].mode, PageFileMode::None);
    EXPECT_TRUE(dialog->Messages().empty());
}

TEST_F(DialogCommands, ClearAllSetsEveryDriveToNone)
{
    EXPECT_EQ(Command(40144), DialogCommandResult::kHandled);
    for (const PageFileDrive& drive : engine->Drives()) {
        EXPECT_EQ(drive.mode, PageFileMode::None) << ToNarrow(drive.root);
    }
    EXPECT_TRUE(dialog->IsChecked(40130));
    EXPECT_FALSE(dialog->IsChecked(40131));
    EXPECT_FALSE(dialog->IsEnabled(40132));
    EXPECT_FALSE(dialog->IsEnabled(40133));
    EXPECT_EQ(dialog->GetText(40132), L"0");
    EXPECT_EQ(Command(1), DialogCommandResult::kEndDialog);
    // A drive without a page file gets no line at all, not even 0 0, so the written list is empty.
    EXPECT_EQ(PagingFiles(), RegistryValue(std::vector<std::wstring>{}));
}

TEST_F(DialogCommands, RadioButtonsEnableTheSizeFieldsForCustomOnly)
{
    ClickRadio(40129);
    EXPECT_FALSE(dialog->IsEnabled(40132));
    ClickRadio(40131);
    EXPECT_TRUE(dialog->IsEnabled(40132));
    EXPECT_TRUE(dialog->IsEnabled(40133));
    ClickRadio(40130);
    EXPECT_FALSE(dialog->IsEnabled(40133));
}

TEST_F(DialogCommands, AllDrivesManagedBoxTogglesTheDriveControls)
{
    ClickBox(1003);
    // The size fields are missing from the second list below: once the drive controls are back,
    // these two follow the mode of the shown drive.
    for (const int control : {1000, 40131, 40130, 40129, 40144, 40132, 40133}) {
        EXPECT_FALSE(dialog->IsEnabled(control)) << control;
    }
    ClickBox(1003);
    for (const int control : {1000, 40131, 40130, 40129, 40144}) {
        EXPECT_TRUE(dialog->IsEnabled(control)) << control;
    }
    EXPECT_TRUE(dialog->IsEnabled(40132)) << "C: is custom";
    EXPECT_TRUE(dialog->IsChecked(40131));
}

TEST_F(DialogCommands, ChangeAllPutsOneFolderIntoAllFourFields)
{
    // Only one folder is queued and a further browse would come back empty, so all four fields
    // must be filled from a single answer.
    dialog->QueueFolder(L"E:\\Temp");
    EXPECT_EQ(Command(1006), DialogCommandResult::kHandled);
    for (const int field : {40245, 40247, 40249, 40251}) {
        EXPECT_EQ(dialog->GetText(field), L"E:\\Temp") << field;
    }
    EXPECT_EQ(registry.SetCount(), 0) << "nothing is written before an apply";
}

TEST_F(DialogCommands, EachChangeButtonFillsItsOwnField)
{
    const std::pair<int, int> buttons[] = {{40137, 40245}, {40138, 40247}, {40139, 40249}, {40140, 40251}};
    for (const auto& button : buttons) {
        // The button number makes each folder different, so a folder put into the wrong field is
        // noticed.
        const std::wstring folder = L"F:\\" + std::to_wstring(button.first);
        dialog->QueueFolder(folder);
        Command(button.first);
        EXPECT_EQ(dialog->GetText(button.second), folder);
    }
    EXPECT_EQ(dialog->GetText(40245), L"F:\\40137") << "the others stay";
}

TEST_F(DialogCommands, CancelledBrowserChangesNothing)
{
    // With nothing queued the fake browser returns an empty string, which is how it reports
    // Cancel.
    Command(40138);
    EXPECT_EQ(dialog->BrowseCount(), 1);
    EXPECT_EQ(dialog->GetText(40247), L"C:\\users\\me\\Temp");
}

TEST_F(DialogCommands, ApplyTwiceWritesOnce)
{
    ClickBox(40120);
    EXPECT_EQ(Command(1016), DialogCommandResult::kHandled);
    EXPECT_EQ(registry.SetCount(), 1);
    EXPECT_EQ(dialog->Messages().size(), 1u);
    // After the first apply the dialog no longer differs from what is stored, so this one neither
    // writes nor shows a box.
    EXPECT_EQ(Command(1016), DialogCommandResult::kHandled);
    EXPECT_EQ(registry.SetCount(), 1);
    EXPECT_EQ(dialog->Messages().size(), 1u);
}

TEST_F(DialogCommands, CancelEndsWithoutWriting)
{
    ClickBox(40120);
    dialog->SetText(40245, L"X:\\");
    EXPECT_EQ(Command(2), DialogCommandResult::kEndDialog);
    EXPECT_EQ(registry.SetCount(), 0);
    EXPECT_EQ(Log(), logAfterInit);
}

TEST_F(DialogCommands, OtherCommandsAreNotHandled)
{
    EXPECT_EQ(Command(40119), DialogCommandResult::kNotHandled) << "check boxes change their own state";
    // The list is handled for kSelectionChanged and the button for kButtonClicked; other
    // notifications from the same controls are passed over.
    EXPECT_EQ(Command(1000, 3), DialogCommandResult::kNotHandled);
    EXPECT_EQ(Command(1006, 5), DialogCommandResult::kNotHandled);
}

class DialogTwoDisks : public DialogCommands {
public:
    // Both disks and their devices have to be there before the base class runs Init. They start
    // with different read cache states, so the test can tell which one is shown.
    void SetUp() override
    {
        disks = {DiskInfo{0, 0, L"First", 0, 0}, DiskInfo{0, 1, L"Second", 0, 0}};
        device.Add(0, true, true);
        device.Add(1, true, false);
        DialogCommands::SetUp();
    }
};

TEST_F(DialogTwoDisks, SelectingTheSecondStoresTheFirstAndApplyChangesOnlyIt)
{
    EXPECT_TRUE(dialog->IsChecked(1013));
    EXPECT_TRUE(dialog->IsChecked(1014));
    dialog->SetChecked(1013, false);
    // The list already points to the second disk when the command arrives, while the check marks
    // still belong to the first. The handler has to store them there before it shows the second.
    dialog->SelectItem(1012, 1);
    EXPECT_EQ(Command(1012, kSelectionChanged), DialogCommandResult::kHandled);
    EXPECT_FALSE(engine->Disks()[0].writeCache);
    EXPECT_TRUE(dialog->IsChecked(1013)) << "the second disk shows its own states";
    EXPECT_FALSE(dialog->IsChecked(1014));
    EXPECT_EQ(Command(1), DialogCommandResult::kEndDialog);
    EXPECT_EQ(device.At(0).info.WriteCacheEnabled, 0);
    EXPECT_EQ(device.At(0).sets, 1);
    EXPECT_EQ(device.At(1).sets, 0);
}

TEST_F(DialogTwoDisks, RefusedDiskIsListedInTheFailureBox)
{
    // Only the SET fails. The states can still be read, so the disk is listed and shown as usual.
    device.At(1).refuseSet = true;
    dialog->SelectItem(1012, 1);
    Command(1012, kSelectionChanged);
    dialog->SetChecked(1014, true);
    EXPECT_EQ(Command(1), DialogCommandResult::kEndDialog) << "the apply ran to its end";
    ASSERT_EQ(dialog->Messages().size(), 1u);
    EXPECT_EQ(dialog->Messages()[0].caption, L"QXOptimizer Failed!");
    EXPECT_EQ(dialog->Messages()[0].text,
              L"DiskSetting Faild: Second (Drive #1)\n以上の設定に失敗しました。バグ報告をお願いします。\n");
}

}  // namespace
