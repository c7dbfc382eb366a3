/*
 * Edits the certificates in place: the fields of the dialog belong to the current record of the
 * register, with no separate editor dialog. The exchange method carries the two owner lines and
 * that record in both directions and then shows the total cost. Records, owner lines and file
 * access come from the CCertificates base, while CRegisterDlg runs the list and calls the
 * overrides here. The path is taken from the logbook, so the certificates go with the open logbook
 * and not with the settings.
 */
#include "mavix/stats/dialogs/CertificatesDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/print/PrintJob.h"
#include "platform/ui/Messages.h"

#include "ui_dlg150.h"

#include <cstdio>

namespace {

const platform::DialogTemplate kTemplate150 = platform::formTemplate<Ui::Dlg150>(150);

CRegisterDlg::Frame CertificatesFrame()
{
    CRegisterDlg::Frame f;
    f.columns = {{62494, 76}, {62473, 70}, {62495, 230}};
    f.firstWidth = CAppSettings::InhSp00;
    f.printKind = CPrintJob::kCertificates;
    f.inlineEditing = true;
    f.saveQuestion = 62526;
    f.printTitle = 62527;
    return f;
}

// Formats with two decimals and a space before the currency: 12.5 with "EUR" gives "12.50 EUR".
// The largest float has 39 digits before the point, so 64 bytes hold any value.
std::string Amount(float value, const std::string& currency)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f ", double(value));
    return text + currency;
}

} // namespace

CCertificatesDlg::CCertificatesDlg(QWidget* parent)
    : CRegisterDlg(kTemplate150, CertificatesFrame(), parent)
{
}

std::string CCertificatesDlg::FilePath() const { return theLogbook.m_infPath; }

bool CCertificatesDlg::initDialog()
{
    // The lengths are set once here because exchange calls ExchangeText without a limit of its
    // own.
    const std::pair<int, int> limits[] = {{IDC_DIVER_NAME, 60}, {IDC_CLUB, 60},        {IDC_CATEGORY, 15},
                                          {IDC_DESCRIPTION, 60}, {IDC_INSTRUCTOR, 30}, {IDC_REMARKS, 60}};
    for (const auto& [id, limit] : limits)
        limitItemText(id, limit);
    // Category, description and date are in the list; the others store when left, which
    // refreshes the total cost.
    for (int id : {IDC_CATEGORY, IDC_DESCRIPTION, IDC_DATE})
        WatchEditor(id, true, false);
    for (int id : {IDC_DIVER_NAME, IDC_CLUB, IDC_INSTRUCTOR, IDC_COST, IDC_REMARKS})
        WatchEditor(id, false, true);
    // Picking a category from the box is a selection change and not typing, so it is led to the
    // same handler by hand.
    onSelectionChanged(IDC_CATEGORY, [this] { OnEditorChanged(IDC_CATEGORY); });
    // The base runs last, when the limits and handlers are already in place.
    return CRegisterDlg::initDialog();
}

RegisterLoad CCertificatesDlg::ReadFile(const std::string& path, std::string& message)
{
    return CCertificates::ReadFile(path, message);
}

bool CCertificatesDlg::WriteFile(std::string& message)
{
    return CCertificates::WriteFile(FilePath(), message);
}

std::vector<std::string> CCertificatesDlg::RowTexts(int i) const
{
    return CCertificates::RowTexts(m_register.At(i));
}

std::string CCertificatesDlg::DeleteQuestion(int i) const
{
    return platform::fillPlaceholders(StringTable::Load(62469), {Text(m_register.At(i), kDescription)});
}

void CCertificatesDlg::UpdateButtons()
{
    const bool any = m_register.Count() > 0;
    for (int id : {IDC_DELETE, IDC_SORT, IDC_PRINT})
        enableItem(id, any);
    // Save has a wider condition than the other buttons, since the owner lines go into the file
    // too: with no certificate but a club name entered, Save is on while Delete, Sort and Print
    // are off.
    enableItem(IDC_SAVE, any || !OwnerText(kDiverName).empty() || !OwnerText(kClub).empty());
}

void CCertificatesDlg::exchange(platform::DataExchange& dx)
{
    ExchangeFileLabel(dx);
    for (const auto& [id, field] : {std::pair{IDC_DIVER_NAME, kDiverName}, std::pair{IDC_CLUB, kClub}}) {
        std::string text = OwnerText(field);
        if (ExchangeText(dx, id, text))
            SetOwnerText(field, text);
    }
    // Without a valid current record there is no row to point rec at, so the record's fields are
    // skipped and just the owner lines and the totals are exchanged.
    if (CurrentValid()) {
        char* rec = m_register.At(m_register.m_current);
        for (const auto& [id, field] : {std::pair{IDC_CATEGORY, kCategory}, std::pair{IDC_DESCRIPTION, kDescription},
                                        std::pair{IDC_INSTRUCTOR, kInstructor}, std::pair{IDC_REMARKS, kRemarks}}) {
            std::string text = Text(rec, field);
            if (ExchangeText(dx, id, text))
                SetText(rec, field, text);
        }
        // An amount that yields no number is stored as 0, so emptying the field removes the cost
        // from the total. The equipment editor differs here: it keeps the old amount.
        std::optional<float> cost;
        if (ExchangeAmount(dx, IDC_COST, FieldF32(rec, kCost), cost))
            SetFieldF32(rec, kCost, cost.value_or(0.0f));
        // The record holds the date as a 32-bit number and the field shows it as text. It is
        // parsed again only when ExchangeText reports true, so an untouched date keeps its stored
        // number.
        std::string date = FormatRegisterDate(FieldU32(rec, kDate));
        if (ExchangeText(dx, IDC_DATE, date))
            SetFieldU32(rec, kDate, ParseRegisterDate(date));
    }
    dx.show(IDC_CURRENCY, theSettings.m_currency);
    // The total is asked for after the cost has been stored above, so it is worked out from the
    // new amount.
    dx.show(IDC_TOTAL_COST, Amount(TotalCost(), theSettings.m_currency));
}

void CCertificatesDlg::PrintSubLines(std::string& line1, std::string& line2) const
{
    // The owner lines as they stand in the dialog, saved or not.
    line1 = OwnerText(kDiverName);
    line2 = OwnerText(kClub);
}

void CCertificatesDlg::PrintRecord(platform::DrawContext& dc, int i, int y) const
{
    const auto texts = PrintTexts(m_register.At(i));
    PrintText(dc, 20, y, texts[0]);
    PrintText(dc, 40, y, texts[1]);
}
