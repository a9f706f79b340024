#include "optimizer/service_table.h"

#include "optimizer/optimizer_texts.h"
#include "resources/resource.h"

static_assert(kServiceItemCount == kServiceItemTextCount, "one text per start mode item");

namespace {

const ServiceRow kRows[kServiceRowCount] = {
    {"Indexing Service", IDC_OPTIMIZER_INDEXING, IDC_OPTIMIZER_INDEXING_LABEL, nullptr},
    {"Windows Search", IDC_OPTIMIZER_SEARCH, IDC_OPTIMIZER_SEARCH_LABEL, nullptr},
    {"Superfetch", IDC_OPTIMIZER_SUPERFETCH, IDC_OPTIMIZER_SUPERFETCH_LABEL, "SysMain"},
};

// Indexed by item, so the order must agree with ServiceItemForStartType: start type 3 shows item
// 1, and item 1 writes 3 again.
const std::uint32_t kItemStartTypes[kServiceItemCount] = {kAutoStart, kDemandStart, kDisabled};

}  // namespace

const ServiceRow& ServiceRowAt(int row)
{
    return kRows[row];
}

const char* ServiceRowName(const ServiceRow& row, const WindowsVersion& version)
{
    return row.keyNameFromWindows8 != nullptr && IsWindows8OrLater(version) ? row.keyNameFromWindows8
                                                                            : row.displayName;
}

const wchar_t* ServiceItemText(int item)
{
    return CurrentOptimizerMessages().serviceItems[item];
}

int ServiceItemForStartType(std::uint32_t startType)
{
    if (startType == kAutoStart) {
        return 0;
    }
    if (startType == kDemandStart) {
        return 1;
    }
    if (startType == kDisabled) {
        return 2;
    }
    return kNoServiceItem;
}

std::optional<std::uint32_t> StartTypeForServiceItem(int item)
{
    // The selection may be -1, which must not reach the array.
    if (item < 0 || item >= kServiceItemCount) {
        return std::nullopt;
    }
    return kItemStartTypes[item];
}
