#include "optimizer/services_step.h"

#include "optimizer/optimizer_texts.h"
#include "optimizer/service_table.h"
#include "util/system_error_text.h"
#include "util/text_convert.h"

#include <optional>
#include <stdexcept>

namespace {

// Returns an open manager or throws with the caller's text, so no caller has to test the handle.
ScopedServiceHandle ConnectToManager(const char* failure)
{
    ScopedServiceHandle manager;
    if (manager.OpenManager(ServiceControl()) != kServiceSuccess) {
        throw std::runtime_error(failure);
    }
    return manager;
}

int FillServiceComboBox(IOptimizerDialog& dialog, int comboBox, std::uint32_t startType)
{
    for (int item = 0; item < kServiceItemCount; ++item) {
        dialog.InsertItem(comboBox, item, ServiceItemText(item));
    }
    // A boot or system start type gives kNoServiceItem here; it is passed on as the selection and
    // returned, so the entry remembers that no item was shown.
    const int shown = ServiceItemForStartType(startType);
    dialog.SelectItem(comboBox, shown);
    return shown;
}

// One row: its combo box is disabled when the service is not installed or cannot be opened.
void SetUpServiceRow(IOptimizerDialog& dialog, const ServiceRow& row, ServiceHandle manager,
                     std::vector<ServiceEntry>& entries, OptimizerLog& log, const WindowsVersion& version)
{
    const char* name = ServiceRowName(row, version);
    ServiceEntry entry;
    entry.displayName = ToWide(name);
    entry.comboBox = row.comboBox;
    if (name != row.displayName) {
        // Found by its key name, which no rename of the display name changes.
        dialog.SetText(row.label, CurrentOptimizerMessages().sysMainLabel);
        entry.keyName = ToWide(name);
    } else if (ServiceControl().GetKeyName(manager, entry.displayName, &entry.keyName) != kServiceSuccess) {
        log << name << "/" << "" << " ServiceKeyName Failed!" << kLogLineBreak;
        dialog.Enable(row.comboBox, false);
        return;
    }
    if (entry.service.OpenServiceForChange(ServiceControl(), manager, entry.keyName) != kServiceSuccess) {
        dialog.Enable(row.comboBox, false);
        log << name << "/" << entry.keyName << " OpenService Failed!" << kLogLineBreak;
        return;
    }
    ServiceConfig config;
    if (ServiceControl().QueryConfig(entry.service.Get(), &config) != kServiceSuccess) {
        throw std::runtime_error(std::string(name) + "QueryService Failed");
    }
    log << name << "/" << entry.keyName << " OK" << kLogLineBreak;
    entry.shownItem = FillServiceComboBox(dialog, row.comboBox, config.startType);
    entries.push_back(std::move(entry));
}

// The start type the user chose, when the selection differs from what the box showed and from
// the configured start type. An untouched box writes nothing, whatever the service holds now.
std::optional<std::uint32_t> WantedChange(const IOptimizerDialog& dialog, const ServiceEntry& entry,
                                          const ServiceConfig& config)
{
    // If the box showed item 1 and the user picks item 2, the wanted start type is 4. When the
    // reading already says 4, or the selection stands for no start type, there is nothing to
    // write.
    const int selected = dialog.GetSelectedItem(entry.comboBox);
    if (selected == entry.shownItem) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> wanted = StartTypeForServiceItem(selected);
    if (!wanted || *wanted == config.startType) {
        return std::nullopt;
    }
    return wanted;
}

void ListServiceFailure(const ServiceEntry& entry, const char* what, unsigned long error, OptimizerLog& log,
                        std::wstring& failures)
{
    // The same line goes to the log and to the text collected for the caller, so one failing
    // service does not stop the others.
    const std::wstring line = entry.displayName + ToWide(what) + GetSystemErrorText(error);
    log << kLogLineBreak << line << kLogLineBreak;
    failures += line + L"\n";
}

// One service on what this apply read of it: true when its start type was changed. One whose
// configuration could not be read is not changed, since the undo file could not take it back.
bool ApplyService(const IOptimizerDialog& dialog, ServiceEntry& entry, const ServiceReading& reading,
                  OptimizerLog& log, std::wstring& failures)
{
    if (reading.result != kServiceSuccess) {
        ListServiceFailure(entry, " QueryService failed : ", reading.result, log, failures);
        return false;
    }
    const int selected = dialog.GetSelectedItem(entry.comboBox);
    const std::optional<std::uint32_t> wanted = WantedChange(dialog, entry, reading.config);
    if (wanted) {
        // Hands back the display name from the reading, because the call writes the name along
        // with the start type.
        const unsigned long result =
            ServiceControl().ChangeStartType(entry.service.Get(), *wanted, reading.config.displayName);
        if (result != kServiceSuccess) {
            ListServiceFailure(entry, " Change Service failed : ", result, log, failures);
            return false;
        }
    }
    // The failure paths return before this, so a refused change keeps its old shown item and the
    // next apply tries it again.
    entry.shownItem = selected;  // what the service now holds, or what the user left as it was
    return wanted.has_value();
}

}  // namespace

void SetUpServices(IOptimizerDialog& dialog, std::vector<ServiceEntry>& entries, OptimizerLog& log,
                   const WindowsVersion& version)
{
    ScopedServiceHandle manager = ConnectToManager("OpenSCManager Failed!");
    entries.clear();
    for (int row = 0; row < kServiceRowCount; ++row) {
        SetUpServiceRow(dialog, ServiceRowAt(row), manager.Get(), entries, log, version);
    }
}

std::vector<ServiceReading> ReadServices(const std::vector<ServiceEntry>& entries)
{
    // One reading per entry at the same index; a failed query is kept in its result rather than
    // thrown or left out, which would shift the later ones.
    std::vector<ServiceReading> readings(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        readings[i].result = ServiceControl().QueryConfig(entries[i].service.Get(), &readings[i].config);
    }
    return readings;
}

std::vector<UndoValue> PlannedServiceUndo(const IOptimizerDialog& dialog, const std::vector<ServiceEntry>& entries,
                                          const std::vector<ServiceReading>& readings)
{
    std::vector<UndoValue> undo;
    for (std::size_t i = 0; i < entries.size() && i < readings.size(); ++i) {
        // Skips unreadable services just as ApplyService does. The record takes the start type
        // from the reading, not from the combo box, as that is the value to restore.
        if (readings[i].result == kServiceSuccess && WantedChange(dialog, entries[i], readings[i].config)) {
            undo.push_back(ServiceStartUndoValue(entries[i].keyName, readings[i].config.startType));
        }
    }
    return undo;
}

bool ApplyServices(const IOptimizerDialog& dialog, std::vector<ServiceEntry>& entries,
                   const std::vector<ServiceReading>& readings, OptimizerLog& log, std::wstring& failures)
{
    const ScopedServiceHandle manager = ConnectToManager("OpenSCManager Failed");
    bool changed = false;
    for (std::size_t i = 0; i < entries.size() && i < readings.size(); ++i) {
        // ApplyService is called for each pair even after changed is true, since |= does not
        // short-circuit as || would.
        changed |= ApplyService(dialog, entries[i], readings[i], log, failures);
        log << " OK" << kLogLineBreak;
    }
    return changed;
}
