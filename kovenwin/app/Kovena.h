#pragma once
// The main window of KOVENWIN: an MDI frame with the dive list, the speed bar with its
// clock, the menu, and every command of the program.
//
// The dialogs that the commands open belong to other parts of the program; the program
// block hands them over as links. A command whose link is missing stays disabled.

#include "kovenwin/core/DiveCollection.h"
#include "kovenwin/model/ModelTables.h"
#include "platform/ui/FormApp.h"
#include "platform/ui/LanguagePack.h"
#include "platform/ui/MessageTranslator.h"

#include <functional>
#include <string>

class TTransferWin;

class TKovena : public platform::Form {
public:
    // The form is made and FormCreate runs (desktop file, language, command line, place).
    explicit TKovena(std::vector<std::string> arguments = {});
    ~TKovena() override;

    // The message-box translators and the labels of the file dialogs.
    platform::MessageTranslator ErrButton{"Fehler"};
    platform::MessageTranslator WarnButton{"Warnung"};
    platform::MessageTranslator InfoButton{"Information"};
    platform::FileDialogTexts LogbookOpen;
    platform::FileDialogTexts LogbookSaveAs;

    struct Links {
        // The edit dialog shows the dive and, on OK, stores its fields into it.
        std::function<bool(TDiveRec& dive)> EditDive;
        // The data window shows the dive, or hides for null.
        std::function<void(TDiveRec* dive)> ShowData;
        // The data window is shown; a minimised one is restored.
        std::function<void()> RestoreData;
        // The lists that depend on language and units (altitude ranges, depth classes).
        std::function<void()> RefillLanguageLists;
        // The statistics dialog, over the marked rows or the whole logbook.
        std::function<void(bool markedOnly)> Statistic;
        // The selection dialog; it marks the rows of the dive list on OK.
        std::function<void()> Select;
        // The time-zone dialog; true when it shifted the marked dives.
        std::function<bool()> TimeZone;
        // Stores the placements of the other windows into Desktop's records 1 to 5.
        std::function<void()> SaveWindowPlacements;
        // The profile window shows the dive (null: none) and restarts its replay.
        std::function<void(TDiveRec* dive)> ShowGraph;
        // The profile window shown, a minimised one restored.
        std::function<void()> RestoreGraph;
        // The simulation windows' toggles: 0 computer, 1 physiological data, 2 tissues.
        std::function<void(int which)> ToggleSim;
        // A key of the profile cursor; true when it was one.
        std::function<bool(int key, Qt::KeyboardModifiers modifiers)> CursorKey;
        // One step of the replay in idle time; true while work is left.
        std::function<bool()> ReplayIdle;
        // The print dialog and run over the marked rows; true when the dialog was accepted.
        std::function<bool(const std::vector<bool>& marked)> Print;
    };
    Links links;
    // The transfer dialog, made by the program block for the whole run.
    TTransferWin* TransferWin = nullptr;

    // --- the Part's operations ---
    void FormCreate();
    void StartUp();
    void SetFileName(const std::string& path);
    // False when the file was refused (the open logbook then stays as it was).
    bool LoadLogbook(const std::string& path, bool merge);
    bool SaveLogbook(const std::string& path, bool markedOnly);
    void FillDiveList(int row);
    void SelectDive(int row);
    platform::Answer QuerySave();
    bool EnsureNumbering();
    // The idle hook: true while replay work is left.
    bool AppIdle();

    // --- commands ---
    void NewClick();
    void OpenClick();
    void SaveClick();
    void SaveAsClick();
    void ImportClick();
    void ExportClick();
    void RenumberClick();
    void ExitClick();
    void InsertClick();
    void DeleteClick();
    void EditClick();
    void StatisticClick();
    void SelectClick();
    void TimeZoneClick();
    void DiveListClick();
    void DataClick();
    void PrintClick();
    void GraphClick();
    void SimClick(int which);
    void CountryClick();
    void InterfaceClick();
    void InfoClick();
    // The transfer of dives from the interface box (KovenaTransfer.cpp).
    void TransferButtonClick();

    // A text of this form's key set in the current language.
    std::string Text(std::string_view key) const;
    bool isReady() const { return ready_; }
    // A transfer runs: the window takes no command and does not close.
    bool isBusy() const { return busy_; }
    // One message naming the table files that were refused, and why.
    void ReportTableProblems(const std::vector<TTableProblem>& problems);
    // A print run that could not start or end.
    void ReportPrintProblem(const std::string& message) { refuse(message); }
    // The language file could not be used: why (empty when it was read).
    const std::string& languageFileProblem() const { return languageProblem_; }

protected:
    bool formCloseQuery() override;
    void formClose(platform::CloseAction& action) override;
    void formResize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectCommands();
    void loadLanguageFile();
    void refreshCommands();
    void showClock();
    std::vector<bool> markedRows() const;
    platform::FileDialogOptions fileOptions(bool save, std::string_view titleKey) const;
    std::string absolutePath(const std::string& path) const;
    void refuse(const std::string& message);
    void showNotFound(const std::string& path);
    int rowOf(const TDiveRec* dive) const;

    std::vector<std::string> arguments_;
    platform::RepeatTimer clock_;
    std::string languageProblem_;
    bool ready_ = false;
    bool busy_ = false;
};

// The one main window, while it lives.
extern TKovena* Kovena;
