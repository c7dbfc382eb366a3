#pragma once
// The trips (template 154): an inline register of the .trp beside the logbook, whose
// button 11 moves the main view to the first dive of the current trip.

#include "mavix/stats/Trips.h"
#include "mavix/stats/dialogs/RegisterDlg.h"

#include <functional>

class CTripsDlg : public CRegisterDlg {
public:
    enum {
        IDC_GO_TO = 11,
        IDC_PRINT_TRIPS = 12,
        IDC_DATE_FROM = 1155,
        IDC_DATE_TO = 1156,
        IDC_DESTINATION = 1157,
        IDC_FIRST_DIVE = 1158,
        IDC_LAST_DIVE = 1159,
        IDC_REMARKS = 1133
    };

    explicit CTripsDlg(QWidget* parent = nullptr);

    CRegister& Register() override { return m_register; }
    std::string FilePath() const override;

    // Makes dive n (1-based) the current dive of the main view.
    std::function<void(int n)> m_goToDive;
    void OnGoTo();

protected:
    bool initDialog() override;
    RegisterLoad ReadFile(const std::string& path, std::string& message) override;
    bool WriteFile(std::string& message) override;
    std::vector<std::string> RowTexts(int i) const override;
    std::string DeleteQuestion(int i) const override;
    void SortRecords() override { CTrips::Sort(m_register); }
    void UpdateButtons() override;
    void CurrentChanged() override { UpdateButtons(); }
    void exchange(platform::DataExchange& dx) override;
    void PrintSubLines(std::string& line1, std::string& line2) const override;
    void PrintRecord(platform::DrawContext& dc, int i, int y) const override;

private:
    CRegister m_register{CTrips::kRecordSize};
};
