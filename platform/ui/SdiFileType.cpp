/*
 * Turns a description of a file type into a desktop entry and a MIME package, and installs both
 * under the user's data folder. registerFileType drives the work: it composes the two texts,
 * writes those that differ from what is on disk, then runs the update tool belonging to each
 * written file. Each format has its own escaping, XML for the package and string values or quoted
 * words for the entry, so a text has to go through the one that matches its place.
 */
#include "platform/ui/SdiFileType.h"

#include "platform/base/FileIo.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>

namespace platform {

std::string desktopXmlEscape(const std::string& text)
{
    std::string out;
    // One pass over the input, so the '&' of an entity just added is not escaped again: "a<b&c"
    // gives "a&lt;b&amp;c".
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// changed is only ever set to true here; the caller has to start it at false.
bool writeDesktopFileIfChanged(const std::string& path, const std::string& text, bool& changed,
                               std::string& error)
{
    std::string old;
    // A file that cannot be read counts as different and is written.
    if (readWholeFile(path, old) && old == text)
        return true;
    if (!QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))))) {
        error = "cannot create the folder of " + path;
        return false;
    }
    std::string why;
    if (!writeFileAtomic(path, text, &why)) {
        error = why.empty() ? "cannot write " + path : why;
        return false;
    }
    changed = true;
    return true;
}

std::string desktopEntryValue(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

std::string desktopExecQuote(const std::string& word)
{
    // Inside double quotes the characters ", `, $ and \ take a backslash; a % is doubled
    // (a field code otherwise). The whole line is a string value, whose own escape
    // doubles every backslash once more.
    bool plain = !word.empty();
    // A word made only of these characters needs no quoting and is returned unchanged. An empty
    // word is not plain and becomes a pair of quotes, so that it still counts as an argument.
    for (char c : word) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '/' || c == '.' || c == '_' || c == '-' || c == '+' || c == ',';
        plain = plain && safe;
    }
    if (plain)
        return word;
    std::string quoted = "\"";
    for (char c : word) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    // The second layer comes last because the reader undoes it first. For a$b the loop gives
    // "a\$b" and this call "a\\$b"; a name such as 50% ends as "50%%".
    return desktopEntryValue(quoted);
}

std::string desktopEntryText(const SdiFileType& type)
{
    const std::string exec = desktopExecQuote(type.program);
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Version=1.0\n"
                       "Name=" + desktopEntryValue(type.appName) + "\n";
    if (!type.comment.empty())
        text += "Comment=" + desktopEntryValue(type.comment) + "\n";
    // The field code stands outside the quoted program, since the format does not allow one inside
    // a quoted argument.
    text += "Exec=" + exec + " %f\n";
    if (!type.icon.empty())
        text += "Icon=" + desktopEntryValue(type.icon) + "\n";
    text += "Terminal=false\n"
            "Categories=Utility;\n"
            "MimeType=" + type.mimeType + ";\n";
    if (!type.printActionName.empty()) {
        // Actions= belongs to the main group and so must precede the new group header; keys after
        // that header describe the print action.
        text += "Actions=Print;\n"
                "\n[Desktop Action Print]\n"
                "Name=" + desktopEntryValue(type.printActionName) + "\n"
                "Exec=" + exec + " " + type.printOption + " %f\n";
    }
    return text;
}

std::string mimePackageText(const SdiFileType& type)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                       "  <mime-type type=\"" + desktopXmlEscape(type.mimeType) + "\">\n";
    if (!type.mimeComment.empty())
        text += "    <comment>" + desktopXmlEscape(type.mimeComment) + "</comment>\n";
    if (!type.magicType.empty()) {
        text += "    <magic priority=\"" + std::to_string(type.magicPriority) + "\">\n"
                "      <match type=\"" + desktopXmlEscape(type.magicType) + "\" offset=\"0\" value=\"" +
                desktopXmlEscape(type.magicValue) + "\"/>\n"
                "    </magic>\n";
    }
    if (!type.glob.empty())
        text += "    <glob pattern=\"" + desktopXmlEscape(type.glob) + "\"/>\n";
    text += "  </mime-type>\n"
            "</mime-info>\n";
    return text;
}

namespace {

// The folder an XDG variable names when it is absolute, else the one under the home folder.
std::string xdgFolder(const char* variable, const char* underHome)
{
    const char* xdg = std::getenv(variable);
    // The variable's value replaces the whole default: /data gives /data, with nothing appended.
    // Unset, empty or relative values fall through to the home folder.
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    // The temporary string behind c_str() lives until the end of this statement, by which time its
    // text has been copied into the result.
    return std::string(home && home[0] ? home : QDir::homePath().toStdString().c_str()) + underHome;
}

} // namespace

std::string userDataFolder() { return xdgFolder("XDG_DATA_HOME", "/.local/share"); }

std::string userConfigFolder() { return xdgFolder("XDG_CONFIG_HOME", "/.config"); }

bool runDesktopTool(const char* tool, const std::string& folder)
{
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments({QString::fromStdString(folder)});
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    // Blocks the caller for up to 30 seconds; a tool that does not start or finish in time gives
    // false. The exit status is tested before the exit code because the code means something only
    // after a normal exit.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

std::string mimePackageFile(const SdiFileType& type)
{
    std::string mimeName = type.mimeType;
    // A '/' left in the name would point into a subfolder: "application/x-mavix-logbook" becomes
    // "application-x-mavix-logbook".
    for (char& c : mimeName)
        if (c == '/')
            c = '-';
    return userDataFolder() + "/mime/packages/" + mimeName + ".xml";
}

SdiRegistration registerFileType(const SdiFileType& type)
{
    SdiRegistration result;
    const std::string data = userDataFolder();
    result.desktopFile = data + "/applications/" + type.desktopId + ".desktop";
    result.mimeFile = mimePackageFile(type);

    bool mimeChanged = false;
    bool desktopChanged = false;
    // The MIME package goes first, and if it fails the desktop entry is not attempted. Either
    // failure returns with ok still false and the reason in error.
    if (!writeDesktopFileIfChanged(result.mimeFile, mimePackageText(type), mimeChanged, result.error) ||
        !writeDesktopFileIfChanged(result.desktopFile, desktopEntryText(type), desktopChanged, result.error))
        return result;
    result.changed = mimeChanged || desktopChanged;

    // The databases are built from the files.
    auto run = [&](const char* tool, const std::string& folder) {
        // A tool that is absent or fails is merely left out of toolsRun; ok does not depend on it.
        if (runDesktopTool(tool, folder))
            result.toolsRun.push_back(tool);
    };
    // Runs after the writes, as the tool reads the folder's files, and takes the mime folder
    // itself, not its packages subfolder.
    if (mimeChanged)
        run("update-mime-database", data + "/mime");
    if (desktopChanged)
        run("update-desktop-database", data + "/applications");
    result.ok = true;
    return result;
}

} // namespace platform
