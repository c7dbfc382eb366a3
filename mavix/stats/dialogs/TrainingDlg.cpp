/*
 * Adapts the shared register dialog to training records. The records are raw byte blocks in
 * m_register, reached through the field offsets of CTrainingRecord, and exchange moves the current
 * one between its bytes and the editors. The hour totals are summed afresh from the whole register
 * on each exchange and again for the closing line of the printout. The file path is kept in the
 * settings, so it does not depend on the logbook.
 */
#include "mavix/stats/dialogs/TrainingDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/StringTable.h"
#include "mavix/print/PrintJob.h"
#include "platform/ui/Messages.h"

#include "ui_dlg183.h"

#include <climits>

namespace {

const platform::DialogTemplate kTemplate183 = platform::formTemplate<Ui::Dlg183>(183);

CRegisterDlg::Frame TrainingFrame()
{
    CRegisterDlg::Frame f;
    f.columns = {{62473, 70}, {62472, 312}};
    f.firstWidth = CAppSettings::NachwSp00;
    f.printKind = CPrintJob::kTraining;
    f.inlineEditing = true;
    f.saveQuestion = 62474;
    f.printTitle = 62475;
    f.openExtension = "abn";
    f.openFilter = "*.abn";
    return f;
}

} // namespace

CTrainingDlg::CTrainingDlg(QWidget* parent) : CRegisterDlg(kTemplate183, TrainingFrame(), parent) {}

std::string CTrainingDlg::FilePath() const { return theSettings.m_trainingFile; }

void CTrainingDlg::SetFilePath(const std::string& path) { theSettings.m_trainingFile = path; }

bool CTrainingDlg::initDialog()
{
    limitItemText(IDC_ACTIVITY, 60);
    limitItemText(IDC_REMARKS, 63);
    // The activity and the date from are in the list; date to and the hours refresh the
    // totals when left; the persons and remarks are stored with the next store.
    WatchEditor(IDC_ACTIVITY, true, false);
    // The first flag marks a field shown in the list, the second one that refreshes the totals
    // when left. A new editor needs its flags chosen to match, or the list or the totals lag
    // behind the record.
    WatchEditor(IDC_DATE_FROM, true, false);
    WatchEditor(IDC_DATE_TO, false, true);
    WatchEditor(IDC_THEORY, false, true);
    WatchEditor(IDC_PRACTICE, false, true);
    WatchEditor(IDC_PERSONS, false, false);
    WatchEditor(IDC_REMARKS, false, false);
    return CRegisterDlg::initDialog();
}

RegisterLoad CTrainingDlg::ReadFile(const std::string& path, std::string& message)
{
    // WriteFile passes the same kFormat, so the two must change together for saved files to stay
    // readable.
    return ReadPlainFile(path, CTrainingRecord::kFormat, message);
}

bool CTrainingDlg::WriteFile(std::string& message)
{
    return WritePlainFile(CTrainingRecord::kFormat, message);
}

std::vector<std::string> CTrainingDlg::RowTexts(int i) const
{
    return CTrainingRecord::RowTexts(m_register.At(i));
}

std::string CTrainingDlg::DeleteQuestion(int i) const
{
    // The trips dialog uses string 62469 too and fills in its destination where the activity goes
    // here, so its wording has to suit both.
    return platform::fillPlaceholders(
        StringTable::Load(62469),
        {FieldText(m_register.At(i), CTrainingRecord::kActivity, CTrainingRecord::kActivitySize)});
}

void CTrainingDlg::UpdateButtons()
{
    // With an empty register there is nothing to delete, sort, save or print.
    const bool any = m_register.Count() > 0;
    for (int id : {IDC_DELETE, IDC_SORT, IDC_SAVE, IDC_PRINT})
        enableItem(id, any);
}

void CTrainingDlg::exchange(platform::DataExchange& dx)
{
    using R = CTrainingRecord;
    ExchangeFileLabel(dx);
    // Without a current record the editors are skipped, but the file label and the totals are
    // still exchanged.
    if (CurrentValid()) {
        char* rec = m_register.At(m_register.m_current);
        std::string text = FieldText(rec, R::kActivity, R::kActivitySize);
        // The record is changed only when the exchange returns true; the same pattern holds for
        // the dates, numbers and remarks below.
        if (ExchangeText(dx, IDC_ACTIVITY, text))
            SetFieldText(rec, R::kActivity, R::kActivitySize, text);
        for (const auto& [id, offset] : {std::pair{IDC_DATE_FROM, R::kDateFrom}, std::pair{IDC_DATE_TO, R::kDateTo}}) {
            std::string date = FormatRegisterDate(FieldU32(rec, offset));
            if (ExchangeText(dx, id, date))
                SetFieldU32(rec, offset, ParseRegisterDate(date));
        }
        for (const auto& [id, offset] : {std::pair{IDC_THEORY, R::kTheory}, std::pair{IDC_PRACTICE, R::kPractice},
                                         std::pair{IDC_PERSONS, R::kPersons}}) {
            int value = FieldI32(rec, offset);
            // The bounds span the whole int range, so this call sets no tighter limit on hours or
            // persons.
            if (ExchangeNumber(dx, id, value, INT_MIN, INT_MAX))
                SetFieldI32(rec, offset, value);
        }
        text = FieldText(rec, R::kRemarks, R::kRemarksSize);
        if (ExchangeText(dx, IDC_REMARKS, text))
            SetFieldText(rec, R::kRemarks, R::kRemarksSize, text);
    }
    // Summed after the fields above are stored, so hours just typed already count. Theory 12 and
    // practice 8 show a total of 20.
    const R::Totals totals = R::Sum(m_register);
    dx.show(IDC_TOTAL_THEORY, std::to_string(totals.theory));
    dx.show(IDC_TOTAL_PRACTICE, std::to_string(totals.practice));
    dx.show(IDC_TOTAL, std::to_string(totals.theory + totals.practice));
}

void CTrainingDlg::PrintSubLines(std::string& line1, std::string& line2) const
{
    SavedOwnerLines(line1, line2);
}

void CTrainingDlg::PrintRecord(platform::DrawContext& dc, int i, int y) const
{
    const auto texts = CTrainingRecord::PrintTexts(m_register.At(i));
    // The closing line starts at x 16 as well and so lines up with this first text.
    PrintText(dc, 16, y, texts[0]);
    PrintText(dc, 54, y, texts[1]);
    PrintText(dc, 145, y, texts[2]);
}

bool CTrainingDlg::PrintClosing(platform::DrawContext& dc, int y, int lineHeight, int footerTop,
                                bool onPageOfItsOwn)
{
    // Half a line below the line after the last record; on a page of its own when it
    // would reach the footer there.
    if (!onPageOfItsOwn) {
        // y falls towards the foot of the page. With y -2000, a line height of 40 and the footer
        // at -2050, y becomes -2020, and the line would reach -2060, below the footer, so false is
        // returned and nothing is printed. A line that just touches the footer still fits.
        y -= lineHeight / 2;
        if (y - lineHeight < footerTop)
            return false;
    }
    const CTrainingRecord::Totals t = CTrainingRecord::Sum(m_register);
    PrintText(dc, 16, y,
              platform::fillPlaceholders(StringTable::Load(62476), {std::to_string(t.theory),
                                                                    std::to_string(t.practice),
                                                                    std::to_string(t.persons)}));
    return true;
}
