// Natively there is no Windows to ask: nothing is known.
#include "optimizer/system_state.h"

namespace {

class PosixSystemState : public ISystemState {
public:
    std::optional<std::uint64_t> FileSize(const std::wstring&) override { return std::nullopt; }
    std::wstring SystemDrive() override { return L"C:"; }
    std::optional<bool> ScheduledOptimisation() override { return std::nullopt; }
};

}  // namespace

ISystemState& PlatformSystemState()
{
    static PosixSystemState state;
    return state;
}
