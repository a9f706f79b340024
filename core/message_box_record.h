#pragma once
// Native build only: the message boxes asked for, in call order.
#include "core/message_box.h"

#include <functional>
#include <string>
#include <vector>

struct MessageBoxCall {
    OwnerWindow owner = nullptr;
    std::wstring text;
    std::wstring caption;
};

// The boxes asked for since the previous take.
std::vector<MessageBoxCall> TakeMessageBoxCalls();

// The next box runs action before it returns, as the system's box would run a timer tick in its
// own message loop while it is open. Once only.
void RunInsideNextMessageBox(std::function<void()> action);
