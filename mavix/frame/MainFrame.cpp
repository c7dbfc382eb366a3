#include "mavix/frame/MainFrame.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/LogbookIo.h"
#include "mavix/core/StringTable.h"
#include "mavix/frame/CommandTable.h"
#include "mavix/frame/FrameCommands.h"
#include "mavix/frame/MavixView.h"
#include "mavix/frame/ToolDialogs.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileIo.h"
#include "platform/base/IniProfile.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <cstring>

DiveRecord theFrameClipboard{};
int theFrameClipboardFull = 0;
CMainFrame* theMainFrame = nullptr;

namespace {

constexpr int kIdTips = 105;
constexpr int kStringTips = 106;
constexpr int kStringHelpPopup = 110;

QString q(const char* text) { return platform::toQString1252(text ? text : ""); }
QString q(const std::string& text) { return platform::toQString1252(text); }

// The text a tip or status line shows for a menu text: no '&', no key text.
QString plainText(const char* menuText)
{
    std::string text = menuText ? menuText : "";
    if (auto tab = text.find('\t'); tab != std::string::npos)
        text.erase(tab);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&')
                out += '&', ++i;
            continue;
        }
        out += text[i];
    }
    return q(out);
}

bool hasDives() { return theLogbook.m_diveCount > 0; }

// The 16 x 15 image of a tool-bar button, drawn from simple shapes.
QIcon toolIcon(int id)
{
    QImage image(16, 15, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink(0, 0, 0);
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
    p.end();
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

// Messages and questions of the logbook store, shown as message boxes of the frame.
class CMainFrame::Messages : public CLogbookMessages {
public:
    explicit Messages(QWidget* parent) : m_parent(parent) {}
    void ShowMessage(const std::string& text) override
    {
        platform::showMessage(m_parent, text, platform::MessageButtons::Ok,
                              platform::MessageIcon::Warning);
    }
    bool AskOkCancel(const std::string& text) override
    {
        return platform::showMessage(m_parent, text, platform::MessageButtons::OkCancel,
                                     platform::MessageIcon::Question) == platform::Answer::Ok;
    }

private:
    QWidget* m_parent;
};

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    theMainFrame = this;
    setWindowTitle(QStringLiteral("Mavix"));
    platform::setStringSource(&StringTable::Load);

    m_messages = new Messages(this);
    m_previousMessages = &theLogbook.Messages();
    theLogbook.SetMessages(m_messages);

    m_view = new CMavixView(this);
    m_view->m_postCommand = [this](int id) { OnCommand(id); };
    setCentralWidget(m_view);

    BuildMenu();
    BuildToolBar();
    BuildStatusBar();
    InstallOwnHandlers();
    LoadBarState();

    // The view's template gives the default size of the window.
    resize(m_view->width(), m_view->height() + menuBar()->sizeHint().height() +
                                m_toolBar->sizeHint().height() + statusBar()->sizeHint().height());

    m_startProgram = [](const std::string& program) {
        // Started by its path alone: no arguments, no shell.
        return QProcess::startDetached(QString::fromStdString(program), {});
    };

    qApp->installEventFilter(this);
    m_idleTimer = new QTimer(this);
    connect(m_idleTimer, &QTimer::timeout, this, [this] { UpdateCommandUI(); });
    m_idleTimer->start(250);
    UpdateCommandUI();
}

CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
    if (&theLogbook.Messages() == m_messages)
        theLogbook.SetMessages(m_previousMessages == &theLogbook.RecordedMessages()
                                   ? nullptr
                                   : m_previousMessages);
    delete m_messages;
    if (theMainFrame == this)
        theMainFrame = nullptr;
}

// ---------------------------------------------------------------- building

void CMainFrame::BuildMenu()
{
    QMenuBar* bar = menuBar();
    for (const char* caption : MenuPopups()) {
        QMenu* menu = bar->addMenu(q(caption));
        m_popups[caption] = menu;
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            OnInitMenu();
            UpdateMenu(menu);
        });
    }
    std::map<std::string, QMenu*> subMenus;
    for (const CommandEntry& entry : CommandTable()) {
        if (!entry.menuText)
            continue;
        QMenu* menu = m_popups[entry.popup];
        if (entry.subPopup) {
            QMenu*& sub = subMenus[entry.subPopup];
            if (!sub) {
                sub = menu->addMenu(q(entry.subPopup));
                connect(sub, &QMenu::aboutToShow, this, [this, s = sub] { UpdateMenu(s); });
            }
            menu = sub;
        }
        if (entry.separatorBefore && !menu->isEmpty())
            menu->addSeparator();
        QAction* action = menu->addAction(q(entry.menuText));
        action->setData(entry.id);
        action->setStatusTip(plainText(entry.menuText));
        action->setCheckable(entry.kind == CommandKind::Check);
        const int id = entry.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        m_menuActions[id] = action;
    }
}

void CMainFrame::BuildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar128"));
    m_toolBar->setIconSize(QSize(16, 15));
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_toolBar->setMovable(true);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    for (int id : ToolBarButtons()) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        const CommandEntry* entry = FindCommand(id);
        QAction* action = m_toolBar->addAction(toolIcon(id), plainText(entry ? entry->menuText : ""));
        action->setData(id);
        action->setToolTip(plainText(entry ? entry->menuText : ""));
        action->setStatusTip(action->toolTip());
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        m_toolActions[id] = action;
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

void CMainFrame::InstallOwnHandlers()
{
    SetCommandHandler(32836, [this] {
        theLogbookIo.Reopen();
        theViewListRefill = 1;
        m_view->UpdateView();
    });
    SetCommandHandler(57634, [this] { OnEditCopy(); });
    // Paste, edit and new dive open the dive edit dialog: they wait for it.
    SetCommandHandler(32775, [this] {
        theLogbook.EditCurrentDive();
        m_view->UpdateView();
    });
    SetCommandHandler(57635, [this] {
        theLogbook.DeleteCurrentDive();
        m_view->UpdateView();
    });
    SetCommandHandler(32777, [this] {
        theLogbook.NewDive();
        m_view->UpdateView();
    });
    SetCommandHandler(57637, [this] { OnEditPaste(); });
    SetCommandHandler(32779, [this] { OnRenumberAll(); });
    SetCommandHandler(32821, [this] { OnRenumberRange(); });
    SetCommandHandler(32780, [this] { OnTimeShift(); });
    SetCommandHandler(59392, [this] { m_toolBar->setVisible(m_toolBar->isHidden()); });
    SetCommandHandler(59393, [this] { statusBar()->setVisible(statusBar()->isHidden()); });
    SetCommandHandler(32782, [this] { OnPreviewSwitch(); });
    SetCommandHandler(32796, [this] { OnSearchForward(); });
    SetCommandHandler(32797, [this] { OnSearchBackward(); });
    SetCommandHandler(32835, [this] { OnExternProgram(); });
}

// ---------------------------------------------------------------- commands

void CMainFrame::SetCommandHandler(int id, Handler handler)
{
    if (handler)
        m_handlers[id] = std::move(handler);
    else
        m_handlers.erase(id);
}

bool CMainFrame::HasHandler(int id) const { return m_handlers.count(id) != 0; }

bool CMainFrame::RuleHolds(int id) const
{
    const CommandEntry* entry = FindCommand(id);
    if (!entry)
        return true;  // commands outside the table (tips) are always enabled
    const int n = theLogbook.m_currentDive;
    switch (entry->rule) {
    case EnableRule::Always:
        return true;
    case EnableRule::Dives:
        return hasDives();
    case EnableRule::DivesAndFile:
        return hasDives() && platform::fileExists(theLogbook.m_logbookPath);
    case EnableRule::ClipboardFull:
        return theFrameClipboardFull != 0;
    case EnableRule::MultiClipboard:
        return false;  // the multi-dive clipboard's feature brings its own rule
    case EnableRule::ManualProfile:
        return theLogbook.CanDrawManualProfile(n) != 0;
    case EnableRule::Split:
        return hasDives() && theLogbook.GetRawProfileLength(n) > 0;
    case EnableRule::Merge:
        return MergeAllowed();
    case EnableRule::SearchForward:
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

bool CMainFrame::IsCommandEnabled(int id) const
{
    if (!HasHandler(id))
        return false;
    // Editing, new dives and paste run through the dive edit dialog.
    if ((id == 32775 || id == 32777 || id == 57637) && !theLogbook.m_diveEditor)
        return false;
    return RuleHolds(id);
}

bool CMainFrame::IsCommandChecked(int id) const
{
    switch (id) {
    case 59392:
        return m_toolBar && !m_toolBar->isHidden();
    case 59393:
        return !statusBar()->isHidden();
    case 32782:
        return theSettings.m_profilePreview != 0;
    default:
        return false;
    }
}

bool CMainFrame::OnCommand(int id)
{
    if (!IsCommandEnabled(id))
        return false;
    // A copy: the handler may replace itself.
    Handler handler = m_handlers[id];
    handler();
    AfterCommand();
    return true;
}

void CMainFrame::PostCommand(int id)
{
    QTimer::singleShot(0, this, [this, id] { OnCommand(id); });
}

void CMainFrame::AfterCommand() { UpdateCommandUI(); }

bool CMainFrame::TranslateAccelerator(QKeyCombination key)
{
    const int id = CommandOfKey(key);
    if (id == 0)
        return false;
    // The rule is asked again now: the key of a disabled command does nothing.
    OnCommand(id);
    return true;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Keys of the frame win over a focused field of the frame, not over dialogs.
        if (widget && widget->window() == this && !QApplication::activePopupWidget()) {
            auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers mods =
                key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
            if (TranslateAccelerator(QKeyCombination(mods, Qt::Key(key->key()))))
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::UpdateMenu(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->menu())
            continue;
        const int id = action->data().toInt();
        action->setEnabled(IsCommandEnabled(id));
        if (action->isCheckable())
            action->setChecked(IsCommandChecked(id));
    }
}

void CMainFrame::UpdateCommandUI()
{
    for (auto& [id, action] : m_menuActions) {
        action->setEnabled(IsCommandEnabled(id));
        if (action->isCheckable())
            action->setChecked(IsCommandChecked(id));
    }
    if (QAction* tips = MenuAction(kIdTips))
        tips->setEnabled(IsCommandEnabled(kIdTips));
    for (auto& [id, action] : m_toolActions)
        action->setEnabled(IsCommandEnabled(id));
}

void CMainFrame::OnInitMenu()
{
    const std::string helpCaption = StringTable::Load(kStringHelpPopup);
    const QString tipsText = q(StringTable::Load(kStringTips));

    QMenu* help = nullptr;
    for (QAction* top : menuBar()->actions())
        if (top->menu() && top->text() == q(helpCaption))
            help = top->menu();
    if (!help) {
        if (!m_helpPopup) {
            m_helpPopup = menuBar()->addMenu(q(helpCaption));
            m_popups[helpCaption] = m_helpPopup;
        }
        help = m_helpPopup;
    }
    const QList<QAction*> items = help->actions();
    if (items.isEmpty() || items.front()->text() != tipsText) {
        QAction* before = items.isEmpty() ? nullptr : items.front();
        auto* tips = new QAction(tipsText, help);
        tips->setData(kIdTips);
        connect(tips, &QAction::triggered, this, [this] { OnCommand(kIdTips); });
        help->insertAction(before, tips);
        if (before)
            help->insertSeparator(before);
        m_menuActions[kIdTips] = tips;
    }

    // The external program's item carries its name when one is set.
    if (QAction* extern_ = MenuAction(32835)) {
        const CommandEntry* entry = FindCommand(32835);
        extern_->setText(theSettings.m_externName.empty() ? q(entry->menuText)
                                                          : q(theSettings.m_externName));
    }
}

QAction* CMainFrame::MenuAction(int id) const
{
    auto it = m_menuActions.find(id);
    return it == m_menuActions.end() ? nullptr : it->second;
}

QAction* CMainFrame::ToolBarAction(int id) const
{
    auto it = m_toolActions.find(id);
    return it == m_toolActions.end() ? nullptr : it->second;
}

QMenu* CMainFrame::Popup(const std::string& caption) const
{
    auto it = m_popups.find(caption);
    return it == m_popups.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- the frame's commands

void CMainFrame::OnEditCopy()
{
    theFrameClipboardFull = theLogbook.GetDive(theFrameClipboard, theLogbook.m_currentDive);
}

void CMainFrame::OnEditPaste()
{
    if (!theFrameClipboardFull)
        return;
    // The dialog edits the clipboard's record, so a second paste inserts the edited copy.
    theLogbook.EditAndInsertDive(theFrameClipboard);
    m_view->UpdateView();
}

void CMainFrame::OnSearchForward()
{
    const int found = QuickSearchFind(theQuickSearch, theLogbook.m_currentDive + 1, true);
    if (found)
        m_view->GoToDive(found);
    else
        platform::showMessage(this, QuickSearchNotFoundText(theQuickSearch),
                              platform::MessageButtons::Ok, platform::MessageIcon::Information);
}

void CMainFrame::OnSearchBackward()
{
    const int found = QuickSearchFind(theQuickSearch, theLogbook.m_currentDive - 1, false);
    if (found)
        m_view->GoToDive(found);
    else
        platform::showMessage(this, QuickSearchNotFoundText(theQuickSearch),
                              platform::MessageButtons::Ok, platform::MessageIcon::Information);
}

void CMainFrame::OnRenumberAll()
{
    if (!hasDives())
        return;
    CRenumberDlg dlg(this);
    dlg.m_first = theLogbook.m_firstDiveNumber;
    if (dlg.runModal() != platform::kResultOk)
        return;
    if (platform::showMessageId(this, 62610, platform::MessageButtons::OkCancel,
                                platform::MessageIcon::Question,
                                {std::to_string(dlg.m_first)}) != platform::Answer::Ok)
        return;
    theLogbook.RenumberAll(dlg.m_first);
    m_view->UpdateView();
}

void CMainFrame::OnRenumberRange()
{
    if (!hasDives())
        return;
    CRenumberRangeDlg dlg(this);
    dlg.m_first = theLogbook.GetDiveNumber(1);
    dlg.m_last = theLogbook.GetDiveNumber(theLogbook.m_diveCount);
    dlg.m_newStart = dlg.m_first;
    if (dlg.runModal() != platform::kResultOk)
        return;
    switch (RenumberRange(dlg.m_first, dlg.m_last, dlg.m_newStart)) {
    case RenumberResult::OutOfRange:
        platform::showMessageId(this, 62502);
        return;
    case RenumberResult::TooLarge:
        platform::showMessage(this, "Num\xE9ro de plong\xE9" "e trop grand: le dernier num\xE9ro "
                                    "ne peut d\xE9passer 32767.");
        return;
    case RenumberResult::Done:
        break;
    }
    m_view->UpdateView();
}

void CMainFrame::OnTimeShift()
{
    if (!hasDives())
        return;
    CTimeShiftDlg dlg(this);
    dlg.m_from = dlg.m_to = theLogbook.GetDiveNumber(theLogbook.m_currentDive);
    dlg.m_shift = 0;
    if (dlg.runModal() != platform::kResultOk || dlg.m_shift == 0)
        return;
    if (dlg.m_to < dlg.m_from || dlg.m_to > theLogbook.GetDiveNumber(theLogbook.m_diveCount)) {
        platform::showMessageId(this, 62611);
        return;
    }
    if (platform::showMessage(this, TimeShiftQuestion(dlg.m_from, dlg.m_to, dlg.m_shift),
                              platform::MessageButtons::OkCancel,
                              platform::MessageIcon::Question) != platform::Answer::Ok)
        return;
    ShiftDivesNumbered(dlg.m_from, dlg.m_to, dlg.m_shift);
    m_view->UpdateView();
}

void CMainFrame::OnPreviewSwitch()
{
    thePreviewSizeChanged = 1;
    theSettings.m_profilePreview = theSettings.m_profilePreview ? 0 : 1;
    m_view->UpdateView();
}

void CMainFrame::OnExternProgram()
{
    if (m_startProgram)
        m_startProgram(theSettings.m_externFile);
}

// ---------------------------------------------------------------- bars and closing

void CMainFrame::LoadBarState()
{
    const platform::IniProfile ini(platform::currentProfile());
    m_toolBar->setVisible(ini.getInt("Status", "ToolBar", 1) != 0);
    statusBar()->setVisible(ini.getInt("Status", "StatusBar", 1) != 0);
}

void CMainFrame::SaveBarState()
{
    platform::IniProfile ini(platform::currentProfile());
    ini.writeInt("Status", "ToolBar", m_toolBar->isHidden() ? 0 : 1);
    ini.writeInt("Status", "StatusBar", statusBar()->isHidden() ? 0 : 1);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    SaveBarState();
    WindowPlacement place;
    const QRect normal = normalGeometry();
    place.showCmd = isMaximized() ? WindowPlacement::kShowMaximized : WindowPlacement::kShowNormal;
    place.left = normal.left();
    place.top = normal.top();
    place.right = normal.right() + 1;
    place.bottom = normal.bottom() + 1;
    theSettings.SaveMainWindowPlacement(place);
    QMainWindow::closeEvent(event);
}
