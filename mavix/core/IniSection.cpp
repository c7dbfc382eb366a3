/*
 * Reads one section of an INI-like text into a list of key/value pairs and answers lookups from
 * that list. LoadSection fetches the file's bytes and passes them to LoadSectionFromText, which
 * skips to the header line and then collects entries until a bracket or the end of the text. Each
 * load discards the previous section, so one object holds one section at a time. GetString and
 * GetInt then work on memory alone.
 */
#include "mavix/core/IniSection.h"

#include "mavix/core/TextHelper.h"
#include "platform/base/Decimal.h"
#include "platform/base/FileIo.h"

#include <cctype>
#include <climits>
#include <cstdint>

namespace {

unsigned char foldAscii(char c)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 can be.
    return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
}

bool equalNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    }
    return true;
}

bool startsWithNoCase(const std::string& line, const std::string& prefix)
{
    return line.size() >= prefix.size() && equalNoCase(line.substr(0, prefix.size()), prefix);
}

void trimLeftBlanks(std::string& text)
{
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    text.erase(0, start);
}

} // namespace

CIniSection::CIniSection(const std::string& path) : m_path(path) {}

CIniSection::~CIniSection()
{
    Clear();
}

void CIniSection::Clear()
{
    m_entries.clear();
    m_count = 0;
    m_found = 0;
    m_header.clear();
}

int CIniSection::LoadSection(const std::string& name)
{
    std::string bytes;
    if (!platform::readWholeFile(m_path, bytes)) {
        // An unreadable file leaves the same state as a missing section: no entries, found flag 0,
        // but the header text set.
        Clear();
        m_header = "[" + name + "]";
        return 0;
    }
    return LoadSectionFromText(name, bytes);
}

int CIniSection::LoadSectionFromText(const std::string& name, const std::string& bytes)
{
    Clear();
    m_header = "[" + name + "]";

    std::size_t pos = 0;
    // The next line with its line feed (as a line reader gives it), or false at the end.
    auto nextLine = [&](std::string& line) {
        if (pos >= bytes.size())
            return false;
        std::size_t end = bytes.find('\n', pos);
        end = end == std::string::npos ? bytes.size() : end + 1;
        line.assign(bytes, pos, end - pos);
        // The position moves past the whole line before the cut at a NUL, so the bytes behind the
        // NUL are dropped and not read as a line of their own.
        pos = end;
        // A line is a text: it ends at its first NUL.
        const std::size_t nul = line.find('\0');
        if (nul != std::string::npos)
            line.resize(nul);
        return true;
    };

    std::string line;
    bool inSection = false;
    while (nextLine(line)) {
        // Only the start of the line is compared, so text after the closing bracket does no harm,
        // while the bracket itself keeps "[Dive]" from matching "[Dive2]". The first matching
        // header wins.
        if (startsWithNoCase(line, m_header)) {
            inSection = true;
            break;
        }
    }
    if (!inSection)
        return 0;

    while (nextLine(line)) {
        // The cut at the semicolon comes before the bracket test, so a bracket inside a remark
        // does not end the section. One inside a value does.
        theTextHelper.CutAt(line, ';');
        if (line.find_first_of("[]") != std::string::npos)
            break;
        theTextHelper.CutAt(line, '\n');
        theTextHelper.CutAt(line, '\r');
        theTextHelper.ReplaceChar(line, '\t', ' ');
        theTextHelper.TrimRight(line);
        if (line.empty())
            continue;
        m_found = 1;
        Entry entry;
        // The first equals sign divides the line: "a=b=c" gives key "a" and value "b=c". A line
        // without one becomes a key with an empty value.
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            entry.key = line;
        } else {
            entry.key = line.substr(0, eq);
            theTextHelper.TrimRight(entry.key);
            entry.value = line.substr(eq + 1);
            trimLeftBlanks(entry.value);
            theTextHelper.TrimRight(entry.value);
        }
        m_entries.push_back(std::move(entry));
        ++m_count;
    }
    return m_found;
}

int CIniSection::GetString(std::string& out, const std::string& key) const
{
    for (const Entry& entry : m_entries) {
        if (equalNoCase(entry.key, key)) {
            out = entry.value;
            return 1;
        }
    }
    return 0;
}

int CIniSection::GetInt(int& out, const std::string& key)
{
    // The text goes through the member m_work, which is why this method is not const as GetString
    // is.
    if (!GetString(m_work, key))
        return 0;
    out = platform::decimalToInt(m_work);  // the standard decimal reading, saturated
    return 1;
}
