#include "optimizer/services_step.h"

#include "optimizer/service_table.h"
#include "util/system_error_text.h"
#include "util/text_convert.h"

#include <optional>
#include <stdexcept>

namespace {

ScopedServiceHandle ConnectToManager(const char* failure)
{
    ScopedServiceHandle manager;
    if (manager.OpenManager(ServiceControl()) != kServiceSuccess) {
        throw std::runtime_error(failure);
    }
    return manager;
}

void FillServiceComboBox(IOptimizerDialog& dialog, int comboBox, std::uint32_t startType)
{
    for (int item = 0; item < kServiceItemCount; ++item) {
        dialog.InsertItem(comboBox, item, ServiceItemText(item));
    }
    dialog.SelectItem(comboBox, ServiceItemForStartType(startType));
}

// One row: its combo box is disabled when the service is not installed or cannot be opened.
void SetUpServiceRow(IOptimizerDialog& dialog, const ServiceRow& row, ServiceHandle manager,
                     std::vector<ServiceEntry>& entries, OptimizerLog& log)
{
    ServiceEntry entry;
    entry.displayName = ToWide(row.displayName);
    entry.comboBox = row.comboBox;
    if (ServiceControl().GetKeyName(manager, entry.displayName, &entry.keyName) != kServiceSuccess) {
        log << row.displayName << "/" << "" << " ServiceKeyName Failed!" << kLogLineBreak;
        dialog.Enable(row.comboBox, false);
        return;
    }
    if (entry.service.OpenServiceForChange(ServiceControl(), manager, entry.keyName) != kServiceSuccess) {
        dialog.Enable(row.comboBox, false);
        log << row.displayName << "/" << entry.keyName << " OpenService Failed!" << kLogLineBreak;
        return;
    }
    ServiceConfig config;
    if (ServiceControl().QueryConfig(entry.service.Get(), &config) != kServiceSuccess) {
        throw std::runtime_error(std::string(row.displayName) + "QueryService Failed");
    }
    log << row.displayName << "/" << entry.keyName << " OK" << kLogLineBreak;
    FillServiceComboBox(dialog, row.comboBox, config.startType);
    entries.push_back(std::move(entry));
}

// The start type the user wants when it differs from the configured one.
std::optional<std::uint32_t> WantedChange(const IOptimizerDialog& dialog, const ServiceEntry& entry,
                                          const ServiceConfig& config)
{
    const std::optional<std::uint32_t> wanted = StartTypeForServiceItem(dialog.GetSelectedItem(entry.comboBox));
    if (!wanted || *wanted == config.startType) {
        return std::nullopt;
    }
    return wanted;
}

void ListServiceFailure(const ServiceEntry& entry, const char* what, unsigned long error, OptimizerLog& log,
                        std::wstring& failures)
{
    const std::wstring line = entry.displayName + ToWide(what) + GetSystemErrorText(error);
    log << kLogLineBreak << line << kLogLineBreak;
    failures += line + L"\n";
}

}  // namespace

void SetUpServices(IOptimizerDialog& dialog, std::vector<ServiceEntry>& entries, OptimizerLog& log)
{
    ScopedServiceHandle manager = ConnectToManager("OpenSCManager Failed!");
    entries.clear();
    for (int row = 0; row < kServiceRowCount; ++row) {
        SetUpServiceRow(dialog, ServiceRowAt(row), manager.Get(), entries, log);
    }
}

std::vector<UndoValue> PlannedServiceUndo(const IOptimizerDialog& dialog, const std::vector<ServiceEntry>& entries)
{
    std::vector<UndoValue> undo;
    for (const ServiceEntry& entry : entries) {
        ServiceConfig config;
        if (ServiceControl().QueryConfig(entry.service.Get(), &config) == kServiceSuccess &&
            WantedChange(dialog, entry, config)) {
            undo.push_back(ServiceStartUndoValue(entry.keyName, config.startType));
        }
    }
    return undo;
}

bool ApplyServices(const IOptimizerDialog& dialog, const std::vector<ServiceEntry>& entries, OptimizerLog& log,
                   std::wstring& failures)
{
    const ScopedServiceHandle manager = ConnectToManager("OpenSCManager Failed");
    bool changed = false;
    for (const ServiceEntry& entry : entries) {
        ServiceConfig config;
        const unsigned long queried = ServiceControl().QueryConfig(entry.service.Get(), &config);
        if (queried == kServiceSuccess) {
            if (const std::optional<std::uint32_t> wanted = WantedChange(dialog, entry, config)) {
                const unsigned long result = ServiceControl().ChangeStartType(entry.service.Get(), *wanted,
                                                                              config.displayName);
                if (result == kServiceSuccess) {
                    changed = true;
                } else {
                    ListServiceFailure(entry, " Change Service failed : ", result, log, failures);
                }
            }
        } else {
            ListServiceFailure(entry, " QueryService failed : ", queried, log, failures);
        }
        log << " OK" << kLogLineBreak;
    }
    return changed;
}
