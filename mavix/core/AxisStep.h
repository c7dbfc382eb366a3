#pragma once
// The axis maximum of a chart of counts or values: the value counted up to a multiple of
// the step, at least the step. The statistics figures and CUiHelper::RoundUpToStep share it.

#include <algorithm>

// Counts value up by one until it is a multiple of step (at most step times) and returns
// it, but at least step; unchanged for a step of 0 or less.
inline int RoundUpToStep(int value, int step)
{
    if (step <= 0)
        return value;
    for (int i = 0; i < step && value % step != 0; ++i)
        ++value;
    return std::max(value, step);
}
