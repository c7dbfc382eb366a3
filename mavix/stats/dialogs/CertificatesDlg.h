#pragma once
// The certificates (template 150): an inline register under the owner lines, read from
// and written to the .inf beside the logbook through the reader of the page titles, so
// that CCertificatesDlg::GetOwnerHeader serves every printout without a window.

#include "mavix/stats/Certificates.h"
#include "mavix/stats/dialogs/RegisterDlg.h"

class CCertificatesDlg : public CRegisterDlg, public CCertificates {
public:
    enum {
        IDC_DIVER_NAME = 1133,
        IDC_CLUB = 1134,
        IDC_CATEGORY = 1135,
        IDC_DESCRIPTION = 1136,
        IDC_DATE = 1042,
        IDC_INSTRUCTOR = 1138,
        IDC_COST = 4,
        IDC_REMARKS = 1145,
        IDC_CURRENCY = 1176,
        IDC_TOTAL_COST = 1137
    };

    explicit CCertificatesDlg(QWidget* parent = nullptr);

    CRegister& Register() override { return m_register; }
    std::string FilePath() const override;

protected:
    bool initDialog() override;
    RegisterLoad ReadFile(const std::string& path, std::string& message) override;
    bool WriteFile(std::string& message) override;
    std::vector<std::string> RowTexts(int i) const override;
    std::string DeleteQuestion(int i) const override;
    void SortRecords() override { Sort(m_register); }
    void InitRecord(char* rec) override { CCertificates::InitRecord(rec); }
    void UpdateButtons() override;
    void exchange(platform::DataExchange& dx) override;
    void PrintSubLines(std::string& line1, std::string& line2) const override;
    void PrintRecord(platform::DrawContext& dc, int i, int y) const override;
};
