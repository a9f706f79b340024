#pragma once
// Native build only: the message boxes asked for, in call order.
#include "core/message_box.h"

#include <string>
#include <vector>

struct MessageBoxCall {
    OwnerWindow owner = nullptr;
    std::wstring text;
    std::wstring caption;
};

// The boxes asked for since the previous take.
std::vector<MessageBoxCall> TakeMessageBoxCalls();
