/*
 * Shows dive counts in two linked lists, where the row chosen in the first decides the content of
 * the second. The figures live in a CFrequencyStats object, which is a base of the concrete dialog
 * and reaches the shared code by reference. A change of mode or year collects the figures again, a
 * click on a header sorts them, and a new selection refills just the second list. The first list
 * must be filled before the second, because filling it resets m_selected, from which the second is
 * read.
 */
#include "mavix/stats/dialogs/FrequencyStatDlgs.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/StringTable.h"
#include "mavix/ui/UiHelper.h"
#include "platform/ui/Controls.h"
#include "platform/ui/UpDown.h"

#include "ui_dlg191.h"
#include "ui_dlg192.h"

#include <string>

namespace {

const platform::DialogTemplate kTemplate191 = platform::formTemplate<Ui::Dlg191>(191);
const platform::DialogTemplate kTemplate192 = platform::formTemplate<Ui::Dlg192>(192);

enum : int {
    IDC_COUNT_KEYS = 1357,
    IDC_COUNT_NEW = 1358,
    IDC_COUNT_SUBS = 1359,
    IDC_TOTAL = 1024,
    IDC_YEAR_MODE = 1026,
    IDC_YEAR = 1416,
    IDC_YEAR_SPIN = 1417,
};

enum : unsigned {
    IDS_SITE = 62596,
    IDS_PARTNERS = 62603,
    IDS_DIVE = 62650,
    IDS_PLACE = 62676,
};

constexpr int kNameWidth = 160;
constexpr int kCountWidth = 75;

const char* const kSortMark = ">> ";

} // namespace

CFrequencyStatDlg::CFrequencyStatDlg(const platform::DialogTemplate& tmpl, CFrequencyStats& stats,
                                     const Layout& layout, QWidget* parent)
    : platform::Dialog(tmpl, parent), m_stats(stats), m_layout(layout)
{
}

bool CFrequencyStatDlg::initDialog()
{
    onClicked(IDC_TOTAL, [this] { Regather(true); });
    onClicked(IDC_YEAR_MODE, [this] { Regather(true); });
    onTextChanged(IDC_YEAR, [this] {
        // The program writes the year field too, and that may raise this event. Events are
        // therefore dropped before the first display and while a gathering is under way; otherwise
        // Regather could start itself again.
        if (m_shown && !m_gathering)
            Regather(false);
    });
    onSelectionChanged(kFirstList, [this] { OnItemChanged(); });
    onColumnClicked(kFirstList, [this](int column) {
        if (column == 0 || column == 1)
            SortAndShow(column);
    });

    // Held until both lists are filled, because FillSecondList already shows the year through
    // exchangeData.
    m_gathering = true;
    m_stats.Collect();
    FillFirstList();
    FillSecondList();
    m_gathering = false;
    exchangeData(false);
    if (auto* spin = controlAs<platform::UpDownControl>(IDC_YEAR_SPIN))
        spin->setRange(m_stats.m_firstYear, m_stats.m_currentYear);
    // The year matters in mode 1 alone, so the spin button is off for the total.
    enableItem(IDC_YEAR_SPIN, m_stats.m_mode == 1);
    focusItem(kFirstList);
    return false;
}

void CFrequencyStatDlg::exchange(platform::DataExchange& dx)
{
    if (dx.fromControls()) {
        int mode = m_stats.m_mode;
        dx.radio({IDC_TOTAL, IDC_YEAR_MODE}, mode);
        // With neither button chosen, the mode stays as it was.
        if (mode == 0 || mode == 1)
            m_stats.m_mode = mode;
        dx.numberOrKeep(IDC_YEAR, m_stats.m_year, m_stats.m_firstYear, m_stats.m_currentYear);
        return;
    }
    dx.show(IDC_COUNT_KEYS, std::to_string(m_stats.EntryCount()));
    // Control 1358 is filled for the site dialog, whose layout sets this flag; the partner dialog
    // passes false.
    if (m_layout.showsNewSubTexts)
        dx.show(IDC_COUNT_NEW, std::to_string(m_stats.m_newSubTexts));
    dx.show(IDC_COUNT_SUBS, std::to_string(m_stats.SelectedSubCount()));
    int mode = m_stats.m_mode;
    dx.radio({IDC_TOTAL, IDC_YEAR_MODE}, mode);
    dx.numberOrKeep(IDC_YEAR, m_stats.m_year, m_stats.m_firstYear, m_stats.m_currentYear);
    // From here on the year field holds a real value, so its change events are acted upon.
    m_shown = 1;
}

// The two radio buttons pass true because they can change the mode. A change of the year passes
// false, as the spin button's state cannot differ then.
void CFrequencyStatDlg::Regather(bool enableSpin)
{
    m_gathering = true;
    // The controls are read before Collect, so that it counts with the new mode and year.
    exchangeData(true);
    if (enableSpin)
        enableItem(IDC_YEAR_SPIN, m_stats.m_mode == 1);
    m_stats.Collect();
    // The lists keep the order their titles mark.
    m_stats.ApplySort();
    FillFirstList();
    FillSecondList();
    exchangeData(false);
    m_gathering = false;
}

void CFrequencyStatDlg::MakeColumns(int id, unsigned title)
{
    platform::ReportList list(control(id));
    // The remaining columns move down after a deletion, so index 0 is deleted until none is left.
    while (list.columnCount() > 0)
        list.deleteColumn(0);
    // The mark goes to the column of the current sort: with 1, the name title stays plain and the
    // dive title begins with the mark. Any value but 0 and 1 marks neither.
    const int sort = m_stats.m_sortColumn;
    list.insertColumn(0, (sort == 0 ? kSortMark : "") + StringTable::Load(title),
                      platform::ColumnAlign::Left, kNameWidth);
    list.insertColumn(1, (sort == 1 ? kSortMark : "") + StringTable::Load(IDS_DIVE),
                      platform::ColumnAlign::Right, kCountWidth);
}

void CFrequencyStatDlg::MakeFirstColumns() { MakeColumns(kFirstList, m_layout.firstTitle); }

void CFrequencyStatDlg::MakeSecondColumns() { MakeColumns(kSecondList, m_layout.secondTitle); }

// The index is the place of the first of two neighbouring widths in the settings. A negative width
// there counts as not set, and the column keeps the width it was made with.
void CFrequencyStatDlg::ApplyWidths(int id, int index)
{
    platform::ReportList list(control(id));
    for (int c = 0; c < 2; ++c) {
        const int width = theSettings.m_columnWidths[index + c];
        if (width >= 0)
            list.setColumnWidth(c, width);
    }
}

void CFrequencyStatDlg::FillFirstList()
{
    platform::ReportList list(control(kFirstList));
    list.deleteAllItems();
    // Columns are made at the first fill and survive later ones; SortAndShow rebuilds them to move
    // the mark.
    if (!m_firstColumnsMade) {
        MakeFirstColumns();
        m_firstColumnsMade = 1;
    }
    ApplyWidths(kFirstList, m_layout.firstWidths);
    for (int i = 0; i < m_stats.EntryCount(); ++i) {
        const FrequencyEntry& entry = m_stats.m_entries[static_cast<std::size_t>(i)];
        const int row = list.insertItem(i, entry.key);
        list.setItemText(row, 1, std::to_string(entry.diveCount));
    }
    // The selection returns to the first row, so a caller has to refill the second list afterwards
    // to match it.
    m_stats.m_selected = 0;
    theUiHelper.SelectListItem(*this, kFirstList, 0);
}

void CFrequencyStatDlg::FillSecondList()
{
    platform::ReportList list(control(kSecondList));
    list.deleteAllItems();
    if (!m_secondColumnsMade) {
        MakeSecondColumns();
        m_secondColumnsMade = 1;
    }
    ApplyWidths(kSecondList, m_layout.secondWidths);
    // A null entry, with nothing selected, leaves the second list empty.
    if (const FrequencyEntry* entry = m_stats.SelectedEntry())
        for (int k = 0; k < entry->SubCount(); ++k) {
            const int row = list.insertItem(k, entry->subTexts[static_cast<std::size_t>(k)]);
            list.setItemText(row, 1, std::to_string(entry->subCounts[static_cast<std::size_t>(k)]));
        }
    // Refreshes the number of sub-entries, which depends on the selected key.
    exchangeData(false);
}

void CFrequencyStatDlg::OnItemChanged()
{
    const int row = platform::ReportList(control(kFirstList)).selectedItem();
    // A row below 0 means no selection, as can occur while the list is being refilled; the second
    // list then keeps its content.
    if (row < 0 || row >= m_stats.EntryCount())
        return;
    m_stats.m_selected = row;
    FillSecondList();
}

void CFrequencyStatDlg::SortAndShow(int column)
{
    if (column == 0)
        m_stats.SortByName();
    else
        m_stats.SortByCount();
    // Both lists are rebuilt because both titles carry the mark, though the click is on the first
    // list alone.
    MakeFirstColumns();
    MakeSecondColumns();
    FillFirstList();
    m_stats.m_selected = 0;
    FillSecondList();
}

void CFrequencyStatDlg::closing()
{
    for (const auto& [id, index] : {std::pair{kSecondList, m_layout.secondWidths},
                                    std::pair{kFirstList, m_layout.firstWidths}}) {
        platform::ReportList list(control(id));
        // The check against columnCount leaves the stored widths alone for a list whose columns
        // were never made.
        for (int c = 0; c < 2 && c < list.columnCount(); ++c)
            theSettings.m_columnWidths[index + c] = list.columnWidth(c);
    }
}

// ---------------------------------------------------------------- the two dialogs

CPartnerStatDlg::CPartnerStatDlg(QWidget* parent)
    : CFrequencyStatDlg(kTemplate192, *this,
                        Layout{IDS_PARTNERS, IDS_PLACE, CAppSettings::Part1Sp00,
                               CAppSettings::Part2Sp00, false},
                        parent)
{
}

// In both dialogs the statistics class is the first base, so it is fully built before
// CFrequencyStatDlg receives *this as its reference. Swapping the bases would hand over an object
// not yet constructed.
CSiteStatDlg::CSiteStatDlg(QWidget* parent)
    : CFrequencyStatDlg(kTemplate191, *this,
                        Layout{IDS_PLACE, IDS_SITE, CAppSettings::Tpl1Sp00, CAppSettings::Tpl2Sp00,
                               true},
                        parent)
{
}
