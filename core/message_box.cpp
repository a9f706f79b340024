/*
 * Keeps one process-wide redirect that is asked before a box is shown.
 */
#include "core/message_box.h"

#include <utility>

namespace {

MessageRedirect& Redirect()
{
    static MessageRedirect redirect;
    return redirect;
}

}  // namespace

void RedirectMessageBoxes(MessageRedirect redirect)
{
    Redirect() = std::move(redirect);
}

bool RedirectedMessage(const std::wstring& text, const std::wstring& caption)
{
    if (!Redirect()) {
        return false;
    }
    // Caption first here, the reverse of this function's own parameters.
    Redirect()(caption, text);
    return true;
}
