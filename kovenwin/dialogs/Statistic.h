#pragma once
// The statistics dialog: the dives of the logbook or of the marked rows counted by depth
// class, type and activity, with their shares, on a panel of fixed geometry (InfoPane)
// that printing scales onto paper.

#include "kovenwin/core/DiveSets.h"
#include "platform/ui/Form.h"

#include <vector>

class TStatistic : public platform::Form {
public:
    TStatistic();
    ~TStatistic() override;

    // Counts every dive, or only those of the marked rows of the main window's list.
    void Compute(bool markedOnly);
    void Compute(bool markedOnly, const std::vector<bool>& marked);
    // The six depth-class labels for the desktop's units.
    void FillDepthLabels();
    const TStatisticCounts& Counts() const { return counts_; }

private:
    void showCount(const char* row, int count);
    TStatisticCounts counts_;
};

extern TStatistic* Statistic;
