#include "core/error_box.h"

#include "util/debug_log.h"
#include "util/scoped_assignment.h"
#include "util/text_convert.h"

namespace {

// Only the user-interface thread shows these boxes: a plain flag does.
bool boxOpen = false;

// The exception texts may end with their own line end; the trace line has one already.
std::string OneLine(const std::wstring& text)
{
    std::string line = ToNarrow(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

}  // namespace

bool ShowErrorBox(OwnerWindow owner, const std::wstring& text, const std::wstring& caption)
{
    if (boxOpen) {
        DebugLine(OneLine(caption) + " not shown while another error box is open: " + OneLine(text));
        return false;
    }
    const ScopedAssignment<bool> open(boxOpen, true);
    ShowSystemModalMessage(owner, text, caption);
    return true;
}
