#pragma once
// SIRULWIN's program block: the breath scale, the forms (the settings window first), the
// splash screen when its picture is there, the transfer dialog, and the loop until the
// settings window closes.

#include "sirulwin/app/Sr.h"
#include "sirulwin/app/SmallForms.h"
#include "sirulwin/app/TransferWin.h"

#include <memory>

class TSirulwinProgram {
public:
    // Runs the steps before the loop.
    TSirulwinProgram();
    ~TSirulwinProgram();

    TSr& main() const { return *sr_; }
    TTransferWin& transfer() const { return *transfer_; }
    TOptions& options() const { return *options_; }
    TComOpt& comOpt() const { return *comOpt_; }
    TAboutBox& about() const { return *about_; }
    bool splashWasShown() const { return splashShown_; }
    // Runs the loop until the settings window closes; the exit code.
    int run();

private:
    std::unique_ptr<TSr> sr_;
    std::unique_ptr<TOptions> options_;
    std::unique_ptr<TComOpt> comOpt_;
    std::unique_ptr<TAboutBox> about_;
    std::unique_ptr<TTransferWin> transfer_;
    bool splashShown_ = false;
};

// The splash picture's file in the program folder.
constexpr const char* kSplashFileName = "SirulWin.BMP";
