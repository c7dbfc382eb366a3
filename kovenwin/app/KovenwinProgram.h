#pragma once
// KOVENWIN's program block: from the start (settings of the run, splash window, forms,
// the main form's start-up) to the loop and the end.

#include "kovenwin/app/Kovena.h"
#include "kovenwin/app/SmallForms.h"
#include "kovenwin/app/TransferWin.h"
#include "kovenwin/dialogs/DiveDialogs.h"
#include "kovenwin/windows/ProfileWindows.h"

#include <memory>
#include <string>
#include <vector>

class TKovenwinProgram {
public:
    // Runs the steps before the loop: on return the main window shows the logbook.
    explicit TKovenwinProgram(std::vector<std::string> arguments);
    // The steps after the loop.
    ~TKovenwinProgram();

    TKovena& main() const { return *kovena_; }
    bool splashWasShown() const { return splashShown_; }
    TTransferWin& transfer() const { return *transfer_; }
    // Runs the loop until the main window closes; the exit code.
    int run();

private:
    std::unique_ptr<TKovena> kovena_;
    std::unique_ptr<TDiveDialogs> dialogs_;
    std::unique_ptr<TTransferWin> transfer_;
    std::unique_ptr<TProfileWindows> windows_;
    bool splashShown_ = false;
};
