#pragma once
// The no-decompression limits of five tables, for depths of 12, 15, 18 ... m: DECO 92 at
// sea level and in a mountain lake, the US Navy table, and the Corvex computers' at low
// and at high altitude. The loaders clear their 20 values and copy the table's 18 (the US
// Navy's 12) in order.

constexpr int kNoDecoValues = 20;
constexpr int kNoDecoDepths = 18;     // 12 to 63 m
constexpr int kNoDecoUsNavyDepths = 12;  // 12 to 45 m

// seaLevel non-zero: 0 to 700 m; 0: 701 to 1500 m.
void LoadDeco92Limits(double values[kNoDecoValues], int seaLevel);
// lowAltitude non-zero: 0 to 900 m; 0: 1750 to 2700 m.
void LoadCorvexLimits(double values[kNoDecoValues], int lowAltitude);
void LoadUsNavyLimits(double values[kNoDecoValues]);
