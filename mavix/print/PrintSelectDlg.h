#pragma once
// The print-range dialog (template 181, "Imprimer Plongées"): the layout of the dive pages
// (dive boxes, dive list, cover page), the first and last dive number, and the separator
// line between two boxes (Print/UseLine). The range fields are disabled while the cover
// page is chosen.

#include "platform/ui/Dialog.h"

class CPrintSelectDlg : public platform::Dialog {
public:
    enum {
        kIdBoxes = 1024,
        kIdList = 1026,
        kIdCover = 1027,
        kIdFrom = 1158,
        kIdTo = 1159,
        kIdUseLine = 1457,
    };
    // The range a dive number can take.
    static constexpr int kMinNumber = 0;
    static constexpr int kMaxNumber = 32767;

    explicit CPrintSelectDlg(QWidget* parent = nullptr);

    int m_layout = 0;  // 0 dive boxes, 1 dive list, 2 cover page
    int m_from = 0;
    int m_to = 0;
    int m_useLine = 1;

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;

private:
    void UpdateRangeFields();
};
