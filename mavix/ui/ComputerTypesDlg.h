#pragma once
// The dialogs of the computer-type table: the list of types (template 209), the editor of
// one type (210) and the fixed tree of supported brands (200).

#include "mavix/core/ComputerTypes.h"
#include "platform/ui/Dialog.h"

#include <vector>

// One computer type: name, code, gas, air integration, import.
class CComputerTypeDlg : public platform::Dialog {
public:
    explicit CComputerTypeDlg(QWidget* parent = nullptr);

    // The rows the type must be told apart from and its own place among them (-1 for a
    // new row): OK refuses a new row without a code of 1 ... 255 and a code that another
    // row has, and asks before the gas or import class of an existing row changes.
    void SetRows(const std::vector<ComputerTypeEntry>* rows, int ownRow);

    ComputerTypeEntry m_entry{};

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
    void okPressed() override;

private:
    void OnCodeLeft();

    const std::vector<ComputerTypeEntry>* m_rows = nullptr;
    int m_ownRow = -1;
};

// The list of computer types, edited on a working copy that replaces the table on OK.
class CComputerTypesDlg : public platform::Dialog {
public:
    enum { kColumns = 5 };

    explicit CComputerTypesDlg(QWidget* parent = nullptr);

    std::vector<ComputerTypeEntry> m_rows;  // the working copy
    int m_current = 0;
    bool m_modified = false;

protected:
    bool initDialog() override;
    void okPressed() override;
    void closing() override;

private:
    void FillList();
    void UpdateButtons();
    bool CurrentValid() const;
    bool CanEdit() const;
    bool CanDelete() const;
    void MakeCurrent(int row);
    void OnEdit();
    void OnNew();
    void OnDelete();
    void OnContextMenu(int row, QPoint global);
};

// The brands and models Mavix reads, as a fixed tree.
class CComputerTreeDlg : public platform::Dialog {
public:
    explicit CComputerTreeDlg(QWidget* parent = nullptr);

protected:
    bool initDialog() override;
};
