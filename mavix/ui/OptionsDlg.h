#pragma once
// The program options (template 205): currency, units, advanced mode, window places, web
// browser, external program and its menu text, the download's serial port and raw dump.
// Copied from the settings when made and written back on OK; "Par défaut" opens the
// new-dive defaults, which its own OK stores.

#include "platform/ui/Dialog.h"

#include <string>

class COptionsDlg : public platform::Dialog {
public:
    explicit COptionsDlg(QWidget* parent = nullptr);

    std::string m_currency;     // Windows-1252
    int m_metric = 1;           // 0 imperial, 1 metric
    int m_advanced = 0;
    int m_restorePlaces = 0;
    std::string m_browser;      // paths: the system's own text
    std::string m_externFile;
    std::string m_externName;   // Windows-1252
    int m_comPort = 1;          // 0 keeps the port
    int m_rawDump = 0;

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
    void okPressed() override;

private:
    void ChooseProgram(std::string& path, const char* filter);
    void OnNewDiveDefaults();
};
