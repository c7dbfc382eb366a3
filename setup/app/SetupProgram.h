#pragma once
// The installer's program block: KOVENWIN's desktop record prepared from its defaults,
// the texts of the five languages, the installer's window and its closing window, and the
// loop until the installer's window closes.

#include "setup/app/Install.h"
#include "setup/app/OkDlg.h"

#include <memory>

class TSetupProgram {
public:
    TSetupProgram();
    ~TSetupProgram();

    TInstall& install() const { return *install_; }
    TOkDlg& okDlg() const { return *okDlg_; }
    // Runs until the installer's window closes; the exit code.
    int run();

private:
    std::unique_ptr<TOkDlg> okDlg_;
    std::unique_ptr<TInstall> install_;
};
