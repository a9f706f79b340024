// The dialogs the screen shows, found by class as a person finds them by looking.
#include "tools/demo/shown_dialogs.h"

#include "tools/automation/automation.h"

#include <algorithm>

namespace {

constexpr DWORD kPollMs = 100;

// The 16-character buffer cuts longer class names, but "#32770" has only 6, so a cut name cannot
// match by mistake. A child with the message box text's id is what tells a message box from
// another dialog.
BOOL CALLBACK CollectDialog(HWND window, LPARAM list)
{
    wchar_t name[16] = {};
    if (IsWindowVisible(window) && GetClassNameW(window, name, 16) > 0 && lstrcmpW(name, L"#32770") == 0) {
        const bool box = GetDlgItem(window, kMessageBoxTextId) != nullptr;
        reinterpret_cast<std::vector<ShownDialog>*>(list)->push_back(
            {window, ReadText(window), box ? ReadDialogItemText(window, kMessageBoxTextId) : std::wstring(), box});
    }
    return TRUE;
}

// Both buttons must exist, so a box with only OK does not count as a question.
bool AsksYesOrNo(const ShownDialog& dialog)
{
    return dialog.isMessageBox && GetDlgItem(dialog.window, IDYES) != nullptr && GetDlgItem(dialog.window, IDNO) != nullptr;
}

}  // namespace

std::vector<ShownDialog> ShownDialogs()
{
    std::vector<ShownDialog> dialogs;
    EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

AnsweredDialogs AnswerDialogs(DWORD timeout_ms)
{
    const DWORD start = GetTickCount();
    AnsweredDialogs answered;
    std::vector<ShownDialog> dialogs;
    // The unsigned difference survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 it gives
    // 32 ms.
    while (GetTickCount() - start < timeout_ms) {
        dialogs = ShownDialogs();
        const auto question = std::find_if(dialogs.begin(), dialogs.end(), AsksYesOrNo);
        if (question != dialogs.end()) {
            answered.report += L"answered No: " + question->caption + L": " + question->text + L"\n";
            PostButtonPress(question->window, IDNO);
            // The press is only posted, so this pause gives the box time to close before the next
            // look; otherwise the same question could be found and answered twice.
            Sleep(kPollMs * 5);
            continue;
        }
        // A message box alone does not end the wait, since another dialog may still follow it.
        answered.dialogShown =
            std::any_of(dialogs.begin(), dialogs.end(), [](const ShownDialog& d) { return !d.isMessageBox; });
        if (answered.dialogShown) {
            break;
        }
        Sleep(kPollMs);
    }
    // These are the windows of the last look, not a fresh search.
    for (const ShownDialog& dialog : dialogs) {
        answered.report += (dialog.isMessageBox ? L"message box: " : L"dialog: ") + dialog.caption +
                           (dialog.text.empty() ? L"" : L": " + dialog.text) + L"\n";
    }
    if (dialogs.empty()) {
        answered.report += L"no dialog showed\n";
    }
    return answered;
}
