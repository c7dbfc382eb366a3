// The recent-file list and the command line of the single-document frame.
#include "platform/ui/SdiFrame.h"

#include "platform/base/IniProfile.h"

#include <algorithm>
#include <cctype>

namespace platform {

SdiRecentFiles::SdiRecentFiles(int size, std::string section)
    : size_(std::clamp(size, 1, cmd::kRecentFileLast - cmd::kRecentFile1 + 1)),
      section_(std::move(section))
{
}

void SdiRecentFiles::add(const std::string& path)
{
    if (path.empty())
        return;
    entries_.erase(std::remove(entries_.begin(), entries_.end(), path), entries_.end());
    entries_.insert(entries_.begin(), path);
    if (static_cast<int>(entries_.size()) > size_)
        entries_.resize(static_cast<std::size_t>(size_));
}

void SdiRecentFiles::remove(int index)
{
    if (index >= 0 && index < static_cast<int>(entries_.size()))
        entries_.erase(entries_.begin() + index);
}

void SdiRecentFiles::load()
{
    entries_.clear();
    const IniProfile ini = IniProfile::current();
    for (int i = 1; i <= size_; ++i) {
        std::string path = ini.getString(section_, "File" + std::to_string(i));
        if (!path.empty() && std::find(entries_.begin(), entries_.end(), path) == entries_.end())
            entries_.push_back(std::move(path));
    }
}

bool SdiRecentFiles::save(std::string* error) const
{
    IniProfileEdit edit(currentProfile());
    for (int i = 1; i <= size_; ++i) {
        const std::string key = "File" + std::to_string(i);
        if (i <= static_cast<int>(entries_.size()))
            edit.writeString(section_, key, entries_[static_cast<std::size_t>(i - 1)]);
        else
            edit.deleteKey(section_, key);
    }
    return edit.commit(error);
}

std::string SdiRecentFiles::menuText(int index) const
{
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return {};
    std::string text = "&" + std::to_string(index + 1) + " ";
    for (char c : entries_[static_cast<std::size_t>(index)]) {
        if (c == '&')
            text += '&';
        text += c;
    }
    return text;
}

namespace {

std::string lower(std::string_view text)
{
    std::string out;
    for (char c : text)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The option named by a word ("-p", "/Embedding"); "?" for another word that begins with
// '-' (an option of no meaning here, ignored); "" for a file (a path that begins with '/'
// and names no option stays a path).
std::string optionOf(const std::string& word)
{
    if (word.size() < 2 || (word[0] != '-' && word[0] != '/'))
        return {};
    std::string name = lower(std::string_view(word).substr(1));
    if (word[0] == '-' && name.size() > 1 && name[0] == '-')
        name.erase(0, 1);  // "--print" spelled the long way
    static const char* const kKnown[] = {"p", "pt", "dde", "embedding", "automation", "print"};
    for (const char* known : kKnown)
        if (name == known)
            return name == "print" ? "p" : name;
    return word[0] == '-' ? "?" : "";
}

} // namespace

SdiCommandLine SdiCommandLine::parse(const std::vector<std::string>& args)
{
    SdiCommandLine line;
    bool dde = false;
    int printToWords = 0;  // words still to take after -pt: printer, driver, port
    for (const std::string& word : args) {
        const std::string option = optionOf(word);
        if (!option.empty()) {
            if (option == "p") {
                line.action = Action::FilePrint;
            } else if (option == "pt") {
                line.action = Action::FilePrintTo;
                printToWords = 3;
            } else if (option == "dde") {
                dde = true;
            } else if (option == "embedding") {
                line.embedded = true;
            } else if (option == "automation") {
                line.automated = true;
            }
            continue;
        }
        if (line.fileName.empty()) {
            line.fileName = word;
        } else if (printToWords > 0) {
            if (printToWords == 3)
                line.printerName = word;
            --printToWords;
        }
    }
    if (line.action == Action::FileNew && !line.fileName.empty())
        line.action = Action::FileOpen;
    if ((line.action == Action::FilePrint || line.action == Action::FilePrintTo) &&
        line.fileName.empty())
        line.action = Action::FileNew;  // nothing to print: a plain start
    (void)dde;  // the desktop starts us with the file on the command line instead
    line.showSplash = !line.embedded && !line.automated;
    return line;
}

} // namespace platform
