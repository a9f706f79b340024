#pragma once
// The message boxes of the monitoring core. Under Windows the real box, which waits for its OK;
// natively the request is recorded (message_box_record.h) and the call returns at once.
#include <functional>
#include <string>

using OwnerWindow = void*;  // an HWND under Windows; nullptr for no owner

// A system-modal box with an OK button only.
void ShowSystemModalMessage(OwnerWindow owner, const std::wstring& text, const std::wstring& caption);

// Where boxes go instead of the screen. The command-line report has nobody to answer a box (a
// scheduled task may run with nobody logged on, and a box there would wait for ever), so its
// boxes become lines of its error output. An empty redirect shows boxes again.
using MessageRedirect = std::function<void(const std::wstring& caption, const std::wstring& text)>;
void RedirectMessageBoxes(MessageRedirect redirect);
// True when the box went to the redirect.
bool RedirectedMessage(const std::wstring& text, const std::wstring& caption);
