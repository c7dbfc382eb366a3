#pragma once
// The frame every statistics chart window shares. The chart object lives as long as the
// launcher and holds the figures (its second base, a chart of mavix/stats); its window
// comes and goes: Create makes it, modeless and without owner, from the template, with a
// caption and no close button, deaf to Escape, at the corner the launcher gave; the
// launcher destroys it again.
//
// The band and value-kind charts share the year choice: radios 1024 "&Total" / 1026
// "&Année", the year field 1416 (a year from the first dive's to this one, or the field
// shows the year it had again) and its up-down control 1417, enabled in year mode.

#include "mavix/stats/StatAccumulator.h"
#include "platform/gfx/DrawContext.h"
#include "platform/print/PrintInfo.h"
#include "platform/ui/Dialog.h"

#include <QRect>

#include <memory>
#include <string>

class CStatChartDlg {
public:
    explicit CStatChartDlg(const platform::DialogTemplate& tmpl);
    virtual ~CStatChartDlg();
    CStatChartDlg(const CStatChartDlg&) = delete;
    CStatChartDlg& operator=(const CStatChartDlg&) = delete;

    // The figures of the chart.
    virtual CStatAccumulator& Stats() = 0;

    // Set by the launcher before Create; only the left and top are used.
    QRect m_placement;
    // Makes the window and shows it; false when it exists already.
    virtual bool Create();
    // Destroys the window (OnDestroy first); the chart stays.
    void DestroyWindow();
    platform::Dialog* Window() const;
    // The top-left corner of the window; false without one.
    bool GetCorner(QPoint& corner) const;

    // --- print kind 7 ---
    // Before printing (the year and month charts start at their first row).
    virtual void BeginPrint() {}
    // Whether page (1-based) is printed.
    virtual bool PrintsPage(int page) const { return page == 1; }
    virtual void PrintPage(platform::DrawContext& dc, platform::PrintInfo& info) = 0;

    // --- the window's side, called by the window ---
    virtual void OnInitDialog();
    virtual void DoDataExchange(platform::DataExchange& dx) = 0;
    virtual void OnDestroy() {}
    virtual void PaintBars() = 0;

protected:
    // The window (there is one while these run).
    platform::Dialog& Wnd() const;
    bool HasWindow() const { return Window() != nullptr; }
    // Reads or writes the controls; false without a window or when a read failed.
    bool UpdateData(bool fromControls);
    // The year choice of the band and value-kind charts.
    void ExchangeYearChoice(platform::DataExchange& dx);
    // The up-down control's range and enabling, and the focus on radio 1024.
    void InitYearChoice();
    // Handlers of the year radios and the year field: read, enable the up-down control,
    // gather, paint, write. A change the program writes into the field is no choice.
    void InstallYearChoice();
    // Reads, gathers, paints and writes (the handlers' common steps).
    void Regather();
    virtual void Collect() = 0;
    bool m_writing = false;  // a write of the controls is under way

private:
    class ChartWindow;
    const platform::DialogTemplate& m_template;
    std::unique_ptr<ChartWindow> m_window;
};

// Texts of the string table with their placeholders filled (%d and %s in order).
std::string StatText(unsigned id, const std::vector<std::string>& args = {});
// The unit texts of the units shown.
std::string StatDepthUnit();
std::string StatTempUnit();
std::string StatAirUnit();
