#pragma once
// Life used as the two further families show it: hundredths of a percent as a percentage with
// two decimals.
#include <cstdint>
#include <string>

// 1234 as "12.34".
std::string LifeUsedText(std::uint32_t hundredths);
