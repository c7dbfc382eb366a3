/*
 * Moves two dive numbers between m_first and m_last and their fields, accepting only values that
 * fit a signed 16-bit number, -32768 to 32767.
 */
#include "mavix/tools/dialogs/DiveRangeDlg.h"

#include "ui_dlg196.h"

#include <cstdint>
#include <limits>

namespace {
const platform::DialogTemplate kTemplate196 = platform::formTemplate<Ui::Dlg196>(196);
}

CDiveRangeDlg::CDiveRangeDlg(QWidget* parent) : platform::Dialog(kTemplate196, parent) {}

void CDiveRangeDlg::exchange(platform::DataExchange& dx)
{
    constexpr int kMin = std::numeric_limits<std::int16_t>::min();
    constexpr int kMax = std::numeric_limits<std::int16_t>::max();
    dx.number(1389, m_first, kMin, kMax);
    dx.number(1390, m_last, kMin, kMax);
}
