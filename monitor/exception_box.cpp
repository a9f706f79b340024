/*
 * Runs a step in a try block: true when it returns, an error box and false on a std::exception.
 */
#include "monitor/exception_box.h"

#include "core/error_box.h"
#include "util/text_convert.h"

#include <exception>

bool RunShowingException(OwnerWindow owner, const std::wstring& caption, const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        ShowErrorBox(owner, ToWide(e.what()), caption);
        return false;
    }
}
