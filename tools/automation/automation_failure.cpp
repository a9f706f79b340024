/*
 * Gathers a failure message through operator<< and reports it when the object is destroyed, for a
 * temporary at the end of its statement. The handler and the count are shared by the whole
 * process.
 */
#include "tools/automation/automation_failure.h"

#include "util/text_convert.h"

#include <cstdio>
#include <utility>

namespace {

struct FailureState {
    AutomationFailureHandler handler;
    int count = 0;
};

FailureState& State()
{
    // Built at first use, so a failure reported during static initialization finds it ready.
    static FailureState state;
    return state;
}

}  // namespace

AutomationFailure::~AutomationFailure()
{
    FailureState& state = State();
    ++state.count;
    if (state.handler) {
        state.handler(text_.str());
    } else {
        std::fprintf(stderr, "automation: %s\n", text_.str().c_str());
    }
}

AutomationFailure& AutomationFailure::operator<<(const std::wstring& value)
{
    text_ << ToNarrow(value);
    return *this;
}

AutomationFailureHandler SetAutomationFailureHandler(AutomationFailureHandler handler)
{
    return std::exchange(State().handler, std::move(handler));
}

int AutomationFailureCount()
{
    return State().count;
}
