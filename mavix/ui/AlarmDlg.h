#pragma once
// The alarms of one dive (template 213): ascent, decompression, workload and SOS, bits 0,
// 3, 4 and 5 of the alarm word; the other bits stay as they are.

#include "platform/ui/Dialog.h"

#include <cstdint>

class CAlarmDlg : public platform::Dialog {
public:
    explicit CAlarmDlg(QWidget* parent = nullptr);

    std::uint16_t m_alarms = 0;

protected:
    void exchange(platform::DataExchange& dx) override;
};
