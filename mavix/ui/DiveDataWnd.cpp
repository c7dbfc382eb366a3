/*
 * Fills sixteen controls with texts of the logbook's current dive, in one direction only: exchange
 * formats them through m_fields and reads nothing back. Create places and opens the window, and
 * ShowFields repeats labels and texts whenever the current dive or the unit mode may have changed.
 * The destructor stores the placement that the next Create restores. A click on the close box is
 * handed to the owner through m_closed.
 */
#include "mavix/ui/DiveDataWnd.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/ui/UnitLabels.h"

#include "ui_dlg153.h"

#include <QCloseEvent>

namespace {

const platform::DialogTemplate kTemplate153 = platform::formTemplate<Ui::Dlg153>(153);

constexpr UnitLabel kUnitLabels[] = {
    {1364, 62446, 62447}, {1365, 62446, 62447}, {1362, 62448, 62449},
    {1360, 62454, 62455}, {1367, 62450, 62451}, {1363, 62452, 62453},
};

} // namespace

CDiveDataWnd::CDiveDataWnd(CMavixView* view, QWidget* parent)
    : platform::Dialog(kTemplate153, parent), m_view(view)
{
}

CDiveDataWnd::~CDiveDataWnd()
{
    // A window that Create never opened has no placement worth storing and would overwrite the
    // saved one.
    if (m_created) {
        const QRect r = geometry();
        WindowPlacement place;
        place.left = r.left();
        place.top = r.top();
        // QRect::right() is the last pixel inside, so 1 is added to store an outer edge. Left 100
        // and width 300 give right() 399, stored as 400; Create gets the width back as 400 - 100 =
        // 300.
        place.right = r.right() + 1;
        place.bottom = r.bottom() + 1;
        theSettings.SaveDataWindowPlacement(place);
    }
}

bool CDiveDataWnd::Create()
{
    WindowPlacement place;
    if (theSettings.RestoreDataWindowPlacement(place))
        setGeometry(place.left, place.top, place.right - place.left, place.bottom - place.top);
    openModeless();
    m_created = true;
    return true;
}

bool CDiveDataWnd::initDialog()
{
    // On top of the other windows, where it is.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    SetUnitLabels();
    exchangeData(false);
    return true;
}

void CDiveDataWnd::SetUnitLabels()
{
    SetUnitLabelsOf(*this, kUnitLabels);
}

void CDiveDataWnd::ShowFields()
{
    SetUnitLabels();
    exchangeData(false);
}

void CDiveDataWnd::exchange(platform::DataExchange& dx)
{
    // Dives count from 1. With a number outside 1 ... m_diveCount no formatter runs and every
    // control is emptied, so texts of an earlier dive do not linger.
    const int n = theLogbook.m_currentDive;
    const bool dive = n >= 1 && n <= theLogbook.m_diveCount;
    std::string text;
    auto field = [&](int id, auto format) {
        text.clear();
        if (dive)
            format(text);
        dx.show(id, text);
    };
    field(1042, [&](std::string& s) { m_fields.FormatDateLongOfDive(s, n); });
    field(1043, [&](std::string& s) { m_fields.FormatStartTimeOfDive(s, n); });
    field(1044, [&](std::string& s) { m_fields.FormatPlaceOfDive(s, n); });
    field(1045, [&](std::string& s) { m_fields.FormatSiteOfDive(s, n); });
    field(1046, [&](std::string& s) { m_fields.FormatComputerTypeOfDive(s, n); });
    field(1052, [&](std::string& s) { m_fields.FormatTankVolumeOfDive(s, n); });
    field(1053, [&](std::string& s) { m_fields.FormatMaxDepthOfDive(s, n); });
    field(1054, [&](std::string& s) { m_fields.FormatAverageDepthOfDive(s, n); });
    field(1055, [&](std::string& s) { m_fields.FormatDurationOfDive(s, n); });
    field(1056, [&](std::string& s) { m_fields.FormatWaterTempOfDive(s, n); });
    field(1057, [&](std::string& s) { m_fields.FormatPressureUsedOfDive(s, n); });
    field(1058, [&](std::string& s) { m_fields.FormatAirConsumptionOfDive(s, n); });
    field(1059, [&](std::string& s) { m_fields.FormatDiveTypeOfDive(s, n); });
    field(1060, [&](std::string& s) { m_fields.FormatActivitiesOfDive(s, n); });
    field(1061, [&](std::string& s) { m_fields.FormatAlarmsOfDive(s, n); });
    field(1062, [&](std::string& s) { m_fields.FormatPartnersOfDive(s, n); });
}

void CDiveDataWnd::closeEvent(QCloseEvent* event)
{
    // The close box (not Escape, which does nothing) closes the window for its owner.
    event->ignore();
    // Ignoring the event keeps Qt from closing the widget. Without a callback the window therefore
    // stays open.
    if (m_closed)
        m_closed();
}
