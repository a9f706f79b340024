#include "optimizer/current_optimizer_engine.h"

std::shared_ptr<CSettingForSSD>& CurrentOptimizerEngine()
{
    static std::shared_ptr<CSettingForSSD> engine;
    return engine;
}

CSettingForSSD& MakeNewOptimizerEngine()
{
    // The old engine goes first: its keys and handles are closed before the new one opens its own.
    CurrentOptimizerEngine().reset();
    CurrentOptimizerEngine() = std::make_shared<CSettingForSSD>();
    return *CurrentOptimizerEngine();
}
