// The x87 unit keeps intermediate floats in 80-bit registers, so an expression such as
// `scale - previous < 0.02f` or `x + w` can see more precision than a float has. The few places
// whose result depends on float rounding (thresholds, angles, text boxes) round through memory.
#pragma once

inline float RoundToSingle(float value)
{
    volatile float stored = value;
    return stored;
}

inline double RoundToDouble(double value)
{
    volatile double stored = value;
    return stored;
}
