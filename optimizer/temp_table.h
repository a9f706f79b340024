#pragma once
// The four TEMP and TMP variables of the "TEMPフォルダ設定" group, in the order the engine keeps them.
#include "util/registry_access.h"
#include "resources/resource.h"

struct TempRow {
    RegistryRoot root;
    const wchar_t* key;
    const wchar_t* value;
    int editField;
    int browseButton;  // "参照": a chosen folder goes into the edit field
};

constexpr wchar_t kSystemEnvironmentKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
constexpr wchar_t kUserEnvironmentKey[] = L"Environment";

constexpr int kTempRowCount = 4;
constexpr TempRow kTempRows[kTempRowCount] = {
    {RegistryRoot::kLocalMachine, kSystemEnvironmentKey, L"TEMP", IDC_OPTIMIZER_SYSTEM_TEMP,
     IDC_OPTIMIZER_SYSTEM_TEMP_BROWSE},
    {RegistryRoot::kLocalMachine, kSystemEnvironmentKey, L"TMP", IDC_OPTIMIZER_SYSTEM_TMP, IDC_OPTIMIZER_SYSTEM_TMP_BROWSE},
    {RegistryRoot::kCurrentUser, kUserEnvironmentKey, L"TEMP", IDC_OPTIMIZER_USER_TEMP, IDC_OPTIMIZER_USER_TEMP_BROWSE},
    {RegistryRoot::kCurrentUser, kUserEnvironmentKey, L"TMP", IDC_OPTIMIZER_USER_TMP, IDC_OPTIMIZER_USER_TMP_BROWSE},
};
