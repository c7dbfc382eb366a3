/*
 * Builds the whole program in its constructor and takes it apart in its destructor, with the event
 * loop in between. The main window knows the dialogs and profile windows only through its links,
 * which are filled with lambdas once those objects exist. Model tables and the dive buffer are
 * made ready before the forms, and StartUp comes after all links are set. The teardown cuts the
 * links first and then releases the forms ahead of the logbook and the tables.
 */
#include "kovenwin/app/KovenwinProgram.h"

#include "kovenwin/core/Convert.h"
#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/DiveBuffer.h"
#include "kovenwin/core/ProgramState.h"
#include "kovenwin/model/Model.h"
#include "platform/base/Paths.h"
#include "platform/ui/FormApp.h"
#include "setup/installation/Installation.h"

#include <QImage>

TKovenwinProgram::TKovenwinProgram(std::vector<std::string> arguments)
{
    UseFourDigitYear();
    ProgramDir = platform::joinPath(platform::programDir(), "");
    // The folder is kept with a trailing slash.
    if (ProgramDir.empty() || ProgramDir.back() != '/')
        ProgramDir += '/';
    FinishInstallation();
    // The model's tables: REAL and FIKT for the run, then EPS; ASC and DoTox are read at
    // every reset of the model.
    std::vector<TTableProblem> tableProblems;
    // Refused tables are only collected here, since no main window exists yet to show the message;
    // they are reported once it does.
    Model.OpenRealTables(ProgramDir, &tableProblems);
    Model.ReadEpsTable(ProgramDir, &tableProblems);
    Model.TableFolder = ProgramDir;
    DiveBuffer = std::make_unique<TDiveBuffer>();
    platform::setAppTitle("Kovena");

    std::unique_ptr<TSplash> splash;
    std::string picture = ProgramPicturePath();
    // Without a readable picture there is no splash window at all, and splashWasShown stays false.
    if (CanOpenFile(picture)) {
        splash = std::make_unique<TSplash>();
        splash->ShowPicture(QImage(QString::fromStdString(picture)));
        splashShown_ = true;
    }

    // FormCreate runs inside this constructor while the links are still empty, so work that needs
    // them has to wait for StartUp.
    kovena_ = std::make_unique<TKovena>(std::move(arguments));
    platform::setMainForm(kovena_.get());
    // The other forms, after the main window: the data window becomes its child.
    dialogs_ = std::make_unique<TDiveDialogs>();
    // The lambdas hold references to the objects behind dialogs_ and windows_, so the links must
    // be emptied before either is released.
    TDiveDialogs& d = *dialogs_;
    TKovena::Links& links = kovena_->links;
    links.EditDive = [&d](TDiveRec& dive) { return d.EditDive(dive); };
    links.ShowData = [&d](TDiveRec* dive) { d.ShowData(dive); };
    links.RestoreData = [&d] { d.RestoreData(); };
    links.RefillLanguageLists = [&d] { d.RefillLanguageLists(); };
    links.Statistic = [&d](bool markedOnly) { d.ShowStatistic(markedOnly); };
    links.Select = [&d] { d.Select(); };
    links.TimeZone = [&d] { return d.TimeZone(); };
    transfer_ = std::make_unique<TTransferWin>();
    kovena_->TransferWin = transfer_.get();
    windows_ = std::make_unique<TProfileWindows>();
    TProfileWindows& w = *windows_;
    links.SaveWindowPlacements = [&d, &w] {
        d.SaveWindowPlacements();
        w.SaveWindowPlacements();
    };
    links.ShowGraph = [&w](TDiveRec* dive) { w.ShowDive(dive); };
    links.RestoreGraph = [&w] { w.RestoreGraph(); };
    links.ToggleSim = [&w](int which) {
        // Any number other than 0 or 1 toggles the tissue window.
        w.ToggleSim(which == 0 ? TProfileWindows::TSim::DiveComp
                    : which == 1 ? TProfileWindows::TSim::FaktData
                                 : TProfileWindows::TSim::TissData);
    };
    links.CursorKey = [&w](int key, Qt::KeyboardModifiers modifiers) { return w.CursorKey(key, modifiers); };
    links.ReplayIdle = [&w] { return w.ReplayIdle(); };
    TKovena* main = kovena_.get();
    links.Print = [&w, main](const std::vector<bool>& marked) {
        return w.Print(marked, [main](const std::string& message) { main->ReportPrintProblem(message); });
    };
    // This hook is static and holds a plain pointer to the main window, so the destructor must
    // reset it before that window goes.
    TGraphDlg::ReportTableProblems = [main](const std::vector<TTableProblem>& problems) {
        main->ReportTableProblems(problems);
    };
    kovena_->ReportTableProblems(tableProblems);

    kovena_->StartUp();
    splash.reset();
}

// The explicit order matters: the data window is a child of the main window, so the dialogs are
// released while their parent still lives.
TKovenwinProgram::~TKovenwinProgram()
{
    if (kovena_)
        kovena_->links = {};
    if (kovena_)
        kovena_->TransferWin = nullptr;
    transfer_.reset();
    TGraphDlg::ReportTableProblems = nullptr;
    windows_.reset();
    dialogs_.reset();
    platform::setMainForm(nullptr);
    kovena_.reset();
    Logbook.reset();
    CurrentDive = nullptr;
    DiveBuffer.reset();
    Model.CloseRealTables();
}

int TKovenwinProgram::run() { return platform::runForms(); }
