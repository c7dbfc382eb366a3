/*
 * Manages the equipment inventory with three dialogs: the list, the editor of one item and a table
 * of costs. The list owns the register; the editor gets a copy of one record's bytes and gives it
 * back after OK, while the cost table reads the register itself through a const reference. In the
 * editor the record is the shared state: exchange writes the controls into it, and SetLabels then
 * reads the kind and the warning flag from it to choose labels and enable fields.
 */
#include "mavix/stats/dialogs/InventoryDlgs.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/StringTable.h"
#include "mavix/print/PrintJob.h"
#include "platform/base/Cp1252.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

#include "ui_dlg144.h"
#include "ui_dlg146.h"
#include "ui_dlg147.h"

#include <QString>

#include <algorithm>
#include <cstdio>

namespace {

const platform::DialogTemplate kTemplate144 = platform::formTemplate<Ui::Dlg144>(144);
const platform::DialogTemplate kTemplate146 = platform::formTemplate<Ui::Dlg146>(146);
const platform::DialogTemplate kTemplate147 = platform::formTemplate<Ui::Dlg147>(147);

using Inv = CEquipmentInventory;

CRegisterDlg::Frame InventoryFrame()
{
    CRegisterDlg::Frame f;
    f.columns = {{62494, 80}, {62495, 180}, {62496, 100}, {62497, 80}};
    f.firstWidth = CAppSettings::AusrSp00;
    f.printKind = CPrintJob::kEquipment;
    f.storesControls = true;
    f.saveQuestion = 62492;
    f.printTitle = 62498;
    f.openExtension = "dat";
    f.openFilter = "*.dat";
    return f;
}

// Gives 12.5 as "12.50". The currency is left out, since these dialogs show it in controls of
// their own.
std::string TwoDecimals(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", double(value));
    return text;
}

} // namespace

// ---------------------------------------------------------------- one item (146)

CEquipmentDlg::CEquipmentDlg(QWidget* parent) : platform::Dialog(kTemplate146, parent) {}

bool CEquipmentDlg::initDialog()
{
    for (int id : kKindButtons)
        onClicked(id, [this] { OnKindOrWarn(true); });
    onClicked(IDC_WARN, [this] { OnKindOrWarn(false); });
    setItemText(IDC_CURRENCY, theSettings.m_currency);
    setItemText(IDC_CURRENCY_REVISION, theSettings.m_currency);
    platform::Dialog::initDialog();
    // SetLabels looks at m_record and not at the controls, so the caller has to fill the record
    // before runModal, as EditRecord does.
    SetLabels();
    focusItem(IDC_ARTICLE);
    return false;
}

void CEquipmentDlg::exchange(platform::DataExchange& dx)
{
    // The fields are changed in place at fixed offsets, so m_record must be a whole record long.
    char* rec = m_record.data();
    const std::pair<int, Inv::Field> texts[] = {
        {IDC_ARTICLE, Inv::kArticle},       {IDC_USER, Inv::kUser},
        {IDC_SELLER, Inv::kSeller},         {IDC_FIRST_LINE, Inv::kFirstLine},
        {IDC_SERIAL, Inv::kSerial},         {IDC_SECOND_LINE, Inv::kSecondLine},
        {IDC_SECOND_SERIAL, Inv::kSecondSerial}, {IDC_DETAILS, Inv::kDetails},
        {IDC_REMARKS, Inv::kRemarks}};
    for (const auto& [id, field] : texts) {
        std::string text = Inv::Text(rec, field);
        if (ExchangeText(dx, id, text, int(field.size) - 1))
            Inv::SetText(rec, field, text);
    }
    for (const auto& [id, offset] : {std::pair{IDC_PRICE, Inv::kPrice}, std::pair{IDC_REVISION_COST, Inv::kRevisionCost}}) {
        std::optional<float> typed;
        // A text that is no number leaves the amount as it was.
        if (ExchangeAmount(dx, id, FieldF32(rec, offset), typed) && typed)
            SetFieldF32(rec, offset, *typed);
    }
    for (const auto& [id, offset] : {std::pair{IDC_LAST_MONTH, Inv::kLastMonth}, std::pair{IDC_LAST_YEAR, Inv::kLastYear},
                                     std::pair{IDC_NEXT_MONTH, Inv::kNextMonth}, std::pair{IDC_NEXT_YEAR, Inv::kNextYear}}) {
        // The value passes through an int, but the limits are those of 16 bits, -32768 to 32767,
        // so the cast below loses nothing.
        int value = FieldI16(rec, offset);
        if (ExchangeNumber(dx, id, value, INT16_MIN, INT16_MAX))
            SetFieldI16(rec, offset, std::int16_t(value));
    }
    // The record stores a code and the buttons count from 0, so the kind is converted both ways.
    // It is written back only after a click on a kind button; until then the stored code survives,
    // even one that no button stands for.
    int kind = Inv::KindIndex(std::uint8_t(rec[Inv::kKind]));
    dx.radio({kKindButtons[0], kKindButtons[1], kKindButtons[2], kKindButtons[3], kKindButtons[4],
              kKindButtons[5], kKindButtons[6], kKindButtons[7]},
             kind);
    if (dx.fromControls() && m_kindClicked && kind >= 0)
        rec[Inv::kKind] = char(Inv::KindCode(kind));
    // The flag is reduced to 0 or 1 for the check box and written only when that changes. A stored
    // 5 shows as ticked, compares equal to 1 and stays 5 until the user unticks it.
    int warn = rec[Inv::kWarn] != 0 ? 1 : 0;
    const int stored = warn;
    dx.check(IDC_WARN, warn);
    if (dx.fromControls() && warn != stored)
        rec[Inv::kWarn] = char(warn);
}

void CEquipmentDlg::OnKindOrWarn(bool kindClicked)
{
    // Has to be set before exchangeData, because exchange ignores the chosen kind without it.
    if (kindClicked)
        m_kindClicked = true;
    exchangeData(true);
    // Comes after the exchange, so that the labels follow the kind and flag just stored.
    SetLabels();
}

void CEquipmentDlg::SetLabels()
{
    const char* rec = m_record.data();
    const bool warn = rec[Inv::kWarn] != 0;
    for (int id : {IDC_LAST_MONTH, IDC_LAST_YEAR, IDC_NEXT_MONTH, IDC_NEXT_YEAR})
        enableItem(id, warn);
    // The cast keeps codes above 127 positive where char is signed: a byte of 200 would otherwise
    // read as -56 and match no constant.
    const int kind = std::uint8_t(rec[Inv::kKind]);
    const bool regulator = kind == Inv::kRegulator;
    const bool computer = kind == Inv::kComputer;
    setItemText(IDC_FIRST_LABEL, StringTable::Load(regulator ? 62479 : 62478));
    // There are three cases. A regulator has a second line with its own serial number, a computer
    // has neither, and the other kinds have a second line without a serial number. Fields that do
    // not apply are disabled, but their text is not cleared.
    setItemText(IDC_SECOND_LABEL, regulator ? StringTable::Load(62480) : computer ? "" : StringTable::Load(62482));
    setItemText(IDC_SECOND_SERIAL_LABEL, regulator ? StringTable::Load(62481) : "");
    enableItem(IDC_SECOND_LABEL, !computer);
    enableItem(IDC_SECOND_LINE, !computer);
    enableItem(IDC_SECOND_SERIAL_LABEL, regulator);
    enableItem(IDC_SECOND_SERIAL, regulator);
}

// ---------------------------------------------------------------- the costs (147)

CEquipmentCostDlg::CEquipmentCostDlg(const CRegister& inventory, QWidget* parent)
    : platform::Dialog(kTemplate147, parent), m_inventory(inventory)
{
}

bool CEquipmentCostDlg::initDialog()
{
    // The entries in the order of a sorted box, letters folded.
    std::vector<std::string> entries = Inv::Users(m_inventory);
    // The entry for all users is sorted in among the names, so its position is not fixed and it is
    // looked up by its text below.
    entries.push_back(StringTable::Load(62629));
    // The names are converted from code page 1252 before comparing, so that folding also covers
    // accented letters: É and é count as equal. Equal names keep their order, as the sort is
    // stable.
    std::stable_sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
        return platform::toQString1252(a).compare(platform::toQString1252(b), Qt::CaseInsensitive) < 0;
    });
    platform::ComboBox combo(control(IDC_USER));
    combo.resetContent();
    for (const std::string& e : entries)
        combo.addString(e);
    combo.setCurrentSelection(combo.findStringExact(StringTable::Load(62629)));
    setItemText(IDC_CURRENCY, theSettings.m_currency);
    onSelectionChanged(IDC_USER, [this] { Compute(); });
    platform::Dialog::initDialog();
    // Fills the table for the preselected entry; later calls come from a change of the selection.
    Compute();
    return true;
}

void CEquipmentCostDlg::Compute()
{
    static constexpr int kCountIds[Inv::kKinds] = {1131, 1134, 1135, 1136, 1137, 1138, 1139, 1140};
    const std::string chosen = itemText(IDC_USER);
    // The choice is known by its text alone: string 62629 means all users, anything else is taken
    // as a user's name.
    const bool all = chosen == StringTable::Load(62629);
    const Inv::Costs c = Inv::SumCosts(m_inventory, all, chosen);
    // The count ids have a gap after 1131 and need the table, while the amounts lie in blocks of
    // eight from 1149, 1157 and 1165. For k = 2 the row is 1135, 1151, 1159 and 1167. A ninth kind
    // would make the blocks overlap.
    for (int k = 0; k < Inv::kKinds; ++k) {
        setItemText(kCountIds[k], std::to_string(c.count[std::size_t(k)]));
        setItemText(1149 + k, TwoDecimals(c.price[std::size_t(k)]));
        setItemText(1157 + k, TwoDecimals(c.revision[std::size_t(k)]));
        setItemText(1165 + k, TwoDecimals(c.total[std::size_t(k)]));
    }
    setItemText(1173, TwoDecimals(c.allPrices));
    setItemText(1174, TwoDecimals(c.allRevisions));
    setItemText(1175, TwoDecimals(c.allTotal));
}

// ---------------------------------------------------------------- the list (144)

CInventoryDlg::CInventoryDlg(QWidget* parent) : CRegisterDlg(kTemplate144, InventoryFrame(), parent)
{
    // The month and year are taken once here and passed to RowTexts for each row, so the whole
    // list is judged by the same date.
    theDateUtil.GetToday(nullptr, &m_now.month, &m_now.year);
}

std::string CInventoryDlg::FilePath() const { return theSettings.m_equipmentFile; }

void CInventoryDlg::SetFilePath(const std::string& path) { theSettings.m_equipmentFile = path; }

bool CInventoryDlg::initDialog()
{
    onClicked(IDC_COST, [this] {
        // The cost dialog keeps a reference to m_register instead of a copy. It runs modally and
        // ends within this handler, so the register outlives it.
        CEquipmentCostDlg dlg(m_register, this);
        dlg.runModal();
    });
    return CRegisterDlg::initDialog();
}

RegisterLoad CInventoryDlg::ReadFile(const std::string& path, std::string& message)
{
    return ReadPlainFile(path, Inv::kFormat, message);
}

bool CInventoryDlg::WriteFile(std::string& message)
{
    return WritePlainFile(Inv::kFormat, message);
}

std::vector<std::string> CInventoryDlg::RowTexts(int i) const { return Inv::RowTexts(m_register.At(i), m_now); }

std::string CInventoryDlg::DeleteQuestion(int i) const
{
    const char* rec = m_register.At(i);
    // The kind's name comes first and the article second, so the text of string 62493 has to use
    // its placeholders in that order.
    return platform::fillPlaceholders(StringTable::Load(62493),
                                      {Inv::KindName(std::uint8_t(rec[Inv::kKind])), Inv::Text(rec, Inv::kArticle)});
}

// The second argument is ignored: new and existing items go through the same editor.
bool CInventoryDlg::EditRecord(std::string& bytes, bool)
{
    CEquipmentDlg dlg(this);
    dlg.m_record = bytes;
    if (dlg.runModal() != platform::kResultOk)
        return false;
    bytes = dlg.m_record;
    return true;
}

void CInventoryDlg::UpdateButtons()
{
    const bool any = m_register.Count() > 0;
    for (int id : {int(IDC_COST), int(IDC_DETAILS), int(IDC_DELETE), int(IDC_SORT), int(IDC_SAVE), int(IDC_PRINT)})
        enableItem(id, any);
}

void CInventoryDlg::exchange(platform::DataExchange& dx)
{
    ExchangeFileLabel(dx);
    // The tick is bound directly to the settings and is no part of the register, so it does not
    // depend on saving the inventory file.
    dx.check(IDC_AUTOCHECK, theSettings.m_revisionCheck);
}

void CInventoryDlg::PrintRecord(platform::DrawContext& dc, int i, int y) const
{
    // The columns start 60 units apart, at the same places as in the printed address list.
    const auto texts = Inv::PrintTexts(m_register.At(i));
    PrintText(dc, 16, y, texts[0]);
    PrintText(dc, 76, y, texts[1]);
    PrintText(dc, 136, y, texts[2]);
}
