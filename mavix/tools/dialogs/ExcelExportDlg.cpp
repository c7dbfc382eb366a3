/*
 * Lets the user choose dives, fields and formats for an export and keeps the choices in public
 * members for the caller. initDialog normalises those members before showing them, and exchange
 * converts between the check boxes and m_fieldBits. The profile bit also steers UpdateControls,
 * which runs at the start and after each click on its box.
 */
#include "mavix/tools/dialogs/ExcelExportDlg.h"

#include "mavix/core/StringTable.h"
#include "mavix/tools/ExcelExport.h"

#include "ui_dlg198.h"

#include <limits>

namespace {

const platform::DialogTemplate kTemplate198 = platform::formTemplate<Ui::Dlg198>(198);

enum {
    IDC_FIRST = 1389,
    IDC_LAST = 1390,
    IDC_SEPARATOR = 1391,
    IDC_SIGN_LABEL = 1393,
    IDC_LAST_LABEL = 1394,
    IDC_FIRST_LABEL = 1395,
    IDC_TIME_LABEL = 1396,
    IDC_PROFILE = 1065,
};

constexpr unsigned kIdOneDive = 62520;
constexpr unsigned kIdLastDive = 62521;

// A choice of two stored as 0 or 1; anything else reads as 0.
int Choice(int value) { return value == 1 ? 1 : 0; }

} // namespace

// The position is the bit number: 1070 is bit 0 and 1065, the profile box, is bit 19. Reordering
// would change what m_fieldBits means.
const int CExcelExportDlg::kFieldBoxes[20] = {1070, 1042, 1072, 1044, 1045, 1056, 1057,
                                              1058, 1059, 1047, 1049, 1051, 1052, 1053,
                                              1054, 1055, 1060, 1061, 1062, 1065};

CExcelExportDlg::CExcelExportDlg(QWidget* parent) : platform::Dialog(kTemplate198, parent) {}

bool CExcelExportDlg::initDialog()
{
    // Done before the first exchange, so a value such as 5 selects entry 0.
    m_separator = Choice(m_separator);
    m_sign = Choice(m_sign);
    m_timeFormat = Choice(m_timeFormat);
    // Changes the one bit directly, so a click does not parse half-typed numbers.
    onClicked(IDC_PROFILE, [this] {
        if (isItemChecked(IDC_PROFILE))
            m_fieldBits |= kExportProfileBit;
        else
            m_fieldBits &= ~kExportProfileBit;
        UpdateControls();
    });
    exchangeData(false);
    UpdateControls();
    return true;
}

void CExcelExportDlg::exchange(platform::DataExchange& dx)
{
    constexpr int kMin = std::numeric_limits<std::int16_t>::min();
    constexpr int kMax = std::numeric_limits<std::int16_t>::max();
    dx.number(IDC_FIRST, m_first, kMin, kMax);
    dx.number(IDC_LAST, m_last, kMin, kMax);
    dx.radio({1024, 1026}, m_sign);
    dx.radio({1027, 1028}, m_timeFormat);
    dx.listIndex(IDC_SEPARATOR, m_separator);
    // A failed number leaves the field bits as they were.
    if (dx.failed())
        return;
    if (dx.fromControls()) {
        // Rebuilt from zero, so cleared boxes lose their bits.
        m_fieldBits = 0;
        for (int bit = 0; bit < 20; ++bit)
            if (isItemChecked(kFieldBoxes[bit]))
                m_fieldBits |= 1u << bit;
        m_sign = Choice(m_sign);
        m_timeFormat = Choice(m_timeFormat);
        m_separator = Choice(m_separator);
    } else {
        for (int bit = 0; bit < 20; ++bit)
            checkItem(kFieldBoxes[bit], (m_fieldBits >> bit) & 1u);
    }
}

void CExcelExportDlg::UpdateControls()
{
    const bool profile = (m_fieldBits & kExportProfileBit) != 0;
    // The int casts give the list a single element type, which the loop needs.
    for (int id : {1024, 1026, int(IDC_SIGN_LABEL), 1027, 1028, int(IDC_TIME_LABEL)})
        enableItem(id, profile);
    for (int id : {int(IDC_FIRST_LABEL), int(IDC_FIRST)})
        enableItem(id, !profile);
    setItemText(IDC_LAST_LABEL, StringTable::Load(profile ? kIdOneDive : kIdLastDive));
}
