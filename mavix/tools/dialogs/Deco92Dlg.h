#pragma once
// The DECO 92 planner (template 131, "Calcul de plongée d'après DECO 92"): a single or
// repetitive air dive planned on the tables, its results as text, its profile drawn with
// the profile clipboard's curve as second profile under a cursor line that follows the
// mouse, copied to the clipboard and printed on one page (print kind 5). The plan it
// shows and edits is the run's theDeco92Plan; the dialog stays open after each plan.

#include "mavix/draw/GraphCursor.h"
#include "mavix/print/PrintJob.h"
#include "mavix/tools/Deco92.h"
#include "platform/gfx/DrawContext.h"
#include "platform/ui/Dialog.h"

#include <QImage>

class CDeco92Dlg : public platform::Dialog, public CPrintable {
public:
    enum {
        kIdCalculate = 1,
        kIdQuit = 2,
        kIdPrint = 11,
        kIdSeaLevel = 1001,
        kIdMountain = 1002,
        kIdRepetitive = 1003,
        kIdGroup = 1004,
        kIdInterval = 1005,
        kIdAirUse = 1006,
        kIdCylinder = 1007,
        kIdPressure = 1008,
        kIdDepth = 1009,
        kIdBottomTime = 1010,
        kIdResult = 1014,
        kIdChart = 1018,
        kIdCopy = 1019,
        kIdPaste = 1020,
        kIdErase = 1021,
        kIdColor = 1022,
        kIdGrid = 1142,
        kIdCrossHair = 1143
    };
    // The chart's plot lies this far inside its control.
    enum { kPlotInset = 24 };

    // Sets up the run's plan on the first opening (its defaults) and takes over a mean
    // consumption the logbook computed since the last opening.
    explicit CDeco92Dlg(QWidget* parent = nullptr);
    ~CDeco92Dlg() override;

    // Plans the record (CDeco92Planner::Plan); the calculated flag follows its success.
    bool Plan(Deco92Plan& plan);
    // "&Calculer": reads the fields and plans the run's plan; the dialog stays open.
    void OnOK();
    // The chart of the plan, in metres whatever the units, with the decompression span and
    // the clipboard's curve when it is shown.
    void DrawPlan();
    // The chart's picture: the plan drawn on a control of this size.
    static QImage PlanImage(const Deco92Plan& plan, int width, int height);

    // Print kind 5: one page with the plan's data, results and chart.
    void PreparePrintDC(platform::DrawContext& dc, platform::PrintInfo& info) override;
    void PrintPage(platform::DrawContext& dc, platform::PrintInfo& info) override;
    // The chart on paper from `top` down (device units), within the page's width and
    // above `bottom`.
    void PrintPlanChart(platform::DrawContext& dc, int top, int pageWidth, int bottom) const;

    // The units of the settings set to metric while it lives: the plan is drawn in metres.
    class MetricUnits {
    public:
        MetricUnits();
        ~MetricUnits();
        MetricUnits(const MetricUnits&) = delete;
        MetricUnits& operator=(const MetricUnits&) = delete;

    private:
        int m_saved;
    };

    CGraphCursor m_cursor;
    bool m_plotRectSet = false;
    int m_calculated = 0;

protected:
    void exchange(platform::DataExchange& dx) override;
    void okPressed() override;
    void showEvent(QShowEvent* event) override;

private:
    void Invalidate();
    void ApplyResultColors();
    void OnRepetitive();
    void OnDrawingSwitch();
    void OnCopy();
    void OnPaste();
    void OnErase();
    void OnColor();
    void OnPrint();
    void OnMouseMove(platform::Point point);
    platform::Rect PlotRect() const;
    platform::Rect PlotDrawingRect() const;
};
