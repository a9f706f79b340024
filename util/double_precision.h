#pragma once
// Formulas meant in double precision. 32-bit x87 code computes in extended precision and rounds
// to double only where a value is stored, so a product just under a half there can round the
// other way than the same product in double; storing each step makes both builds agree.

#include <cfloat>

// value rounded to double precision. Where doubles are computed in double precision already (SSE)
// there is nothing to round, and a loop over a million points need not pay for a store.
inline double InDoublePrecision(double value)
{
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
    return value;
#else
    const volatile double stored = value;
    return stored;
#endif
}
