#pragma once
// Template 196: the range of dive numbers the dive clipboard copies.

#include "platform/ui/Dialog.h"

class CDiveRangeDlg : public platform::Dialog {
public:
    explicit CDiveRangeDlg(QWidget* parent = nullptr);
    int m_first = 0;
    int m_last = 0;

protected:
    void exchange(platform::DataExchange& dx) override;
};
