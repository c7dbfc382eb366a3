/*
 * Carries four bits of the alarm word to and from check boxes, one table row per box.
 */
#include "mavix/ui/AlarmDlg.h"

#include "ui_dlg213.h"

namespace {

const platform::DialogTemplate kTemplate213 = platform::formTemplate<Ui::Dlg213>(213);

struct AlarmBox {
    int id;
    int bit;
};
constexpr AlarmBox kBoxes[] = {{1440, 0}, {1441, 3}, {1442, 4}, {1443, 5}};

} // namespace

CAlarmDlg::CAlarmDlg(QWidget* parent) : platform::Dialog(kTemplate213, parent) {}

void CAlarmDlg::exchange(platform::DataExchange& dx)
{
    for (const AlarmBox& box : kBoxes) {
        // Taken from the word first, so that filling the controls shows 0x0008 as box 1441
        // checked.
        int on = (m_alarms >> box.bit) & 1;
        dx.check(box.id, on);
        if (dx.fromControls())
            m_alarms = static_cast<std::uint16_t>(on ? m_alarms | (1u << box.bit)
                                                     : m_alarms & ~(1u << box.bit));
    }
}
