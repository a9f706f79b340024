#pragma once
// The three services of the "サービス" group, found by display name, and how their combo box
// items map to Windows start types.
#include <cstdint>
#include <optional>

#include "util/windows_version.h"

struct ServiceRow {
    const char* displayName;
    int comboBox;
    int label;
    // Windows 8 and later: the service's key name, which stays when its display name changes
    // (Superfetch became "SysMain" in Windows 10 1809); nullptr: found by display name.
    const char* keyNameFromWindows8;
};

constexpr int kServiceRowCount = 3;
const ServiceRow& ServiceRowAt(int row);

// The name the row goes by on this Windows (its label and log lines): "SysMain" for the
// Superfetch row on Windows 8 and later, else the display name.
const char* ServiceRowName(const ServiceRow& row, const WindowsVersion& version);

// Combo box items in insertion order: 0 "自動", 1 "手動", 2 "無効".
constexpr int kServiceItemCount = 3;
const wchar_t* ServiceItemText(int item);

constexpr std::uint32_t kAutoStart = 2;    // SERVICE_AUTO_START
constexpr std::uint32_t kDemandStart = 3;  // SERVICE_DEMAND_START
constexpr std::uint32_t kDisabled = 4;     // SERVICE_DISABLED

// 2 shows "自動", 3 "手動", 4 "無効"; boot and system start (0, 1), which none of the items
// stands for, show no item (kNoServiceItem).
constexpr int kNoServiceItem = -1;
int ServiceItemForStartType(std::uint32_t startType);

// The start type an item writes; none for no selection (-1) or an item out of range.
std::optional<std::uint32_t> StartTypeForServiceItem(int item);
