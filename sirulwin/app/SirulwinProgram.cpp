/*
 * Builds the forms in a fixed order and takes them down in reverse. The settings window comes
 * first because its constructor loads SrDesk, from which the transfer dialog then takes its place.
 */
#include "sirulwin/app/SirulwinProgram.h"

#include "platform/ui/LanguagePack.h"
#include "setup/installation/Installation.h"
#include "sirulwin/app/ProgramState.h"
#include "sirulwin/core/BreathScale.h"
#include "sirulwin/res/SirulTexts.h"

#include <QImage>

TSirulwinProgram::TSirulwinProgram()
{
    FinishInstallation();
    InitBreathScale();
    platform::setAppTitle("Sirula");
    platform::LanguagePack::instance().setTexts(SirulTexts());
    // Set before TSr is made, since its constructor loads the saved record into it.
    SrDesk = TSrDeskRec();

    sr_ = std::make_unique<TSr>();
    platform::setMainForm(sr_.get());
    options_ = std::make_unique<TOptions>();
    comOpt_ = std::make_unique<TComOpt>();
    about_ = std::make_unique<TAboutBox>();

    const std::string picture = ProgramFile(kSplashFileName);
    if (CanOpenFile(picture)) {
        TSplashScreen splash(QImage(QString::fromStdString(picture)));
        splashShown_ = true;
        splash.showModal();
    }

    transfer_ = std::make_unique<TTransferWin>();
    platform::LanguagePack::instance().switchForm(*transfer_);
    sr_->SetDialogs({transfer_.get(), options_.get(), comOpt_.get(), about_.get()});
}

TSirulwinProgram::~TSirulwinProgram()
{
    // The settings window drops its pointers first, so it never holds a dialog that is already
    // destroyed.
    if (sr_)
        sr_->SetDialogs({});
    transfer_.reset();
    about_.reset();
    comOpt_.reset();
    options_.reset();
    platform::setMainForm(nullptr);
    sr_.reset();
}

int TSirulwinProgram::run() { return platform::runForms(); }
