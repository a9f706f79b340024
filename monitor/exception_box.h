#pragma once
// The boundary where a standard exception of a step becomes a system-modal box with its text.
#include "core/message_box.h"

#include <functional>
#include <string>

// Runs step. A standard exception from it is shown (its text, the caption, OK only, owned by
// owner; only a trace line while another error box is open) and the result is false; other
// exceptions pass on.
bool RunShowingException(OwnerWindow owner, const std::wstring& caption, const std::function<void()>& step);
