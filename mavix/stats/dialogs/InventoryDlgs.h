#pragma once
// The equipment inventory: the list (template 144), the editor of one item (146) with its
// labels per kind, and the cost summary (147).

#include "mavix/stats/EquipmentInventory.h"
#include "mavix/stats/dialogs/RegisterDlg.h"

#include <string>

// One item, edited on a copy of its record. Its kind changes only when a kind button is
// clicked, so a stored code the buttons do not stand for survives.
class CEquipmentDlg : public platform::Dialog {
public:
    enum {
        IDC_ARTICLE = 1114,
        IDC_USER = 1115,
        IDC_SELLER = 1125,
        IDC_FIRST_LABEL = 1116,
        IDC_FIRST_LINE = 1118,
        IDC_SERIAL = 1122,
        IDC_SECOND_LABEL = 1117,
        IDC_SECOND_LINE = 1119,
        IDC_SECOND_SERIAL_LABEL = 1121,
        IDC_SECOND_SERIAL = 1123,
        IDC_DETAILS = 1124,
        IDC_LAST_MONTH = 1129,
        IDC_LAST_YEAR = 1130,
        IDC_NEXT_MONTH = 1131,
        IDC_NEXT_YEAR = 1132,
        IDC_PRICE = 1126,
        IDC_REVISION_COST = 1127,
        IDC_REMARKS = 1133,
        IDC_WARN = 1128,
        IDC_CURRENCY = 1176,
        IDC_CURRENCY_REVISION = 1177
    };
    // The kind buttons in the order of the kind table.
    static constexpr int kKindButtons[CEquipmentInventory::kKinds] = {1024, 1026, 1027, 1028,
                                                                      1029, 1030, 1031, 1033};

    explicit CEquipmentDlg(QWidget* parent = nullptr);
    std::string m_record = std::string(CEquipmentInventory::kRecordSize, '\0');

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;

private:
    void OnKindOrWarn(bool kindClicked);
    void SetLabels();
    bool m_kindClicked = false;
};

// The costs of the inventory per kind, for one user or every item ("Total").
class CEquipmentCostDlg : public platform::Dialog {
public:
    enum { IDC_USER = 1130, IDC_CURRENCY = 1176 };
    CEquipmentCostDlg(const CRegister& inventory, QWidget* parent = nullptr);

protected:
    bool initDialog() override;

private:
    void Compute();
    const CRegister& m_inventory;
};

class CInventoryDlg : public CRegisterDlg {
public:
    enum { IDC_COST = 4, IDC_AUTOCHECK = 1110 };

    explicit CInventoryDlg(QWidget* parent = nullptr);

    CRegister& Register() override { return m_register; }
    std::string FilePath() const override;

    // The month the revision marks are reckoned in: the clock's when the dialog is made.
    CEquipmentInventory::Month m_now;

protected:
    bool initDialog() override;
    RegisterLoad ReadFile(const std::string& path, std::string& message) override;
    bool WriteFile(std::string& message) override;
    void SetFilePath(const std::string& path) override;
    std::vector<std::string> RowTexts(int i) const override;
    std::string DeleteQuestion(int i) const override;
    void SortRecords() override { CEquipmentInventory::Sort(m_register); }
    bool EditRecord(std::string& bytes, bool isNew) override;
    void UpdateButtons() override;
    void exchange(platform::DataExchange& dx) override;
    void PrintRecord(platform::DrawContext& dc, int i, int y) const override;

private:
    CRegister m_register{CEquipmentInventory::kRecordSize};
};
