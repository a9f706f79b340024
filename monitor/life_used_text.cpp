/*
 * Splits the number with integer arithmetic, so nothing is rounded.
 */
#include "monitor/life_used_text.h"

std::string LifeUsedText(std::uint32_t hundredths)
{
    const std::uint32_t fraction = hundredths % 100;
    // 1205 leaves fraction 5; ".0" makes it "12.05", not "12.5".
    return std::to_string(hundredths / 100) + (fraction < 10 ? ".0" : ".") + std::to_string(fraction);
}
