#pragma once
// Gives a variable a value for a scope and puts the one before back at its end, also when the
// scope is left by an exception. Portable: the guards of what Win32 hands out are in
// scoped_handle_win.h.
#include <utility>

template <class T>
class ScopedAssignment {
public:
    ScopedAssignment(T& variable, T value) : variable_(variable), previous_(std::exchange(variable, std::move(value)))
    {
    }
    ~ScopedAssignment() { variable_ = std::move(previous_); }
    ScopedAssignment(const ScopedAssignment&) = delete;
    ScopedAssignment& operator=(const ScopedAssignment&) = delete;

private:
    T& variable_;
    T previous_;
};
