#pragma once
// The error boxes of a refresh and of the polling timer, one at a time. A system-modal box runs
// a message loop of its own on the user-interface thread, so the timer goes on polling inside it;
// a poll that fails the same way would open a box over the box, and so on without end.
#include "core/message_box.h"

#include <string>

// Shows the system-modal error box (OK only) unless one shown through here is still open; then
// the text goes to the debug log instead, and the result is false.
bool ShowErrorBox(OwnerWindow owner, const std::wstring& text, const std::wstring& caption);
