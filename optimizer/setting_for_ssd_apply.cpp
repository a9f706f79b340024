// The steps of CSettingForSSD::Apply that write the registry, and the undo file written before
// any of them.
#include "optimizer/setting_for_ssd.h"

#include "optimizer/optimizer_files.h"
#include "optimizer/optimizer_texts.h"
#include "optimizer/temp_folder_check.h"
#include "optimizer/temp_table.h"
#include "optimizer/undo_file_name.h"
#include "resources/resource.h"
#include "util/debug_log.h"
#include "util/text_convert.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace {

std::wstring SettingPath(const CRegistrySetting& setting)
{
    return setting.GetKeyPath() + L"\\" + setting.GetValueName();
}

// One failure goes to two places: the log at once, and the list that ShowOutcome puts in a single
// box at the end, one line each.
void ListFailure(const char* what, const CRegistrySetting& setting, OptimizerLog& log, std::wstring& failures)
{
    const std::wstring line = ToWide(what) + SettingPath(setting);
    log << kLogLineBreak << line << kLogLineBreak;
    failures += line + L"\n";
}

// A setting that cannot be captured is remembered by its address, which HeldBack compares later.
// The setting objects must therefore stay where they are between planning the undo and the last
// write.
void CaptureInto(const CRegistrySetting& setting, std::vector<UndoValue>& undo,
                 std::vector<const CRegistrySetting*>& notUndoable)
{
    UndoValue value;
    if (setting.CaptureUndoValue(&value)) {
        undo.push_back(std::move(value));
    } else {
        notUndoable.push_back(&setting);
    }
}

bool FileExists(const std::wstring& name)
{
    // The overload with an error code reports a failed lookup as false instead of throwing out of
    // the apply.
    std::error_code ignored;
#ifdef _WIN32
    return std::filesystem::exists(std::filesystem::path(OptimizerFilePath(name)), ignored);
#else
    return std::filesystem::exists(std::filesystem::path(ToNarrow(OptimizerFilePath(name))), ignored);
#endif
}

}  // namespace

// Each test here is the one the matching write step makes: the check box against the setting,
// TempActionFor, and PageFileListToWrite. A condition changed in one place must be changed in the
// other, or a value is written without having been recorded.
std::vector<UndoValue> CSettingForSSD::PlanUndo(const std::vector<ServiceReading>& services,
                                                ApplyOutcome& outcome) const
{
    std::vector<UndoValue> undo;
    for (const CheckBoxSetting& pair : checkSettings_) {
        if (dialog_->IsChecked(pair.first) != pair.second->IsChecked()) {
            CaptureInto(*pair.second, undo, outcome.notUndoable);
        }
    }
    for (const TempSetting& temp : tempSettings_) {
        if (TempActionFor(temp, dialog_->GetText(temp.editField)) != TempAction::kNone) {
            CaptureInto(*temp.setting, undo, outcome.notUndoable);
        }
    }
    if (PageFileListToWrite()) {
        CaptureInto(pageFileSetting_, undo, outcome.notUndoable);
    }
    // A service whose configuration could not be read is not changed (ApplyServices lists it).
    for (UndoValue& service : PlannedServiceUndo(*dialog_, services_, services)) {
        undo.push_back(std::move(service));
    }
    return undo;
}

// Beside the log, before the first write: what it takes to put every value back as it stood.
void CSettingForSSD::WriteUndo(const boost::posix_time::ptime& now, const std::vector<ServiceReading>& services,
                               OptimizerLog& log, ApplyOutcome& outcome) const
{
    const std::vector<UndoValue> undo = PlanUndo(services, outcome);
    // No file is made when there is nothing to record. Settings that could not be captured are in
    // outcome.notUndoable all the same, and are still held back.
    if (undo.empty()) {
        return;
    }
    const std::wstring name = UndoFileName(now, FileExists);
    if (!WriteUndoFile(OptimizerFilePath(name), undo)) {
        throw std::runtime_error("Undo File Write Failed! " + ToNarrow(name));
    }
    log << "Undo File: " << name << kLogLineBreak;
}

// A change the undo file could not take back is not made: it is logged and listed instead.
bool CSettingForSSD::HeldBack(const CRegistrySetting& setting, OptimizerLog& log, ApplyOutcome& outcome) const
{
    const auto& held = outcome.notUndoable;
    if (std::find(held.begin(), held.end(), &setting) == held.end()) {
        return false;
    }
    ListFailure(kUndoValueReadFailed, setting, log, outcome.failures);
    return true;
}

void CSettingForSSD::ApplyRegistryTweaks(OptimizerLog& log, ApplyOutcome& outcome)
{
    log << "Registry Setting " << " ";
    for (std::size_t c = 0; c < checkSettings_.size(); ++c) {
        CRegistrySettingWithCheckButton& setting = *checkSettings_[c].second;
        const bool wanted = dialog_->IsChecked(checkSettings_[c].first);
        log << c << " ";
        // The order matters: HeldBack logs and lists a failure, so it is asked only about a
        // setting that would really change.
        if (wanted == setting.IsChecked() || HeldBack(setting, log, outcome)) {
            continue;
        }
        if (setting.SetStatus(wanted)) {
            outcome.modified = true;
        } else {
            ListFailure("Registry Setting Failed : ", setting, log, outcome.failures);
        }
    }
    log << " OK" << kLogLineBreak;
}

// The order of the tests decides the result. A field that was empty when read and still is equals
// shown and gives kNone, so it is not taken for a deletion. A field that showed C:\Temp gives
// kDelete once emptied and kWrite once it reads D:\Temp, unless the setting already holds that
// text.
CSettingForSSD::TempAction CSettingForSSD::TempActionFor(const TempSetting& temp, const std::wstring& text) const
{
    if (!temp.readable || text == temp.shown) {
        return TempAction::kNone;
    }
    if (text.empty()) {
        return TempAction::kDelete;
    }
    // The pointer form of boost::get gives null for a value that is not text, which then counts as
    // different and is written.
    const std::wstring* current = boost::get<std::wstring>(&temp.setting->GetValue());
    if (current != nullptr && *current == text && !temp.setting->IsUnreadable()) {
        return TempAction::kNone;
    }
    return TempAction::kWrite;
}

// Before anything is written: a folder that cannot be one would leave programs without a
// place for their temporary files after the restart.
static_assert(kTempLabelCount == kTempRowCount, "one label per TEMP row");

bool CSettingForSSD::CheckTempFolders() const
{
    const OptimizerMessages& texts = CurrentOptimizerMessages();
    std::wstring refused;
    // The index serves the setting and its label alike, so tempSettings_ must keep the order of
    // the rows. All refused folders are gathered before the one message.
    for (std::size_t i = 0; i < tempSettings_.size() && i < static_cast<std::size_t>(kTempLabelCount); ++i) {
        const std::wstring text = dialog_->GetText(tempSettings_[i].editField);
        if (TempActionFor(tempSettings_[i], text) != TempAction::kWrite) {
            continue;
        }
        const TempFolderProblem problem = CheckTempFolder(text, FolderAccess());
        if (problem != TempFolderProblem::kNone) {
            // kNone has no text, hence the minus one: a problem with the value 1 reads
            // tempProblems[0]. The texts must follow the order of the enumeration.
            refused += L"\n" + std::wstring(texts.tempLabels[i]) + L": " + text + L" (" +
                       texts.tempProblems[static_cast<int>(problem) - 1] + L")";
        }
    }
    if (refused.empty()) {
        return true;
    }
    dialog_->ShowMessage(texts.tempRefused + refused, kSizeErrorCaption);
    return false;
}

void CSettingForSSD::ApplyTempFolders(OptimizerLog& log, ApplyOutcome& outcome)
{
    log << "Temp Folders Setting ";
    for (std::size_t i = 0; i < tempSettings_.size(); ++i) {
        const std::wstring text = dialog_->GetText(tempSettings_[i].editField);
        // The text of every field is logged, changed or not.
        log << text << " ";
        ApplyTempFolder(i, text, log, outcome);
    }
    log << " OK" << kLogLineBreak;
}

// No other program is told of the change: it takes effect after the restart the success
// message asks for.
void CSettingForSSD::ApplyTempFolder(std::size_t index, const std::wstring& text, OptimizerLog& log,
                                     ApplyOutcome& outcome)
{
    TempSetting& temp = tempSettings_[index];
    const TempAction action = TempActionFor(temp, text);
    // Only a pending action may ask HeldBack, which would otherwise report a failure for a field
    // left alone.
    if (action != TempAction::kNone && HeldBack(*temp.setting, log, outcome)) {
        return;
    }
    switch (action) {
    case TempAction::kNone:
        break;
    case TempAction::kDelete:
        DebugLog() << "remove " << index << std::endl;
        temp.setting->DeleteValue();
        temp.shown = text;
        break;
    case TempAction::kWrite:
        // The folder checked before the apply began is made now, when it is about to be used.
        if (FolderAccess().Create(FolderAccess().Expand(text)) && temp.setting->SetValue(text)) {
            outcome.modified = true;
            // The written text becomes the new baseline, so a second Apply with the same field
            // does nothing. After a failure shown keeps its old text and the field still differs
            // from it.
            temp.shown = text;
        } else {
            ListFailure("Temp Folders Setting Failed : ", *temp.setting, log, outcome.failures);
        }
        break;
    }
}

// No value means there is nothing to write. An empty list is a different answer: it is written,
// and leaves Windows with no page file, which HarmfulChanges asks about first.
std::optional<std::vector<std::wstring>> CSettingForSSD::PageFileListToWrite() const
{
    const PageFileState now = CurrentPageFileState();
    if (now == shownPageFiles_) {
        return std::nullopt;
    }
    // This form of boost::get throws on any other type; SetUpPageFile has let only a multi-string
    // value through.
    const auto& stored = boost::get<std::vector<std::wstring>>(pageFileSetting_.GetValue());
    std::vector<std::wstring> list = RebuildPagingFiles(stored, shownPageFiles_, now);
    // Changed controls can still rebuild the list already stored, and that needs neither an undo
    // entry nor a write.
    if (RegistryValue(list) == pageFileSetting_.GetValue()) {
        return std::nullopt;
    }
    return list;
}

// Only a page file control the user changed rewrites "PagingFiles", and then only the entries of
// the drives changed: entries the dialog cannot show stay as they stood.
void CSettingForSSD::ApplyPageFile(OptimizerLog& log, ApplyOutcome& outcome)
{
    log << "PageFile Setting ";
    // Logs what the controls ask for, even if nothing is written below. With the automatic box
    // checked the entries of single drives do not count.
    if (!dialog_->IsChecked(IDC_OPTIMIZER_AUTO_PAGEFILE)) {
        for (const PageFileDrive& drive : drives_) {
            const std::wstring entry = PagingFileEntryText(drive);
            if (!entry.empty()) {
                log << entry << " ";
            }
        }
    }
    const std::optional<std::vector<std::wstring>> list = PageFileListToWrite();
    if (!list) {
        // The controls may have changed without changing the list, so the baseline moves on here
        // too. A list held back leaves it alone, and the change stays pending.
        shownPageFiles_ = CurrentPageFileState();
    } else if (!HeldBack(pageFileSetting_, log, outcome)) {
        if (!pageFileSetting_.SetValue(*list)) {
            // Unlike a refused check box setting, which is listed and passed over, a refused list
            // ends the apply: the disk and service steps after it do not run.
            throw std::runtime_error(kPageFileSettingFailed);
        }
        outcome.modified = true;
        shownPageFiles_ = CurrentPageFileState();
    }
    log << " OK" << kLogLineBreak;
}
