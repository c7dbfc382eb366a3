#pragma once
// The small dialogs behind the frame's renumbering and time-shift commands.

#include "platform/ui/Dialog.h"

#include <string>

// Template 142: the first dive number for renumbering all dives.
class CRenumberDlg : public platform::Dialog {
public:
    explicit CRenumberDlg(QWidget* parent = nullptr);
    int m_first = 1;

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
};

// Template 197: the range of dive numbers and the new start number.
class CRenumberRangeDlg : public platform::Dialog {
public:
    explicit CRenumberRangeDlg(QWidget* parent = nullptr);
    int m_first = 0;
    int m_last = 0;
    int m_newStart = 0;

protected:
    void exchange(platform::DataExchange& dx) override;
};

// Template 143: a shift "h:mm" with its sign, and the dive numbers it applies to.
class CTimeShiftDlg : public platform::Dialog {
public:
    explicit CTimeShiftDlg(QWidget* parent = nullptr);
    int m_shift = 0;  // minutes, signed
    int m_from = 0;
    int m_to = 0;
    int m_sign = 0;   // 0 "+", 1 "-"

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
};
