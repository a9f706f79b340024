#pragma once
// What the automation could not do (no window, a program that did not start or end). The
// whole-program tests turn each into a test failure; the demo driver prints it and fails.
#include <functional>
#include <sstream>
#include <string>

class AutomationFailure {
public:
    AutomationFailure() = default;
    AutomationFailure(const AutomationFailure&) = delete;
    AutomationFailure& operator=(const AutomationFailure&) = delete;
    // Hands the text to the handler.
    ~AutomationFailure();

    template <typename T>
    AutomationFailure& operator<<(const T& value)
    {
        text_ << value;
        return *this;
    }
    AutomationFailure& operator<<(const std::wstring& value);
    AutomationFailure& operator<<(const wchar_t* value) { return *this << std::wstring(value); }

private:
    std::ostringstream text_;
};

// Who hears of failures from now on; by default they go to standard error. Returns the former.
using AutomationFailureHandler = std::function<void(const std::string&)>;
AutomationFailureHandler SetAutomationFailureHandler(AutomationFailureHandler handler);

// The number of failures reported since the program began.
int AutomationFailureCount();
