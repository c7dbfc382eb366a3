/*
 * Owns the profile window, the three simulation windows and the print dialog for as long as the
 * main window needs them, and passes the main window's commands on to them. Printing shows the
 * dialog modally first and starts the run only on OK.
 */
#include "kovenwin/windows/ProfileWindows.h"

#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/ProgramState.h"
#include "kovenwin/res/WindowPlacement.h"
#include "platform/print/Printer.h"

// Members are built in the order of their declaration, print dialog first and graph last, and
// destroyed in reverse; reordering the declarations would change both.
TProfileWindows::TProfileWindows()
    : print_(std::make_unique<TPrintDlg>()),
      tissues_(std::make_unique<TTissData>()),
      factors_(std::make_unique<TFaktData>()),
      computer_(std::make_unique<TDiveComp>()),
      graph_(std::make_unique<TGraphDlg>())
{
}

TProfileWindows::~TProfileWindows() = default;

void TProfileWindows::ShowDive(TDiveRec* dive) { graph_->ShowDive(dive); }

void TProfileWindows::RestoreGraph()
{
    if (!HasProfile)
        return;
    graph_->show();
    if (graph_->windowState() == platform::WindowState::Minimized)
        graph_->setWindowState(platform::WindowState::Normal);
    graph_->setFocus("Scroller");
}

void TProfileWindows::ToggleSim(TSim which)
{
    // The casts give the three window types one common base, which the conditional expression
    // needs.
    TSimForm& form = which == TSim::DiveComp ? static_cast<TSimForm&>(*computer_)
                     : which == TSim::FaktData ? static_cast<TSimForm&>(*factors_)
                                               : static_cast<TSimForm&>(*tissues_);
    form.SetSimState(form.SimState() == TWinRec::kNormal ? TWinRec::kMinimised : TWinRec::kNormal);
}

bool TProfileWindows::CursorKey(int key, Qt::KeyboardModifiers modifiers)
{
    return graph_->CursorKey(key, modifiers);
}

bool TProfileWindows::ReplayIdle() { return graph_->ReplayIdle(); }

bool TProfileWindows::Print(const std::vector<bool>& marked, const std::function<void(const std::string&)>& report)
{
    // Refreshed at each call, since the run's printer may have changed after the dialog was
    // created.
    print_->setText("PrinterName", platform::targetText(platform::runPrinter()));
    if (print_->showModal() != platform::kModalOk)
        return false;
    PrintLogbook(*print_, marked, report);
    return true;
}

void TProfileWindows::SaveWindowPlacements()
{
    graph_->SavePlacement();
    computer_->SavePlacement();
    tissues_->SavePlacement();
    factors_->SavePlacement();
}
