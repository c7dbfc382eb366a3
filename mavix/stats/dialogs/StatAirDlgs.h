#pragma once
// The chart windows of the mean air consumption per year (template 175) and per month
// (176): three columns (all, fresh, sea), the overall "Ø:", "Min:" and "Max:" rows, bars
// with two lanes, scrolled and printed over pages as the dives per year and month.

#include "mavix/stats/StatAirCharts.h"
#include "mavix/stats/dialogs/StatCountDlgs.h"

// The controls of the overall rows and the printout of one air-consumption chart.
struct StatAirLayout {
    int axis;
    int mean[3];
    int meanBar;
    int minimum[3];
    int minimumBar;
    int maximum[3];
    int maximumBar;
    unsigned title;
    unsigned subTitle;
    unsigned firstHeader;
};

class CStatAirYearDlg : public CStatScrolledDlg, public CStatAirYearChart {
public:
    CStatAirYearDlg();
    CStatAccumulator& Stats() override { return *this; }
    void DoDataExchange(platform::DataExchange& dx) override;
    void PaintBars() override;
    void BeginPrint() override { CStatAirYearChart::BeginPrint(); }
    bool PrintsPage(int) const override { return m_morePages != 0; }
    void PrintPage(platform::DrawContext& dc, platform::PrintInfo& info) override;

protected:
    void Collect() override { CStatAirYearChart::Collect(); }
    int& BottomKey() override { return m_bottomYear; }
    int LowestBottom() const override { return m_lowestBottomYear; }
    int HighestBottom() const override { return m_lastYear; }
};

class CStatAirMonthDlg : public CStatScrolledDlg, public CStatAirMonthChart {
public:
    CStatAirMonthDlg();
    CStatAccumulator& Stats() override { return *this; }
    void DoDataExchange(platform::DataExchange& dx) override;
    void PaintBars() override;
    void BeginPrint() override { CStatAirMonthChart::BeginPrint(); }
    bool PrintsPage(int) const override { return m_morePages != 0; }
    void PrintPage(platform::DrawContext& dc, platform::PrintInfo& info) override;

protected:
    void Collect() override { CStatAirMonthChart::Collect(); }
    int& BottomKey() override { return m_bottomIndex; }
    int LowestBottom() const override { return kRowsShown; }
    int HighestBottom() const override { return m_monthCount; }
};
