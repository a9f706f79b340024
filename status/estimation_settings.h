#pragma once
// The values of the life span estimation that the snapshots' rated erase counts, the graph and
// the drive window take. The program's (Instance) are filled from the settings file at start and
// changed by the settings dialog; until then, and in a new object, they are the built-in defaults.
#include <cstdint>

class EstimationSettings {
public:
    static constexpr bool kDefaultUseMaximum = false;
    static constexpr std::int32_t kDefaultMLCLimit = 10000;
    static constexpr std::int32_t kDefaultSLCLimit = 100000;
    static constexpr std::uint32_t kDefaultIDXMultiply = 100;  // percent

    static EstimationSettings& Instance();

    EstimationSettings() = default;

    // Estimate from the maximum erase count instead of the average one.
    bool UseMaximum() const { return useMaximum_; }
    // Rated erase count of JMF601/602 drives with MLC flash or flash of no recognised type.
    std::int32_t MLCLimit() const { return mlcLimit_; }
    // Rated erase count of JMF601/602 drives with SLC flash.
    std::int32_t SLCLimit() const { return slcLimit_; }
    // Factor on the maximum P/E count a Barefoot drive reports.
    double BarefootMultiplier() const { return barefootMultiplier_; }

    void SetUseMaximum(bool value) { useMaximum_ = value; }
    void SetMLCLimit(std::int32_t value) { mlcLimit_ = value; }
    void SetSLCLimit(std::int32_t value) { slcLimit_ = value; }
    void SetBarefootMultiplier(double value) { barefootMultiplier_ = value; }
    // The multiplier from the settings key IDXMultiply, a percentage.
    void SetIDXMultiply(std::uint32_t percent);

    void ResetToDefaults();

private:
    bool useMaximum_ = kDefaultUseMaximum;
    std::int32_t mlcLimit_ = kDefaultMLCLimit;
    std::int32_t slcLimit_ = kDefaultSLCLimit;
    double barefootMultiplier_ = kDefaultIDXMultiply / 100.0;
};
