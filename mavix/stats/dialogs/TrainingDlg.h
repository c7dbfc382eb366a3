/*
 * Declares a register dialog that owns its records in m_register and lends them to the base class
 * through Register(), so that both work on the same data. The protected overrides supply the parts
 * particular to training records, and several of them only forward to CTrainingRecord.
 */
#pragma once
// The instructor's training record (template 183): an inline register with the hour
// totals and a closing line of totals under its printout.

#include "mavix/stats/TrainingRecord.h"
#include "mavix/stats/dialogs/RegisterDlg.h"

class CTrainingDlg : public CRegisterDlg {
public:
    // The numbers are unique only within this dialog: 1157 is the theory field here but the
    // destination in the trips dialog.
    enum {
        IDC_ACTIVITY = 1337,
        IDC_DATE_FROM = 1155,
        IDC_DATE_TO = 1156,
        IDC_THEORY = 1157,
        IDC_PRACTICE = 1158,
        IDC_PERSONS = 1159,
        IDC_REMARKS = 1133,
        IDC_TOTAL_THEORY = 1338,
        IDC_TOTAL_PRACTICE = 1339,
        IDC_TOTAL = 1340
    };

    explicit CTrainingDlg(QWidget* parent = nullptr);

    CRegister& Register() override { return m_register; }
    std::string FilePath() const override;

protected:
    bool initDialog() override;
    RegisterLoad ReadFile(const std::string& path, std::string& message) override;
    bool WriteFile(std::string& message) override;
    void SetFilePath(const std::string& path) override;
    std::vector<std::string> RowTexts(int i) const override;
    std::string DeleteQuestion(int i) const override;
    void SortRecords() override { CTrainingRecord::Sort(m_register); }
    void InitRecord(char* rec) override { CTrainingRecord::InitRecord(rec); }
    void UpdateButtons() override;
    void exchange(platform::DataExchange& dx) override;
    void PrintSubLines(std::string& line1, std::string& line2) const override;
    void PrintRecord(platform::DrawContext& dc, int i, int y) const override;
    bool PrintClosing(platform::DrawContext& dc, int y, int lineHeight, int footerTop,
                      bool onPageOfItsOwn) override;

private:
    // The record size is fixed at construction; field access by offset relies on each record being
    // that long.
    CRegister m_register{CTrainingRecord::kRecordSize};
};
