#pragma once
// Template 198: the dives, the separator, the fields and the profile options of the
// spreadsheet export.

#include "platform/ui/Dialog.h"

#include <cstdint>

class CExcelExportDlg : public platform::Dialog {
public:
    // The check boxes of the field bits 0-19.
    static const int kFieldBoxes[20];

    explicit CExcelExportDlg(QWidget* parent = nullptr);

    // The profile options follow the profile box: enabled with it, and the last-dive
    // label names the one dive exported; the first dive is not asked for then.
    void UpdateControls();

    int m_first = 0;
    int m_last = 0;
    std::uint32_t m_fieldBits = 0;
    int m_separator = 0;   // 0 TAB, 1 semicolon
    int m_sign = 0;        // 0 "Negative", 1 "Positive"
    int m_timeFormat = 0;  // 0 "Seconde", 1 "0:00:00"

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
};
