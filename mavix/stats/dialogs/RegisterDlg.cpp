/*
 * Runs a register dialog in which list row i stands for record i of the register. Load() fills the
 * register and the list; from then on a new selection stores the fields in the old record, moves
 * m_current and shows the new one. StoreEditors() carries fields to the record and ShowData()
 * carries them back, both through the derived exchange(). The button handlers change the register
 * and the list together and set m_modified, which Save(), Quit() and OnOpen() consult. m_quiet
 * keeps the handlers from reacting to changes the dialog makes itself.
 */
#include "mavix/stats/dialogs/RegisterDlg.h"

#include "mavix/stats/dialogs/CertificatesDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/StringTable.h"
#include "mavix/ui/UiHelper.h"
#include "platform/base/Cp1252.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

#include <QWidget>

#include <cstdio>

namespace {

// While it lives, the dialog takes the changes of its controls for its own.
class Quiet {
public:
    // A counter rather than a flag, because scopes nest: Load() holds one Quiet while SelectRow()
    // opens another, so the count goes 1, 2, 1 and the list stays quiet until Load() returns.
    explicit Quiet(int& counter) : counter_(counter) { ++counter_; }
    ~Quiet() { --counter_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    int& counter_;
};

std::string FullText(int max)
{
    return "Le registre est plein: il ne peut contenir plus de " + std::to_string(max) +
           " enregistrements.";
}

} // namespace

bool ExchangeText(platform::DataExchange& dx, int id, std::string& text, int limit)
{
    const bool changed = dx.edited(id);
    dx.text(id, text, limit);
    return dx.fromControls() && changed && !dx.failed();
}

bool ExchangeNumber(platform::DataExchange& dx, int id, int& value, int min, int max)
{
    // An unedited field is not even parsed, so a stored value outside min and max survives being
    // shown and raises no refusal.
    if (dx.fromControls() && !dx.edited(id))
        return false;
    dx.number(id, value, min, max);
    return dx.fromControls() && !dx.failed();
}

// Works on the shown text, so rounding never reaches the record by itself: 1.234 appears as
// "1.23", and if nobody edits it the result is false and number is left alone. An edited text
// counts as far as it starts with a number, so "12 EUR" gives 12 and an empty field gives nullopt.
bool ExchangeAmount(platform::DataExchange& dx, int id, float value, std::optional<float>& number)
{
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.2f", double(value));
    std::string text = shown;
    if (!ExchangeText(dx, id, text))
        return false;
    float typed = 0;
    number = std::sscanf(text.c_str(), "%f", &typed) == 1 ? std::optional<float>(typed) : std::nullopt;
    return true;
}

CRegisterDlg::CRegisterDlg(const platform::DialogTemplate& tmpl, Frame frame, QWidget* parent)
    : platform::Dialog(tmpl, parent), m_frame(std::move(frame))
{
}

bool CRegisterDlg::initDialog()
{
    const std::pair<int, void (CRegisterDlg::*)()> buttons[] = {
        {IDC_OPEN, &CRegisterDlg::OnOpen},     {IDC_DETAILS, &CRegisterDlg::OnDetails},
        {IDC_NEW, &CRegisterDlg::OnNew},       {IDC_DELETE, &CRegisterDlg::OnDelete},
        {IDC_SORT, &CRegisterDlg::OnSort},     {m_frame.printButton, &CRegisterDlg::OnPrint}};
    // Templates differ in the buttons they have, so missing ones are skipped. The handler is
    // copied into h because C++17 does not let a lambda capture a structured binding by name.
    for (const auto& [id, handler] : buttons)
        if (control(id))
            onClicked(id, [this, h = handler] { (this->*h)(); });
    onClicked(IDC_SAVE, [this] { Save(); });
    onSelectionChanged(IDC_LIST, [this] { OnSelectionChanged(); });
    if (!m_frame.inlineEditing)
        onItemDoubleClicked(IDC_LIST, [this](int row) {
            if (Register().Contains(row))
                OnDetails();
        });

    if (!Load(FilePath())) {
        endDialog(platform::kResultCancel);
        return false;
    }
    // Inline fields need a record to edit, so an empty register gets a first one. OnNew() marks
    // the register modified; the flag is reset so that quitting untouched asks nothing.
    if (m_frame.inlineEditing && Register().Count() == 0) {
        OnNew();
        Register().m_modified = 0;
    }
    UpdateButtons();
    ShowData();
    CurrentChanged();
    FocusList();
    return false;
}

// Keeps the column widths for the next opening. Column c belongs to entry firstWidth + c, the same
// sum Load() uses, so a firstWidth of 20 puts column 2 in entry 22; entries beyond the array are
// skipped.
void CRegisterDlg::closing()
{
    platform::ReportList list(control(IDC_LIST));
    for (int c = 0; c < list.columnCount(); ++c) {
        const int index = m_frame.firstWidth + c;
        if (index >= 0 && index < CAppSettings::kColumnWidths)
            theSettings.m_columnWidths[index] = list.columnWidth(c);
    }
}

// ---------------------------------------------------------------- loading and rows

bool CRegisterDlg::Load(const std::string& path)
{
    std::string message;
    const RegisterLoad read = ReadFile(path, message);
    // A refusal returns before the current record, the modified flag or the list is touched, so
    // after a failed Ouvrir the dialog can carry on with the old register.
    if (read == RegisterLoad::Refused) {
        platform::showMessage(this, message, platform::MessageButtons::Ok, platform::MessageIcon::Warning);
        return false;
    }
    CRegister& reg = Register();
    if (read == RegisterLoad::Missing)
        reg.Clear();
    reg.m_current = 0;
    reg.m_modified = 0;
    m_changed.clear();
    m_rowRefresh = false;

    // Without this, selection changes during the refill would run OnSelectionChanged(), which
    // could store fields still showing the old file in a record of the new one.
    Quiet quiet(m_quiet);
    platform::ReportList list(control(IDC_LIST));
    // Load() runs again for each file opened, but the columns must be inserted once.
    if (!m_columnsCreated) {
        m_columnsCreated = true;
        for (std::size_t c = 0; c < m_frame.columns.size(); ++c) {
            const Column& column = m_frame.columns[c];
            list.insertColumn(int(c), StringTable::Load(column.title), platform::ColumnAlign::Left, column.width);
            const int index = m_frame.firstWidth + int(c);
            const int saved = index < CAppSettings::kColumnWidths ? theSettings.m_columnWidths[index] : -1;
            // A negative entry keeps the default width. Otherwise the low 16 bits are the width:
            // 0x10078 gives 120.
            if (saved >= 0)
                list.setColumnWidth(int(c), saved & 0xFFFF);
        }
    }
    FillList();
    if (reg.Count() > 0) {
        reg.m_current = reg.Count() - 1;
        SelectRow(reg.m_current);
    }
    return true;
}

// Leaves no row selected; the caller selects one afterwards and provides the Quiet scope.
void CRegisterDlg::FillList()
{
    platform::ReportList list(control(IDC_LIST));
    list.deleteAllItems();
    for (int i = 0; i < Register().Count(); ++i)
        InsertRow(i);
    list.deselectItem(list.selectedItem());
}

void CRegisterDlg::InsertRow(int i)
{
    platform::ReportList list(control(IDC_LIST));
    const std::vector<std::string> texts = RowTexts(i);
    // A record without texts still gets an empty row, since a skipped one would shift the later
    // rows away from their records.
    const int row = list.insertItem(i, texts.empty() ? std::string() : texts[0]);
    for (std::size_t c = 1; c < texts.size(); ++c)
        list.setItemText(row, int(c), texts[c]);
}

void CRegisterDlg::RewriteRow(int i)
{
    if (!Register().Contains(i))
        return;
    platform::ReportList list(control(IDC_LIST));
    const std::vector<std::string> texts = RowTexts(i);
    for (std::size_t c = 0; c < texts.size(); ++c)
        list.setItemText(i, int(c), texts[c]);
    if (m_frame.selectWrittenRows)
        SelectRow(i);
}

void CRegisterDlg::SelectRow(int row)
{
    Quiet quiet(m_quiet);
    theUiHelper.SelectListItem(*this, IDC_LIST, row);
}

void CRegisterDlg::FocusList()
{
    if (QWidget* list = control(IDC_LIST))
        list->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- editing

void CRegisterDlg::OnSelectionChanged()
{
    if (m_quiet)
        return;
    const int row = platform::ReportList(control(IDC_LIST)).selectedItem();
    if (!Register().Contains(row))
        return;
    // Must come before m_current moves: the fields still hold the old record's values and are
    // stored in whichever record is current.
    StoreEditors();
    Register().m_current = row;
    ShowData();
    CurrentChanged();
}

void CRegisterDlg::WatchEditor(int id, bool listed, bool storeOnLeave)
{
    if (listed)
        m_listedEditors.insert(id);
    if (storeOnLeave)
        m_storingEditors.insert(id);
    onTextChanged(id, [this, id] { OnEditorChanged(id); });
    onFocusLost(id, [this, id] { OnEditorLeft(id); });
}

void CRegisterDlg::OnEditorChanged(int id)
{
    if (m_quiet)
        return;
    SetModified();
    // Only listed editors are remembered here, as only they make the list row out of date.
    if (m_listedEditors.count(id))
        m_changed.insert(id);
}

void CRegisterDlg::OnEditorLeft(int id)
{
    if (m_quiet || isEnded())
        return;
    // Other editors keep their text in the control until a later StoreEditors(), for example on a
    // selection change or Save().
    if (m_changed.count(id) || m_storingEditors.count(id)) {
        StoreEditors();
        ShowData();
    }
}

bool CRegisterDlg::StoreEditors()
{
    if (!m_frame.inlineEditing && !m_frame.storesControls)
        return true;
    // An editor shown in the list that changed rewrites the row, whether it was left or
    // a button was pressed while it had the focus.
    if (!m_changed.empty())
        m_rowRefresh = true;
    m_changed.clear();
    const bool stored = exchangeData(true);
    // The row is rewritten even when a field was refused, from what the record holds by then.
    if (m_rowRefresh && CurrentValid())
        RewriteRow(Register().m_current);
    m_rowRefresh = false;
    return stored;
}

void CRegisterDlg::ShowData()
{
    Quiet quiet(m_quiet);
    exchangeData(false);
}

void CRegisterDlg::ExchangeFileLabel(platform::DataExchange& dx)
{
    if (!dx.fromControls())
        dx.show(IDC_FILE, platform::systemTextTo1252(FilePath()) + (Register().m_modified ? " *" : ""));
}

// ---------------------------------------------------------------- the buttons

void CRegisterDlg::OnNew()
{
    CRegister& reg = Register();
    // The selection change further down is quiet and so stores nothing; the fields of the old
    // record have to be saved here.
    StoreEditors();
    if (reg.IsFull()) {
        platform::showMessage(this, FullText(CRegister::kMaxCount), platform::MessageButtons::Ok,
                              platform::MessageIcon::Warning);
        FocusList();
        return;
    }
    std::string rec(reg.RecordSize(), '\0');
    if (m_frame.inlineEditing) {
        InitRecord(rec.data());
        if (CurrentValid()) {
            Quiet quiet(m_quiet);
            theUiHelper.DeselectListItem(*this, IDC_LIST, reg.m_current);
        }
    } else if (!EditRecord(rec, true)) {
        FocusList();
        return;
    }
    reg.Append(rec);
    reg.m_current = reg.Count() - 1;
    InsertRow(reg.m_current);
    SelectRow(reg.m_current);
    SetModified();
    UpdateButtons();
    ShowData();
    CurrentChanged();
    FocusList();
}

void CRegisterDlg::OnDetails()
{
    CRegister& reg = Register();
    StoreEditors();
    if (!m_frame.inlineEditing && CurrentValid()) {
        const int i = reg.m_current;
        // Editing works on a copy, and the bytes are compared afterwards: OK without a change
        // leaves the register unmodified.
        std::string rec(reg.Record(i));
        if (EditRecord(rec, false) && rec != reg.Record(i)) {
            reg.Put(i, rec);
            RewriteRow(i);
            SetModified();
            ShowData();
            SelectRow(i);
        }
    }
    FocusList();
}

void CRegisterDlg::OnDelete()
{
    CRegister& reg = Register();
    if (reg.Count() == 0 || !CurrentValid()) {
        FocusList();
        return;
    }
    if (platform::showMessage(this, DeleteQuestion(reg.m_current), platform::MessageButtons::OkCancel,
                              platform::MessageIcon::Question) != platform::Answer::Ok) {
        FocusList();
        return;
    }
    const int i = reg.m_current;
    {
        Quiet quiet(m_quiet);
        platform::ReportList(control(IDC_LIST)).deleteItem(i);
    }
    // The record that moves up takes the place of the deleted one. Of 5 records, deleting 2
    // selects 2 again, deleting 4 selects 3, and deleting the last one left gives -1, so nothing
    // is selected.
    const int next = i < reg.Count() - 1 ? i : i - 1;
    reg.Remove(i);
    UpdateButtons();
    SetModified();
    ShowData();
    // The selection makes the row current.
    if (next >= 0)
        platform::ReportList(control(IDC_LIST)).selectItem(next);
    FocusList();
}

void CRegisterDlg::OnSort()
{
    CRegister& reg = Register();
    if (reg.Count() == 0) {
        FocusList();
        return;
    }
    // What the fields hold belongs to the record they show, before it moves.
    StoreEditors();
    SortRecords();
    SetModified();
    {
        Quiet quiet(m_quiet);
        FillList();
    }
    // The selection does not follow the record that was current; the first one in the new order is
    // shown.
    reg.m_current = 0;
    SelectRow(0);
    ShowData();
    CurrentChanged();
    FocusList();
}

bool CRegisterDlg::Save()
{
    CRegister& reg = Register();
    // An unmodified register counts as saved, without writing. The flag is cleared only after
    // WriteFile() succeeds, so a refused field or failed write keeps the changes pending and stops
    // Quit() or OnOpen().
    if (reg.m_modified) {
        if (!StoreEditors())
            return false;
        std::string message;
        if (!WriteFile(message)) {
            platform::showMessage(this, message, platform::MessageButtons::Ok, platform::MessageIcon::Warning);
            ShowData();
            FocusList();
            return false;
        }
        reg.m_modified = 0;
    }
    ShowData();
    FocusList();
    return true;
}

void CRegisterDlg::Quit(bool ok)
{
    if (m_frame.storesControls)
        StoreEditors();
    if (Register().m_modified) {
        const platform::Answer answer = MavixMessage(this, m_frame.saveQuestion, platform::MessageButtons::YesNoCancel,
                                                     platform::MessageIcon::Question);
        if (answer == platform::Answer::Cancel) {
            FocusList();
            return;
        }
        // Yes ends the dialog only if the save worked; No falls through and drops the changes.
        if (answer == platform::Answer::Yes && !Save())
            return;
    }
    // Fields that lose the focus as the window goes store nothing any more.
    ++m_quiet;
    endDialog(ok ? platform::kResultOk : platform::kResultCancel);
}

void CRegisterDlg::OnOpen()
{
    platform::FileDialogOptions options;
    options.defaultExt = m_frame.openExtension ? m_frame.openExtension : "";
    options.initialName = m_frame.openFilter ? m_frame.openFilter : "";
    // A name that does not exist yet is accepted: ReadFile() can then report Missing, and Load()
    // starts an empty register.
    options.mustExist = false;
    const std::optional<std::string> chosen = platform::runFileDialog(this, options);
    if (!chosen) {
        FocusList();
        return;
    }
    if (Register().m_modified) {
        const platform::Answer answer = MavixMessage(this, m_frame.saveQuestion, platform::MessageButtons::YesNoCancel,
                                                     platform::MessageIcon::Question);
        if (answer == platform::Answer::Cancel || (answer == platform::Answer::Yes && !Save())) {
            FocusList();
            return;
        }
    }
    // The path changes only after a successful load. Until then FilePath() names the old file,
    // which is where the Save() above must write.
    if (Load(*chosen))
        SetFilePath(*chosen);
    UpdateButtons();
    ShowData();
    CurrentChanged();
    FocusList();
}

// ---------------------------------------------------------------- printing

void CRegisterDlg::OnPrint()
{
    StoreEditors();
    thePrintJob.SetDialog(m_frame.printKind, this);
    // m_printMore starts at 1 because PreparePrintDC() reads it before the first page; after that
    // PrintPage() sets it for the page that follows.
    Register().m_printNext = 0;
    Register().m_printMore = 1;
    thePrintJob.Start(m_frame.printKind);
    FocusList();
}

void CRegisterDlg::PreparePrintDC(platform::DrawContext&, platform::PrintInfo& info)
{
    info.continuePrinting = Register().m_printMore != 0;
}

RegisterLoad CRegisterDlg::ReadPlainFile(const std::string& path, const RegisterFormat& format,
                                         std::string& message)
{
    // Reads into a separate register, so the one in use is replaced only by a complete load.
    // Missing leaves it as it was, and Load() clears it.
    CRegister read(format.recordSize);
    std::string header;
    const RegisterLoad result = LoadRegisterFile(path, format, read, header, message);
    if (result == RegisterLoad::Loaded)
        Register() = std::move(read);
    return result;
}

bool CRegisterDlg::WritePlainFile(const RegisterFormat& format, std::string& message)
{
    return SaveRegisterFile(FilePath(), BuildRegister(format, {}, Register()), message);
}

void CRegisterDlg::SavedOwnerLines(std::string& line1, std::string& line2)
{
    OwnerHeader owner;
    CCertificatesDlg::GetOwnerHeader(owner);
    line1 = owner.diverName;
    line2 = owner.club;
}

void CRegisterDlg::PrintText(platform::DrawContext& dc, double xMm, int y, const std::string& text)
{
    int x = 0;
    theUiHelper.MmToDevice(&x, nullptr, xMm, 0);
    dc.textOut(x, y, text);
}

void CRegisterDlg::PrintPage(platform::DrawContext& dc, platform::PrintInfo& info)
{
    platform::DrawStateSaver saver(dc);
    dc.selectPen(platform::Pen::solid(0x000000, 1));
    dc.setTextColor(0x000000);
    dc.setBkMode(platform::BkMode::Transparent);
    CRegister& reg = Register();
    const platform::Rect page = info.pageRect();
    // The page is measured in tenths of a millimetre with y growing upwards, so bottom is
    // negative: right 2100 and bottom -2970 give 210 by 297. For the same reason y decreases from
    // row to row.
    const int widthMm = page.right / 10;
    const int heightMm = page.bottom / -10;
    if (info.currentPage == 1)
        reg.m_printNext = 0;

    std::string line1;
    std::string line2;
    PrintSubLines(line1, line2);
    int y = theUiHelper.PrintHeader(dc, widthMm, StringTable::Load(m_frame.printTitle), line1, line2);
    // Rows stop above the footer's rule, which lies a text height above what the footer
    // returns.
    const int footerBottom = theUiHelper.PrintFooter(dc, widthMm, heightMm, FilePath());
    dc.selectFont(platform::Font::points("Arial", 6));
    const int footerTop = footerBottom + dc.textExtent("Ag").cy;

    dc.selectFont(platform::Font::points("Arial", 9));
    dc.setTextAlign(platform::TextAlign::Left);
    const int lineHeight = std::max(1, dc.textExtent("Ag").cy);
    const int count = reg.Count();
    // True when an earlier page printed the last record but had no room for the closing line, and
    // also for an empty register.
    const bool onlyClosing = reg.m_printNext >= count;
    reg.m_printMore = 0;
    for (int i = std::max(0, reg.m_printNext); i < count; ++i) {
        PrintRecord(dc, i, y);
        y -= lineHeight;
        // Breaks the page when the next row would not fit: with footerTop 100 and lineHeight 40,
        // once y is below 140. The last record never breaks it; PrintClosing() judges the space
        // left after it.
        if (y < footerTop + lineHeight && i != count - 1) {
            reg.m_printMore = 1;
            reg.m_printNext = i + 1;
            return;
        }
    }
    // With m_printNext at count the next page prints no records, just the closing line. An
    // override must return true when onPageOfItsOwn is set, otherwise each page would ask for
    // another without end.
    if (!PrintClosing(dc, y, lineHeight, footerTop, onlyClosing)) {
        reg.m_printMore = 1;
        reg.m_printNext = count;
    }
}
