/*
 * Maintains the table of dive computer types through a list dialog and an entry dialog, and shows
 * a fixed tree of brands and models in a third. The list dialog copies the table into m_rows, and
 * editing, adding and deleting change that copy and set m_modified. The entry dialog works on a
 * further copy of one row and checks it against the others before it ends with OK. The shared
 * table is rewritten only when the list dialog is accepted with changes, so cancelling at either
 * level discards that level's work.
 */
#include "mavix/ui/ComputerTypesDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/StringTable.h"
#include "mavix/ui/UiHelper.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

#include "ui_dlg200.h"
#include "ui_dlg209.h"
#include "ui_dlg210.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTreeWidgetItem>

#include <algorithm>
#include <cstring>

namespace {

enum {
    IDC_TYPE_LIST = 1039,
    IDC_EDIT = 6,
    IDC_NEW = 9,
    IDC_DELETE = 8,
    IDC_NAME = 1432,
    IDC_CODE = 1433,
    IDC_GAS_AIR = 1024,
    IDC_GAS_NITROX = 1026,
    IDC_GAS_O2 = 1027,
    IDC_PRESSURE_NO = 1028,
    IDC_PRESSURE_YES = 1029,
    IDC_IMPORT_NO = 1030,
    IDC_IMPORT_YES = 1031,
    IDC_TREE = 1424,
    ID_POPUP_EDIT = 32831,
    ID_POPUP_NEW = 32832,
    ID_POPUP_DELETE = 32833,
};

enum : unsigned {
    IDS_NAME = 62466,
    IDS_CONFIRM_DELETE = 62469,
    IDS_AIR_MANAGEMENT = 62765,
    IDS_GAS = 62766,
    IDS_IMPORT = 62767,
    IDS_BRAND = 62768,
    IDS_YES = 62769,
    IDS_NO = 62770,
    IDS_AIR = 62771,
    IDS_NITROX = 62772,
    IDS_O2 = 62773,
};

const platform::DialogTemplate kTemplate200 = platform::formTemplate<Ui::Dlg200>(200);
const platform::DialogTemplate kTemplate209 = platform::formTemplate<Ui::Dlg209>(209);
const platform::DialogTemplate kTemplate210 = platform::formTemplate<Ui::Dlg210>(210);

std::string nameOf(const ComputerTypeEntry& e)
{
    // The length is bounded by the array, so a name that fills it without a terminating zero is
    // still read correctly.
    return std::string(e.name, strnlen(e.name, sizeof e.name));
}

void setName(ComputerTypeEntry& e, const std::string& name)
{
    // Clearing the whole array first removes the tail of a longer old name; copying at most size -
    // 1 bytes then leaves a terminating zero, and a longer name is cut.
    std::memset(e.name, 0, sizeof e.name);
    std::memcpy(e.name, name.data(), std::min(name.size(), sizeof e.name - 1));
}

// Compares just the fields the entry dialog can change; builtIn and the two positions are left out
// because an edit does not touch them.
bool sameType(const ComputerTypeEntry& a, const ComputerTypeEntry& b)
{
    return a.code == b.code && nameOf(a) == nameOf(b) && a.gas == b.gas &&
           a.airIntegration == b.airIntegration && a.isImport == b.isImport;
}

// Bitmap 130: a wrist dive computer, strap, case and display with a small dive profile,
// drawn on a transparent ground so that it sits on the dialog's own colour.
QImage computerBitmap()
{
    // Painted from back to front, each part covering the edges of the one before. Coordinates
    // ending in .5 put a one-pixel outline on whole pixels, which keeps straight edges sharp.
    QImage image(56, 72, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The strap behind the case, with two holes in the lower half.
    p.setPen(QPen(QColor(0x20, 0x20, 0x28), 1));
    p.setBrush(QColor(0x3A, 0x3A, 0x44));
    p.drawRoundedRect(QRectF(17.5, 0.5, 21, 71), 4, 4);
    p.setBrush(QColor(0x14, 0x14, 0x18));
    p.drawEllipse(QPointF(28, 62), 1.6, 1.6);
    p.drawEllipse(QPointF(28, 68), 1.6, 1.6);

    // The buttons on both sides of the case.
    p.setBrush(QColor(0x9A, 0xA0, 0xA8));
    p.setPen(QPen(QColor(0x40, 0x44, 0x4A), 1));
    for (double y : {22.0, 42.0}) {
        // The button reaches x = 8.5 and the case begins at 7.5, so the case, drawn later, hides
        // the joint.
        p.drawRoundedRect(QRectF(3.5, y, 5, 8), 1.5, 1.5);
        p.drawRoundedRect(QRectF(47.5, y, 5, 8), 1.5, 1.5);
    }

    // The case.
    QLinearGradient metal(0, 12, 0, 60);
    metal.setColorAt(0.0, QColor(0x4A, 0x6F, 0x9E));
    metal.setColorAt(1.0, QColor(0x1C, 0x33, 0x58));
    p.setBrush(metal);
    p.setPen(QPen(QColor(0x10, 0x1C, 0x30), 1.2));
    p.drawRoundedRect(QRectF(7.5, 12.5, 41, 47), 9, 9);

    // The display: depth bars above a profile down to the bottom and back.
    const QRectF lcd(13.5, 19.5, 29, 33);
    p.setBrush(QColor(0xB8, 0xD0, 0xB0));
    p.setPen(QPen(QColor(0x0C, 0x14, 0x20), 1));
    p.drawRoundedRect(lcd, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x30, 0x20));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(17 + 7.5 * i, 23, 5, 7));
    QPainterPath profile;
    profile.moveTo(16, 36);
    profile.lineTo(20, 47);
    profile.lineTo(30, 48);
    profile.lineTo(34, 42);
    profile.lineTo(37, 42);
    profile.lineTo(40, 36);
    // The brush of the bars is still set, and drawPath would fill the open profile with it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x20, 0x30, 0x20), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(profile);
    p.setPen(QPen(QColor(0x20, 0x30, 0x20), 0.8, Qt::DotLine));
    // The surface line, at y = 36, where the profile starts and ends.
    p.drawLine(QPointF(15, 36), QPointF(41, 36));
    return image;
}

} // namespace

// ---------------------------------------------------------------- one type (210)

CComputerTypeDlg::CComputerTypeDlg(QWidget* parent) : platform::Dialog(kTemplate210, parent) {}

// Keeps the pointer, not a copy, so the rows must outlive the dialog and stay unchanged while it
// runs. An ownRow of -1 means a new type; without rows the duplicate check is skipped.
void CComputerTypeDlg::SetRows(const std::vector<ComputerTypeEntry>* rows, int ownRow)
{
    m_rows = rows;
    m_ownRow = ownRow;
}

bool CComputerTypeDlg::initDialog()
{
    onFocusLost(IDC_CODE, [this] { OnCodeLeft(); });
    return platform::Dialog::initDialog();
}

void CComputerTypeDlg::exchange(platform::DataExchange& dx)
{
    // The entry holds a fixed array, so the text passes through a string and goes back through
    // setName, which cuts and terminates it.
    std::string name = nameOf(m_entry);
    dx.text(IDC_NAME, name, CComputerTypes::kMaxNameLength);
    if (dx.fromControls())
        setName(m_entry, name);

    int code = m_entry.code;
    // A new entry starts with code 0, outside the range, and can still hold 0 after the exchange;
    // okPressed catches that case.
    dx.numberOrKeep(IDC_CODE, code, 1, 255);
    m_entry.code = code;

    // A value none of the buttons stands for stays as it was.
    int gas = m_entry.gas;
    // The position of the checked button is the stored value, so changing the order of these ids
    // would change the meaning of existing entries.
    dx.radio({IDC_GAS_AIR, IDC_GAS_NITROX, IDC_GAS_O2}, gas);
    int pressure = m_entry.airIntegration;
    dx.radio({IDC_PRESSURE_NO, IDC_PRESSURE_YES}, pressure);
    int import = m_entry.isImport;
    dx.radio({IDC_IMPORT_NO, IDC_IMPORT_YES}, import);
    if (dx.fromControls()) {
        // An index of -1, no button checked, must not reach the entry.
        if (gas >= 0)
            m_entry.gas = gas;
        if (pressure >= 0)
            m_entry.airIntegration = pressure;
        if (import >= 0)
            m_entry.isImport = import;
    }
}

void CComputerTypeDlg::OnCodeLeft()
{
    // An out-of-range code reverts at once.
    exchangeData(true);
    // Writing the entry back replaces the refused text in the field with the code that was kept.
    exchangeData(false);
}

void CComputerTypeDlg::okPressed()
{
    if (!exchangeData(true))
        return;
    // Shows the values actually kept, so the user sees the same code that the following checks and
    // messages refer to.
    exchangeData(false);
    // Applies to new types: if nothing usable was typed, the code is still the 0 of the zeroed
    // row, and the dialog stays open.
    if (m_ownRow < 0 && (m_entry.code < 1 || m_entry.code > 255)) {
        platform::showMessage(this, "Entrez pour la marque un nombre de 1 \xE0 255.",
                              platform::MessageButtons::Ok, platform::MessageIcon::Warning);
        focusItem(IDC_CODE);
        return;
    }
    if (m_rows) {
        for (size_t i = 0; i < m_rows->size(); ++i) {
            const ComputerTypeEntry& other = (*m_rows)[i];
            // The row being edited is skipped, otherwise keeping its code would count as a
            // duplicate of itself. For a new type, -1 matches no row and every row is compared.
            if (int(i) == m_ownRow || other.code != m_entry.code)
                continue;
            platform::showMessage(
                this,
                platform::fillPlaceholders("La marque %d est d\xE9j\xE0 celle de \xB4%s\xB4.",
                                           {std::to_string(m_entry.code), nameOf(other)}),
                platform::MessageButtons::Ok, platform::MessageIcon::Warning);
            focusItem(IDC_CODE);
            return;
        }
        if (m_ownRow >= 0 && m_ownRow < int(m_rows->size())) {
            const ComputerTypeEntry& before = (*m_rows)[size_t(m_ownRow)];
            // The row in the list still holds the old values, since the dialog edits a copy. A
            // changed name, code or air integration passes without a question; answering no keeps
            // the dialog open with the input.
            if (before.gas != m_entry.gas || before.isImport != m_entry.isImport) {
                std::string question = platform::fillPlaceholders(
                    "Changer le gaz ou l'import de \xB4%s\xB4 change la lecture des profils "
                    "de ce type dans tous les carnets.\nContinuer?",
                    {nameOf(before)});
                if (platform::showMessage(this, question, platform::MessageButtons::YesNo,
                                          platform::MessageIcon::Question) !=
                    platform::Answer::Yes)
                    return;
            }
        }
    }
    endDialog(platform::kResultOk);
}

// ---------------------------------------------------------------- the list (209)

CComputerTypesDlg::CComputerTypesDlg(QWidget* parent) : platform::Dialog(kTemplate209, parent)
{
}

bool CComputerTypesDlg::initDialog()
{
    struct Column {
        unsigned title;
        platform::ColumnAlign align;
        int width;
    };
    static const Column kColumnSpecs[kColumns] = {
        {IDS_NAME, platform::ColumnAlign::Left, 218},
        {IDS_BRAND, platform::ColumnAlign::Right, 57},
        {IDS_GAS, platform::ColumnAlign::Left, 57},
        {IDS_AIR_MANAGEMENT, platform::ColumnAlign::Left, 76},
        {IDS_IMPORT, platform::ColumnAlign::Left, 50},
    };
    platform::ReportList list(control(IDC_TYPE_LIST));
    for (int c = 0; c < kColumns; ++c) {
        int width = kColumnSpecs[c].width;
        int stored = theSettings.m_columnWidths[CAppSettings::CTypSp00 + c];
        // A stored width of 10 or less, such as 0 when none was saved, gives the default; this
        // also brings back a column dragged almost shut.
        if (stored > 10)
            width = stored;
        list.insertColumn(c, StringTable::Load(kColumnSpecs[c].title), kColumnSpecs[c].align,
                          width);
    }

    // From here on the dialog works on its own rows; the shared table is not touched again before
    // okPressed.
    m_rows.clear();
    for (int r = 0; r < theComputerTypes.GetCount(); ++r) {
        ComputerTypeEntry e{};
        theComputerTypes.GetEntry(r, e);
        m_rows.push_back(e);
    }

    onClicked(IDC_EDIT, [this] { OnEdit(); });
    onClicked(IDC_NEW, [this] { OnNew(); });
    onClicked(IDC_DELETE, [this] { OnDelete(); });
    onItemClicked(IDC_TYPE_LIST, [this](int row) { MakeCurrent(row); });
    // The line moved to with the keys is the current one too, so that the buttons act on
    // the line the user sees selected.
    onSelectionChanged(IDC_TYPE_LIST, [this] {
        int row = platform::ReportList(control(IDC_TYPE_LIST)).selectedItem();
        // No selection gives a negative row, which is ignored so that the current row is not lost
        // when the list is emptied for refilling.
        if (row >= 0)
            MakeCurrent(row);
    });
    onItemDoubleClicked(IDC_TYPE_LIST, [this](int row) {
        MakeCurrent(row);
        OnEdit();
    });
    onContextMenu(IDC_TYPE_LIST, [this](int row, QPoint global) { OnContextMenu(row, global); });

    platform::Dialog::initDialog();
    // Comes after the base initialisation and selects the current row, which also sets the state
    // of the buttons.
    FillList();
    return false;
}

bool CComputerTypesDlg::CurrentValid() const
{
    // Needed even though m_current is kept at 0 or above: with an empty list it is 0 and still
    // names no row.
    return m_current >= 0 && m_current < int(m_rows.size());
}

bool CComputerTypesDlg::CanEdit() const
{
    // The hand-entry type (code 0) cannot be edited.
    return CurrentValid() && m_rows[size_t(m_current)].code != 0;
}

bool CComputerTypesDlg::CanDelete() const
{
    // Separate from CanEdit: a built-in type with a nonzero code can be edited but not deleted.
    return CurrentValid() && m_rows[size_t(m_current)].builtIn == 0;
}

void CComputerTypesDlg::UpdateButtons()
{
    enableItem(IDC_DELETE, CanDelete());
    enableItem(IDC_EDIT, CanEdit());
}

void CComputerTypesDlg::MakeCurrent(int row)
{
    // A row outside the list, as from a click on empty space, keeps the former current row; the
    // buttons are refreshed either way.
    if (row >= 0 && row < int(m_rows.size()))
        m_current = row;
    UpdateButtons();
}

// Rebuilds the list from m_rows in the same order. The handlers use a list row as an index into
// m_rows, so the list must not be sorted on its own.
void CComputerTypesDlg::FillList()
{
    platform::ReportList list(control(IDC_TYPE_LIST));
    list.deleteAllItems();
    const std::string yes = StringTable::Load(IDS_YES);
    const std::string no = StringTable::Load(IDS_NO);
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const ComputerTypeEntry& e = m_rows[r];
        int item = list.insertItem(int(r), nameOf(e));
        list.setItemText(item, 1, std::to_string(e.code));
        std::string gas;
        switch (e.gas) {
        case CComputerTypes::kGasAir: gas = StringTable::Load(IDS_AIR); break;
        case CComputerTypes::kGasNitrox: gas = StringTable::Load(IDS_NITROX); break;
        case CComputerTypes::kGasOxygen: gas = StringTable::Load(IDS_O2); break;
        // An unknown gas leaves its cell empty, while in the two columns below any value other
        // than 1 reads as no.
        default: break;
        }
        list.setItemText(item, 2, gas);
        list.setItemText(item, 3, e.airIntegration == 1 ? yes : no);
        list.setItemText(item, 4, e.isImport == 1 ? yes : no);
    }
    // Emptying the list removed the selection, so it is set again from m_current.
    if (CurrentValid())
        theUiHelper.SelectListItem(*this, IDC_TYPE_LIST, m_current);
    UpdateButtons();
}

void CComputerTypesDlg::OnEdit()
{
    if (!CanEdit())
        return;
    CComputerTypeDlg dlg(this);
    // The dialog gets a copy, so cancelling it leaves the row as it was.
    dlg.m_entry = m_rows[size_t(m_current)];
    dlg.SetRows(&m_rows, m_current);
    if (dlg.runModal() == platform::kResultOk) {
        // OK without a real change does not set m_modified, which spares the table a rewrite in
        // okPressed.
        if (!sameType(dlg.m_entry, m_rows[size_t(m_current)])) {
            m_rows[size_t(m_current)] = dlg.m_entry;
            m_modified = true;
            FillList();
        }
    } else {
        theUiHelper.SelectListItem(*this, IDC_TYPE_LIST, m_current);
    }
    UpdateButtons();
}

void CComputerTypesDlg::OnNew()
{
    CComputerTypeDlg dlg(this);
    dlg.m_entry = ComputerTypeEntry{};  // a zeroed row
    dlg.m_entry.importPosition = 0;
    dlg.m_entry.airPosition = 0;
    // With -1 as its own row, okPressed demands a code from 1 to 255 that no row has yet. The
    // zeroed builtIn means the new type can be deleted again.
    dlg.SetRows(&m_rows, -1);
    if (dlg.runModal() != platform::kResultOk)
        return;
    m_rows.push_back(dlg.m_entry);
    m_current = int(m_rows.size()) - 1;
    m_modified = true;
    FillList();
}

void CComputerTypesDlg::OnDelete()
{
    if (!CanDelete())
        return;
    if (MavixMessage(this, IDS_CONFIRM_DELETE, platform::MessageButtons::YesNo,
                     platform::MessageIcon::Question, {nameOf(m_rows[size_t(m_current)])}) !=
        platform::Answer::Yes)
        return;
    m_rows.erase(m_rows.begin() + m_current);
    // After the erase, m_current names the row that followed. Deleting the last of five rows
    // leaves 4 with a size of 4, so it steps back to 3.
    if (m_current >= int(m_rows.size()))
        m_current = int(m_rows.size()) - 1;
    // Deleting the single remaining row gives -1 above; 0 is stored instead, and CurrentValid
    // still refuses it while the list is empty.
    if (m_current < 0)
        m_current = 0;
    m_modified = true;
    FillList();
}

void CComputerTypesDlg::OnContextMenu(int row, QPoint global)
{
    // Must come before the menu is built, because CanEdit and CanDelete judge the current row.
    MakeCurrent(row);
    std::vector<platform::MenuItem> items{
        {ID_POPUP_EDIT, "&Editer", CanEdit()},
        {ID_POPUP_NEW, "&Nouveau", true},
        {ID_POPUP_DELETE, "&Effacer", CanDelete()},
    };
    switch (platform::trackPopupMenu(this, items, global)) {
    case ID_POPUP_EDIT: OnEdit(); break;
    case ID_POPUP_NEW: OnNew(); break;
    case ID_POPUP_DELETE: OnDelete(); break;
    default: break;
    }
}

void CComputerTypesDlg::okPressed()
{
    if (m_modified) {
        // The table is replaced as a whole, since deleted, changed and new rows are not tracked
        // one by one. New rows stand at the end of m_rows, so the sort has to follow the last Add.
        theComputerTypes.Clear();
        for (const ComputerTypeEntry& e : m_rows)
            theComputerTypes.Add(e.code, nameOf(e).c_str(), e.gas, e.airIntegration, e.isImport,
                                 0, e.builtIn);
        theComputerTypes.Sort();
    }
    endDialog(platform::kResultOk);
}

void CComputerTypesDlg::closing()
{
    platform::ReportList list(control(IDC_TYPE_LIST));
    // Stores the widths without testing how the dialog ended, in the same places initDialog reads
    // them from.
    for (int c = 0; c < kColumns; ++c)
        theSettings.m_columnWidths[CAppSettings::CTypSp00 + c] = list.columnWidth(c);
}

// ---------------------------------------------------------------- the brand tree (200)

CComputerTreeDlg::CComputerTreeDlg(QWidget* parent) : platform::Dialog(kTemplate200, parent) {}

bool CComputerTreeDlg::initDialog()
{
    struct Brand {
        const char* name;
        std::vector<const char*> models;
    };
    static const Brand kBrands[] = {
        {"Corvex",
         {"Lumesk", "Orvan", "Orvan Nitrox", "Vesha", "Zevra", "Zevra Nitrox", "Zevra O2"}},
        {"Spiro", {"Monitor 2 Plus", "Monitor 3 Air"}},
        {"Mares", {"Genius", "Guardian"}},
        {"Citizen", {"Hyper Aqualand", "ProMaster"}},
    };
    // If the form has no such label, the picture is skipped and the tree still fills.
    if (auto* bitmap = findChild<QLabel*>(QStringLiteral("bitmap130")))
        bitmap->setPixmap(QPixmap::fromImage(computerBitmap()));
    platform::TreeView tree(control(IDC_TREE));
    tree.deleteAllItems();
    // The tree comes from the constant list above, not from theComputerTypes, so types added by
    // the user do not appear in it.
    for (const Brand& brand : kBrands) {
        QTreeWidgetItem* root = tree.insertItem(nullptr, brand.name, true);
        for (const char* model : brand.models)
            tree.insertItem(root, model);
        tree.expand(root);
    }
    return platform::Dialog::initDialog();
}
