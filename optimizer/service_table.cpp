#include "optimizer/service_table.h"

#include "resources/resource.h"

namespace {

const ServiceRow kRows[kServiceRowCount] = {
    {"Indexing Service", IDC_OPTIMIZER_INDEXING, IDC_OPTIMIZER_INDEXING_LABEL},
    {"Windows Search", IDC_OPTIMIZER_SEARCH, IDC_OPTIMIZER_SEARCH_LABEL},
    {"Superfetch", IDC_OPTIMIZER_SUPERFETCH, IDC_OPTIMIZER_SUPERFETCH_LABEL},
};

const wchar_t* const kItems[kServiceItemCount] = {L"自動", L"手動", L"無効"};
const std::uint32_t kItemStartTypes[kServiceItemCount] = {kAutoStart, kDemandStart, kDisabled};

}  // namespace

const ServiceRow& ServiceRowAt(int row)
{
    return kRows[row];
}

const wchar_t* ServiceItemText(int item)
{
    return kItems[item];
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
    if (item < 0 || item >= kServiceItemCount) {
        return std::nullopt;
    }
    return kItemStartTypes[item];
}
