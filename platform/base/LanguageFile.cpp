/*
 * Holds window texts by language, form and key, and turns them into the editable text file and
 * back. Reading goes from readLanguageFile to parseLanguageFile, which checks each line and stores
 * it through LanguageTexts::set, the one place here that adds entries. The list of languages keeps
 * their first-seen order, while the nested maps sort forms and keys, so set has to keep the list,
 * the maps and the entry count in step. The first bad line ends the parse, and its number and
 * reason come back with empty texts.
 */
#include "platform/base/LanguageFile.h"

#include "platform/base/FileIo.h"

#include <algorithm>
#include <filesystem>

namespace platform {

namespace {

bool isNameChar(unsigned char c, bool dotAllowed)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '_' || (dotAllowed && c == '.');
}

// Forms are checked with dotAllowed false and keys with true, so "NewButton.Hint" can be a key but
// not a form.
bool validName(std::string_view name, bool dotAllowed)
{
    if (name.empty() || name.size() > LanguageTexts::kMaxName)
        return false;
    return std::all_of(name.begin(), name.end(),
                       [&](char c) { return isNameChar(static_cast<unsigned char>(c), dotAllowed); });
}

// Tab passes, so a value may contain one. CR and LF do not, which keeps each text on one line.
bool isControlChar(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

} // namespace

bool isLanguageName(std::string_view name)
{
    if (name.empty() || name.size() > LanguageTexts::kMaxLanguageName)
        return false;
    if (name.front() == ' ' || name.back() == ' ')
        return false;
    for (char ch : name) {
        // Without the cast, a signed char would make Windows-1252 letters negative: 0xFC would
        // become -4, fall below 0x20 and be refused.
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == ':' || c == '[' || c == ']')
            return false;
    }
    return true;
}

bool isFormOrKeyName(std::string_view name) { return validName(name, true); }

bool LanguageTexts::hasLanguage(std::string_view language) const
{
    return texts_.find(language) != texts_.end();
}

// The result points into this object's maps and lives no longer than they do.
const LanguageTexts::Section* LanguageTexts::section(std::string_view language,
                                                     std::string_view form) const
{
    auto lang = texts_.find(language);
    if (lang == texts_.end())
        return nullptr;
    auto sec = lang->second.find(form);
    return sec == lang->second.end() ? nullptr : &sec->second;
}

// A key stored with an empty text looks the same as a missing one here; section() can tell them
// apart.
std::string LanguageTexts::text(std::string_view language, std::string_view form,
                                std::string_view key) const
{
    const Section* sec = section(language, form);
    if (!sec)
        return {};
    auto it = sec->find(key);
    return it == sec->end() ? std::string() : it->second;
}

bool LanguageTexts::set(std::string_view language, std::string_view form, std::string_view key,
                        std::string_view text)
{
    // All checks come before the first insertion, so a refused call leaves no empty language or
    // form behind.
    if (!isLanguageName(language) || !validName(form, false) || !validName(key, true))
        return false;
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return isControlChar(static_cast<unsigned char>(c)); }))
        return false;
    auto lang = texts_.find(language);
    if (lang == texts_.end()) {
        // toFile looks up every name of this list without testing the result, so a language must
        // enter the list and the map together.
        languages_.emplace_back(language);
        lang = texts_.emplace(std::string(language), std::map<std::string, Section, std::less<>>())
                   .first;
    }
    auto sec = lang->second.find(form);
    if (sec == lang->second.end())
        sec = lang->second.emplace(std::string(form), Section()).first;
    auto [it, added] = sec->second.insert_or_assign(std::string(key), std::string(text));
    (void)it;
    // Only a new key counts; replacing a text leaves the total as it was.
    if (added)
        ++entries_;
    return true;
}

std::string LanguageTexts::toFile() const
{
    std::string out;
    for (const std::string& language : languages_) {
        const auto& forms = texts_.find(language)->second;
        for (const auto& [form, entries] : forms) {
            out += "[" + language + ":" + form + "]\r\n";
            for (const auto& [key, value] : entries)
                out += key + "=" + value + "\r\n";
            out += "\r\n";
        }
    }
    return out;
}

LanguageFileResult parseLanguageFile(std::string_view bytes)
{
    LanguageFileResult result;
    auto refuse = [&](int line, std::string reason) {
        result.ok = false;
        result.line = line;
        result.reason = std::move(reason);
        result.texts = LanguageTexts();
        return result;
    };
    if (bytes.size() > LanguageTexts::kMaxFileBytes)
        return refuse(0, "the file is larger than 1 MB");

    LanguageTexts texts;
    std::string language;
    std::string form;
    int lineNo = 0;
    size_t pos = 0;
    // A final LF does not start another line, and a last line without LF is still read.
    while (pos < bytes.size()) {
        ++lineNo;
        size_t end = bytes.find('\n', pos);
        std::string_view line =
            bytes.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? bytes.size() : end + 1;
        // One CR before the LF belongs to the line end. It goes before the length check, so 1024
        // characters plus CR LF are accepted; a second CR is refused as a control character.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() > LanguageTexts::kMaxLineBytes)
            return refuse(lineNo, "the line is longer than 1024 characters");
        if (std::any_of(line.begin(), line.end(),
                        [](char c) { return isControlChar(static_cast<unsigned char>(c)); }))
            return refuse(lineNo, "the line holds a control character");
        // Length and control characters were checked above, so these rules bind comments too. Only
        // a ';' in the first column starts a comment.
        if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == ';')
            continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            size_t colon = line.find(':');
            // The first ']' must be the last character, so a missing one or blanks after it are
            // refused. In "[Englisch:TKovena]" the colon is at 9 and the bracket at 17, giving 8
            // characters from 1 and 7 from 10.
            if (close != line.size() - 1 || colon == std::string_view::npos || colon > close)
                return refuse(lineNo, "a section must read [language:form]");
            std::string_view lang = line.substr(1, colon - 1);
            std::string_view name = line.substr(colon + 1, close - colon - 1);
            if (!isLanguageName(lang))
                return refuse(lineNo, "the language name is empty, too long or not allowed");
            if (!validName(name, false))
                return refuse(lineNo, "the form name is empty, too long or not allowed");
            // A language is known only once it has an entry, so headers without texts do not use
            // up the limit. Further sections of a known language pass even when 16 are reached.
            if (!texts.hasLanguage(lang) &&
                texts.languages().size() >= LanguageTexts::kMaxLanguages)
                return refuse(lineNo, "the file has more than 16 languages");
            language = lang;
            form = name;
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return refuse(lineNo, "the line is neither a section nor key=text");
        if (language.empty())
            return refuse(lineNo, "a text stands before the first section");
        std::string_view key = line.substr(0, eq);
        if (!validName(key, true))
            return refuse(lineNo, "the key is empty, too long or not allowed");
        // set() would silently replace the earlier text, so the repeat must be caught first.
        // Sections with the same header share one map, so a key repeated across them is caught
        // too.
        if (const auto* sec = texts.section(language, form); sec && sec->count(key))
            return refuse(lineNo, "the key stands twice in its section");
        if (texts.entryCount() >= LanguageTexts::kMaxEntries)
            return refuse(lineNo, "the file has more than 20000 texts");
        // The result can be ignored: names and control characters have already passed the same
        // checks that set() makes. With "a=b=c" the key is "a" and the text "b=c".
        texts.set(language, form, key, line.substr(eq + 1));
    }
    result.ok = true;
    result.texts = std::move(texts);
    return result;
}

LanguageFileResult readLanguageFile(const std::string& path)
{
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    // Checking the size first avoids loading a huge file. When the size cannot be found, the read
    // below goes ahead and supplies the reason; the parser checks the size again on the bytes
    // really read.
    if (!ec && size > LanguageTexts::kMaxFileBytes) {
        LanguageFileResult result;
        result.reason = "the file is larger than 1 MB";
        return result;
    }
    std::string bytes;
    std::string error;
    if (!readWholeFile(path, bytes, &error)) {
        LanguageFileResult result;
        result.reason = error.empty() ? "the file cannot be read" : error;
        return result;
    }
    return parseLanguageFile(bytes);
}

} // namespace platform
