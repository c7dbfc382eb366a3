/*
 * Copies one of five fixed tables of minutes into the caller's array. Entry i belongs to a depth
 * of 12 + 3i metres, so index 3 is 21 m, which is 31 minutes in the first table.
 */
#include "mavix/tools/NoDecoLimits.h"

#include <algorithm>
#include <iterator>

namespace {

// Minutes, one line a table.
const double kDeco92Sea[kNoDecoDepths] = {142, 72, 44, 31, 23, 18, 14, 12, 10, 8, 7, 6, 5, 4, 4, 3, 3, 2};
const double kDeco92Mountain[kNoDecoDepths] = {116, 61, 39, 27, 20, 16, 13, 11, 9, 7, 6, 5, 4, 4, 3, 2, 2, 1};
const double kUsNavy[kNoDecoUsNavyDepths] = {200, 100, 60, 50, 40, 30, 25, 20, 15, 10, 10, 5};
const double kCorvexLow[kNoDecoDepths] = {141, 70, 49, 38, 29, 22, 17, 14, 12, 10, 9, 8, 7, 6, 5, 5, 4, 4};
const double kCorvexHigh[kNoDecoDepths] = {98, 51, 36, 28, 23, 17, 13, 11, 9, 8, 7, 6, 6, 5, 4, 4, 3, 3};

template <int N>
void Load(double values[kNoDecoValues], const double (&table)[N])
{
    // Clearing first leaves 0 in the entries a shorter table does not reach, instead of values
    // from an earlier load. N must not exceed kNoDecoValues.
    std::fill(values, values + kNoDecoValues, 0.0);
    std::copy(std::begin(table), std::end(table), values);
}

} // namespace

void LoadDeco92Limits(double values[kNoDecoValues], int seaLevel)
{
    if (seaLevel)
        Load(values, kDeco92Sea);
    else
        Load(values, kDeco92Mountain);
}

void LoadCorvexLimits(double values[kNoDecoValues], int lowAltitude)
{
    if (lowAltitude)
        Load(values, kCorvexLow);
    else
        Load(values, kCorvexHigh);
}

void LoadUsNavyLimits(double values[kNoDecoValues])
{
    Load(values, kUsNavy);
}
