/*
 * Runs the main window: the dive list, the commands, the open logbook and the settings kept
 * between runs. FormCreate reads the settings and the language, and StartUp then loads the logbook
 * and shows the window. Commands change the logbook, rebuild the list with FillDiveList and end in
 * SelectDive, which sets CurrentDive and passes it to the other windows through the handlers in
 * links. List row i must match dive i of the logbook, so the list is rebuilt after sorting, adding
 * or deleting. CurrentDive points into the logbook and is cleared before its dive can go.
 */
#include "kovenwin/app/Kovena.h"

#include "platform/base/Cp1252.h"

#include "kovenwin/app/SmallForms.h"
#include "kovenwin/app/SpeedGlyphs.h"
#include "kovenwin/core/Convert.h"
#include "kovenwin/core/DesktopFile.h"
#include "kovenwin/core/ProgramState.h"
#include "kovenwin/res/WindowPlacement.h"
#include "platform/base/Cp1252.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Paths.h"
#include "platform/ui/Messages.h"

#include "ui_TKovena.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

// Set by the constructor and cleared by the destructor, so it is null while no main window exists.
TKovena* Kovena = nullptr;

namespace {

// Stands for a logbook without a file: while LastLogbook holds this name, SaveClick asks for
// another one.
constexpr const char* kNoName = "NONAME.LOG";
constexpr const char* kLanguageFile = "KOVENWIN.LAN";

// The path field of KVWIN.DSK as it was read, written back when the path held in memory
// does not fit the file.
TPathField gDesktopPathField = PathField(kNoName);

// Speed bar buttons and the menu items of the same command.
struct Command {
    const char* button;  // nullptr when the command has none
    const char* item;
};
// The constructor gives each button here the glyph of its own name. The clicks are wired
// separately in connectCommands, so a new command needs an entry in both places.
constexpr Command kCommands[] = {
    {"NewButton", "New"},         {"OpenButton", "Open"},
    {"SaveButton", "Save"},       {"PrintButton", "Print"},
    {"TransferButton", "Transfer"}, {"EditButton", "Edit"},
    {"InsertButton", "Insert"},   {"DeleteButton", "Delete"},
    {"StatisticButton", "Statistic"}, {"SelectButton", "Select"},
    {"TimeZoneButton", "TimeZone"}, {"DataButton", "Data"},
    {"GraphButton", "Graph"},     {"DiveCompButton", "DiveComp"},
    {"FaktDataButton", "FaktData"}, {"TissDataButton", "TissData"},
};

std::string desktopPath() { return platform::besideProgram(kDesktopFileName); }

} // namespace

TKovena::TKovena(std::vector<std::string> arguments)
    : Form(platform::designedForm<Ui::TKovena>()), arguments_(std::move(arguments)), clock_(1000)
{
    Kovena = this;
    addComponent("ErrButton", &ErrButton);
    addComponent("WarnButton", &WarnButton);
    addComponent("InfoButton", &InfoButton);
    addComponent("LogbookOpen", &LogbookOpen);
    addComponent("LogbookSaveAs", &LogbookSaveAs);
    for (const Command& c : kCommands)
        if (auto* b = controlAs<QToolButton>(c.button))
            b->setIcon(SpeedGlyph(c.button));
    connectCommands();
    control("Speed")->installEventFilter(this);
    clock_.onTimer([this] { showClock(); });
    // Comes last because its error boxes use ErrButton, which is registered above.
    FormCreate();
}

TKovena::~TKovena()
{
    // The test keeps the pointer when it already refers to another form.
    if (Kovena == this)
        Kovena = nullptr;
    // The idle handler holds this form's address and must not outlive it.
    platform::setIdleHandler({});
}

void TKovena::connectCommands()
{
    // While a transfer runs no command is taken: its wait lets the window's events run.
    auto both = [this](const char* button, const char* item, std::function<void()> run) {
        // busy_ is tested at the click, not when the command is wired, so one wiring serves both
        // states. Button and menu item share the same guarded call.
        auto guarded = [this, run] {
            if (!busy_)
                run();
        };
        if (button)
            onClick(button, guarded);
        onClick(item, guarded);
    };
    both("NewButton", "New", [this] { NewClick(); });
    both("OpenButton", "Open", [this] { OpenClick(); });
    both("SaveButton", "Save", [this] { SaveClick(); });
    both(nullptr, "SaveAs", [this] { SaveAsClick(); });
    both(nullptr, "Import", [this] { ImportClick(); });
    both(nullptr, "Export", [this] { ExportClick(); });
    both(nullptr, "Renumber", [this] { RenumberClick(); });
    both(nullptr, "Exit", [this] { ExitClick(); });
    both("InsertButton", "Insert", [this] { InsertClick(); });
    both("DeleteButton", "Delete", [this] { DeleteClick(); });
    both("EditButton", "Edit", [this] { EditClick(); });
    both("StatisticButton", "Statistic", [this] { StatisticClick(); });
    both("SelectButton", "Select", [this] { SelectClick(); });
    both("TimeZoneButton", "TimeZone", [this] { TimeZoneClick(); });
    both(nullptr, "ShowDiveList", [this] { DiveListClick(); });
    both("DataButton", "Data", [this] { DataClick(); });
    both("PrintButton", "Print", [this] { PrintClick(); });
    both("GraphButton", "Graph", [this] { GraphClick(); });
    both("DiveCompButton", "DiveComp", [this] { SimClick(0); });
    both("FaktDataButton", "FaktData", [this] { SimClick(1); });
    both("TissDataButton", "TissData", [this] { SimClick(2); });
    both(nullptr, "Country", [this] { CountryClick(); });
    both(nullptr, "Interface", [this] { InterfaceClick(); });
    both("TransferButton", "Transfer", [this] { TransferButtonClick(); });
    both(nullptr, "Info", [this] { InfoClick(); });
    // Not guarded by busy_, so the selection follows a click even during a transfer. The flag is
    // set before SelectDive so that it already holds when ShowGraph and ShowData run.
    onClick("DiveList", [this] {
        SelectionFromList = true;
        SelectDive(itemIndex("DiveList"));
    });
    onDoubleClick("DiveList", [this] {
        if (!busy_)
            EditClick();
    });
    // The profile cursor's keys: taken from the list, they move the cursor.
    onKeyDown("DiveList", [this](int key, Qt::KeyboardModifiers modifiers) {
        if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Home && key != Qt::Key_End)
            return false;
        // Without a profile or a handler the key is still consumed, so these four keys leave the
        // list's selection alone.
        if (HasProfile && links.CursorKey)
            links.CursorKey(key, modifiers);
        return true;
    });
}

std::string TKovena::Text(std::string_view key) const
{
    return platform::LanguagePack::instance().text(name(), key);
}

// ---------------------------------------------------------------- start

void TKovena::loadLanguageFile()
{
    std::string path = platform::besideProgram(kLanguageFile);
    std::string reason;
    if (platform::LanguagePack::instance().loadFile(path, &reason)) {
        languageProblem_.clear();
        return;
    }
    // The reason is kept after the box has closed; a successful load empties it.
    languageProblem_ = reason;
    platform::TranslatedBoxes boxes(ErrButton);
    platform::showMessage(window(),
                          platform::fillPlaceholders(
                              "The language file %s cannot be used (%s). The windows stay "
                              "in German.",
                              {path, reason}),
                          platform::MessageButtons::Ok, platform::MessageIcon::Error);
}

void TKovena::FormCreate()
{
    // 1. The desktop file; a damaged one is refused whole.
    Desktop = TDesktopRec();
    // formClose hands this same variable to SaveDesktopFile, so the field read here must stay in
    // it for the whole run.
    gDesktopPathField = PathField(kNoName);
    std::string reason;
    if (LoadDesktopFile(desktopPath(), Desktop, gDesktopPathField, &reason) ==
        TDesktopRead::Refused) {
        platform::TranslatedBoxes boxes(ErrButton);
        platform::showMessage(window(),
                              platform::fillPlaceholders(
                                  "The desktop file %s cannot be used: %s. The program starts "
                                  "with its default settings.",
                              {desktopPath(), reason}),
                              platform::MessageButtons::Ok, platform::MessageIcon::Error);
    }
    // A relative path of the file is a logbook in the program folder.
    if (!Desktop.LastLogbook.empty() && Desktop.LastLogbook != kNoName &&
        QFileInfo(QString::fromStdString(Desktop.LastLogbook)).isRelative()) {
        // With DIVES.LOG in the settings, the program folder is searched for that name in any case
        // of letters. If nothing is found, the relative path stays as it is.
        std::string inProgram = platform::joinPath(ProgramDir, Desktop.LastLogbook);
        if (auto found = platform::findFileNoCase(platform::splitPath(inProgram).folder,
                                                  platform::splitPath(inProgram).name +
                                                      platform::splitPath(inProgram).ext))
            Desktop.LastLogbook = *found;
    }

    // 2. The language.
    loadLanguageFile();
    // Depends on Desktop.Language, so the desktop file has to be read before this step.
    LanguageName = LanguageNameOf(Desktop.Language);
    platform::LanguagePack::instance().switchTo(LanguageName);
    platform::processPendingEvents();

    // 3. A logbook named on the command line.
    if (!arguments_.empty() && CanOpenFile(arguments_.front()))
        Desktop.LastLogbook = absolutePath(arguments_.front());

    // 4. and 5.
    RestoreWindowPlacement(*this, Desktop.Windows[TDesktopRec::kMainWindow]);
    // Sets just the name and the caption; the logbook itself is loaded in StartUp.
    SetFileName(Desktop.LastLogbook);
    // From here on the guard in connectCommands lets commands through.
    busy_ = false;
    refreshCommands();
}

void TKovena::StartUp()
{
    platform::LanguagePack::instance().switchTo(LanguageName);
    // The lists are refilled after the switch so that they take their texts from the new language.
    if (links.RefillLanguageLists)
        links.RefillLanguageLists();
    platform::processPendingEvents();

    // A file that cannot be opened keeps its name and leaves Logbook empty for the next step. One
    // that opens but is refused loses its name.
    if (CanOpenFile(Desktop.LastLogbook) && !LoadLogbook(Desktop.LastLogbook, false))
        SetFileName(kNoName);  // Save must never overwrite the refused file
    // Save, delete and renumber use Logbook without testing it, so one must exist before the
    // window is shown.
    if (!Logbook)
        Logbook = std::make_unique<TDiveCollection>();
    if (itemCount("DiveList") == 0)
        FillDiveList(0);
    // An empty logbook gives row -1, which SelectDive turns into no dive.
    SelectDive(Logbook->Count() - 1);

    show();
    setFocus("DiveList");
    showClock();
    clock_.setEnabled(true);
    // Installed last, when the logbook and the selection that idle work may use are in place.
    platform::setIdleHandler([this] { return AppIdle(); });
    ready_ = true;
}

// ---------------------------------------------------------------- operations

void TKovena::SetFileName(const std::string& path)
{
    // Serves both as the target of Save and as the logbook the desktop file names for the next
    // start.
    Desktop.LastLogbook = path;
    setCaption("Kovena [" + platform::systemTextTo1252(path) + "]");
}

void TKovena::refuse(const std::string& message)
{
    // The object must live until the box has closed, as it lends the box its button labels. The
    // message is shown as given, so callers convert file names and system errors to code page 1252
    // first.
    platform::TranslatedBoxes boxes(ErrButton);
    platform::showMessage(window(), message, platform::MessageButtons::Ok,
                          platform::MessageIcon::Error);
}

bool TKovena::LoadLogbook(const std::string& path, bool merge)
{
    TLoadError error;
    if (merge) {
        if (!Logbook)
            Logbook = std::make_unique<TDiveCollection>();
        bool added = Logbook->MergeFile(path, true, &error);
        if (!added)
            refuse(platform::systemTextTo1252(error.message));
        FillDiveList(Logbook->Count() - 1);
        // Cleared here for a merge as well, so ImportClick has to put the right value back: the
        // old one after a failure, true after a success.
        LogbookChanged = false;
        return added;
    }
    // Read into a separate object, so a refused file leaves the old logbook, its list and
    // CurrentDive untouched.
    std::unique_ptr<TDiveCollection> read = TDiveCollection::LoadFromFile(path, true, &error);
    if (!read) {
        refuse(platform::systemTextTo1252(error.message));
        return false;
    }
    CurrentDive = nullptr;  // it belonged to the logbook that goes
    Logbook = std::move(read);
    FillDiveList(Logbook->Count() - 1);
    LogbookChanged = false;
    return true;
}

std::vector<bool> TKovena::markedRows() const
{
    // Relies on row i showing dive i. Without a logbook the result is empty.
    std::vector<bool> marked(size_t(Logbook ? Logbook->Count() : 0));
    for (size_t i = 0; i < marked.size(); ++i)
        marked[i] = isSelected("DiveList", int(i));
    return marked;
}

bool TKovena::SaveLogbook(const std::string& path, bool markedOnly)
{
    std::vector<bool> marked;
    if (markedOnly)
        marked = markedRows();
    std::string error;
    // A null pointer instead of the marks stands for the whole logbook.
    if (!Logbook->SaveToFile(path, markedOnly ? &marked : nullptr, true, &error)) {
        refuse(platform::systemTextTo1252("Cannot create file " + path + ". " + error));
        return false;
    }
    // An export of marked dives does not save the rest, so the logbook still counts as changed.
    if (!markedOnly)
        LogbookChanged = false;
    return true;
}

void TKovena::FillDiveList(int row)
{
    clearItems("DiveList");
    int count = Logbook ? Logbook->Count() : 0;
    for (int i = 0; i < count; ++i)
        addItem("DiveList", Logbook->Items(i)->NumberText());
    // std::clamp needs a lower bound no greater than the upper, which fails for an empty list.
    // With 5 dives, row 7 becomes 4 and row -1 becomes 0.
    if (count > 0) {
        int r = std::clamp(row, 0, count - 1);
        setItemIndex("DiveList", r);
        setSelected("DiveList", r, true);
    }
}

int TKovena::rowOf(const TDiveRec* dive) const { return Logbook ? Logbook->IndexOf(dive) : -1; }

void TKovena::SelectDive(int row)
{
    TDiveRec* before = CurrentDive;
    int count = Logbook ? Logbook->Count() : 0;
    // A row outside the list goes to the nearest dive: with 5 dives, row 9 selects dive 4.
    CurrentDive = count > 0 ? Logbook->Items(std::clamp(row, 0, count - 1)) : nullptr;
    HasProfile = CurrentDive && CurrentDive->HasProfile();
    // The same dive again does not refresh the windows. Callers that need a refresh, such as
    // PrintClick and CountryClick, set CurrentDive to null first. Having no dive always goes on,
    // so that commands are disabled and windows emptied.
    if (CurrentDive && CurrentDive == before)
        return;
    refreshCommands();
    if (links.ShowGraph)
        links.ShowGraph(CurrentDive);
    if (links.ShowData)
        links.ShowData(CurrentDive);
}

void TKovena::refreshCommands()
{
    // Most commands need a handler in links as well as a dive, so a command whose window has not
    // been connected stays grey. Call this again when a handler is added later.
    bool dive = CurrentDive != nullptr;
    auto set = [this](const char* button, const char* item, bool enabled) {
        if (button)
            setEnabled(button, enabled);
        setEnabled(item, enabled);
    };
    set("StatisticButton", "Statistic", dive && bool(links.Statistic));
    set("SelectButton", "Select", dive && bool(links.Select));
    set("EditButton", "Edit", dive && bool(links.EditDive));
    set("TimeZoneButton", "TimeZone", dive && bool(links.TimeZone));
    set("DeleteButton", "Delete", dive);
    set("DataButton", "Data", dive && bool(links.RestoreData));
    set(nullptr, "Renumber", dive);
    set("InsertButton", "Insert", bool(links.EditDive));
    set("PrintButton", "Print", dive && bool(links.Print));
    const bool profile = HasProfile && bool(links.ShowGraph);
    set("GraphButton", "Graph", profile);
    set("DiveCompButton", "DiveComp", profile);
    set("FaktDataButton", "FaktData", profile);
    set("TissDataButton", "TissData", profile);
    set("TransferButton", "Transfer", TransferWin != nullptr);
    set(nullptr, "Interface", true);
}

platform::Answer TKovena::QuerySave()
{
    // Ok means there was nothing to ask. Callers test for Cancel alone; any other answer lets them
    // go on, and No thereby gives up the changes.
    if (!LogbookChanged)
        return platform::Answer::Ok;
    platform::Answer answer;
    {
        // The block ends the warning labels before SaveClick opens boxes of its own.
        platform::TranslatedBoxes boxes(WarnButton);
        std::string text = platform::fillPlaceholders(Text("HasChanged"), {platform::systemTextTo1252(Desktop.LastLogbook)}) +
                           "\r" + Text("Save");
        answer = platform::showMessage(window(), text, platform::MessageButtons::YesNoCancel,
                                       platform::MessageIcon::Warning);
    }
    if (answer == platform::Answer::Yes) {
        SaveClick();
        if (LogbookChanged)  // cancelled or failed: nothing may be lost
            return platform::Answer::Cancel;
    }
    return answer;
}

bool TKovena::EnsureNumbering()
{
    if (!Logbook->NumberingHasGaps())
        return true;
    // The first dive's number is the starting value for the question. False means that the user
    // cancelled and nothing was renumbered.
    int n = Logbook->First()->Number;
    if (!Logbook->AskStartNumber(n))
        return false;
    Logbook->Renumber(n);
    // The rows show the dive numbers, so they are stale after renumbering. This also moves the
    // selection to the last dive.
    FillDiveList(Logbook->Count() - 1);
    SelectDive(Logbook->Count() - 1);
    LogbookChanged = true;
    return true;
}

bool TKovena::AppIdle()
{
    showClock();
    // The replay's result is passed on to the idle loop; without a replay it is false.
    return links.ReplayIdle ? links.ReplayIdle() : false;
}

void TKovena::ReportTableProblems(const std::vector<TTableProblem>& problems)
{
    if (problems.empty())
        return;
    // The texts of the replay live with the profile window's.
    auto replayText = [](std::string_view key) { return platform::LanguagePack::instance().text("TGraphDlg", key); };
    std::string text;
    // Each problem adds one line ending in \r, and the closing sentence follows: two bad tables
    // give a box of three lines.
    for (const TTableProblem& p : problems) {
        switch (p.Kind) {
        case TTableProblem::TKind::Missing:
            text += platform::fillPlaceholders(replayText("TableMissing"), {p.File});
            break;
        case TTableProblem::TKind::Unreadable:
            text += platform::fillPlaceholders(replayText("TableUnreadable"), {p.File, p.Detail});
            break;
        case TTableProblem::TKind::Short:
            text += platform::fillPlaceholders(replayText("TableShort"), {p.File, p.Detail});
            break;
        }
        text += "\r";
    }
    refuse(text + replayText("NoReplay"));
}

void TKovena::showClock() { setText("Uhr", platform::timeTextNow()); }

// ---------------------------------------------------------------- files

std::string TKovena::absolutePath(const std::string& path) const
{
    // Resolved against the current folder. FormCreate takes a relative name in the desktop file as
    // one in the program folder, so a logbook named on the command line from elsewhere would not
    // be found at the next start.
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

platform::FileDialogOptions TKovena::fileOptions(bool save, std::string_view titleKey) const
{
    platform::FileDialogOptions o;
    o.save = save;
    o.title = Text(titleKey);
    o.filter = "Kovena|*.LOG";
    o.defaultExt = "LOG";
    // Asking before overwriting goes with saving; for opening and importing it is off.
    o.overwritePrompt = save;
    o.labels = save ? LogbookSaveAs.labels(true) : LogbookOpen.labels(false);
    return o;
}

void TKovena::showNotFound(const std::string& path)
{
    platform::TranslatedBoxes boxes(InfoButton);
    platform::showMessage(window(), platform::fillPlaceholders(Text("NotFound"), {platform::systemTextTo1252(path)}),
                          platform::MessageButtons::Ok, platform::MessageIcon::Information);
}

void TKovena::NewClick()
{
    if (QuerySave() == platform::Answer::Cancel)
        return;
    SetFileName(kNoName);
    // The dive belongs to the logbook that the assignment below destroys.
    CurrentDive = nullptr;
    clearItems("DiveList");
    Logbook = std::make_unique<TDiveCollection>();
    SelectDive(0);
    LogbookChanged = false;
}

void TKovena::OpenClick()
{
    if (QuerySave() == platform::Answer::Cancel)
        return;
    auto chosen = platform::runFileDialog(window(), fileOptions(false, "Open"));
    if (!chosen)
        return;
    if (!CanOpenFile(*chosen)) {
        showNotFound(*chosen);
        return;
    }
    if (!LoadLogbook(*chosen, false)) {
        // The old logbook and its list are still in place, so the row shown there is selected
        // again.
        SelectDive(itemIndex("DiveList"));
        return;
    }
    // The name changes after a successful load, so Save cannot write the old logbook over a file
    // that was refused.
    SetFileName(*chosen);
    SelectDive(Logbook->Count() - 1);
}

void TKovena::SaveClick()
{
    if (Desktop.LastLogbook != kNoName)
        SaveLogbook(Desktop.LastLogbook, false);
    else
        SaveAsClick();
}

void TKovena::SaveAsClick()
{
    auto chosen = platform::runFileDialog(window(), fileOptions(true, "SaveAs"));
    if (!chosen)
        return;
    SetFileName(*chosen);
    SaveLogbook(*chosen, false);
}

void TKovena::ImportClick()
{
    auto chosen = platform::runFileDialog(window(), fileOptions(false, "Import"));
    if (!chosen)
        return;
    if (!CanOpenFile(*chosen)) {
        showNotFound(*chosen);
        return;
    }
    // LoadLogbook clears the flag even when the merge fails, so earlier unsaved changes are
    // remembered here.
    bool wasChanged = LogbookChanged;
    // Cleared so that the closing SelectDive refreshes the windows on both paths.
    CurrentDive = nullptr;
    if (!LoadLogbook(*chosen, true)) {
        LogbookChanged = wasChanged;  // nothing was added
        SelectDive(Logbook->Count() - 1);
        return;
    }
    LogbookChanged = true;
    if (!Logbook->Empty()) {
        // The result is not used: if the user cancels the question, the merged dives stay with the
        // numbers they have.
        EnsureNumbering();
        Logbook->SortByDate();
        LogbookChanged = true;
        // Sorting may have changed the order, so the rows must be built anew to match it.
        FillDiveList(Logbook->Count() - 1);
    }
    SelectDive(Logbook->Count() - 1);
}

void TKovena::ExportClick()
{
    auto chosen = platform::runFileDialog(window(), fileOptions(true, "Export"));
    // The file name stays that of the open logbook, so a later Save does not go to the exported
    // file.
    if (chosen)
        SaveLogbook(*chosen, true);
}

void TKovena::RenumberClick()
{
    // With one dive or none the question starts from 1, which also avoids asking an empty logbook
    // for its first dive.
    int n = Logbook->Count() > 1 ? Logbook->First()->Number : 1;
    if (!Logbook->AskStartNumber(n))
        return;
    Logbook->Renumber(n);
    FillDiveList(Logbook->Count() - 1);
    SelectDive(Logbook->Count() - 1);
    LogbookChanged = true;
}

// Unsaved changes are asked about in formCloseQuery, not here.
void TKovena::ExitClick() { close(); }

// ---------------------------------------------------------------- dives

void TKovena::InsertClick()
{
    if (!links.EditDive || !EnsureNumbering())
        return;
    std::unique_ptr<TDiveRec> dive = TDiveRec::Create();
    // Taken after EnsureNumbering, which may itself have moved the selection.
    TDiveRec* before = CurrentDive;
    // The new dive is current while it is edited, although the logbook does not own it yet. The
    // old dive is put back before the answer is looked at, because a cancelled dive is destroyed
    // on return.
    CurrentDive = dive.get();
    bool ok = links.EditDive(*dive);
    CurrentDive = before;
    if (!ok)
        return;
    LogbookChanged = true;
    // The move below gives ownership away; this plain pointer is kept to find the dive's row after
    // sorting.
    TDiveRec* added = dive.get();
    if (Logbook->AddNew(std::move(dive), 0) != TDiveCollection::TAddResult::Added) {
        refuse("The logbook holds 32767 dives; no dive can be added.");
        return;
    }
    Logbook->SortByDate();
    // The first dive of a logbook decides where the numbers start. Cancelling the question takes
    // the dive out again and leaves the logbook empty.
    if (Logbook->Count() == 1) {
        int n = 1;
        if (!Logbook->AskStartNumber(n)) {
            CurrentDive = nullptr;
            Logbook->Delete(0);
            FillDiveList(0);
            SelectDive(-1);
            return;
        }
        Logbook->Renumber(n);
    }
    CurrentDive = nullptr;  // every window shows the new dive
    FillDiveList(rowOf(added));
    SelectDive(rowOf(added));
}

void TKovena::DeleteClick()
{
    int n = selectedCount("DiveList");
    if (n == 0)
        return;
    {
        platform::TranslatedBoxes boxes(WarnButton);
        if (platform::showMessage(window(),
                                  platform::fillPlaceholders(Text("Delete"), {std::to_string(n)}),
                                  platform::MessageButtons::YesNo,
                                  platform::MessageIcon::Warning) != platform::Answer::Yes)
            return;
    }
    std::vector<bool> marked = markedRows();
    // Asked before deleting, because deleting makes gaps of its own. If dive 6 of 5, 6, 7, 8 goes,
    // the rest is renumbered from 5 to 5, 6, 7. Numbers that already had gaps are left alone.
    bool gaps = Logbook->NumberingHasGaps();
    int first = Logbook->First()->Number;
    CurrentDive = nullptr;
    // Runs backwards so that a deletion does not shift rows still to come: with rows 1 and 3
    // marked, 3 goes first and row 1 keeps its place.
    for (int i = int(marked.size()) - 1; i >= 0; --i)
        if (marked[size_t(i)])
            Logbook->Delete(i);
    if (!gaps)
        Logbook->Renumber(first);
    FillDiveList(Logbook->Count() - 1);
    SelectDive(Logbook->Count() - 1);
    LogbookChanged = true;
}

void TKovena::EditClick()
{
    if (!CurrentDive || !links.EditDive)
        return;
    TDiveRec* dive = CurrentDive;
    if (!links.EditDive(*dive))
        return;
    // Called directly, as SelectDive would return early for a dive that is already current.
    if (links.ShowData)
        links.ShowData(dive);
    if (!dive->IsFromComputer()) {
        Logbook->SortByDate();
        // Sorting may have moved the dive, so its row is looked up again to keep it selected.
        FillDiveList(rowOf(dive));
    }
    LogbookChanged = true;
}

void TKovena::StatisticClick()
{
    // The handler receives true when more than one dive is marked.
    if (CurrentDive && links.Statistic)
        links.Statistic(selectedCount("DiveList") > 1);
}

void TKovena::SelectClick()
{
    if (CurrentDive && links.Select)
        links.Select();
}

void TKovena::TimeZoneClick()
{
    if (!CurrentDive || !links.TimeZone || !links.TimeZone())
        return;
    int row = itemIndex("DiveList");
    // The list may have no current row, which would give an index outside the logbook.
    if (links.ShowData && row >= 0 && row < Logbook->Count())
        links.ShowData(Logbook->Items(row));
}

void TKovena::DiveListClick() { setFocus("DiveList"); }

void TKovena::DataClick()
{
    if (links.RestoreData)
        links.RestoreData();
}

void TKovena::PrintClick()
{
    if (!CurrentDive || !links.Print || !links.Print(markedRows()))
        return;
    // Printing filled the work buffer with the printed dives: every window anew.
    CurrentDive = nullptr;
    SelectDive(itemIndex("DiveList"));
}

void TKovena::GraphClick()
{
    if (HasProfile && links.RestoreGraph)
        links.RestoreGraph();
}

void TKovena::SimClick(int which)
{
    // 0 is DiveComp, 1 is FaktData and 2 is TissData, as wired in connectCommands.
    if (HasProfile && links.ToggleSim)
        links.ToggleSim(which);
}

// ---------------------------------------------------------------- options and info

void TKovena::CountryClick()
{
    TOptions options;
    platform::LanguagePack::instance().switchForm(options);
    options.setItemIndex("LangSel", Desktop.Language);
    options.setItemIndex("UnitSel", Desktop.Units);
    if (options.showModal() != platform::kModalOk)
        return;
    int language = options.itemIndex("LangSel");
    int units = options.itemIndex("UnitSel");
    // A list without a selection or with an unknown row keeps the old language, so the number
    // stored always has a name in LanguageNames.
    if (language >= 0 && language < int(LanguageNames.size()))
        Desktop.Language = std::uint8_t(language);
    if (units == 0 || units == 1)
        Desktop.Units = std::uint8_t(units);
    LanguageName = LanguageNameOf(Desktop.Language);
    platform::LanguagePack::instance().switchTo(LanguageName);
    if (links.RefillLanguageLists)
        links.RefillLanguageLists();
    platform::processPendingEvents();
    if (CurrentDive) {
        // Forgetting the dive makes SelectDive pass it on again, so the windows show it in the new
        // language and units.
        CurrentDive = nullptr;
        SelectDive(itemIndex("DiveList"));
    }
}

void TKovena::InfoClick()
{
    TAboutBox about;
    platform::LanguagePack::instance().switchForm(about);
    // Set after the language switch so that these fixed texts are the ones shown.
    about.setCaption("Info");
    about.setText("Version", " Version 2.10");
    about.LoadPicture(ProgramPicturePath());
    about.showModal();
}

// ---------------------------------------------------------------- closing

bool TKovena::formCloseQuery() { return !busy_ && QuerySave() != platform::Answer::Cancel; }

void TKovena::formClose(platform::CloseAction&)
{
    // All placements must be in Desktop before the file is written below, the other windows'
    // through their handler.
    SaveWindowPlacement(*this, Desktop.Windows[TDesktopRec::kMainWindow]);
    if (links.SaveWindowPlacements)
        links.SaveWindowPlacements();
    std::string error;
    // A failed write is reported but does not stop the closing; the new settings are then missing
    // at the next start.
    if (!SaveDesktopFile(desktopPath(), Desktop, gDesktopPathField, &error))
        refuse(platform::systemTextTo1252("Cannot create file " + desktopPath() + ". " + error));
    clock_.setEnabled(false);
    platform::setIdleHandler({});
}

bool TKovena::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == control("Speed"))
        formResize();
    // The resize is only watched, and the event goes on to its usual handling.
    return Form::eventFilter(watched, event);
}

void TKovena::formResize()
{
    // The clock stays 70 pixels from the right end of the bar: a width of 600 puts it at 530. Its
    // height on the bar does not change.
    if (QWidget* speed = control("Speed"))
        if (QWidget* uhr = control("Uhr"))
            uhr->move(speed->width() - 70, uhr->y());
}
