#pragma once
// The service step of the engine: the start modes of the indexing, search and Superfetch
// services, each shown in its combo box.
#include "optimizer/optimizer_dialog_controls.h"
#include "optimizer/optimizer_log.h"
#include "optimizer/registry_undo_file.h"
#include "optimizer/service_control.h"
#include "util/windows_version.h"

#include <string>
#include <vector>

struct ServiceEntry {
    ScopedServiceHandle service;  // query and change configuration access
    std::wstring displayName;
    std::wstring keyName;  // for the undo file
    int comboBox = 0;
    // The item the combo box showed when the start type was last read or written: only a
    // selection the user changed from it is written.
    int shownItem = -1;
};

// What one apply read of each entry's configuration (same order), read once so that the undo
// file and the change agree on the start type they see.
struct ServiceReading {
    unsigned long result = kServiceSuccess;
    ServiceConfig config;
};

// Init's service step (the caller has logged "Service Setup "). Throws std::runtime_error when
// the service manager cannot be reached or a configuration cannot be read. On Windows 8 and
// later SysMain is opened by its key name and its label says so.
void SetUpServices(IOptimizerDialog& dialog, std::vector<ServiceEntry>& entries, OptimizerLog& log,
                   const WindowsVersion& version = WindowsVersion{});

std::vector<ServiceReading> ReadServices(const std::vector<ServiceEntry>& entries);

// The Start values Apply's service step is about to change, as they were read.
std::vector<UndoValue> PlannedServiceUndo(const IOptimizerDialog& dialog, const std::vector<ServiceEntry>& entries,
                                          const std::vector<ServiceReading>& readings);

// Apply's service step on those readings: true when a start type was changed. Refused changes
// and unreadable configurations (which are then not changed) are logged and listed. Throws
// when the manager cannot be reached.
bool ApplyServices(const IOptimizerDialog& dialog, std::vector<ServiceEntry>& entries,
                   const std::vector<ServiceReading>& readings, OptimizerLog& log, std::wstring& failures);
