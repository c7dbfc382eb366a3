/*
 * Adapts the shared register dialog to the trips kept beside a logbook. The path comes from
 * theLogbook, loading fills m_register, and exchange moves the current record's fields between its
 * bytes and the editors. Saving turns the whole register into file contents before writing them. A
 * trip's first dive number also links it to the main view: UpdateButtons enables the go-to button
 * by it, and OnGoTo passes it to the callback m_goToDive.
 */
#include "mavix/stats/dialogs/TripsDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/print/PrintJob.h"
#include "platform/ui/Messages.h"

#include "ui_dlg154.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

const platform::DialogTemplate kTemplate154 = platform::formTemplate<Ui::Dlg154>(154);

CRegisterDlg::Frame TripsFrame()
{
    CRegisterDlg::Frame f;
    f.columns = {{62473, 63}, {62742, 228}, {62650, 77}};
    f.firstWidth = CAppSettings::UrlSp00;
    f.printKind = CPrintJob::kTrips;
    // Button 11 is the go-to button in this dialog, so printing is given button 12.
    f.printButton = CTripsDlg::IDC_PRINT_TRIPS;
    f.inlineEditing = true;
    f.saveQuestion = 62743;
    f.printTitle = 62744;
    return f;
}

} // namespace

CTripsDlg::CTripsDlg(QWidget* parent) : CRegisterDlg(kTemplate154, TripsFrame(), parent) {}

std::string CTripsDlg::FilePath() const { return theLogbook.m_trpPath; }

bool CTripsDlg::initDialog()
{
    limitItemText(IDC_DESTINATION, 60);
    limitItemText(IDC_REMARKS, CTrips::kRemarksLimit);
    // Date from, destination and the dives are in the list; date to and the remarks are
    // stored with the next store.
    for (int id : {IDC_DATE_FROM, IDC_DESTINATION, IDC_FIRST_DIVE, IDC_LAST_DIVE})
        WatchEditor(id, true, false);
    for (int id : {IDC_DATE_TO, IDC_REMARKS})
        WatchEditor(id, false, false);
    // The go-to button depends on the first dive's number, so its state is worked out again when
    // that field is left.
    onFocusLost(IDC_FIRST_DIVE, [this] { UpdateButtons(); });
    onClicked(IDC_GO_TO, [this] { OnGoTo(); });
    return CRegisterDlg::initDialog();
}

RegisterLoad CTripsDlg::ReadFile(const std::string& path, std::string& message)
{
    // Read into a register of its own and moved over only on success; after any other result the
    // records held so far stay as they were.
    CRegister read(CTrips::kRecordSize);
    const RegisterLoad result = CTrips::Load(path, read, message);
    if (result == RegisterLoad::Loaded)
        m_register = std::move(read);
    return result;
}

bool CTripsDlg::WriteFile(std::string& message)
{
    return SaveRegisterFile(FilePath(), CTrips::Build(m_register), message);
}

std::vector<std::string> CTripsDlg::RowTexts(int i) const { return CTrips::RowTexts(m_register.At(i)); }

std::string CTripsDlg::DeleteQuestion(int i) const
{
    return platform::fillPlaceholders(
        StringTable::Load(62469),
        {FieldText(m_register.At(i), CTrips::kDestination.offset, CTrips::kDestination.size)});
}

void CTripsDlg::UpdateButtons()
{
    const bool any = m_register.Count() > 0;
    for (int id : {IDC_DELETE, IDC_SORT, IDC_SAVE})
        enableItem(id, any);
    // The validity test comes before the record is read. Any number but 0 enables the button,
    // while OnGoTo also checks the number against the logbook.
    enableItem(IDC_GO_TO, any && CurrentValid() && FieldI32(m_register.At(m_register.m_current), CTrips::kFirstDive) != 0);
    // Printing stays available even with no trips, unlike in the training dialog.
    enableItem(IDC_PRINT_TRIPS, true);
}

void CTripsDlg::OnGoTo()
{
    if (CurrentValid()) {
        const int n = FieldI32(m_register.At(m_register.m_current), CTrips::kFirstDive);
        // With 120 dives in the logbook, a first dive of 130 moves nothing. The callback is tested
        // too, since calling an empty std::function throws.
        if (n > 0 && theLogbook.m_diveCount >= n && m_goToDive)
            m_goToDive(n);
    }
    // The focus goes back to the list whether or not the view has moved.
    if (QWidget* list = control(IDC_LIST))
        list->setFocus(Qt::OtherFocusReason);
}

void CTripsDlg::exchange(platform::DataExchange& dx)
{
    ExchangeFileLabel(dx);
    // Without a current record there is nothing to show or store beyond the file label.
    if (!CurrentValid())
        return;
    char* rec = m_register.At(m_register.m_current);
    for (const auto& [id, field] : {std::pair{IDC_DESTINATION, CTrips::kDestination},
                                    std::pair{IDC_REMARKS, CTrips::kRemarks}}) {
        std::string text = FieldText(rec, field.offset, field.size);
        if (ExchangeText(dx, id, text))
            SetFieldText(rec, field.offset, field.size, text);
    }
    for (const auto& [id, offset] : {std::pair{IDC_FIRST_DIVE, CTrips::kFirstDive},
                                     std::pair{IDC_LAST_DIVE, CTrips::kLastDive}}) {
        const int dive = FieldI32(rec, offset);
        // Dive 0 stands for no dive and shows as an empty field; an empty field reads back as 0,
        // so the two directions agree.
        std::string text = dive == 0 ? std::string() : std::to_string(dive);
        if (ExchangeText(dx, id, text)) {
            // Read as "%d" reads it: the leading number, 0 when there is none.
            char* end = nullptr;
            const long typed = std::strtol(text.c_str(), &end, 10);
            // Where long has 64 bits, a typed 3000000000 passes strtol and is cut to 2147483647
            // here instead of wrapping in the 32-bit field. Text such as "12abc" gives 12.
            SetFieldI32(rec, offset, std::int32_t(std::clamp<long>(typed, INT32_MIN, INT32_MAX)));
        }
    }
    for (const auto& [id, offset] : {std::pair{IDC_DATE_FROM, CTrips::kDateFrom}, std::pair{IDC_DATE_TO, CTrips::kDateTo}}) {
        std::string date = FormatRegisterDate(FieldU32(rec, offset));
        if (ExchangeText(dx, id, date))
            SetFieldU32(rec, offset, ParseRegisterDate(date));
    }
}

void CTripsDlg::PrintSubLines(std::string& line1, std::string& line2) const
{
    SavedOwnerLines(line1, line2);
}

void CTripsDlg::PrintRecord(platform::DrawContext& dc, int i, int y) const
{
    const auto texts = CTrips::PrintTexts(m_register.At(i));
    PrintText(dc, 20, y, texts[0]);
    PrintText(dc, 40, y, texts[1]);
    PrintText(dc, 140, y, texts[2]);
}
