#pragma once
// The chart windows that count dives: per year (template 163) and per month (164), both
// scrolled and printed over pages, and per depth (165), duration (167) and water
// temperature (168) band, each with its summaries, printed on one page.

#include "mavix/stats/StatCountCharts.h"
#include "mavix/stats/dialogs/StatChartDlg.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CStatPage;

// The scrolled rows of the year and month charts (and of the air-consumption charts):
// the bottom row's key moves within lowest ... highest.
class CStatScrolledDlg : public CStatChartDlg {
public:
    using CStatChartDlg::CStatChartDlg;
    void OnInitDialog() override;

protected:
    virtual int& BottomKey() = 0;
    virtual int LowestBottom() const = 0;
    virtual int HighestBottom() const = 0;

    // The rows first ... last of a page from the print position on: rows without a value
    // are skipped until one has been printed; the page ends before the footer and the
    // position moves on, or the totals follow the last row.
    struct PagedRows {
        int first;
        int last;
        int& position;
        int& started;
        int& more;
    };
    static void PrintPagedRows(CStatPage& page, int pageNumber, PagedRows rows,
                               const std::function<bool(int key)>& hasValue,
                               const std::function<void(int key)>& printRow,
                               const std::function<void()>& printTotals);
};

class CStatYearDlg : public CStatScrolledDlg, public CStatYearChart {
public:
    CStatYearDlg();
    CStatAccumulator& Stats() override { return *this; }
    void DoDataExchange(platform::DataExchange& dx) override;
    void PaintBars() override;
    void BeginPrint() override { CStatYearChart::BeginPrint(); }
    bool PrintsPage(int) const override { return m_morePages != 0; }
    void PrintPage(platform::DrawContext& dc, platform::PrintInfo& info) override;

protected:
    void Collect() override { CStatYearChart::Collect(); }
    int& BottomKey() override { return m_bottomYear; }
    int LowestBottom() const override { return m_lowestBottomYear; }
    int HighestBottom() const override { return m_lastYear; }
};

class CStatMonthDlg : public CStatScrolledDlg, public CStatMonthChart {
public:
    CStatMonthDlg();
    CStatAccumulator& Stats() override { return *this; }
    void DoDataExchange(platform::DataExchange& dx) override;
    void PaintBars() override;
    void BeginPrint() override { CStatMonthChart::BeginPrint(); }
    bool PrintsPage(int) const override { return m_morePages != 0; }
    void PrintPage(platform::DrawContext& dc, platform::PrintInfo& info) override;

protected:
    void Collect() override { CStatMonthChart::Collect(); }
    int& BottomKey() override { return m_bottomIndex; }
    int LowestBottom() const override { return kRowsShown; }
    int HighestBottom() const override { return m_monthCount; }
};

// What sets one band chart apart: the controls of its summaries (all, fresh, sea,
// chamber; 0 where it has none), their decimals, and its printout.
struct StatBandLayout {
    std::array<int, 4> sum, sumAsTime, mean, minimum, maximum;
    int decimals;
    int meanDecimals;
    unsigned title;
    unsigned subTitle;
    unsigned subTitleYear;
    unsigned firstHeader;
};

class CStatBandDlg : public CStatChartDlg, public CStatBandChart {
public:
    CStatBandDlg(const platform::DialogTemplate& tmpl, Band band, const StatBandLayout& layout);
    CStatAccumulator& Stats() override { return *this; }
    bool Create() override;
    void OnInitDialog() override;
    void DoDataExchange(platform::DataExchange& dx) override;
    void PaintBars() override;
    void PrintPage(platform::DrawContext& dc, platform::PrintInfo& info) override;

    // The row labels of the printout.
    std::vector<std::string> PrintedRowLabels() const;

protected:
    void Collect() override { CStatBandChart::Collect(); }
    // The labels and unit captions of the rows on screen (the depth and temperature charts).
    virtual void LabelRows() {}
    // The summary lines of the printout.
    virtual void PrintSummaries(CStatPage& page) = 0;
    // One summary line: the label at 15 mm, each value not 0 at the columns.
    void PrintSummaryLine(CStatPage& page, unsigned label, const float values[4],
                          int decimals, const std::string& unit);

    const StatBandLayout& m_layout;
};

class CStatDepthDlg : public CStatBandDlg {
public:
    CStatDepthDlg();
    void DoDataExchange(platform::DataExchange& dx) override;
    void OnInitDialog() override;

protected:
    void LabelRows() override;
    void PrintSummaries(CStatPage& page) override;
};

class CStatDurationDlg : public CStatBandDlg {
public:
    CStatDurationDlg();

protected:
    void PrintSummaries(CStatPage& page) override;
};

class CStatTempDlg : public CStatBandDlg {
public:
    CStatTempDlg();

protected:
    void LabelRows() override;
    void PrintSummaries(CStatPage& page) override;
};

// The four figures of a category of the band summaries: sums, means, minima or maxima.
std::array<float, 4> SummaryFigures(const StatSummary (&summaries)[4], float StatSummary::*field);
