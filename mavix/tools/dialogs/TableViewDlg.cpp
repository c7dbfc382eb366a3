/*
 * Shows the logbook as a table with one row per dive and keeps the main view on the selected one.
 * Row and dive number are tied by position: FillRows() puts dive n in row n - 1, and the selection
 * handlers add 1 to get back. Window placement and column widths are read from theSettings in
 * initDialog() and written back in closing().
 */
#include "mavix/tools/dialogs/TableViewDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/ui/UiHelper.h"
#include "platform/ui/Controls.h"

#include "ui_dlg159.h"

#include <QTreeWidget>

#include <cstdio>

namespace {

const platform::DialogTemplate kTemplate159 = platform::formTemplate<Ui::Dlg159>(159);

constexpr int IDC_LIST = 1039;

struct Column {
    unsigned title;
    platform::ColumnAlign align;
    int width;
};

// The order is the column order: index c here must agree with case c in CellText() and with the
// stored width at TabSp00 + c.
const Column kColumnSpecs[CTableViewDlg::kColumns] = {
    {62504, platform::ColumnAlign::Left, 60},   {62473, platform::ColumnAlign::Left, 55},
    {62505, platform::ColumnAlign::Left, 40},   {62467, platform::ColumnAlign::Left, 115},
    {62506, platform::ColumnAlign::Left, 110},  {62509, platform::ColumnAlign::Left, 40},
    {62608, platform::ColumnAlign::Right, 35},  {62630, platform::ColumnAlign::Left, 120},
    {62702, platform::ColumnAlign::Left, 120},  {62703, platform::ColumnAlign::Left, 140},
    {62510, platform::ColumnAlign::Left, 40},
};

} // namespace

CTableViewDlg::CTableViewDlg(QWidget* parent) : platform::Dialog(kTemplate159, parent)
{
    // A window of its own that the user can size, maximize and move.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
}

// Each column is formatted by its own case; a column outside 0-10 gives an empty text.
std::string CTableViewDlg::CellText(int n, int column) const
{
    std::string out;
    switch (column) {
    case 0: {
        char text[32];
        // The number is padded to five digits, so dive 42 starts with "00042", followed by a space
        // and the profile letter.
        std::snprintf(text, sizeof text, "%05d %c", theLogbook.GetDiveNumber(n),
                      m_fields.ProfileKindLetter(theLogbook.GetProfileKind(n)));
        out = text;
        break;
    }
    case 1: m_fields.FormatDateShortOfDive(out, n); break;
    case 2: m_fields.FormatStartTimeOfDive(out, n); break;
    case 3: m_fields.FormatPlaceOfDive(out, n); break;
    case 4: m_fields.FormatSiteOfDive(out, n); break;
    case 5: m_fields.FormatDurationOfDive(out, n); break;
    case 6: m_fields.FormatMaxDepthOfDive(out, n); break;
    case 7: m_fields.FormatDiveTypeOfDive(out, n); break;
    case 8: m_fields.FormatActivitiesOfDive(out, n); break;
    case 9: m_fields.FormatPartnersOfDive(out, n); break;
    case 10: m_fields.FormatAirConsumptionOfDive(out, n); break;
    default: break;
    }
    return out;
}

bool CTableViewDlg::initDialog()
{
    WindowPlacement place;
    if (theSettings.RestoreTableWindowPlacement(place)) {
        // The normal geometry is set before maximizing, so that restoring the window later has a
        // size to return to. Right and bottom are exclusive, hence the plain differences.
        setGeometry(place.left, place.top, place.right - place.left, place.bottom - place.top);
        if (place.showCmd == WindowPlacement::kShowMaximized)
            setWindowState(windowState() | Qt::WindowMaximized);
    }
    platform::ReportList list(control(IDC_LIST));
    for (int c = 0; c < kColumns; ++c) {
        // A negative stored width means none has been kept, and the default from kColumnSpecs
        // applies.
        const int stored = theSettings.m_columnWidths[CAppSettings::TabSp00 + c];
        list.insertColumn(c, StringTable::Load(kColumnSpecs[c].title), kColumnSpecs[c].align,
                          stored >= 0 ? stored : kColumnSpecs[c].width);
    }
    FillRows();
    PlaceList();
    onSelectionChanged(IDC_LIST, [this] { OnSelection(); });
    onItemDoubleClicked(IDC_LIST, [this](int) { OnDoubleClick(); });
    const int current = theLogbook.m_currentDive;
    // Dives count from 1 and rows from 0. The range check covers an empty logbook, where there is
    // no row to select.
    if (current >= 1 && current <= theLogbook.m_diveCount)
        theUiHelper.SelectListItem(*this, IDC_LIST, current - 1);
    return false;
}

// Rebuilds the table from nothing, in dive order. Nothing may reorder the rows afterwards, since a
// row's index is the only record of its dive.
void CTableViewDlg::FillRows()
{
    platform::ReportList list(control(IDC_LIST));
    list.deleteAllItems();
    for (int n = 1; n <= theLogbook.m_diveCount; ++n) {
        const int row = list.insertItem(n - 1, CellText(n, 0));
        for (int c = 1; c < kColumns; ++c)
            list.setItemText(row, c, CellText(n, c));
    }
}

void CTableViewDlg::OnSelection()
{
    const int row = platform::ReportList(control(IDC_LIST)).selectedItem();
    // A cleared selection leaves m_row and the main view where they were.
    if (row < 0)
        return;
    m_row = row;
    if (m_goToDive)
        m_goToDive(row + 1);
}

// Jumps only when exactly one row is selected, but closes the dialog in either case.
void CTableViewDlg::OnDoubleClick()
{
    auto* tree = controlAs<QTreeWidget>(IDC_LIST);
    if (tree && tree->selectedItems().size() == 1) {
        m_row = tree->indexOfTopLevelItem(tree->selectedItems().front());
        if (m_goToDive)
            m_goToDive(m_row + 1);
    }
    endDialog(platform::kResultOk);
}

void CTableViewDlg::PlaceList()
{
    // The position stays and only the size follows the window. The lower bound of 0 avoids
    // negative sizes when the window is smaller than the margin.
    if (QWidget* list = control(IDC_LIST))
        list->resize(std::max(0, width() - kListMargin), std::max(0, height() - kListMargin));
}

void CTableViewDlg::resizeEvent(QResizeEvent* event)
{
    platform::Dialog::resizeEvent(event);
    PlaceList();
}

void CTableViewDlg::closing()
{
    WindowPlacement place;
    // For a maximized window the geometry it would return to is saved, with the maximized state
    // kept separately in showCmd.
    const QRect normal = isMaximized() ? normalGeometry() : geometry();
    place.showCmd = isMaximized() ? WindowPlacement::kShowMaximized : WindowPlacement::kShowNormal;
    place.left = normal.left();
    place.top = normal.top();
    // QRect::right() is left + width - 1, while the stored edge is exclusive. A window at 100 with
    // width 600 has right() 699 and is stored as 700, which gives 600 again on restoring; without
    // the + 1 it would shrink by a pixel at each opening.
    place.right = normal.right() + 1;
    place.bottom = normal.bottom() + 1;
    theSettings.SaveTableWindowPlacement(place);
    platform::ReportList list(control(IDC_LIST));
    for (int c = 0; c < kColumns; ++c)
        theSettings.m_columnWidths[CAppSettings::TabSp00 + c] = list.columnWidth(c);
}
