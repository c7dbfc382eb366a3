#pragma once
// The breath-warning scale: the 25 positions of its scroll bar and the values the
// computer keeps, 25 to 97, on an exponential curve. Its two constants are computed once
// at start and held as six-byte reals.

#include "platform/base/Real48.h"

#include <cstdint>

extern platform::Real48 BreathScaleA;  // 0.140625 / (e - 1)
extern platform::Real48 BreathScaleB;  // 0.048828125 - BreathScaleA

constexpr int kBreathPositions = 25;  // 0 to 24

void InitBreathScale();

// The value of a position: Round((A exp(p / 24) + B) x 512).
int BreathValue(int position);
// The position of a value read: Round(24 ln((value / 512 - B) / A)), kept to 0 ... 24.
int BreathPosition(std::uint8_t value);
