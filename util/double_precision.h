#pragma once
// Formulas meant in double precision. 32-bit x87 code computes in extended precision and rounds
// to double only where a value is stored, so a product just under a half there can round the
// other way than the same product in double; storing each step makes both builds agree.

// value rounded to double precision.
inline double InDoublePrecision(double value)
{
    const volatile double stored = value;
    return stored;
}
