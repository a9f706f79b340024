#pragma once
// One platform interface of the programs: the implementation put in its place (by a test, or by
// the simulated drives at start), else the platform's own. Not owned.
template <typename Interface>
class PlatformSeam {
public:
    using Platform = Interface& (*)();

    explicit constexpr PlatformSeam(Platform platform) : platform_(platform) {}

    Interface& Get() const { return chosen_ != nullptr ? *chosen_ : platform_(); }

    // nullptr restores the platform's.
    void Use(Interface* chosen) { chosen_ = chosen; }

private:
    Platform platform_;
    Interface* chosen_ = nullptr;
};
