#pragma once
// The service step of the engine: the start modes of the indexing, search and Superfetch
// services, each shown in its combo box.
#include "optimizer/optimizer_dialog_controls.h"
#include "optimizer/optimizer_log.h"
#include "optimizer/registry_undo_file.h"
#include "optimizer/service_control.h"

#include <string>
#include <vector>

struct ServiceEntry {
    ScopedServiceHandle service;  // query and change configuration access
    std::wstring displayName;
    std::wstring keyName;  // for the undo file
    int comboBox = 0;
};

// Init's service step (the caller has logged "Service Setup "). Throws std::runtime_error when
// the service manager cannot be reached or a configuration cannot be read.
void SetUpServices(IOptimizerDialog& dialog, std::vector<ServiceEntry>& entries, OptimizerLog& log);

// The Start values Apply's service step is about to change, as they stand now.
std::vector<UndoValue> PlannedServiceUndo(const IOptimizerDialog& dialog, const std::vector<ServiceEntry>& entries);

// Apply's service step: true when a start type was changed. Refused changes and unreadable
// configurations are logged and listed. Throws when the manager cannot be reached.
bool ApplyServices(const IOptimizerDialog& dialog, const std::vector<ServiceEntry>& entries, OptimizerLog& log,
                   std::wstring& failures);
