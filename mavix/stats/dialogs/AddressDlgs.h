#pragma once
// The address book: the list (template 148) and the editor of one address (149).

#include "mavix/stats/AddressBook.h"
#include "mavix/stats/dialogs/RegisterDlg.h"

#include <string>

// One address, edited on a copy of its record; OK takes the changed fields back.
class CAddressDlg : public platform::Dialog {
public:
    explicit CAddressDlg(QWidget* parent = nullptr);
    std::string m_record = std::string(CAddressBook::kRecordSize, '\0');

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
};

class CAddressListDlg : public CRegisterDlg {
public:
    explicit CAddressListDlg(QWidget* parent = nullptr);

    CRegister& Register() override { return m_register; }
    std::string FilePath() const override;

    // The interface language: string 62764 when the dialog is made.
    std::string m_language;

protected:
    RegisterLoad ReadFile(const std::string& path, std::string& message) override;
    bool WriteFile(std::string& message) override;
    void SetFilePath(const std::string& path) override;
    std::vector<std::string> RowTexts(int i) const override;
    std::string DeleteQuestion(int i) const override;
    void SortRecords() override { CAddressBook::Sort(m_register); }
    bool EditRecord(std::string& bytes, bool isNew) override;
    void UpdateButtons() override;
    void exchange(platform::DataExchange& dx) override { ExchangeFileLabel(dx); }
    void PrintRecord(platform::DrawContext& dc, int i, int y) const override;

private:
    bool English() const { return CAddressBook::IsEnglish(m_language); }
    CRegister m_register{CAddressBook::kRecordSize};
};
