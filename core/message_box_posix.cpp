#include "core/message_box_record.h"

#include <utility>

namespace {

std::vector<MessageBoxCall>& Calls()
{
    static std::vector<MessageBoxCall> calls;
    return calls;
}

}  // namespace

void ShowSystemModalMessage(OwnerWindow owner, const std::wstring& text, const std::wstring& caption)
{
    Calls().push_back(MessageBoxCall{owner, text, caption});
}

std::vector<MessageBoxCall> TakeMessageBoxCalls()
{
    return std::exchange(Calls(), {});
}
