/*
 * Builds the main window from the command table and runs the commands that belong to the frame.
 * onCreate makes the menus, tool bar and status bar first, then installs handlers and enabling
 * rules, and finally restores which bars are visible. A command is enabled when some target on its
 * route has a handler and its table rule holds. Handlers typically open a dialog or change
 * theLogbook, then call UpdateView; commands that affect the dive list also raise
 * theViewListRefill before that. The one-dive clipboard and the quick search are globals shared
 * with the enabling rules.
 */
#include "mavix/frame/MainFrame.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/LogbookIo.h"
#include "mavix/core/StringTable.h"
#include "mavix/frame/CommandTable.h"
#include "mavix/frame/DiveProfileCommands.h"
#include "mavix/frame/FrameCommands.h"
#include "mavix/frame/MavixView.h"
#include "mavix/frame/StatsListCommands.h"
#include "mavix/frame/RegisterCommands.h"
#include "mavix/frame/ToolCommands.h"
#include "mavix/frame/ToolDialogs.h"
#include "mavix/tools/DiveClipboard.h"
#include "mavix/stats/dialogs/StatisticDlg.h"
#include "mavix/tools/ProfileClipboard.h"
#include "mavix/tools/dialogs/Deco92Dlg.h"
#include "mavix/tools/dialogs/NoDecoCompareDlg.h"
#include "mavix/tools/dialogs/ProfileDlg.h"
#include "mavix/tools/dialogs/TransferDlg.h"
#include "mavix/ui/ComputerTypesDlg.h"
#include "mavix/ui/OptionsDlg.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileIo.h"
#include "platform/base/IniProfile.h"
#include "platform/base/Process.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>

#include <map>

// The record counts as filled only while theFrameClipboardFull is nonzero; the paste rule and
// OnEditPaste both test that flag.
DiveRecord theFrameClipboard{};
int theFrameClipboardFull = 0;
CMainFrame* theMainFrame = nullptr;

namespace {

constexpr int kIdTips = 105;
constexpr unsigned kStringTips = 106;
constexpr unsigned kStringHelpPopup = 110;

QString toQ(const char* text) { return platform::toQString1252(text ? text : ""); }
QString toQ(const std::string& text) { return platform::toQString1252(text); }

// The text a tip or status line shows for a menu text: no '&', no key text.
QString plainText(const char* menuText)
{
    // The key text after the tab goes first, then the mnemonic marks. "&Open\tCtrl+O" becomes
    // "Open", and a null text becomes an empty one.
    std::string text = menuText ? menuText : "";
    if (auto tab = text.find('\t'); tab != std::string::npos)
        text.erase(tab);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // A doubled '&' stands for a real one, so "A && B" becomes "A & B". A single '&' is
            // dropped.
            if (i + 1 < text.size() && text[i + 1] == '&')
                out += '&', ++i;
            continue;
        }
        out += text[i];
    }
    return toQ(out);
}

bool hasDives() { return theLogbook.m_diveCount > 0; }

// The 16 x 15 image of a tool-bar button, drawn from simple shapes.
QIcon toolIcon(int id)
{
    // The image starts transparent, so an id without a case below yields an empty icon rather than
    // a failure.
    QImage image(16, 15, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink(0, 0, 0);
    // Both helpers draw with the shared painter and leave their pen, brush or font set. Cases that
    // draw more afterwards set the colours they need themselves.
    auto page = [&](QColor fill) {
        p.setPen(ink);
        p.setBrush(fill);
        p.drawRect(3, 1, 9, 12);
    };
    auto letter = [&](const char* text, QColor colour) {
        QFont font = p.font();
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(QRect(0, 0, 16, 15), Qt::AlignCenter, QString::fromLatin1(text));
    };
    switch (id) {
    case 57600:  // new
        page(Qt::white);
        break;
    case 57601:  // open
        p.setPen(ink);
        p.setBrush(QColor(255, 210, 80));
        p.drawRect(1, 4, 13, 9);
        p.drawRect(1, 2, 5, 2);
        break;
    case 57603:  // save
        p.setPen(ink);
        p.setBrush(QColor(40, 60, 160));
        p.drawRect(1, 1, 13, 12);
        p.setBrush(Qt::white);
        p.drawRect(4, 2, 7, 4);
        break;
    case 32775:  // edit
        page(Qt::white);
        p.setPen(QPen(QColor(160, 0, 0), 2));
        p.drawLine(5, 11, 11, 4);
        break;
    case 32777:  // new dive
        page(Qt::white);
        letter("+", QColor(0, 120, 0));
        break;
    case 32806:  // download
        p.setPen(ink);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(2, 1, 11, 8);
        p.setBrush(QColor(0, 120, 0));
        p.drawPolygon(QPolygon({QPoint(5, 10), QPoint(11, 10), QPoint(8, 14)}));
        break;
    case 57635:  // delete
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(3, 2, 12, 12);
        p.drawLine(12, 2, 3, 12);
        break;
    case 57634:  // copy
        p.setPen(ink);
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 8, 9);
        // The second sheet is painted last with a white fill, so it covers the corner of the first
        // and looks as if it lies in front.
        p.drawRect(6, 4, 8, 9);
        break;
    case 57637:  // paste
        p.setPen(ink);
        p.setBrush(QColor(180, 130, 60));
        p.drawRect(1, 2, 10, 12);
        p.setBrush(Qt::white);
        p.drawRect(6, 5, 8, 9);
        break;
    case 57607:  // print
        p.setPen(ink);
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(1, 6, 13, 6);
        break;
    case 32781: {  // profile
        p.setPen(ink);
        p.setBrush(Qt::white);
        // A one-pixel outline adds a pixel to each dimension, so 15 by 14 fills the whole 16 by 15
        // image.
        p.drawRect(0, 0, 15, 14);
        p.setPen(QPen(QColor(0, 0, 160), 1));
        p.drawPolyline(QPolygon({QPoint(1, 2), QPoint(4, 11), QPoint(9, 11), QPoint(11, 6),
                                 QPoint(14, 2)}));
        break;
    }
    case 32788:  // table view
        p.setPen(ink);
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 13, 12);
        // Draws the row lines at y = 4, 7 and 10.
        for (int y = 4; y < 13; y += 3)
            p.drawLine(2, y, 13, y);
        break;
    case 32808:  // statistics
        p.setPen(ink);
        p.setBrush(QColor(0, 140, 200));
        p.drawRect(2, 8, 3, 5);
        p.drawRect(6, 3, 3, 10);
        p.drawRect(10, 6, 3, 7);
        break;
    case 32801:  // search
        p.setPen(QPen(ink, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(2, 1, 7, 7);
        p.drawLine(8, 8, 13, 13);
        break;
    case 32797:  // search backward
        letter("<", ink);
        break;
    case 32796:  // search forward
        letter(">", ink);
        break;
    case 57664:  // about
        letter("?", QColor(0, 0, 160));
        break;
    case 32835:  // external program
        p.setPen(ink);
        p.setBrush(QColor(220, 220, 255));
        p.drawRect(1, 1, 13, 12);
        letter("X", QColor(0, 0, 160));
        break;
    case 32836:  // reopen
        page(QColor(255, 255, 200));
        letter("R", QColor(0, 100, 0));
        break;
    default:
        break;
    }
    // Painting has to end before the image is converted to a pixmap.
    p.end();
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

// Messages and questions of the logbook store, shown as message boxes of the frame.
class CMainFrame::Messages : public CLogbookMessages {
public:
    // The parent is only borrowed; it is the frame that creates and deletes this object.
    explicit Messages(QWidget* parent) : m_parent(parent) {}
    void ShowMessage(const std::string& text) override
    {
        platform::showMessage(m_parent, text, platform::MessageButtons::Ok,
                              platform::MessageIcon::Warning);
    }
    bool AskOkCancel(const std::string& text) override
    {
        // Any answer other than Ok counts as a refusal.
        return platform::showMessage(m_parent, text, platform::MessageButtons::OkCancel,
                                     platform::MessageIcon::Question) == platform::Answer::Ok;
    }

private:
    QWidget* m_parent;
};

CMainFrame::CMainFrame()
{
    // The frame puts itself in the logbook's message path and remembers the earlier receiver, so
    // that the destructor can put it back.
    theMainFrame = this;
    m_messages = new Messages(this);
    m_previousMessages = &theLogbook.Messages();
    theLogbook.SetMessages(m_messages);
    // Started by its path alone: no arguments, no shell.
    m_startProgram = platform::startProgramDetached;
    // Gives false when there is no application object or when the document could not be opened.
    m_openLogbookFile = [this](const std::string& path) {
        return app() && app()->openDocumentFile(path) != nullptr;
    };
}

CMainFrame::~CMainFrame()
{
    // The earlier receiver is restored only if the frame's own is still installed, so a later
    // replacement is left alone. This must come before the delete, or the logbook would keep a
    // pointer to a destroyed object. The logbook's own recorder is handed back as nullptr.
    if (&theLogbook.Messages() == m_messages)
        theLogbook.SetMessages(m_previousMessages == &theLogbook.RecordedMessages()
                                   ? nullptr
                                   : m_previousMessages);
    delete m_messages;
    // Another frame may have registered itself since; its pointer is then kept.
    if (theMainFrame == this)
        theMainFrame = nullptr;
}

// Gives nullptr both when there is no view and when the view is of another class, which is why
// callers test the result.
CMavixView* CMainFrame::View() const { return dynamic_cast<CMavixView*>(view()); }

bool CMainFrame::onCreate()
{
    // The string source is set before anything is built, so that platform code can load texts by
    // id from here on.
    platform::setStringSource(&StringTable::Load);
    BuildMenu();
    BuildToolBar();
    BuildStatusBar();
    InstallCommands();
    // Both bars must exist by now, because their visibility is set directly.
    LoadBarState();
    // The view's template gives the default size of the window.
    if (QWidget* client = centralWidget())
        resize(client->width(), client->height() + menuBar()->sizeHint().height() +
                                    m_toolBar->sizeHint().height() +
                                    statusBar()->sizeHint().height());
    return true;
}

// ---------------------------------------------------------------- building

void CMainFrame::BuildMenu()
{
    // Submenus are found by caption alone, so entries with the same subPopup share one submenu. It
    // sits in the popup of the first entry that names it.
    std::map<std::string, QMenu*> subMenus;
    for (const char* caption : MenuPopups())
        m_popups[caption] = addMenu(caption);
    for (const CommandEntry& entry : CommandTable()) {
        if (entry.menuText) {
            // The entry's popup must be one of the MenuPopups captions; any other would yield a
            // null menu here.
            QMenu* menu = m_popups[entry.popup];
            if (entry.subPopup) {
                // The reference points into the map, so a newly made submenu is stored there for
                // the entries that follow.
                QMenu*& sub = subMenus[entry.subPopup];
                if (!sub)
                    sub = addSubMenu(menu, entry.subPopup);
                menu = sub;
            }
            // A separator is left out when it would be the first thing in its menu.
            if (entry.separatorBefore && !menu->isEmpty())
                addMenuSeparator(menu);
            QAction* action = addMenuItem(menu, entry.id, entry.menuText);
            action->setStatusTip(plainText(entry.menuText));
            if (entry.kind == CommandKind::Check)
                action->setCheckable(true);
        }
        // Keys are registered even for entries without a menu text. A default key combination
        // marks an unused slot.
        for (const QKeyCombination& key : entry.keys)
            if (key != QKeyCombination())
                addAccelerator(QKeySequence(key), entry.id);
    }
}

void CMainFrame::BuildToolBar()
{
    m_toolBar = addCommandToolBar("Barre des Symboles");
    m_toolBar->setObjectName(QStringLiteral("toolBar128"));
    m_toolBar->setIconSize(QSize(16, 15));
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (int id : ToolBarButtons()) {
        if (id == 0) {
            addToolSeparator(m_toolBar);
            continue;
        }
        // An id that is missing from the table still gets a button, with an empty tip.
        const CommandEntry* entry = FindCommand(id);
        const QString tip = plainText(entry ? entry->menuText : "");
        QAction* action =
            addToolButton(m_toolBar, id, toolIcon(id), platform::fromQString1252(tip));
        action->setStatusTip(tip);
    }
}

void CMainFrame::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    // The lock-key indicators: caps, num and scroll lock.
    for (const char* text : {"MAJ", "NUM", "DEF"}) {
        auto* label = new QLabel(QString::fromLatin1(text), bar);
        label->setEnabled(false);
        bar->addPermanentWidget(label);
    }
}

void CMainFrame::UpdateView()
{
    if (CMavixView* view = View())
        view->UpdateView();
}

void CMainFrame::InstallCommands()
{
    // The frame's own commands.
    onCommand(32836, [this] {
        // Reading the file again drops the changes since the last save: asked first.
        if (document() && !document()->saveModified())
            return;
        // The refill flag is raised before UpdateView further down, so that the same refresh can
        // rebuild the list.
        theLogbookIo.Reopen();
        theViewListRefill = 1;
        // A refused file leaves the logbook as it was, modified or not.
        if (document())
            document()->setModifiedFlag(theLogbook.IsModified() != 0);
        UpdateView();
    });
    onCommand(57634, [this] { OnEditCopy(); });
    onCommand(32775, [this] {
        theLogbook.EditCurrentDive();
        UpdateView();
    });
    onCommand(57635, [this] {
        theLogbook.DeleteCurrentDive();
        UpdateView();
    });
    onCommand(32777, [this] {
        theLogbook.NewDive();
        UpdateView();
    });
    onCommand(57637, [this] { OnEditPaste(); });
    onCommand(32779, [this] { OnRenumberAll(); });
    onCommand(32821, [this] { OnRenumberRange(); });
    onCommand(32780, [this] { OnTimeShift(); });
    // isHidden tells whether the bar itself was hidden, whatever the state of the window around
    // it. Passing it to setVisible therefore flips the bar.
    onCommand(59392, [this] { m_toolBar->setVisible(m_toolBar->isHidden()); });
    onCommand(59393, [this] { statusBar()->setVisible(statusBar()->isHidden()); });
    onCommand(32782, [this] { OnPreviewSwitch(); });
    onCommand(32796, [this] { OnSearchForward(); });
    onCommand(32797, [this] { OnSearchBackward(); });
    onCommand(32835, [this] { OnExternProgram(); });
    onCommand(32830, [this] {
        CComputerTypesDlg dlg(this);
        dlg.runModal();
        // Type names may have changed.
        theViewListRefill = 1;
        UpdateView();
    });
    onCommand(32823, [this] {
        CComputerTreeDlg dlg(this);
        dlg.runModal();
    });
    // These add the handlers kept outside the frame class. They must run before a command is used,
    // but not before the update rules below, which look handlers up at the time of each update.
    InstallToolCommands(*this);
    InstallDiveProfileCommands(*this);
    InstallStatsListCommands(*this);
    InstallRegisterCommands(*this);
    // The profile window, from the command and from the view's button.
    if (CMavixView* view = View())
        view->SetProfileWindowOpener([this] {
            CProfileDlg dlg(View(), this);
            dlg.runModal();
        });
    // Going through the view lets the command and the view's button share the one opener set
    // above. Without a view nothing happens.
    onCommand(32781, [this] {
        if (CMavixView* view = View())
            view->OpenProfileWindow();
    });
    // The DECO 92 planner: when it closes, no window goes on showing a second profile.
    onCommand(32771, [this] {
        // runModal returns only once the planner is closed, so the flag is cleared after every
        // use, however the dialog ended.
        CDeco92Dlg dlg(this);
        dlg.runModal();
        theProfileClipboard.shown = 0;
    });
    onCommand(32772, [this] {
        CNoDecoCompareDlg dlg(this);
        dlg.runModal();
    });
    onCommand(32806, [this] {
        // The download inserts its dives through the store, which refreshes the view.
        CTransferDlg dlg(this);
        dlg.runModal();
        UpdateView();
    });
    onCommand(32828, [this] { OnOptions(); });
    onCommand(32808, [this] {
        // The launcher is modal to this window; its chart windows beside it are not.
        if (theLogbook.m_diveCount <= 0)
            return;
        CStatisticDlg dlg(this);
        dlg.runModal();
    });

    // The rules of the table: a command is enabled while its rule holds and a target
    // serves it.
    for (const CommandEntry& entry : CommandTable()) {
        // The id is copied into the handler, which runs long after this loop has ended.
        const int id = entry.id;
        // Plain commands that may always run need no update handler. Check items need one for
        // their tick, and 32775 and 32777 need one because they also depend on the dive editor.
        if (entry.rule == EnableRule::Always && entry.kind != CommandKind::Check &&
            id != 32775 && id != 32777)
            continue;
        // All conditions are worked out afresh at each update, so a change in the logbook,
        // settings or clipboards shows without any notification.
        onUpdate(id, [this, id](platform::CommandUpdate& update) {
            bool enabled = RouteHasHandler(id) && RuleHolds(id);
            // Editing, new dives and paste run through the dive edit dialog.
            if (id == 32775 || id == 32777 || id == 57637)
                enabled = enabled && theLogbook.m_diveEditor != nullptr;
            update.enable(enabled);
            if (id == 59392)
                update.setCheck(!m_toolBar->isHidden());
            else if (id == 59393)
                update.setCheck(!statusBar()->isHidden());
            else if (id == 32782)
                update.setCheck(theSettings.m_profilePreview != 0);
        });
    }
}

// ---------------------------------------------------------------- commands

bool CMainFrame::RouteHasHandler(int id) const
{
    // Any of these may be null and is then skipped. One handler is enough, so the order does not
    // affect the answer.
    const platform::CommandTarget* route[] = {view(), document(), this, app()};
    for (const platform::CommandTarget* target : route)
        if (target && target->hasHandler(id))
            return true;
    return false;
}

bool CMainFrame::RuleHolds(int id) const
{
    // A command outside the table has no rule to break, so only the presence of a handler decides.
    const CommandEntry* entry = FindCommand(id);
    if (!entry)
        return true;
    // The current dive is a 1-based position, used by the profile, split and search rules.
    const int n = theLogbook.m_currentDive;
    switch (entry->rule) {
    case EnableRule::Always:
        return true;
    case EnableRule::Dives:
        return hasDives();
    case EnableRule::File:
        // Only the flag is tested here, whereas DivesAndFile below also looks for the file on
        // disk.
        return theLogbook.m_hasFile;
    case EnableRule::DivesAndFile:
        return hasDives() && theLogbook.m_hasFile && platform::fileExists(theLogbook.m_logbookPath);
    case EnableRule::ClipboardFull:
        return theFrameClipboardFull != 0;
    case EnableRule::MultiClipboard:
        return theDiveClipboard.GetCount() != 0;
    case EnableRule::ManualProfile:
        return theLogbook.CanDrawManualProfile(n) != 0;
    case EnableRule::Split:
        return hasDives() && theLogbook.GetRawProfileLength(n) > 0;
    case EnableRule::Merge:
        return MergeAllowed();
    case EnableRule::SearchForward:
        // A kind of -1 means that no search has been set. With 5 dives, forward search is off at
        // dive 5 and backward search is off at dive 1.
        return hasDives() && n < theLogbook.m_diveCount && theQuickSearch.kind >= 0;
    case EnableRule::SearchBackward:
        return hasDives() && n > 1 && theQuickSearch.kind >= 0;
    case EnableRule::ExternProgram:
        return !theSettings.m_externFile.empty() && platform::fileExists(theSettings.m_externFile);
    case EnableRule::Never:
        return false;
    }
    return false;
}

void CMainFrame::onInitMenu(QMenu* menu)
{
    (void)menu;
    // Can run any number of times: the help popup and its tips item are added only when they are
    // not found.
    const std::string helpCaption = StringTable::Load(kStringHelpPopup);
    const QString tipsText = toQ(StringTable::Load(kStringTips));

    QMenu* help = nullptr;
    // The help popup is recognised by its caption, which must equal the string table's text
    // exactly, including any '&'.
    for (QAction* top : menuBar()->actions())
        if (top->menu() && top->text() == toQ(helpCaption))
            help = top->menu();
    if (!help) {
        // Created once and kept for the program's life.
        if (!m_helpPopup) {
            m_helpPopup = addMenu(helpCaption);
            m_popups[helpCaption] = m_helpPopup;
        }
        help = m_helpPopup;
    }
    // The tips item counts as present only when it comes first, so a second call finds it and adds
    // nothing.
    const QList<QAction*> items = help->actions();
    if (items.isEmpty() || items.front()->text() != tipsText) {
        // The old first item is remembered before the new one is appended. The new item is then
        // taken off the end and put in front of it, with a separator between: A, B becomes tips,
        // separator, A, B. In an empty menu the null position simply appends.
        QAction* before = items.isEmpty() ? nullptr : items.front();
        QAction* tips = addMenuItem(help, kIdTips, StringTable::Load(kStringTips));
        help->removeAction(tips);
        help->insertAction(before, tips);
        if (before)
            help->insertSeparator(before);
    }

    // The external program's item carries its name when one is set.
    if (QAction* external = findMenuItem(32835)) {
        // The text is set each time, so clearing the name in the settings brings the table's text
        // back.
        const CommandEntry* entry = FindCommand(32835);
        external->setText(theSettings.m_externName.empty() ? toQ(entry->menuText)
                                                           : toQ(theSettings.m_externName));
    }
}

QMenu* CMainFrame::Popup(const std::string& caption) const
{
    // Uses find so that asking for an unknown caption gives nullptr and adds no entry to the map.
    auto it = m_popups.find(caption);
    return it == m_popups.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- the frame's commands

void CMainFrame::OnOptions()
{
    // The old unit setting is kept from before the dialog, since theSettings may hold the new one
    // afterwards.
    const int metric = theSettings.m_metric;
    COptionsDlg dlg(this);
    if (dlg.runModal() != platform::kResultOk)
        return;
    // The tank list holds display texts; the view shows the new units and mode at once.
    if (theSettings.m_metric != metric)
        theLogbook.RebuildTankVolumeList();
    if (CMavixView* view = View())
        view->SetUnitLabels();
    UpdateView();
}

void CMainFrame::OnEditCopy()
{
    // GetDive's result becomes the full flag, so a zero result switches paste off even if an
    // earlier copy had succeeded.
    theFrameClipboardFull = theLogbook.GetDive(theFrameClipboard, theLogbook.m_currentDive);
}

void CMainFrame::OnEditPaste()
{
    // Repeats the test of the enabling rule, so an empty clipboard record is never offered for
    // insertion.
    if (!theFrameClipboardFull)
        return;
    // The dialog edits the clipboard's record, so a second paste inserts the edited copy.
    theLogbook.EditAndInsertDive(theFrameClipboard);
    UpdateView();
}

void CMainFrame::OnSearchForward()
{
    // Starts one past the current dive so that a repeated search moves on instead of finding the
    // same dive. From dive 3 the first one tested is 4.
    const int found = QuickSearchFind(theQuickSearch, theLogbook.m_currentDive + 1, true);
    if (found && View())
        View()->GoToDive(found);
    else if (!found)
        platform::showMessage(this, QuickSearchNotFoundText(theQuickSearch),
                              platform::MessageButtons::Ok, platform::MessageIcon::Information);
}

void CMainFrame::OnSearchBackward()
{
    // Starts one below the current dive for the same reason. At dive 1 the start is 0, so nothing
    // is tested and the message appears.
    const int found = QuickSearchFind(theQuickSearch, theLogbook.m_currentDive - 1, false);
    if (found && View())
        View()->GoToDive(found);
    else if (!found)
        platform::showMessage(this, QuickSearchNotFoundText(theQuickSearch),
                              platform::MessageButtons::Ok, platform::MessageIcon::Information);
}

void CMainFrame::OnRenumberAll()
{
    if (!hasDives())
        return;
    // There are two chances to stop: the dialog itself, then a question that repeats the chosen
    // first number. The logbook changes only after both.
    CRenumberDlg dlg(this);
    dlg.m_first = theLogbook.m_firstDiveNumber;
    if (dlg.runModal() != platform::kResultOk)
        return;
    if (platform::showMessageId(this, 62610, platform::MessageButtons::OkCancel,
                                platform::MessageIcon::Question,
                                {std::to_string(dlg.m_first)}) != platform::Answer::Ok)
        return;
    theLogbook.RenumberAll(dlg.m_first);
    UpdateView();
}

void CMainFrame::OnRenumberRange()
{
    if (!hasDives())
        return;
    CRenumberRangeDlg dlg(this);
    // The dialog opens with the whole logbook as its range and the first dive's number as the new
    // start.
    dlg.m_first = theLogbook.GetDiveNumber(1);
    dlg.m_last = theLogbook.GetDiveNumber(theLogbook.m_diveCount);
    dlg.m_newStart = dlg.m_first;
    if (dlg.runModal() != platform::kResultOk)
        return;
    switch (RenumberRange(dlg.m_first, dlg.m_last, dlg.m_newStart)) {
    case RenumberResult::OutOfRange:
        // Both refusals return without refreshing, since RenumberRange has changed nothing in
        // those cases.
        platform::showMessageId(this, 62502);
        return;
    case RenumberResult::TooLarge:
        // The literal is split after \xE9 because the next letter, e, is also a hexadecimal digit
        // and would otherwise be read as part of the escape.
        platform::showMessage(this, "Num\xE9ro de plong\xE9" "e trop grand: le dernier num\xE9ro "
                                    "ne peut d\xE9passer 32767.");
        return;
    case RenumberResult::Done:
        break;
    }
    UpdateView();
}

void CMainFrame::OnTimeShift()
{
    if (!hasDives())
        return;
    CTimeShiftDlg dlg(this);
    // The range starts out as the current dive alone, given by its number and not by its position.
    dlg.m_from = dlg.m_to = theLogbook.GetDiveNumber(theLogbook.m_currentDive);
    dlg.m_shift = 0;
    // A shift of zero ends the command silently, before any check or question.
    if (dlg.runModal() != platform::kResultOk || dlg.m_shift == 0)
        return;
    // Refuses a reversed range and an end number above that of the last dive, before the user is
    // asked to confirm.
    if (dlg.m_to < dlg.m_from || dlg.m_to > theLogbook.GetDiveNumber(theLogbook.m_diveCount)) {
        platform::showMessageId(this, 62611);
        return;
    }
    if (platform::showMessage(this, TimeShiftQuestion(dlg.m_from, dlg.m_to, dlg.m_shift),
                              platform::MessageButtons::OkCancel,
                              platform::MessageIcon::Question) != platform::Answer::Ok)
        return;
    ShiftDivesNumbered(dlg.m_from, dlg.m_to, dlg.m_shift);
    UpdateView();
}

void CMainFrame::OnPreviewSwitch()
{
    // The size flag is raised and the setting changed before the refresh, so that UpdateView works
    // with both new values. Any nonzero setting is switched to 0.
    thePreviewSizeChanged = 1;
    theSettings.m_profilePreview = theSettings.m_profilePreview ? 0 : 1;
    UpdateView();
}

void CMainFrame::OnExternProgram()
{
    std::string why;
    // Ends quietly when the start succeeded or when no start function is set; only a failed start
    // goes on to the message.
    if (!m_startProgram || m_startProgram(theSettings.m_externFile, &why))
        return;
    // The path and the reason are system text, converted to Windows-1252 to match the literals
    // they are joined with.
    platform::showMessage(this,
                          "Le programme externe " + platform::systemTextTo1252(theSettings.m_externFile)
                              + " n'a pas pu \xEAtre d\xE9marr\xE9: " + platform::systemTextTo1252(why),
                          platform::MessageButtons::Ok, platform::MessageIcon::Error);
}

// ---------------------------------------------------------------- bars and closing

void CMainFrame::LoadBarState()
{
    // A missing entry counts as 1, so both bars are visible until a hidden state has been saved.
    const platform::IniProfile ini(platform::currentProfile());
    m_toolBar->setVisible(ini.getInt("Status", "ToolBar", 1) != 0);
    statusBar()->setVisible(ini.getInt("Status", "StatusBar", 1) != 0);
}

void CMainFrame::SaveBarState()
{
    platform::IniProfile ini(platform::currentProfile());
    // isHidden is used because isVisible would also be false whenever the window itself is not on
    // screen, which would store a visible bar as hidden.
    ini.writeInt("Status", "ToolBar", m_toolBar->isHidden() ? 0 : 1);
    ini.writeInt("Status", "StatusBar", statusBar()->isHidden() ? 0 : 1);
}

void CMainFrame::SavePlacement()
{
    WindowPlacement place;
    // normalGeometry is the rectangle of the unmaximized window, so a window closed while
    // maximized still remembers its ordinary size.
    const QRect normal = normalGeometry();
    // Every state other than maximized is stored as normal.
    place.showCmd = isMaximized() ? WindowPlacement::kShowMaximized : WindowPlacement::kShowNormal;
    place.left = normal.left();
    place.top = normal.top();
    // QRect's right and bottom are the last pixels inside, while the stored edges lie one past
    // them. A window at left 100 and 800 wide has right() 899 and is stored with 900.
    place.right = normal.right() + 1;
    place.bottom = normal.bottom() + 1;
    theSettings.SaveMainWindowPlacement(place);
}

void CMainFrame::onClose()
{
    // Both states are read from the live widgets, so this has to happen while the window and its
    // bars still exist.
    SaveBarState();
    SavePlacement();
}
