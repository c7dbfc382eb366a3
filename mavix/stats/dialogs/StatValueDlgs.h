#pragma once
// The chart windows with value kinds: per suit kind (template 169, with the suit-model
// list), per weather (170), per dive type (171) and per activity (174). Each shows counts,
// percentages, or the means, minima or maxima of depth, duration or air consumption, and
// prints its sections of counts and values (the activity chart over two pages).

#include "mavix/stats/StatValueCharts.h"
#include "mavix/stats/dialogs/StatChartDlg.h"

#include <string>
#include <vector>

class CStatPage;

// What sets one value-kind chart's printout apart.
struct StatValueLayout {
    unsigned title;
    // Section titles, all dives and year mode, for counts, depth, duration, air.
    unsigned sections[4][2];
    unsigned firstHeaderId;     // the first column's header, or
    std::string firstHeader;    // this text when the id is 0
    std::vector<std::string> columnTitles;  // empty: those of the string table
    bool chamberColumn = true;              // false: none in any section
};

class CStatValueDlg : public CStatChartDlg {
public:
    CStatValueDlg(const platform::DialogTemplate& tmpl, const StatValueLayout& layout);
    CStatAccumulator& Stats() override { return Chart(); }
    bool Create() override;
    void OnInitDialog() override;
    void DoDataExchange(platform::DataExchange& dx) override;
    void PaintBars() override;
    void PrintPage(platform::DrawContext& dc, platform::PrintInfo& info) override;

    // The row labels of the printout.
    virtual std::vector<std::string> PrintedRowLabels() const = 0;

protected:
    virtual CStatValueChart& Chart() = 0;
    void Collect() override;
    // After each gathering while the window exists (the suit-model list).
    virtual void Gathered() {}
    // The selector radios are for kinds 2-4.
    void EnableSelector();
    // One section of the printout: gathered with its kind, title, headers and rows.
    void PrintSection(CStatPage& page, int section, bool chamber);

    const StatValueLayout& m_layout;
};

class CStatSuitDlg : public CStatValueDlg, public CStatSuitChart {
public:
    CStatSuitDlg();
    void OnInitDialog() override;
    void OnDestroy() override;
    std::vector<std::string> PrintedRowLabels() const override;
    // Builds the list 1112 from the table: its two columns anew, then one item an entry.
    void FillModelList();

protected:
    CStatValueChart& Chart() override { return *this; }
    void Gathered() override { FillModelList(); }

private:
    bool m_listColumns = false;  // the list's columns exist
};

class CStatWeatherDlg : public CStatValueDlg, public CStatWeatherChart {
public:
    CStatWeatherDlg();
    std::vector<std::string> PrintedRowLabels() const override;

protected:
    CStatValueChart& Chart() override { return *this; }
};

class CStatDiveTypeDlg : public CStatValueDlg, public CStatDiveTypeChart {
public:
    CStatDiveTypeDlg();
    std::vector<std::string> PrintedRowLabels() const override;

protected:
    CStatValueChart& Chart() override { return *this; }
};

class CStatActivityDlg : public CStatValueDlg, public CStatActivityChart {
public:
    CStatActivityDlg();
    std::vector<std::string> PrintedRowLabels() const override;
    bool PrintsPage(int page) const override { return page == 1 || page == 2; }
    // Page 1 counts and depth, page 2 duration and air consumption.
    void PrintPage(platform::DrawContext& dc, platform::PrintInfo& info) override;

protected:
    CStatValueChart& Chart() override { return *this; }
};
