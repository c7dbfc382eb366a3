/*
 * Keeps program groups and their items as files in the user's data and configuration folders.
 * createGroup makes a group's folder, submenu description and menu file; addItem then writes
 * entries into that folder, and items reads them back. There is no index in memory: each lookup
 * lists a folder and parses the Name of its files, so changes made by other programs are seen. A
 * group and its items are tied together by the category text alone. The functions at the end set a
 * default application and install a MIME package.
 */
#include "platform/setup/MenuFolder.h"

#include "platform/base/FileIo.h"
#include "platform/base/IniProfile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxEntryBytes = 1 << 20;

bool sameName(std::string_view a, std::string_view b) { return profileNamesEqual(a, b); }

std::string trimmed(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return std::string(s.substr(b, e - b));
}

// Works in one pass, so that the characters \\s give \s and not a backslash and a blank. An
// unknown escape and a lone backslash at the end are kept as they stand.
std::string unescaped(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default:
            out += '\\';
            out += value[i];
        }
    }
    return out;
}

// The Name= of a desktop entry file (nullopt when it cannot be read or has none).
std::optional<std::string> nameOfFile(const std::string& path)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // A file above 1 MiB is passed over before it is read into memory.
    if (ec || size > kMaxEntryBytes)
        return std::nullopt;
    std::string text;
    if (!readWholeFile(path, text))
        return std::nullopt;
    return desktopEntryName(text);
}

// The regular files of a folder whose names end with the suffix, sorted.
std::vector<std::string> filesEndingWith(const std::string& folder, std::string_view suffix)
{
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder sets ec and gives an empty list, just like a folder without matches. An
    // error on the way ends the list there.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Separate from ec, so that an entry whose type cannot be read is skipped without ending
        // the loop.
        std::error_code typeError;
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            name[0] != '.' && it->is_regular_file(typeError))
            names.push_back(name);
    }
    // The iterator's order is unspecified. Sorting makes callers that take the first match choose
    // the same file each time.
    std::sort(names.begin(), names.end());
    return names;
}

// A file name for an item: its name's letters and digits, others as '_'.
std::string fileStemOf(const std::string& name)
{
    std::string stem;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-';
        // Works on bytes: "Café" in UTF-8 becomes "Caf__", as its last letter is two bytes.
        // Different names may give the same stem, which addItem resolves with a number.
        stem += plain ? c : '_';
    }
    // The minimum is needed because resize(64) alone would pad a shorter stem with zero
    // characters.
    stem.resize(std::min<std::size_t>(stem.size(), 64));
    return stem.empty() ? "item" : stem;
}

// Returns false so that callers can report and return in one statement.
bool fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

bool writeText(const std::string& path, const std::string& text, std::string* error)
{
    bool changed = false;
    std::string why;
    if (writeDesktopFileIfChanged(path, text, changed, why))
        return true;
    return fail(error, why);
}

// createGroup puts this category in the menu file and itemEntryText puts it in each entry; if the
// two differed, the submenu would not show the items. It is inserted unescaped, which relies on
// the characters isMenuGroupFile admits.
std::string categoryOf(const std::string& groupFile) { return "X-" + groupFile; }

} // namespace

bool isMenuGroupFile(std::string_view groupFile)
{
    // With no first dot and, by the loop below, no slash, a name such as ".." cannot pass, and
    // groupFolder stays directly under the applications folder.
    if (groupFile.empty() || groupFile.size() > 64 || groupFile[0] == '.')
        return false;
    for (char c : groupFile) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.';
        if (!plain)
            return false;
    }
    return true;
}

std::optional<std::string> desktopEntryName(std::string_view text)
{
    bool inEntry = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // After a last line without a line feed this lies past the end, which ends the loop.
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[') {
            const std::size_t close = line.find(']');
            inEntry = close != std::string_view::npos && line.substr(1, close - 1) == "Desktop Entry";
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!inEntry || eq == std::string_view::npos)
            continue;
        // The whole key is compared, so "Name[de]" is passed over while "Name =" with a blank is
        // accepted.
        if (trimmed(line.substr(0, eq)) != "Name")
            continue;
        std::string_view value = line.substr(eq + 1);
        // Blanks are removed before the escapes are undone, so a leading \s survives as a blank.
        // An empty value gives an empty string, not nullopt.
        while (!value.empty() && (value[0] == ' ' || value[0] == '\t'))
            value.remove_prefix(1);
        return unescaped(value);
    }
    return std::nullopt;
}

MenuFolder::MenuFolder() : MenuFolder(userDataFolder(), userConfigFolder()) {}

MenuFolder::MenuFolder(std::string dataFolder, std::string configFolder)
    : data_(std::move(dataFolder)), config_(std::move(configFolder))
{
}

// Does not check groupFile itself; its callers pass names that went through isMenuGroupFile.
std::string MenuFolder::groupFolder(const std::string& groupFile) const
{
    return applicationsFolder() + "/" + groupFile;
}

bool MenuFolder::createGroup(const std::string& group, const std::string& groupFile, std::string* error)
{
    if (trimmed(group).empty())
        return fail(error, "a program group needs a name");
    // Must come before groupFile is used in a path or in the texts below.
    if (!isMenuGroupFile(groupFile))
        return fail(error, "\"" + groupFile + "\" cannot name the files of a program group");
    std::error_code ec;
    fs::create_directories(groupFolder(groupFile), ec);
    if (ec)
        return fail(error, "cannot create " + groupFolder(groupFile) + ": " + ec.message());

    const std::string directory = "[Desktop Entry]\n"
                                  "Type=Directory\n"
                                  "Version=1.0\n"
                                  "Name=" + desktopEntryValue(group) + "\n";
    const std::string menu = "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
                             "<Menu>\n"
                             "  <Name>Applications</Name>\n"
                             "  <Menu>\n"
                             "    <Name>" + desktopXmlEscape(groupFile) + "</Name>\n"
                             "    <Directory>" + desktopXmlEscape(groupFile) + ".directory</Directory>\n"
                             "    <Include>\n"
                             "      <Category>" + categoryOf(groupFile) + "</Category>\n"
                             "    </Include>\n"
                             "  </Menu>\n"
                             "</Menu>\n";
    // The menu file is written only after the directory file succeeded. A failure leaves in place
    // what was made so far, and calling again can complete it.
    return writeText(data_ + "/desktop-directories/" + groupFile + ".directory", directory, error) &&
           writeText(config_ + "/menus/applications-merged/" + groupFile + ".menu", menu, error);
}

std::optional<std::string> MenuFolder::groupFileOf(const std::string& group) const
{
    const std::string folder = data_ + "/desktop-directories";
    for (const std::string& file : filesEndingWith(folder, ".directory")) {
        // 10 is the length of ".directory".
        const std::string groupFile = file.substr(0, file.size() - 10);
        const std::optional<std::string> name = nameOfFile(folder + "/" + file);
        // The folder may hold files of other programs, so the name is tested before it becomes
        // part of a path. Of several groups with the same name the first file in sorted order
        // wins.
        if (name && sameName(*name, group) && isMenuGroupFile(groupFile))
            return groupFile;
    }
    // No submenu bears the name, so the text itself serves as group file if its characters allow.
    // Whether such a folder exists is not checked; items then simply finds nothing.
    if (isMenuGroupFile(group))
        return group;
    return std::nullopt;
}

std::vector<MenuItemFile> MenuFolder::items(const std::string& group) const
{
    std::vector<MenuItemFile> found;
    const std::optional<std::string> groupFile = groupFileOf(group);
    if (!groupFile)
        return found;
    const std::string folder = groupFolder(*groupFile);
    for (const std::string& file : filesEndingWith(folder, ".desktop")) {
        const std::string path = folder + "/" + file;
        // Entries without a readable Name are left out. The id joins folder and file with a dash:
        // edit.desktop in the folder tools becomes "tools-edit.desktop".
        if (std::optional<std::string> name = nameOfFile(path))
            found.push_back(MenuItemFile{*name, path, *groupFile + "-" + file});
    }
    return found;
}

std::string MenuFolder::itemEntryText(const std::string& groupFile, const MenuItemSpec& item)
{
    std::string exec;
    for (const std::string& word : item.command)
        exec += (exec.empty() ? "" : " ") + desktopExecQuote(word);
    // Added after the quoting, because %f is a field code that the launcher replaces with the
    // file's path.
    if (!item.mimeType.empty())
        exec += " %f";
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Version=1.0\n"
                       "Name=" + desktopEntryValue(item.name) + "\n"
                       "Exec=" + exec + "\n";
    if (!item.workingFolder.empty())
        text += "Path=" + desktopEntryValue(item.workingFolder) + "\n";
    text += "Terminal=false\n"
            "Categories=" + categoryOf(groupFile) + ";\n";
    if (!item.mimeType.empty())
        text += "MimeType=" + item.mimeType + ";\n";
    return text;
}

bool MenuFolder::addItem(const std::string& groupFile, const MenuItemSpec& item, bool replace,
                         std::string* desktopId, std::string* error)
{
    if (!isMenuGroupFile(groupFile))
        return fail(error, "\"" + groupFile + "\" cannot name the files of a program group");
    if (item.command.empty() || item.command.front().empty())
        return fail(error, "the item " + item.name + " has no command");
    const std::string folder = groupFolder(groupFile);
    std::string file;
    std::vector<std::string> taken;
    for (const std::string& name : filesEndingWith(folder, ".desktop"))
        taken.push_back(name);
    if (replace) {
        for (const std::string& name : taken) {
            const std::optional<std::string> itemName = nameOfFile(folder + "/" + name);
            // If several files carry the name, the first in sorted order is replaced and the
            // others stay.
            if (itemName && sameName(*itemName, item.name)) {
                file = name;
                break;
            }
        }
    }
    // Empty here means that nothing is to be replaced, as a listed file name is at least as long
    // as its suffix.
    if (file.empty()) {
        const std::string stem = fileStemOf(item.name);
        file = stem + ".desktop";
        // With Edit.desktop taken, Edit-2.desktop is tried, then Edit-3.desktop, until a name is
        // free.
        for (int n = 2; std::find(taken.begin(), taken.end(), file) != taken.end(); ++n)
            file = stem + "-" + std::to_string(n) + ".desktop";
    }
    if (!writeText(folder + "/" + file, itemEntryText(groupFile, item), error))
        return false;
    // Set after the write, so a failure leaves the caller's id untouched.
    if (desktopId)
        *desktopId = groupFile + "-" + file;
    return true;
}

bool MenuFolder::updateDatabase() const
{
    return runDesktopTool("update-desktop-database", applicationsFolder());
}

bool setDefaultApplication(const std::string& configFolder, const std::string& mimeType,
                           const std::string& desktopId, std::string* error)
{
    const std::string path = configFolder + "/mimeapps.list";
    std::error_code ec;
    fs::create_directories(configFolder, ec);
    if (ec)
        return fail(error, "cannot create " + configFolder + ": " + ec.message());
    const IniProfile list(path, IniLineEnd::Lf);
    // The entry already has this value, so the file is not rewritten.
    if (list.getString("Default Applications", mimeType) == desktopId)
        return true;
    return list.writeString("Default Applications", mimeType, desktopId, error);
}

bool ensureMimePackage(const SdiFileType& type, bool* written, std::string* error)
{
    // Cleared first, so that it is defined on each way out, failures included.
    if (written)
        *written = false;
    const std::string path = mimePackageFile(type);
    // An existing package is kept even if its text differs from mimePackageText, and the database
    // is not refreshed then.
    if (fileExists(path))
        return true;
    if (!writeText(path, mimePackageText(type), error))
        return false;
    if (written)
        *written = true;
    // Runs after the write because the database is built from the package files. The result is
    // dropped: the package is in place, so the call succeeds even if the tool fails.
    runDesktopTool("update-mime-database", userDataFolder() + "/mime");
    return true;
}

} // namespace platform
