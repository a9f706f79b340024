#pragma once
// The optimiser's own texts, each written once. Log and failure texts are narrow English;
// messages and combo box items are the dialog's Japanese.

// Failures that end Init or Apply (shown with kSettingErrorCaption).
constexpr char kLogFileOpenFailed[] = "Log File Open Failed!";
constexpr char kPagingFileNotFound[] = "Paging file setting not found!";
constexpr char kPageFileSettingFailed[] = "PageFile Setting Failed";
constexpr char kBadValueKind[] = "boost::bad_get: failed value get using boost::get";

// A change not made because its value's state could not be read for the undo file (logged and
// listed, followed by the key path, "\\" and the value name).
constexpr char kUndoValueReadFailed[] = "Undo Value Read Failed : ";

// Outcome boxes of Apply.
constexpr wchar_t kSettingErrorCaption[] = L"SSDSetting Error";
constexpr wchar_t kSucceededCaption[] = L"QXOptimizer Succeeded!";
constexpr wchar_t kFailedCaption[] = L"QXOptimizer Failed!";
constexpr wchar_t kSucceededMessage[] =
    L"設定に成功しました。変更を反映するためには、再起動が必要です。";
constexpr wchar_t kFailedTrailer[] = L"以上の設定に失敗しました。バグ報告をお願いします。";

// Refused page file sizes.
constexpr wchar_t kSizeErrorCaption[] = L"Error";
constexpr wchar_t kMaximumBelowInitial[] = L"最大値には初期値以上の値を設定してください";
constexpr wchar_t kSizeNotPositive[] = L"ページングファイルのサイズは1以上の整数で指定してください";

// Folder browser title.
constexpr wchar_t kBrowseTitle[] = L"フォルダを選択して下さい";
