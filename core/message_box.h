#pragma once
// The message boxes of the monitoring core. Under Windows the real box, which waits for its OK;
// natively the request is recorded (message_box_record.h) and the call returns at once.
#include <string>

using OwnerWindow = void*;  // an HWND under Windows; nullptr for no owner

// A system-modal box with an OK button only.
void ShowSystemModalMessage(OwnerWindow owner, const std::wstring& text, const std::wstring& caption);
