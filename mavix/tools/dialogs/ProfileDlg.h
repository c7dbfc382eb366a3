#pragma once
// The profile window (template 138, "Profil de plongée"): the current dive at full size,
// replayed under the mouse. The list at the left holds every dive; the chart shows the
// profile with its decompression line, a mean-depth line and the profile clipboard's
// curve as second profile; the strip below shows the warning lanes. Over the chart a
// cursor line follows the mouse, and for the sample under it a small computer display
// (minute, depth, deepest point so far, tank pressure left), three level bars and the
// gauges are drawn. The window is modal, resizable, keeps its place, and may open the
// dive data window beside it.

#include "mavix/core/DiveFields.h"
#include "mavix/draw/Chart.h"
#include "mavix/draw/GraphCursor.h"
#include "platform/gfx/DrawContext.h"
#include "platform/ui/Dialog.h"

#include <QImage>

#include <memory>

class CDiveDataWnd;
class CMavixView;

class CProfileDlg : public platform::Dialog {
public:
    enum {
        kIdList = 1039,
        kIdChart = 1067,
        kIdLanes = 1140,
        kIdCopy = 1019,
        kIdPaste = 1020,
        kIdErase = 1021,
        kIdColor = 1022,
        kIdDeco = 1023,
        kIdGrid = 1142,
        kIdCrossHair = 1143,
        kIdMeanDepth = 1144,
        kIdDataWindow = 1145,
        kIdDisplay = 1151,
        kIdDepth = 1148,
        kIdMinute = 1147,
        kIdMaxDepth = 1146,
        kIdPressure = 1149,
        kIdComputerType = 1046,
        kIdLevelScale = 1154,
        kIdLevelBars = 1152,
        kIdGauges = 1153
    };
    // The chart's plot lies this far inside its control.
    enum { kPlotLeft = 26, kPlotInset = 24 };

    explicit CProfileDlg(CMavixView* view, QWidget* parent = nullptr);
    ~CProfileDlg() override;

    // Level bars, gauges, chart and lane strip of the current dive, the cursor line put
    // back over the chart.
    void Redraw();
    // Tracks the cursor again at the last mouse position (after the chart was drawn).
    void RedrawCursor();
    // Fits the list, the chart and the strip to the window's size.
    void LayoutControls();
    // The largest depth (metres, positive) of samples 0 ... n of the current dive.
    double MaxDepthUpTo(int n) const;
    // The tank pressure in bar left after sample n of the current dive, -1 without a tank.
    double RemainingPressure(int n) const;
    // The gauge panel; maxMark in hundredths of a metre (32767 none).
    void DrawGauges(int hasProfile, double consumption, double level, double depth,
                    double remainingPressure, double maxMark);
    // What a paint of the window does: Redraw, then the first fill of the list.
    void OnPaint();

    CDiveFields m_fields;
    CGraphCursor m_cursor;
    bool m_plotRectSet = false;
    int m_cursorSample = 0;
    std::unique_ptr<CDiveDataWnd> m_dataWindow;
    bool m_dataWindowOpen = false;
    bool m_initialised = false;
    platform::Point m_lastMouse;
    int m_meanDepthLine = 0;
    CMavixView* m_view;

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
    void closing() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnListSelection();
    void OnCopy();
    void OnPaste();
    void OnErase();
    void OnColor();
    void OnDeco92();
    void OnDrawingSwitch();
    void OnDataWindowSwitch();
    void OnDataWindowClosed();
    void OnMouseMove(platform::Point point);
    void FillList();
    void SetUnitLabels();
    void ApplyDisplayColors();
    void OpenDataWindow();
    void CloseDataWindow();
    // Writes the grid, cross-hair and data-window switches to the settings file at once.
    void SaveSwitches() const;
    void OnDestroy();
    void PostMainViewPaint() const;

    void DrawLevelBarsAndGauges();
    void DrawLevelBars();
    void DrawChart();
    void DrawLanes();
    QImage ControlBitmap(const QWidget* control, bool raw) const;
    CChart ProfileChart(int left, int top, int width, int height) const;
    // The plot in the window's client coordinates, and in the chart control's own.
    platform::Rect PlotRect() const;
    platform::Rect PlotDrawingRect() const;

    bool m_destroyed = false;
};
