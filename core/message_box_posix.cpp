/*
 * Queues each unredirected box until taken, running a one-shot action inside the next one.
 */
#include "core/message_box_record.h"

#include <utility>

namespace {

std::vector<MessageBoxCall>& Calls()
{
    static std::vector<MessageBoxCall> calls;
    return calls;
}

std::function<void()>& InsideNextBox()
{
    static std::function<void()> action;
    return action;
}

}  // namespace

void ShowSystemModalMessage(OwnerWindow owner, const std::wstring& text, const std::wstring& caption)
{
    // A redirected box is not recorded and leaves the action pending.
    if (RedirectedMessage(text, caption)) {
        return;
    }
    Calls().push_back(MessageBoxCall{owner, text, caption});
    // Emptied before the call, so a box that action shows cannot run it again.
    if (const std::function<void()> action = std::exchange(InsideNextBox(), {})) {
        action();
    }
}

void RunInsideNextMessageBox(std::function<void()> action)
{
    InsideNextBox() = std::move(action);
}

std::vector<MessageBoxCall> TakeMessageBoxCalls()
{
    return std::exchange(Calls(), {});
}
