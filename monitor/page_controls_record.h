#pragma once
// Native build only: what the families asked of the page controls, in call order.
#include "monitor/page_controls.h"

#include <cstdint>
#include <string>
#include <vector>

struct PageCall {
    enum class Kind { kShow, kHide, kText, kNumber };
    Kind kind = Kind::kShow;
    PageWindow page = nullptr;
    int control = 0;        // kText, kNumber
    std::wstring text;      // kText
    std::uint64_t number = 0;  // kNumber
};

// The calls recorded since the previous take.
std::vector<PageCall> TakePageCalls();
