#pragma once
// The optimiser's own texts, each written once. Log and failure texts and the box captions are
// narrow or wide English in every language; the messages, the folder browser's title and the
// combo box items are the dialog's, in Japanese and in English.
#include "util/ui_language.h"

// Failures that end Init or Apply (shown with kSettingErrorCaption).
constexpr char kLogFileOpenFailed[] = "Log File Open Failed!";
constexpr char kPagingFileNotFound[] = "Paging file setting not found!";
constexpr char kPageFileSettingFailed[] = "PageFile Setting Failed";
constexpr char kBadValueKind[] = "boost::bad_get: failed value get using boost::get";

// A change not made because its value's state could not be read for the undo file (logged and
// listed, followed by the key path, "\\" and the value name).
constexpr char kUndoValueReadFailed[] = "Undo Value Read Failed : ";

// Captions of the outcome boxes of Apply, of refused page file sizes and of the registry warning.
constexpr wchar_t kSettingErrorCaption[] = L"SSDSetting Error";
constexpr wchar_t kSucceededCaption[] = L"QXOptimizer Succeeded!";
constexpr wchar_t kFailedCaption[] = L"QXOptimizer Failed!";
constexpr wchar_t kSizeErrorCaption[] = L"Error";
constexpr wchar_t kWarningCaption[] = L"QXMonitor Alert";

constexpr int kServiceItemTextCount = 3;
constexpr int kTempLabelCount = 4;
constexpr int kTempProblemTextCount = 5;

// The texts of one language.
struct OptimizerMessages {
    const wchar_t* succeeded;            // Apply wrote everything
    const wchar_t* failedTrailer;        // after the lines of what Apply could not write
    const wchar_t* maximumBelowInitial;  // refused page file sizes
    const wchar_t* sizeNotPositive;
    const wchar_t* browseTitle;          // the folder browser
    const wchar_t* programWarning;       // the registry warning of the standalone program
    const wchar_t* monitorWarning;       // the same opened from the monitor's menu
    const wchar_t* serviceItems[kServiceItemTextCount];  // start modes: automatic, manual, disabled
    // A TEMP or TMP folder that cannot be one: the heading, the rows' labels (system TEMP,
    // system TMP, user TEMP, user TMP) and the reasons (TempFolderProblem from kUnknownVariable on).
    const wchar_t* tempRefused;
    const wchar_t* tempLabels[kTempLabelCount];
    const wchar_t* tempProblems[kTempProblemTextCount];
    // The question before an apply that costs something, and one line per such change (a disk's
    // line follows its display name).
    const wchar_t* harmfulQuestion;
    const wchar_t* noPageFile;
    const wchar_t* writeCacheOff;
    const wchar_t* searchDisabled;
    const wchar_t* sysMainDisabled;
    // The Superfetch row's label from Windows 8 on, with the access key of "Super&fetch".
    const wchar_t* sysMainLabel;
};

// Caption of the question before harmful changes.
constexpr wchar_t kHarmfulCaption[] = L"QXOptimizer";

const OptimizerMessages& OptimizerMessagesIn(UiLanguage language);
// The texts in the process's language (CurrentUiLanguage).
const OptimizerMessages& CurrentOptimizerMessages();
