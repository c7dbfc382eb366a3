#include "platform/ui/SdiFileType.h"

#include "platform/base/FileIo.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>

namespace platform {

namespace {

// A value of a desktop entry: no line break may end it early.
std::string entryValue(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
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

std::string xmlEscape(const std::string& text)
{
    std::string out;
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

bool writeIfChanged(const std::string& path, const std::string& text, bool& changed,
                    std::string& error)
{
    std::string old;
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

} // namespace

std::string desktopExecQuote(const std::string& word)
{
    // Inside double quotes the characters ", `, $ and \ take a backslash; a % is doubled
    // (a field code otherwise). The whole line is a string value, whose own escape
    // doubles every backslash once more.
    bool plain = !word.empty();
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
    std::string value;
    for (char c : quoted) {
        if (c == '\\')
            value += '\\';
        value += c;
    }
    return entryValue(value);
}

std::string desktopEntryText(const SdiFileType& type)
{
    const std::string exec = desktopExecQuote(type.program);
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Version=1.0\n"
                       "Name=" + entryValue(type.appName) + "\n";
    if (!type.comment.empty())
        text += "Comment=" + entryValue(type.comment) + "\n";
    text += "Exec=" + exec + " %f\n";
    if (!type.icon.empty())
        text += "Icon=" + entryValue(type.icon) + "\n";
    text += "Terminal=false\n"
            "Categories=Utility;\n"
            "MimeType=" + type.mimeType + ";\n";
    if (!type.printActionName.empty()) {
        text += "Actions=Print;\n"
                "\n[Desktop Action Print]\n"
                "Name=" + entryValue(type.printActionName) + "\n"
                "Exec=" + exec + " " + type.printOption + " %f\n";
    }
    return text;
}

std::string mimePackageText(const SdiFileType& type)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                       "  <mime-type type=\"" + xmlEscape(type.mimeType) + "\">\n";
    if (!type.mimeComment.empty())
        text += "    <comment>" + xmlEscape(type.mimeComment) + "</comment>\n";
    if (!type.magicType.empty()) {
        text += "    <magic priority=\"" + std::to_string(type.magicPriority) + "\">\n"
                "      <match type=\"" + xmlEscape(type.magicType) + "\" offset=\"0\" value=\"" +
                xmlEscape(type.magicValue) + "\"/>\n"
                "    </magic>\n";
    }
    if (!type.glob.empty())
        text += "    <glob pattern=\"" + xmlEscape(type.glob) + "\"/>\n";
    text += "  </mime-type>\n"
            "</mime-info>\n";
    return text;
}

std::string userDataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : QDir::homePath().toStdString().c_str()) + "/.local/share";
}

SdiRegistration registerFileType(const SdiFileType& type)
{
    SdiRegistration result;
    const std::string data = userDataFolder();
    result.desktopFile = data + "/applications/" + type.desktopId + ".desktop";
    std::string mimeName = type.mimeType;
    for (char& c : mimeName)
        if (c == '/')
            c = '-';
    result.mimeFile = data + "/mime/packages/" + mimeName + ".xml";

    bool mimeChanged = false;
    bool desktopChanged = false;
    if (!writeIfChanged(result.mimeFile, mimePackageText(type), mimeChanged, result.error) ||
        !writeIfChanged(result.desktopFile, desktopEntryText(type), desktopChanged, result.error))
        return result;
    result.changed = mimeChanged || desktopChanged;

    // The databases are built from the files; the programs run directly, with their
    // folder as the one argument.
    auto run = [&](const char* tool, const std::string& folder) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        if (program.isEmpty())
            return;
        QProcess process;
        process.setProgram(program);
        process.setArguments({QString::fromStdString(folder)});
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start();
        if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
            process.exitCode() == 0)
            result.toolsRun.push_back(tool);
    };
    if (mimeChanged)
        run("update-mime-database", data + "/mime");
    if (desktopChanged)
        run("update-desktop-database", data + "/applications");
    result.ok = true;
    return result;
}

} // namespace platform
