#pragma once
// The windows of the profile and of the replayed computer, and the print dialog, made in the
// program block's order once the main window exists, with what the main window's commands
// do with them.

#include "kovenwin/windows/GraphDlg.h"
#include "kovenwin/windows/PrintDlg.h"
#include "kovenwin/windows/SimWindows.h"

#include <functional>
#include <memory>
#include <string>

class TProfileWindows {
public:
    TProfileWindows();
    ~TProfileWindows();
    TProfileWindows(const TProfileWindows&) = delete;
    TProfileWindows& operator=(const TProfileWindows&) = delete;

    // The selected dive changed (null: none).
    void ShowDive(TDiveRec* dive);
    // The Graph command: the profile window shown, a minimised one restored, the focus on
    // its scroll bar.
    void RestoreGraph();
    // DiveComp, FaktData, TissData: a normal window is minimised, a minimised or
    // maximised one becomes normal.
    enum class TSim { DiveComp, FaktData, TissData };
    void ToggleSim(TSim which);
    // A cursor key from the dive list; true when it was one.
    bool CursorKey(int key, Qt::KeyboardModifiers modifiers);
    // One call of the replay in idle time.
    bool ReplayIdle();
    // The print dialog and, on OK, the print run of the marked rows or the whole logbook;
    // true when it printed (the caller then refreshes its windows).
    bool Print(const std::vector<bool>& marked, const std::function<void(const std::string&)>& report);
    // Records 2 to 5 of the desktop.
    void SaveWindowPlacements();

    TGraphDlg& Graph() const { return *graph_; }
    TTissData& Tissues() const { return *tissues_; }
    TFaktData& Factors() const { return *factors_; }
    TDiveComp& Computer() const { return *computer_; }
    TPrintDlg& PrintDialog() const { return *print_; }

private:
    std::unique_ptr<TPrintDlg> print_;
    std::unique_ptr<TTissData> tissues_;
    std::unique_ptr<TFaktData> factors_;
    std::unique_ptr<TDiveComp> computer_;
    std::unique_ptr<TGraphDlg> graph_;
};
