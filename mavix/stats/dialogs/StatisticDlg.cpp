/*
 * Runs a chart launcher: radio buttons pick one of the owned chart objects, and that chart appears
 * in a window of its own beside the dialog. The choice lives in theStatChartChoice, which outlasts
 * the dialog, while m_open tells which chart window exists now. Choosing, changing colours and
 * printing each close the open chart first and open the chosen one at the end. During printing the
 * job calls back into PreparePrintDC and PrintPage, which hand over to the chosen chart.
 */
#include "mavix/stats/dialogs/StatisticDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/stats/dialogs/StatAirDlgs.h"
#include "mavix/stats/dialogs/StatCountDlgs.h"
#include "mavix/stats/dialogs/StatValueDlgs.h"
#include "mavix/ui/ColorDlgs.h"
#include "mavix/ui/UiHelper.h"

#include "ui_dlg161.h"

#include <algorithm>

int theStatChartChoice = 0;

namespace {

const platform::DialogTemplate kTemplate161 = platform::formTemplate<Ui::Dlg161>(161);

enum : int {
    IDC_COLOR = 1332,
    IDC_PRINT = 11,
    IDC_LEGEND_FIRST = 1306,  // 1306 ... 1310
};

// The radio buttons of the charts, by chart index (the template's tab order).
const std::initializer_list<int> kChoiceIds = {1024, 1026, 1027, 1028, 1029, 1030,
                                               1031, 1033, 1032, 1139, 1140};

} // namespace

// The order here must match kChoiceIds, since the position in both is the chart index: button 1033
// stands at index 7 and opens the dive-type chart, 1032 at index 8 the activity chart.
CStatisticDlg::CStatisticDlg(QWidget* parent) : platform::Dialog(kTemplate161, parent)
{
    // The year, month and air-consumption charts gather here; the others when their
    // window opens.
    m_charts = {std::make_unique<CStatYearDlg>(),     std::make_unique<CStatMonthDlg>(),
                std::make_unique<CStatDepthDlg>(),    std::make_unique<CStatDurationDlg>(),
                std::make_unique<CStatTempDlg>(),     std::make_unique<CStatSuitDlg>(),
                std::make_unique<CStatWeatherDlg>(),  std::make_unique<CStatDiveTypeDlg>(),
                std::make_unique<CStatActivityDlg>(), std::make_unique<CStatAirYearDlg>(),
                std::make_unique<CStatAirMonthDlg>()};
}

CStatisticDlg::~CStatisticDlg() { CloseChart(); }

// An index out of range is clamped: -1 gives chart 0, and 11 gives chart 10.
CStatChartDlg& CStatisticDlg::Chart(int index) const
{
    return *m_charts[std::size_t(std::clamp(index, 0, kCharts - 1))];
}

int CStatisticDlg::ChosenIndex() const { return std::clamp(theStatChartChoice, 0, kCharts - 1); }

bool CStatisticDlg::initDialog()
{
    const bool r = platform::Dialog::initDialog();
    int x = 0;
    int y = 0;
    // The dialog needs its final corner before OpenChart runs, which places the chart relative to
    // it when no chart corner is stored.
    if (theSettings.RestoreStatMainWindowPos(x, y))
        moveCorner(QPoint(x, y));
    else
        placeAsShown();  // where it will show, so that the chart can stand beside it
    for (int id : kChoiceIds)
        onClicked(id, [this] { OnChoice(); });
    onClicked(IDC_COLOR, [this] { OnColor(); });
    onClicked(IDC_PRINT, [this] { OnPrint(); });
    PaintLegend();
    OpenChart();
    return r;
}

void CStatisticDlg::exchange(platform::DataExchange& dx)
{
    int choice = ChosenIndex();
    dx.radio(kChoiceIds, choice);
    // A value outside the chart range leaves the previous choice standing.
    if (choice >= 0 && choice < kCharts)
        theStatChartChoice = choice;
}

void CStatisticDlg::closing()
{
    const QPoint here = corner();
    theSettings.SaveStatMainWindowPos(here.x(), here.y());
    CloseChart();
}

void CStatisticDlg::OpenChart()
{
    // Close any open chart before calling this: m_open is overwritten, and CloseChart could then
    // no longer reach the earlier window.
    const int index = ChosenIndex();
    QRect place(corner(), size());
    place.translate(kOffsetX, kOffsetY);
    int x = 0;
    int y = 0;
    // A stored corner replaces the offset one, but the size stays that of this dialog.
    if (theSettings.RestoreStatSubWindowPos(x, y))
        place.moveTopLeft(QPoint(x, y));
    CStatChartDlg& chart = Chart(index);
    chart.m_placement = place;
    m_open = index;
    chart.Create();
}

void CStatisticDlg::CloseChart()
{
    if (m_open < 0)
        return;
    // Goes by m_open, not by the choice: when OnChoice calls this, the choice already names the
    // next chart. The corner has to be read before the window is destroyed.
    CStatChartDlg& chart = Chart(m_open);
    QPoint corner;
    const bool placed = chart.GetCorner(corner);
    chart.DestroyWindow();
    if (placed)
        theSettings.SaveStatSubWindowPos(corner.x(), corner.y());
    m_open = -1;
}

void CStatisticDlg::OnChoice()
{
    exchangeData(true);
    CloseChart();
    OpenChart();
}

void CStatisticDlg::OnColor()
{
    CloseChart();
    CStatColorDlg dlg(this);
    if (dlg.runModal() == platform::kResultOk) {
        // The colour dialog's working copy becomes the active set only on OK; after a cancel the
        // chart reopens in the old colours.
        std::copy_n(theSettings.m_statColorsWork, CAppSettings::kStatColors,
                    theSettings.m_statColors);
        PaintLegend();
    }
    OpenChart();
}

void CStatisticDlg::OnPrint()
{
    CloseChart();
    Chart(ChosenIndex()).BeginPrint();
    thePrintJob.SetDialog(CPrintJob::kStatistics, this);
    // Printing has ended (or was cancelled) when this returns.
    thePrintJob.StartNow(CPrintJob::kStatistics);
    OpenChart();
}

void CStatisticDlg::PreparePrintDC(platform::DrawContext& dc, platform::PrintInfo& info)
{
    // The page loop draws in the 0.1 mm mapping already; only whether the page exists is
    // decided here.
    (void)dc;
    // The activity chart, for one, accepts pages 1 and 2, so page 3 ends its printout.
    info.continuePrinting = Chart(ChosenIndex()).PrintsPage(info.currentPage);
}

void CStatisticDlg::PrintPage(platform::DrawContext& dc, platform::PrintInfo& info)
{
    Chart(ChosenIndex()).PrintPage(dc, info);
}

void CStatisticDlg::PaintLegend()
{
    for (int i = 0; i < CAppSettings::kStatColors; ++i)
        theUiHelper.DrawBar(*this, IDC_LEGEND_FIRST + i, 10, 10, theSettings.m_statColors[i]);
}
