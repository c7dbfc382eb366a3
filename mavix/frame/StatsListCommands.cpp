/*
 * Connects four statistics commands to modal dialogs, each of which opens only when the logbook
 * has dives; the forecast also needs the logbook to exist as a file on disk.
 */
#include "mavix/frame/StatsListCommands.h"

#include "mavix/core/Logbook.h"
#include "mavix/frame/MainFrame.h"
#include "mavix/stats/dialogs/ForecastDlg.h"
#include "mavix/stats/dialogs/FrequencyStatDlgs.h"
#include "mavix/stats/dialogs/MonthStatDlg.h"
#include "platform/base/FileIo.h"

namespace {

bool HasDives() { return theLogbook.m_diveCount > 0; }

// A dialog that only reads the logbook.
template <class Dlg>
void ShowCounts(CMainFrame& frame)
{
    if (!HasDives())
        return;
    Dlg dlg(&frame);
    dlg.runModal();
}

void Forecast(CMainFrame& frame)
{
    // The history lives beside the logbook's own file.
    if (!HasDives() || !theLogbook.m_hasFile || !platform::fileExists(theLogbook.m_logbookPath))
        return;
    CForecastDlg dlg(&frame);
    dlg.runModal();
}

} // namespace

void InstallStatsListCommands(CMainFrame& frame)
{
    // The handlers copy this pointer and use it long after this function has returned, so the
    // frame must live as long as its commands.
    CMainFrame* f = &frame;
    frame.onCommand(32812, [f] { ShowCounts<CSiteStatDlg>(*f); });
    frame.onCommand(32813, [f] { ShowCounts<CPartnerStatDlg>(*f); });
    frame.onCommand(32827, [f] { ShowCounts<CMonthStatDlg>(*f); });
    frame.onCommand(32786, [f] { Forecast(*f); });
}
