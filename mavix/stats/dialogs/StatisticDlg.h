#pragma once
// The statistics launcher "Statistiques" (template 161): modal to the main frame, it owns
// the eleven chart objects and shows the chosen one's window beside itself, 150 pixels
// right and 24 down or at the corner stored last; it keeps both corners in the settings,
// shows the colour legend, opens the statistics colour dialog and prints the chosen chart
// as print kind 7.

#include "mavix/print/PrintJob.h"
#include "mavix/stats/dialogs/StatChartDlg.h"
#include "platform/ui/Dialog.h"

#include <array>
#include <memory>

// The chart chosen last, kept for the program run: 0 per year, 1 per month, 2 depth,
// 3 duration, 4 temperature, 5 suit, 6 weather, 7 dive type, 8 activity, 9 air per year,
// 10 air per month.
extern int theStatChartChoice;

class CStatisticDlg : public platform::Dialog, public CPrintable {
public:
    enum { kCharts = 11 };
    static constexpr int kOffsetX = 150;
    static constexpr int kOffsetY = 24;

    explicit CStatisticDlg(QWidget* parent = nullptr);
    ~CStatisticDlg() override;

    CStatChartDlg& Chart(int index) const;
    // The index of the chart whose window is open, -1 for none.
    int OpenIndex() const { return m_open; }
    void OpenChart();
    void CloseChart();

    void PreparePrintDC(platform::DrawContext& dc, platform::PrintInfo& info) override;
    void PrintPage(platform::DrawContext& dc, platform::PrintInfo& info) override;

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
    void closing() override;

private:
    void OnChoice();
    void OnColor();
    void OnPrint();
    void PaintLegend();
    int ChosenIndex() const;

    std::array<std::unique_ptr<CStatChartDlg>, kCharts> m_charts;
    int m_open = -1;
};
