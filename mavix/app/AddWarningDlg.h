#pragma once
// The start-up warning about the *.add companion file (dialog 201, "Attention"), and the
// about box (dialog 100).

#include "platform/ui/Dialog.h"

#include <string>

class CAddWarningDlg : public platform::Dialog {
public:
    enum { kIdShowAtStart = 1025, kIdAttention = 1128, kIdInsertDelete = 1404, kIdAttach = 1430 };
    enum : platform::Color { kRed = 0x0000FF, kGreen = 0x008000, kWhite = 0xFFFFFF };

    explicit CAddWarningDlg(QWidget* parent = nullptr);

    // Shows the dialog modally when the setting (Ansicht/Warnfenster) is not 0; the check
    // box writes the setting back. Returns whether it was shown.
    static bool ShowIfWanted(int& showSetting, QWidget* parent = nullptr);

    int m_bShowAtStart = 1;  // check box 1025

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
};

class CAboutDlg : public platform::Dialog {
public:
    enum { kIdLanguage = 1431 };

    explicit CAboutDlg(QWidget* parent = nullptr);

    std::string m_language;  // the interface language name (string 62764)

protected:
    void exchange(platform::DataExchange& dx) override;
};
