/*
 * Lists, edits, sorts, prints and saves the address book. The list dialog holds the records as
 * fixed-size byte blocks in its register and passes a copy of one to the editor dialog, which
 * shows its fields through one table of control ids. The edited bytes return to the list after OK;
 * any other ending drops them. Reading and writing go through the base class's plain-file helpers
 * with the address book's format, while the path of the file is kept in the application settings.
 */
#include "mavix/stats/dialogs/AddressDlgs.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/StringTable.h"
#include "mavix/print/PrintJob.h"
#include "platform/ui/Messages.h"

#include "ui_dlg148.h"
#include "ui_dlg149.h"

namespace {

const platform::DialogTemplate kTemplate148 = platform::formTemplate<Ui::Dlg148>(148);
const platform::DialogTemplate kTemplate149 = platform::formTemplate<Ui::Dlg149>(149);

// The editors of dialog 149, field by field.
constexpr int kEditors[CAddressBook::kFields] = {1132, 1133, 1134, 1135, 1136, 1044, 1138,
                                                 1139, 1140, 1141, 1142, 1143, 1144, 1145};

CRegisterDlg::Frame AddressFrame()
{
    CRegisterDlg::Frame f;
    f.columns = {{62466, 110}, {62467, 235}, {62468, 100}};
    f.firstWidth = CAppSettings::AdrSp00;
    f.printKind = CPrintJob::kAddresses;
    f.selectWrittenRows = true;
    f.saveQuestion = 62470;
    f.printTitle = 62471;
    f.openExtension = "adr";
    f.openFilter = "*.adr";
    return f;
}

} // namespace

// ---------------------------------------------------------------- one address (149)

CAddressDlg::CAddressDlg(QWidget* parent) : platform::Dialog(kTemplate149, parent) {}

bool CAddressDlg::initDialog()
{
    platform::Dialog::initDialog();
    focusItem(kEditors[0]);
    // False goes with the focus set just above: by the Windows dialog convention, true would ask
    // for the default focus instead.
    return false;
}

void CAddressDlg::exchange(platform::DataExchange& dx)
{
    // The index f picks both the control and the field, so kEditors has to keep the order of
    // kFieldTable.
    for (int f = 0; f < CAddressBook::kFields; ++f) {
        const auto field = CAddressBook::FieldIndex(f);
        std::string text = CAddressBook::Text(m_record.data(), field);
        // The text limit is one byte below the field size, which leaves room for a closing zero: a
        // field of 31 bytes takes 30 characters. Without a true result the field's bytes stay
        // untouched.
        if (ExchangeText(dx, kEditors[f], text, int(CAddressBook::kFieldTable[f].size) - 1))
            CAddressBook::SetText(m_record.data(), field, text);
    }
}

// ---------------------------------------------------------------- the list (148)

CAddressListDlg::CAddressListDlg(QWidget* parent)
    : CRegisterDlg(kTemplate148, AddressFrame(), parent), m_language(StringTable::Load(62764))
{
}

std::string CAddressListDlg::FilePath() const { return theSettings.m_addressFile; }

void CAddressListDlg::SetFilePath(const std::string& path) { theSettings.m_addressFile = path; }

RegisterLoad CAddressListDlg::ReadFile(const std::string& path, std::string& message)
{
    return ReadPlainFile(path, CAddressBook::kFormat, message);
}

bool CAddressListDlg::WriteFile(std::string& message)
{
    return WritePlainFile(CAddressBook::kFormat, message);
}

std::vector<std::string> CAddressListDlg::RowTexts(int i) const
{
    // English() tests the string loaded in the constructor, so the rows keep one language for as
    // long as the dialog lives.
    return CAddressBook::RowTexts(m_register.At(i), English());
}

std::string CAddressListDlg::DeleteQuestion(int i) const
{
    return platform::fillPlaceholders(StringTable::Load(62469), {CAddressBook::DeleteName(m_register.At(i))});
}

bool CAddressListDlg::EditRecord(std::string& bytes, bool)
{
    CAddressDlg dlg(this);
    dlg.m_record = bytes;
    // Any result but OK returns before the assignment, so the caller's bytes stay as they were.
    if (dlg.runModal() != platform::kResultOk)
        return false;
    bytes = dlg.m_record;
    return true;
}

void CAddressListDlg::UpdateButtons()
{
    const bool any = m_register.Count() > 0;
    for (int id : {IDC_DETAILS, IDC_DELETE, IDC_SORT, IDC_SAVE, IDC_PRINT})
        enableItem(id, any);
}

void CAddressListDlg::PrintRecord(platform::DrawContext& dc, int i, int y) const
{
    const auto texts = CAddressBook::PrintTexts(m_register.At(i), English());
    PrintText(dc, 16, y, texts[0]);
    PrintText(dc, 76, y, texts[1]);
    PrintText(dc, 136, y, texts[2]);
}
