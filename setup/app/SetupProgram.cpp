/*
 * Builds the two windows and runs the form loop. The order counts: the texts are set before the
 * forms are made, and the closing window comes before the installer's window, which keeps a
 * reference to it.
 */
#include "setup/app/SetupProgram.h"

#include "setup/res/InstallTexts.h"

#include "platform/ui/FormApp.h"
#include "platform/ui/LanguagePack.h"

TSetupProgram::TSetupProgram()
{
    // KOVENWIN's built-in desktop record: what a missing KVWIN.DSK gives.
    const TDesktopRec prepared;
    platform::LanguagePack& pack = platform::LanguagePack::instance();
    pack.setTexts(InstallTexts());
    okDlg_ = std::make_unique<TOkDlg>();
    install_ = std::make_unique<TInstall>(*okDlg_, prepared);
    platform::setMainForm(install_.get());
    pack.switchTo(kInstallLanguages[0]);
}

TSetupProgram::~TSetupProgram()
{
    if (platform::mainForm() == install_.get())
        platform::setMainForm(nullptr);
}

int TSetupProgram::run()
{
    install_->show();
    return platform::runForms();
}
