/*
 * Runs the setup window: the user picks a language and a folder, and the install button copies the
 * files and registers the programs with the desktop. InstallBtnClick drives the run in order: make
 * the folder, expand each file through CopyOne, write the desktop files and place everything
 * together, then write the profile line and the menu items. ReportError sets Failed, which skips
 * the steps up to placing; placed_ decides between undoing the work and registering. While
 * installing_ is set the window refuses to close and a second start is ignored.
 */
#include "setup/app/Install.h"

#include "setup/app/OkDlg.h"
#include "setup/app/ProgramItems.h"
#include "setup/res/InstallTexts.h"

#include "platform/base/Cp1252.h"
#include "platform/base/IniProfile.h"
#include "platform/base/Paths.h"
#include "platform/base/SystemProfile.h"
#include "platform/setup/MenuFolder.h"
#include "platform/ui/FormApp.h"
#include "platform/ui/LanguagePack.h"
#include "platform/ui/LogbookFileType.h"
#include "platform/ui/Messages.h"

#include "ui_TInstall.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace {

constexpr const char* kGroup = "Kovena";
constexpr const char* kRadios[] = {"LangEnglish", "LangGerman", "LangFrench", "LangSpanish", "LangItalian"};

// When set, it stands in for the primary screen's size for the whole process; when empty, the
// screen itself is asked.
std::optional<QSize> gScreenSize;

// A file name or a system's text where it joins the interface's texts.
std::string shown(const std::string& text) { return platform::systemTextTo1252(text); }

// "/a/b.ini" gives "/a"; "/b.ini" gives "/", since cutting at slash 0 would leave an empty folder.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

TInstall::TInstall(TOkDlg& okDlg, const TDesktopRec& prepared)
    : Form(platform::designedForm<Ui::TInstall>()), okDlg_(okDlg), prepared_(prepared)
{
    addComponent("MError", &MError);
    window()->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint);
    window()->setFixedSize(window()->size());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window()->move(screen->geometry().center() - window()->rect().center());
    controlAs<QLineEdit>("Path")->setText(QDir::homePath() + QStringLiteral("/KOVENWIN"));
    onClick("InstallBtn", [this] { InstallBtnClick(); });
    onClick("BitBtn1", [this] { BitBtn1Click(); });
    for (const char* radio : kRadios)
        onClick(radio, [this] { LangClick(); });
}

void TInstall::SetScreenSize(std::optional<QSize> size) { gScreenSize = size; }

QSize TInstall::ScreenSize()
{
    if (gScreenSize)
        return *gScreenSize;
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(640, 480);
}

std::string TInstall::Text(std::string_view key) const
{
    return platform::LanguagePack::instance().text(name(), key);
}

std::string TInstall::typedPath() const
{
    return QFile::encodeName(controlAs<QLineEdit>("Path")->text()).toStdString();
}

// The installed program or file as it lies in the folder.
std::string TInstall::programPath(const std::string& name) const
{
    // Case may differ on disk; when nothing matches, the name joins the folder as given, so a
    // caller gets a path either way.
    if (auto found = platform::findFileNoCase(folder_, name))
        return *found;
    return platform::joinPath(folder_, name);
}

// Pending events run here so that the text appears during the long work. They may include clicks,
// which is why both buttons and the close query test installing_.
void TInstall::showInfo(const std::string& text)
{
    setText("Info", text);
    infoShown_.push_back(text);
    platform::processPendingEvents();
}

bool TInstall::formCloseQuery() { return !installing_; }

void TInstall::BitBtn1Click()
{
    if (!installing_)
        close();
}

void TInstall::LangClick()
{
    const int index = itemIndex("Lang");
    if (index >= 0 && index < static_cast<int>(kInstallLanguages.size()))
        platform::LanguagePack::instance().switchTo(kInstallLanguages[static_cast<std::size_t>(index)]);
}

// The inner block ends the life of boxes right after the message. Failed is set once the message
// returns and is not reset here, so one error marks the whole run.
void TInstall::ReportError(const std::string& text)
{
    {
        platform::TranslatedBoxes boxes(MError);
        platform::showMessage(window(), text, platform::MessageButtons::Cancel, platform::MessageIcon::Error);
    }
    Failed = true;
}

void TInstall::CopyOne(const std::string& name)
{
    if (Failed)
        return;
    showInfo(Text("Copying") + " " + name);
    const std::string mediumName = MediumName(name);
    const std::string source =
        platform::findFileNoCase(SourceFolder, mediumName).value_or(SourceFolder + mediumName);
    TExpandedFile expanded;
    std::string reason;
    const int code = ExpandCopy(source, platform::joinPath(folder_, name), true, &expanded, &reason);
    // Codes 1 to 5 are the failures; with another code the file counts as expanded and waits in
    // expanded_ until PlaceFiles puts it in place.
    if (code >= 1 && code <= 5) {
        ReportError(std::string(CopyErrorText(code)) + "\n" + shown(reason));
        return;
    }
    expanded_.push_back(expanded);
}

void TInstall::InstallBtnClick()
{
    if (installing_)
        return;
    // 1.
    setEnabled("InstallBtn", false);
    installing_ = true;

    // 2. The folder, with its missing parents.
    const std::string typed = typedPath();
    folder_ = ResolveFolder(typed);
    std::string reason;
    if (folder_.empty())
        reason = "it is not a full path (one that begins with / or ~)";
    // An empty folder_ stops the test before MakeDirectory runs. The folders made are noted in
    // madeFolders_, so a failed run can remove them again.
    if (folder_.empty() || MakeDirectory(folder_, &madeFolders_, &reason) == 1)
        ReportError("Unable to create the directory " + shown(typed) + "\n" + shown(reason));

    // 3. The files of the medium, expanded beside their places.
    if (!Failed) {
        SourceFolder = platform::programDir();
        if (SourceFolder.empty() || SourceFolder.back() != '/')
            SourceFolder += '/';
        for (const char* name : kInstallFiles)
            CopyOne(name);
    }

    // 4. The desktop files, and every file put in place at once.
    if (!Failed) {
        showInfo(Text("CreatingDsk"));
        // KOVENWIN counts its languages German first.
        int language = itemIndex("Lang");
        // English 0 becomes 1, German 1 becomes 0, and French 2 and the rest keep their number.
        language = language == 0 ? 1 : language == 1 ? 0 : language;
        const QSize screen = ScreenSize();
        const std::vector<TDesktopFile> desktops = {
            WriteSettingsDesktop(language, screen.width(), screen.height(), folder_),
            WriteLogbookDesktop(prepared_, language, screen.width(), screen.height(), folder_)};
        std::string error;
        placed_ = PlaceFiles(expanded_, desktops, &error);
        // The list is emptied whatever the outcome, so the cleanup below has files to drop only
        // when the run failed before PlaceFiles.
        expanded_.clear();
        if (!placed_)
            ReportError(shown(error));
    }
    if (!placed_) {
        // The folder stays as it was.
        DropExpandedFiles(expanded_);
        expanded_.clear();
        RemoveEmptyFolders(madeFolders_);
    } else {
        // From here on the files stay: an error in these steps still sets Failed and changes the
        // closing message, but nothing is removed.
        writeProfileLine();
        showInfo(Text("CreatingGrp"));
        RegisterPrograms();
    }

    // 5.
    if (Failed) {
        std::string text = Text("NotComplete");
        if (placed_)
            text += "\n" + platform::fillPlaceholders(Text("Installed"), {shown(folder_)});
        platform::showMessage(window(), text, platform::MessageButtons::Ok, platform::MessageIcon::Information,
                              Text("Info"));
    } else {
        okDlg_.ShowResult(Text("Info"), Text("Complete"), Text("Readme"), folder_);
    }
    // 6.
    installing_ = false;
    // installing_ must be false by now, or formCloseQuery would refuse this close.
    close();
}

// Logbooks given to the desktop's "open with" of the profile open in KOVENWIN.
void TInstall::writeProfileLine()
{
    const std::string profile = platform::systemProfilePath();
    std::string error;
    // The profile's folder is made first; a result of 1 is a failure and leaves the profile
    // unwritten. For the folder /home/u/KOVENWIN the line under [EXTENSIONS] becomes
    // log=/home/u/KOVENWIN/KOVENWIN.EXE ^.LOG.
    if (MakeDirectory(folderOf(profile), nullptr, &error) == 1) {
        ReportError(shown("cannot create the folder of " + profile + ": " + error));
        return;
    }
    if (!platform::IniProfile(profile).writeString("EXTENSIONS", "log", programPath("KOVENWIN.EXE") + " ^.LOG",
                                                   &error))
        ReportError(shown(error));
}

void TInstall::RegisterPrograms()
{
    // A file that cannot be written is told once, however many steps meet it.
    std::vector<std::string> told;
    auto report = [&](const std::string& error) {
        if (std::find(told.begin(), told.end(), error) != told.end())
            return;
        told.push_back(error);
        ReportError(shown(error));
    };
    // 1.
    std::string error;
    // A result of 2 is a failure; it is reported and the items are still tried.
    if (CreateProgramGroup(kGroup, kGroup, &error) == 2)
        report(error);
    // 3. The four items, which start in the folder.
    struct Item {
        const char* name;
        std::vector<std::string> command;
        const char* mimeType;
    };
    const std::string kovenwin = programPath("KOVENWIN.EXE");
    // Kovena alone has a MIME type, which makes it the item whose id is kept for associateLogbooks
    // below. The readme goes to xdg-open, which picks the desktop's own program for it.
    const Item items[] = {
        {"Kovena", {kovenwin}, "application/x-mavix-logbook"},
        {"Sirula", {programPath("SIRULWIN.EXE")}, ""},
        {"Example", {kovenwin, programPath("EXAMPLE.LOG")}, ""},
        {"Readme", {"xdg-open", programPath("README.TXT")}, ""},
    };
    std::string kovenaItem;
    for (const Item& item : items) {
        std::string id;
        // Cleared so that a failure with no text of its own does not repeat the previous item's.
        error.clear();
        if (AddProgramItem(kGroup, kGroup, item.name, item.command, folder_, item.mimeType, &id, &error) == 2)
            report(error);
        if (item.mimeType[0] != '\0')
            kovenaItem = id;
    }
    if (!kovenaItem.empty())
        associateLogbooks(kovenaItem);
    platform::MenuFolder().updateDatabase();
}

// Logbooks open in KOVENWIN: their type made known when the desktop does not know it yet,
// and the Kovena item its default program.
void TInstall::associateLogbooks(const std::string& kovenaItem)
{
    const platform::SdiFileType type = platform::logbookFileType();
    std::string error;
    // The two steps do not depend on each other here: the default program is set even if the type
    // could not be made known.
    if (!platform::ensureMimePackage(type, nullptr, &error))
        ReportError(shown(error));
    if (!platform::setDefaultApplication(platform::userConfigFolder(), type.mimeType, kovenaItem, &error))
        ReportError(shown(error));
}
