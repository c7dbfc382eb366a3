#pragma once
// Template 159: every dive of the logbook as one row of a table; the main view follows
// the selected row. The window is resizable; its place and the column widths are kept.

#include "mavix/core/DiveFields.h"
#include "platform/ui/Dialog.h"

#include <functional>

class CTableViewDlg : public platform::Dialog {
public:
    static constexpr int kColumns = 11;
    // The list's margin to the window's right and bottom edges, in pixels.
    static constexpr int kListMargin = 8;

    explicit CTableViewDlg(QWidget* parent = nullptr);

    // The text of a cell: column of dive n (1-based).
    std::string CellText(int n, int column) const;

    // Makes dive n (1-based) the current dive of the main view.
    std::function<void(int n)> m_goToDive;

    CDiveFields m_fields;
    int m_row = 0;  // the selected row, 0-based

protected:
    bool initDialog() override;
    void closing() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillRows();
    void OnSelection();
    void OnDoubleClick();
    void PlaceList();
};
