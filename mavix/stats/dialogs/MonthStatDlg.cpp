/*
 * Shows dive counts for twelve months as numbers and bars. initDialog() calls Collect() first,
 * because exchange() and DrawMonthBars() then read the month arrays and m_scaleMax of CMonthStats;
 * the legend takes its colours from the settings instead.
 */
#include "mavix/stats/dialogs/MonthStatDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/ui/UiHelper.h"

#include "ui_dlg204.h"

namespace {

const platform::DialogTemplate kTemplate204 = platform::formTemplate<Ui::Dlg204>(204);

enum : int {
    IDC_FIRST_MONTH = 1184,  // all dives; fresh, sea, chamber and the bar follow, 6 a month
    IDC_MONTH_STEP = 6,
    IDC_SCALE = 1331,
    IDC_LEGEND_FIRST = 1306,
};

} // namespace

CMonthStatDlg::CMonthStatDlg(QWidget* parent) : platform::Dialog(kTemplate204, parent) {}

bool CMonthStatDlg::initDialog()
{
    Collect();
    exchangeData(false);
    // The bars are drawn with every paint from now on.
    DrawMonthBars();
    DrawLegend();
    return true;
}

void CMonthStatDlg::exchange(platform::DataExchange& dx)
{
    theUiHelper.DdxFloat(dx, IDC_SCALE, m_scaleMax, 0);
    for (int i = 0; i < 12; ++i) {
        // Six control numbers are set aside per month. For i = 2 the id is 1184 + 12 = 1196: the
        // total goes to 1196, fresh to 1197, sea to 1198, chamber to 1199, and DrawMonthBars()
        // puts the bar in 1200.
        const int id = IDC_FIRST_MONTH + IDC_MONTH_STEP * i;
        theUiHelper.DdxFloat(dx, id, static_cast<float>(m_total[i]), 0);
        theUiHelper.DdxFloat(dx, id + 1, static_cast<float>(m_fresh[i]), 0);
        theUiHelper.DdxFloat(dx, id + 2, static_cast<float>(m_sea[i]), 0);
        theUiHelper.DdxFloat(dx, id + 3, static_cast<float>(m_chamber[i]), 0);
    }
}

void CMonthStatDlg::DrawMonthBars()
{
    for (int i = 0; i < 12; ++i)
        theUiHelper.DrawTotalBar(*this, IDC_FIRST_MONTH + IDC_MONTH_STEP * i + 4,
                                 static_cast<float>(m_fresh[i]), static_cast<float>(m_sea[i]),
                                 static_cast<float>(m_chamber[i]), m_scaleMax);
}

void CMonthStatDlg::DrawLegend()
{
    for (int k = 0; k < 3; ++k)
        theUiHelper.DrawBar(*this, IDC_LEGEND_FIRST + k, 10, 10, theSettings.m_statColors[k]);
}
