#include "mavix/app/MavixApp.h"

#include "mavix/app/AddWarningDlg.h"
#include "mavix/app/MavixDoc.h"
#include "mavix/app/SplashWnd.h"
#include "mavix/app/TipDlg.h"
#include "mavix/core/AppSettings.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "platform/base/Cp1252.h"
#include "platform/base/Paths.h"
#include "platform/print/PageLoop.h"
#include "platform/ui/LogbookFileType.h"
#include "platform/ui/Messages.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

CMavixApp theApp;

namespace {

enum : unsigned { IDS_LANGUAGE = 62764 };

CMavixApp::FrameFactory& frameFactory()
{
    static CMavixApp::FrameFactory factory;
    return factory;
}

CMavixApp::ViewFactory& viewFactory()
{
    static CMavixApp::ViewFactory factory;
    return factory;
}

std::string utf8Of1252(const std::string& text)
{
    return platform::toQString1252(text).toStdString();
}

} // namespace

const char* const CMavixApp::kDocString =
    "Mavix\n\nMavix\nType fichier Mavix (*.log)\n.log\nMavix.Document\nMavix Document";

void (*CMavixApp::s_checkRevisionsDue)() = nullptr;

CMavixApp::CMavixApp()
{
    onCommand(kIdTipOfTheDay, [this] { OnTipOfTheDay(); });
    onCommand(platform::cmd::kAppAbout, [this] { OnAppAbout(); });
    onCommand(kIdCompatibility, [this] { OnCompatibility(); });
    // Print setup: printer, paper and orientation for the rest of the run.
    onCommand(platform::cmd::kFilePrintSetup, [this] { platform::runPrintSetup(mainFrame()); });
}

CMavixApp::~CMavixApp() = default;

void CMavixApp::SetFrameParts(FrameFactory frame, ViewFactory view)
{
    frameFactory() = std::move(frame);
    viewFactory() = std::move(view);
}

void CMavixApp::SetIniProfile(const std::string& name)
{
    setProfilePath(platform::besideProgram(name + ".ini"));
}

bool CMavixApp::InitInstance()
{
    platform::setStringSource(&StringTable::Load);
    platform::setMessageCaption("Mavix");

    // 1. The command line: the splash window unless embedded or automated.
    platform::SdiCommandLine line = parseCommandLine();
    CSplashWnd::EnableSplashScreen(line.showSplash);

    // 2. Control container and 3-D controls: the toolkit's controls are both already.

    // 3. The profile beside the program, the tips file.
    SetIniProfile("Mavix");
    m_tipsFile = platform::besideProgram("tips.txt");

    // 4. The recent-file list of 8 entries.
    loadStdProfileSettings(8);

    // 5. The settings (their window places are kept per screen size).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        theSettings.SetScreenSize(screen->size().width(), screen->size().height());
    theSettings.Load();

    // 6. The document template.
    platform::SdiDocTemplate tmpl;
    tmpl.resourceId = kResourceId;
    tmpl.docString = kDocString;
    tmpl.makeDocument = [] { return std::make_unique<CMavixDoc>(); };
    tmpl.makeFrame = frameFactory() ? frameFactory() : [] { return std::make_unique<platform::SdiFrame>(); };
    tmpl.makeView = viewFactory();
    addDocTemplate(std::move(tmpl));

    // 7. Shell open and the file type with its print verb. Files come on the command line
    //    (the desktop entry's Exec), so there is no conversation to open.
    RegisterShellFileTypes();

    // 8. The shell command: new, open or print.
    line = parseCommandLine();
    if (!processShellCommand(line))
        return false;
    platform::SdiFrame* frame = mainFrame();
    if (!frame)
        return false;

    // 9. The main window's place.
    WindowPlacement place;
    const bool placed = theSettings.RestoreMainWindowPlacement(place) != 0;
    if (placed)
        frame->setGeometry(place.left, place.top, place.right - place.left, place.bottom - place.top);

    // 10. The start-up warning.
    CAddWarningDlg::ShowIfWanted(theSettings.m_startWarning, frame);

    // 11. The equipment revisions; a due one is shown by the view at its next paint.
    if (s_checkRevisionsDue)
        s_checkRevisionsDue();

    // 12. The dive vocabulary. The logbook of the shell command was read with the built-in
    //     words: the one value list that depends on them (the special activities kept out
    //     of the other activities) and the view's fields are made again with the words
    //     just loaded. The dive list holds no dive words and stays as it is.
    DiveVocabulary::LoadStrings();
    theLogbook.RebuildOtherActivities();
    if (platform::SdiView* shown = view())
        shown->onUpdate();

    // 13. The main window, shown; files may be dropped on it.
    if (placed && place.showCmd == WindowPlacement::kShowMaximized)
        frame->showMaximized();
    else
        frame->show();
    frame->update();
    frame->setAcceptFiles(true);

    // 14. The tip of the day.
    ShowTipAtStartup();

    // 15. The interface language.
    m_language = StringTable::Load(IDS_LANGUAGE);
    return true;
}

int CMavixApp::ExitInstance()
{
    std::string error;
    if (!theSettings.Save(&error))
        platform::showMessage(nullptr, "Les r\xE9glages n'ont pas pu \xEAtre enregistr\xE9s: " +
                                           platform::systemTextTo1252(error),
                              platform::MessageButtons::Ok, platform::MessageIcon::Error);
    return SdiApp::exitInstance();
}

bool CMavixApp::PreTranslateMessage(QObject* watched, QEvent* event)
{
    if (CSplashWnd::PreTranslateAppMessage(watched, event))
        return true;
    return SdiApp::preTranslateEvent(watched, event);
}

void CMavixApp::ShowTipAtStartup()
{
    const platform::SdiCommandLine line = parseCommandLine();
    if (!line.showSplash)
        return;
    CTipDlg dlg(mainFrame());
    if (dlg.m_bStartup)
        dlg.runModal();
}

void CMavixApp::OnTipOfTheDay()
{
    CTipDlg dlg(mainFrame());
    dlg.runModal();
}

void CMavixApp::OnAppAbout()
{
    CAboutDlg dlg(mainFrame());
    dlg.m_language = StringTable::Load(IDS_LANGUAGE);
    dlg.runModal();
}

void CMavixApp::OnCompatibility()
{
    CAddWarningDlg dlg(mainFrame());
    dlg.m_bShowAtStart = theSettings.m_startWarning != 0;
    if (dlg.runModal() == platform::kResultOk)
        theSettings.m_startWarning = dlg.m_bShowAtStart;
}

void CMavixApp::RegisterShellFileTypes()
{
    const platform::SdiDocTemplate& tmpl = docTemplate();
    platform::SdiFileType type = platform::logbookFileType();
    type.desktopId = "mavix";
    type.appName = utf8Of1252(tmpl.field(platform::SdiDocTemplate::WindowTitle));
    type.comment = "Carnet de plong\xC3\xA9" "e";
    type.program = QCoreApplication::applicationFilePath().toStdString();
    type.printOption = "-p";
    type.printActionName = "Imprimer";
    m_registration = platform::registerFileType(type);
}
