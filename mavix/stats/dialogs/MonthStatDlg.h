#pragma once
// Template 204: the dives per calendar month with their fresh-water, sea-water and chamber
// counts, each month's bar in the statistics colours against one scale, and the legend.

#include "mavix/stats/MonthStats.h"
#include "platform/ui/Dialog.h"

class CMonthStatDlg : public CMonthStats, public platform::Dialog {
public:
    explicit CMonthStatDlg(QWidget* parent = nullptr);

    void DrawMonthBars();
    void DrawLegend();

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
};
