#include "monitor/page_controls_record.h"

#include <utility>

namespace {

std::vector<PageCall>& Calls()
{
    static std::vector<PageCall> calls;
    return calls;
}

void Record(PageCall::Kind kind, PageWindow page, int control = 0, std::wstring text = {},
            std::uint64_t number = 0)
{
    Calls().push_back(PageCall{kind, page, control, std::move(text), number});
}

}  // namespace

void ShowPageWindow(PageWindow page)
{
    Record(PageCall::Kind::kShow, page);
}

void HidePageWindow(PageWindow page)
{
    Record(PageCall::Kind::kHide, page);
}

void SetPageItemText(PageWindow page, int control, const std::wstring& text)
{
    Record(PageCall::Kind::kText, page, control, text);
}

void SetPageItemNumber(PageWindow page, int control, std::uint64_t value)
{
    Record(PageCall::Kind::kNumber, page, control, {}, value);
}

std::vector<PageCall> TakePageCalls()
{
    return std::exchange(Calls(), {});
}
