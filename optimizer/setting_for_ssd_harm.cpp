// The question an apply asks before changes that cost the user something: none of them is
// refused, each is named with its cost, and nothing is written unless the answer is Yes.
#include "optimizer/setting_for_ssd.h"

#include "optimizer/optimizer_texts.h"
#include "optimizer/service_table.h"
#include "resources/resource.h"

std::vector<std::wstring> CSettingForSSD::HarmfulChanges() const
{
    const OptimizerMessages& texts = CurrentOptimizerMessages();
    std::vector<std::wstring> harms;
    const std::optional<std::vector<std::wstring>> pageFiles = PageFileListToWrite();
    if (pageFiles && pageFiles->empty()) {
        harms.push_back(texts.noPageFile);
    }
    for (const DiskCacheEntry& disk : disks_) {
        if (disk.writeCacheOnDisk && !disk.writeCache) {
            harms.push_back(disk.displayName + texts.writeCacheOff);
        }
    }
    if (!IsWindows8OrLater(version_)) {
        return harms;
    }
    for (const ServiceEntry& service : services_) {
        const int selected = dialog_->GetSelectedItem(service.comboBox);
        if (selected == service.shownItem || StartTypeForServiceItem(selected) != kDisabled) {
            continue;
        }
        if (service.comboBox == IDC_OPTIMIZER_SEARCH) {
            harms.push_back(texts.searchDisabled);
        } else if (service.comboBox == IDC_OPTIMIZER_SUPERFETCH) {
            harms.push_back(texts.sysMainDisabled);
        }
    }
    return harms;
}

bool CSettingForSSD::ConfirmHarmfulChanges() const
{
    const std::vector<std::wstring> harms = HarmfulChanges();
    if (harms.empty()) {
        return true;
    }
    std::wstring text = CurrentOptimizerMessages().harmfulQuestion;
    for (const std::wstring& harm : harms) {
        text += L"\n\n" + harm;
    }
    return dialog_->AskYesNo(text, kHarmfulCaption);
}
