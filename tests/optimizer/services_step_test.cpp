/*
 * Drives the services step of the optimizer against a fake service manager and a fake dialog. A
 * test seeds services, runs the set-up, which opens them and fills the combo boxes, then picks
 * items or injects failures and applies. Results are read from the fake's recorded changes, the
 * dialog's state, the collected failure text and the log in a scratch folder. Services have to be
 * seeded before the set-up runs, since that is when they are looked up and opened.
 */
#include "dialog_fake.h"
#include "engine_scoped_directory.h"
#include "optimizer/fake_service_control.h"
#include "optimizer/services_step.h"
#include "util/program_locale.h"
#include "util/system_error_text.h"
#include "util/text_convert.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class ServicesStep : public testing::Test {
public:
    ServicesStep()
    {
        SetProgramLocale();
        // The step is given no manager by its callers, so this hook has to point at the fake
        // before the set-up or an apply runs.
        SetServiceControlForTesting(&services);
    }
    ~ServicesStep() override
    {
        // The entries own open service handles, so they are released while the fake is still
        // installed and alive.
        entries.clear();
        SetServiceControlForTesting(nullptr);
    }

    // With its parameters this does not override testing::Test::SetUp, so the framework does not
    // run it: each test calls it itself once its services are seeded. An exception is a test
    // failure unless the caller passes error, which then receives the message.
    void SetUp(std::string* error = nullptr, const WindowsVersion& version = WindowsVersion{6, 1, true, 7601})
    {
        OptimizerLog log;
        ASSERT_TRUE(log.Open());
        try {
            SetUpServices(dialog, entries, log, version);
        } catch (const std::exception& e) {
            // The fatal assertion returns here when error is null, so the assignment below does
            // not dereference it.
            ASSERT_NE(error, nullptr) << e.what();
            *error = e.what();
        }
    }
    // Runs an apply on freshly read services and hands on its result, or false when it throws. The
    // tests see true as soon as one start type was written, even if other services failed.
    bool Apply(std::wstring& failures, std::string* error = nullptr)
    {
        OptimizerLog log;
        EXPECT_TRUE(log.Open());
        try {
            return ApplyServices(dialog, entries, ReadServices(entries), log, failures);
        } catch (const std::exception& e) {
            // Unlike the assertion in SetUp this one does not return, which is why error is tested
            // again before it is written.
            EXPECT_NE(error, nullptr) << e.what();
            if (error != nullptr) {
                *error = e.what();
            }
            return false;
        }
    }
    // Returns only what the log gained since the last call. It relies on a later opening adding to
    // the same file: seen_ is an offset into the whole text, and substr would throw if the file
    // had become shorter than that.
    std::string NewLog()
    {
        const std::string all = folder.Read("QXOptimizer_log.txt");
        const std::string added = all.substr(seen_);
        seen_ = all.size();
        return added;
    }

    ScopedCurrentDirectory folder;
    FakeServiceControl services;
    FakeOptimizerDialog dialog;
    std::vector<ServiceEntry> entries;

private:
    std::size_t seen_ = 0;
};

TEST_F(ServicesStep, MissingIndexingServiceDisablesItsRowOnly)
{
    services.AddService(L"WSearch", L"Windows Search", 2);
    services.AddService(L"SysMain", L"Superfetch", 4);
    SetUp();
    EXPECT_EQ(NewLog(), "Indexing Service/ ServiceKeyName Failed!\r\n"
                        "Windows Search/WSearch OK\r\n"
                        "Superfetch/SysMain OK\r\n");
    // Control 1005 is the Indexing Service box, 40252 the one of Windows Search and 40241 the one
    // of Superfetch.
    EXPECT_FALSE(dialog.IsEnabled(1005));
    EXPECT_TRUE(dialog.Items(1005).empty());
    EXPECT_TRUE(dialog.IsEnabled(40252));
    // Items stand for start types 2, 3 and 4 in that order, so the item is the start type minus 2:
    // 2 selects item 0 here and 4 selects item 2 below.
    EXPECT_EQ(dialog.GetSelectedItem(40252), 0);
    EXPECT_EQ(dialog.GetSelectedItem(40241), 2);
    // A service that was not found leaves no entry, so positions in entries are not row numbers:
    // Windows Search moves up to 0.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].displayName, L"Windows Search");
    EXPECT_EQ(entries[0].keyName, L"WSearch");
    EXPECT_EQ(services.OpenHandleCount(), 2) << "the manager is closed, the services stay open";
}

// Windows 10 1809 renamed Superfetch's display name to "SysMain": from Windows 8 on the row
// opens the service by its key name, whatever it is called, and its label says SysMain. Windows 7
// still looks it up by the display name, which a renamed service no longer answers to.
TEST_F(ServicesStep, SysMainIsFoundByItsKeyNameFromWindows8)
{
    struct Case {
        WindowsVersion version;
        const wchar_t* displayName;
        const char* log;
        bool found;
    };
    const Case cases[] = {
        {WindowsVersion{10, 0, true, 18362}, L"SysMain", "SysMain/SysMain OK\r\n", true},
        {WindowsVersion{10, 0, true, 22631}, L"SysMain", "SysMain/SysMain OK\r\n", true},
        {WindowsVersion{6, 3, true, 9600}, L"Superfetch", "SysMain/SysMain OK\r\n", true},
        {WindowsVersion{6, 1, true, 7601}, L"Superfetch", "Superfetch/SysMain OK\r\n", true},
        {WindowsVersion{6, 1, true, 7601}, L"SysMain", "Superfetch/ ServiceKeyName Failed!\r\n", false},
    };
    for (const Case& c : cases) {
        // Handles from the previous turn go before their service is removed, and a new dialog
        // keeps enabled states and labels from carrying over.
        entries.clear();
        dialog = FakeOptimizerDialog();
        services.RemoveService(L"SysMain");
        services.AddService(L"SysMain", c.displayName, 2);
        SetUp(nullptr, c.version);
        const std::string log = NewLog();
        // Searched for rather than compared whole, because the two services that were not added
        // log failures of their own.
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
        EXPECT_EQ(dialog.IsEnabled(40241), c.found) << c.version.build;
        // Windows 7 leaves the label alone, which the fake dialog reports as empty text.
        EXPECT_EQ(dialog.GetText(1019), IsWindows8OrLater(c.version) ? L"SysMain(&F)" : L"") << c.version.build;
        if (c.found) {
            EXPECT_EQ(dialog.GetSelectedItem(40241), 0);
        }
    }
}

TEST_F(ServicesStep, ServiceThatCannotBeOpenedDisablesItsRowOnly)
{
    services.AddService(L"CiSvc", L"Indexing Service", 3);
    services.AddService(L"WSearch", L"Windows Search", 2);
    services.FailOpenService(L"CiSvc", kServiceAccessDenied);
    SetUp();
    // The key name after the slash tells the two failures apart: CiSvc was found but not opened,
    // while Superfetch has no key name at all.
    EXPECT_EQ(NewLog(), "Indexing Service/CiSvc OpenService Failed!\r\n"
                        "Windows Search/WSearch OK\r\n"
                        "Superfetch/ ServiceKeyName Failed!\r\n");
    EXPECT_FALSE(dialog.IsEnabled(1005));
    EXPECT_TRUE(dialog.IsEnabled(40252));
    EXPECT_FALSE(dialog.IsEnabled(40241));
}

// Boot and system start have no item: the box shows none, and only an item the user picks is
// written, never the "無効" such a service used to show.
TEST_F(ServicesStep, BootAndSystemStartShowNoItemAndOnlyAPickedItemIsWritten)
{
    services.AddService(L"CiSvc", L"Indexing Service", 0);
    services.AddService(L"WSearch", L"Windows Search", 1);
    services.AddService(L"SysMain", L"Superfetch", 3);
    SetUp();
    // -1 means that nothing is selected; the box still holds its three items, so the user can pick
    // one.
    EXPECT_EQ(dialog.GetSelectedItem(1005), -1);
    EXPECT_EQ(dialog.GetSelectedItem(40252), -1);
    EXPECT_EQ(dialog.GetSelectedItem(40241), 1);
    EXPECT_EQ(dialog.Items(1005).size(), 3u);
    std::wstring failures;
    EXPECT_FALSE(Apply(failures));
    EXPECT_TRUE(services.Changes().empty());

    // Item 2 is start type 4. Windows Search keeps its 1 because its box was not touched.
    dialog.SelectItem(1005, 2);
    EXPECT_TRUE(Apply(failures));
    ASSERT_EQ(services.Changes().size(), 1u);
    EXPECT_EQ(services.Changes()[0].keyName, L"CiSvc");
    EXPECT_EQ(services.StartTypeOf(L"CiSvc"), 4u);
    EXPECT_EQ(services.StartTypeOf(L"WSearch"), 1u);
    EXPECT_TRUE(failures.empty());
}

// What the box showed, not what the service holds at apply time, tells whether the user changed it.
TEST_F(ServicesStep, UntouchedBoxKeepsAStartTypeChangedSinceItWasRead)
{
    services.AddService(L"CiSvc", L"Indexing Service", 2);
    SetUp();
    // Changes the service behind the dialog's back: the box still shows item 0, start type 2,
    // while the service now holds 3. An apply that compared the box with the current value would
    // write 2 back.
    ASSERT_EQ(services.ChangeStartType(entries[0].service.Get(), 3, L"Indexing Service"), kServiceSuccess);
    std::wstring failures;
    EXPECT_FALSE(Apply(failures));
    EXPECT_EQ(services.StartTypeOf(L"CiSvc"), 3u);
    EXPECT_TRUE(PlannedServiceUndo(dialog, entries, ReadServices(entries)).empty());
}

TEST_F(ServicesStep, SetUpFailures)
{
    services.FailOpenManager(kServiceAccessDenied);
    std::string error;
    SetUp(&error);
    EXPECT_EQ(error, "OpenSCManager Failed!");

    // Zero lifts the injected failure, so the second set-up gets past the manager.
    services.FailOpenManager(0);
    services.AddService(L"WSearch", L"Windows Search", 2);
    // A service that is missing or cannot be opened only loses its row, but one whose
    // configuration cannot be read ends the whole set-up with an exception.
    services.FailQueryConfig(L"WSearch", kServiceAccessDenied);
    error.clear();
    SetUp(&error);
    EXPECT_EQ(error, "Windows SearchQueryService Failed");
}

TEST_F(ServicesStep, ApplyChangesOnlyWhatDiffers)
{
    services.AddService(L"CiSvc", L"Indexing Service", 2);
    services.AddService(L"WSearch", L"Windows Search", 2);
    services.AddService(L"SysMain", L"Superfetch", 3);
    SetUp();
    // Drops the set-up's lines so that the next call returns those of the apply alone.
    NewLog();
    std::wstring failures;
    EXPECT_FALSE(Apply(failures)) << "every combo box shows its service's start type";
    EXPECT_TRUE(services.Changes().empty());
    // One line is logged for each entry, changed or not.
    EXPECT_EQ(NewLog(), " OK\r\n OK\r\n OK\r\n");

    dialog.SelectItem(1005, 1);
    EXPECT_TRUE(Apply(failures));
    ASSERT_EQ(services.Changes().size(), 1u);
    EXPECT_EQ(services.Changes()[0].keyName, L"CiSvc");
    EXPECT_EQ(services.Changes()[0].startType, 3u);
    EXPECT_EQ(services.Changes()[0].displayName, L"Indexing Service");
    EXPECT_EQ(services.StartTypeOf(L"CiSvc"), 3u);
    EXPECT_TRUE(failures.empty());
    // The box still stands on item 1, but the service already has the matching start type 3.
    EXPECT_FALSE(Apply(failures)) << "a second apply changes nothing";
}

TEST_F(ServicesStep, UndoHoldsTheStartTypesAboutToChange)
{
    services.AddService(L"CiSvc", L"Indexing Service", 2);
    services.AddService(L"SysMain", L"Superfetch", 3);
    SetUp();
    EXPECT_TRUE(PlannedServiceUndo(dialog, entries, ReadServices(entries)).empty());
    dialog.SelectItem(40241, 2);
    // The undo has to be planned before the apply, as it records the start type being replaced:
    // the 3 the service holds, not the 4 that was picked, stored as a little-endian DWORD.
    const std::vector<UndoValue> undo = PlannedServiceUndo(dialog, entries, ReadServices(entries));
    ASSERT_EQ(undo.size(), 1u);
    EXPECT_EQ(undo[0].keyPath, L"SYSTEM\\CurrentControlSet\\Services\\SysMain");
    EXPECT_EQ(undo[0].valueName, L"Start");
    EXPECT_EQ(undo[0].data, (std::vector<std::uint8_t>{3, 0, 0, 0}));
}

TEST_F(ServicesStep, ApplyFailuresAreListedAndTheNextServiceGoesOn)
{
    services.AddService(L"CiSvc", L"Indexing Service", 2);
    services.AddService(L"WSearch", L"Windows Search", 2);
    services.AddService(L"SysMain", L"Superfetch", 3);
    SetUp();
    NewLog();
    // Both failures are injected after the set-up, which would have thrown on the failing query.
    services.FailChange(L"CiSvc");
    services.FailQueryConfig(L"WSearch", kServiceAccessDenied);
    dialog.SelectItem(1005, 2);
    dialog.SelectItem(40241, 0);
    std::wstring failures;
    // True although two of three services failed, because Superfetch was still changed from 3 to
    // 2.
    EXPECT_TRUE(Apply(failures));
    const std::wstring denied = GetSystemErrorText(kServiceAccessDenied);
    EXPECT_EQ(failures, L"Indexing Service Change Service failed : " + denied + L"\n" +
                            L"Windows Search QueryService failed : " + denied + L"\n");
    // A failure is logged on a line of its own ahead of that service's OK, which is written
    // regardless.
    EXPECT_EQ(NewLog(), "\r\nIndexing Service Change Service failed : " + ToNarrow(denied) + "\r\n OK\r\n" +
                            "\r\nWindows Search QueryService failed : " + ToNarrow(denied) + "\r\n OK\r\n OK\r\n");
    EXPECT_EQ(services.StartTypeOf(L"SysMain"), 2u);
}

TEST_F(ServicesStep, ApplyWithoutManagerFails)
{
    services.AddService(L"CiSvc", L"Indexing Service", 2);
    SetUp();
    // The set-up succeeded with its own connection, so this failure shows that an apply opens the
    // manager again. Its message lacks the exclamation mark of the set-up's.
    services.FailOpenManager(kServiceAccessDenied);
    std::wstring failures;
    std::string error;
    Apply(failures, &error);
    EXPECT_EQ(error, "OpenSCManager Failed");
}

}  // namespace
