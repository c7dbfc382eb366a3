#pragma once
// The monthly behaviour without its window: the dives of each calendar month, all years
// together, split by fresh water, sea water and chamber, and the scale of their bars.

class CMonthStats {
public:
    // Counts the dated dives of the logbook; the scale is the largest monthly total taken
    // up to a multiple of 10, at least 10.
    void Collect();

    // One slot per calendar month, January first.
    int m_total[12] = {};
    int m_fresh[12] = {};
    int m_sea[12] = {};
    int m_chamber[12] = {};
    float m_scaleMax = 10.0f;
};
