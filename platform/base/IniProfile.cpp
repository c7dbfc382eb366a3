/*
 * Parses ini text into lines that keep their own text and line end, so an edit touches only the
 * lines it concerns and the rest is written back byte for byte. Reads go through a cache of parsed
 * files that is checked against the file's stat data on each call, so a change on disk is seen by
 * the next read. An edit works on a private copy of the whole text, collects changes in memory and
 * writes them in one go on commit, which also refreshes the cache. One mutex guards both the cache
 * and the path of the current profile.
 */
#include "platform/base/IniProfile.h"

#include "platform/base/FileIo.h"
#include "platform/base/Paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace platform {

namespace {

constexpr size_t npos = std::string::npos;

// Lower case of a Windows-1252 byte: ASCII letters, the accented capitals 0xC0-0xDE
// (without the multiplication sign 0xD7), and Š, Œ, Ž, Ÿ.
unsigned char foldByte(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 0x20);
    // 0xD7 must stay out: 0xD7 + 0x20 is 0xF7, the division sign, and the two signs would then
    // compare as equal.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

bool hasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != npos;
}

// The value part of a key line: trimmed, one pair of enclosing quotes dropped.
std::string valueOf(std::string_view line)
{
    // Expects a line that classify marked as a key, so an '=' is present. The first one splits the
    // line: a=b=c has the value b=c.
    const size_t eq = line.find('=');
    std::string_view v = trim(line.substr(eq + 1));
    // Trimming comes before the quotes are dropped, so blanks inside them survive: k = " x " gives
    // x with a blank on each side. The size check keeps a lone quote from counting as both ends of
    // a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// --- the cache of parsed files ---

struct FileStamp {
    // The stamp of a missing file is the default one. Such a stamp is never put in the cache, so a
    // cached text always belongs to a file that existed.
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    // The change time also catches a rewrite of equal size whose modification time was set back.
    long long ctimeNs = 0;

    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const std::string& path)
{
    FileStamp s;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    s.ctimeNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    return s;
}

struct CachedFile {
    FileStamp stamp;
    std::shared_ptr<const IniText> text;
};

// Not recursive, and held during file reads and writes, so nothing called under it may come back
// to loadText, storeText or the current profile functions.
std::mutex cacheMutex;
std::map<std::string, CachedFile>& cache()
{
    static std::map<std::string, CachedFile> files;
    return files;
}
constexpr size_t kCacheLimit = 32;

std::string currentPath;  // guarded by cacheMutex

// The caller must hold cacheMutex. A new path arriving at a full cache empties it completely,
// while replacing a known path does not. Readers keep their texts alive through their own shared
// pointers.
void remember(const std::string& path, const FileStamp& stamp, std::shared_ptr<const IniText> text)
{
    auto& files = cache();
    if (files.size() >= kCacheLimit && files.find(path) == files.end())
        files.clear();
    files[path] = CachedFile{stamp, std::move(text)};
}

// One shared empty text stands for missing and unreadable files, so callers can dereference the
// result without a null check.
const std::shared_ptr<const IniText>& emptyText()
{
    static const std::shared_ptr<const IniText> empty = std::make_shared<const IniText>();
    return empty;
}

// The parsed file as it is on disk now (shared, never changed). ok is false when the file
// exists but cannot be read (the text is then empty).
std::shared_ptr<const IniText> loadText(const std::string& path, bool& ok, std::string* error)
{
    ok = true;
    // The stamp is taken before the bytes are read and compared again afterwards. Taken only after
    // the read, it could label old bytes as the new state of the file, and the cache would go on
    // serving them.
    const FileStamp stamp = stampOf(path);
    std::lock_guard<std::mutex> lock(cacheMutex);
    auto& files = cache();
    auto it = files.find(path);
    if (it != files.end() && it->second.stamp == stamp)
        return it->second.text;
    if (!stamp.exists) {
        files.erase(path);
        return emptyText();
    }
    std::string bytes;
    if (!readWholeFile(path, bytes, error)) {
        ok = false;
        files.erase(path);
        return emptyText();
    }
    auto text = std::make_shared<const IniText>(bytes);
    // A file changed while it was read is not cached; the next read looks again.
    if (stampOf(path) == stamp)
        remember(path, stamp, text);
    else
        files.erase(path);
    return text;
}

bool storeText(const std::string& path, const IniText& text, std::string* error)
{
    if (path.empty()) {
        if (error)
            *error = "no profile file";
        return false;
    }
    std::lock_guard<std::mutex> lock(cacheMutex);
    // Dropped before the write, so a failed write leaves no entry and the next load goes to the
    // disk.
    cache().erase(path);
    if (!writeFileAtomic(path, text.bytes(), error))
        return false;
    const FileStamp stamp = stampOf(path);
    // The cache gets its own copy, because the caller may go on editing its text after the commit.
    if (stamp.exists)
        remember(path, stamp, std::make_shared<const IniText>(text));
    return true;
}

} // namespace

// --- names and numbers ---

bool profileNamesEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldByte(static_cast<unsigned char>(a[i])) != foldByte(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Reads as far as the digits go: "12abc" gives 12, "-0x10" gives -16, and "abc" or "0x" gives 0.
// Only an empty or blank value yields no number.
std::optional<int> parseProfileInt(std::string_view value)
{
    std::string_view v = trim(value);
    if (v.empty())
        return std::nullopt;
    size_t i = 0;
    bool negative = false;
    if (v[i] == '+' || v[i] == '-') {
        negative = v[i] == '-';
        ++i;
    }
    int base = 10;
    if (i + 1 < v.size() && v[i] == '0' && (v[i + 1] == 'x' || v[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    long long n = 0;
    for (; i < v.size(); ++i) {
        const char c = v[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        n = n * base + digit;
        // Pinning n just above 32 bits keeps the next n * base + digit well inside long long,
        // however many digits follow, and still leaves it beyond the range of int for the clamps.
        if (n > 0xFFFFFFFFLL)
            n = 0x100000000LL;  // saturates below
    }
    if (negative)
        n = -n;
    // Must come before the INT_MAX clamp. Unsigned hex values from 0x80000000 to 0xFFFFFFFF are
    // taken as the bits of an int, while the same number in decimal, such as 4294967295, gives
    // INT_MAX.
    if (base == 16 && !negative && n > INT_MAX && n <= 0xFFFFFFFFLL)
        return static_cast<int>(static_cast<uint32_t>(n));  // 0xFFFFFFFF reads as -1
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<int>(n);
}

// --- IniText ---

IniText::Line IniText::classify(std::string text, std::string end)
{
    // Sections are tested before keys, so "[a=b]" is a section. Its name ends at the first ']', or
    // at the end of the line when there is none. A line starting with ';' is no key even if it
    // holds an '='.
    Line line;
    line.end = std::move(end);
    const std::string_view t = trim(text);
    if (!t.empty() && t.front() == '[') {
        std::string_view name = t.substr(1);
        const size_t close = name.find(']');
        if (close != npos)
            name = name.substr(0, close);
        line.kind = Kind::Section;
        line.name = std::string(trim(name));
    } else if (!t.empty() && t.front() != ';' && t.find('=') != npos) {
        line.kind = Kind::Key;
        line.name = std::string(trim(t.substr(0, t.find('='))));
    }
    // The text is moved last, since t and the names cut from it are views into it.
    line.text = std::move(text);
    return line;
}

// Splits at '\n' and records whether a '\r' came before it; a '\r' elsewhere stays in the text.
// "a=1\r\nb=2" becomes a=1 with "\r\n" and b=2 with an empty end. Only the last line may have an
// empty end, a rule setValue keeps when it adds lines.
IniText::IniText(std::string_view bytes)
{
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t lf = bytes.find('\n', pos);
        if (lf == npos) {
            lines_.push_back(classify(std::string(bytes.substr(pos)), ""));
            break;
        }
        size_t textEnd = lf;
        std::string end = "\n";
        if (textEnd > pos && bytes[textEnd - 1] == '\r') {
            --textEnd;
            end = "\r\n";
        }
        lines_.push_back(classify(std::string(bytes.substr(pos, textEnd - pos)), end));
        pos = lf + 1;
    }
}

std::string IniText::bytes() const
{
    std::string out;
    size_t total = 0;
    for (const Line& l : lines_)
        total += l.text.size() + l.end.size();
    out.reserve(total);
    for (const Line& l : lines_) {
        out += l.text;
        out += l.end;
    }
    return out;
}

// The first section of that name wins; a later one with the same name is not searched.
size_t IniText::findSection(std::string_view section) const
{
    const std::string_view want = trim(section);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section && profileNamesEqual(lines_[i].name, want))
            return i;
    }
    return npos;
}

// Takes the index of the section's header line and stops at the next header, so keys of other
// sections are not found. Of duplicate keys the first counts.
size_t IniText::findKey(size_t sectionIndex, std::string_view key) const
{
    const std::string_view want = trim(key);
    for (size_t i = sectionIndex + 1; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section)
            break;
        if (lines_[i].kind == Kind::Key && profileNamesEqual(lines_[i].name, want))
            return i;
    }
    return npos;
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const
{
    const size_t s = findSection(section);
    if (s == npos)
        return std::nullopt;
    const size_t k = findKey(s, key);
    if (k == npos)
        return std::nullopt;
    return valueOf(lines_[k].text);
}

bool IniText::hasSection(std::string_view section) const
{
    return findSection(section) != npos;
}

bool IniText::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view sec = trim(section);
    const std::string_view k = trim(key);
    // Refuses what classify would read back differently: a ']' would cut the section name short,
    // an '=' would split the key, and a leading '[' or ';' would change the kind of line. The
    // empty checks come first because front() needs a character.
    if (sec.empty() || k.empty() || hasLineBreak(sec) || sec.find(']') != npos
        || hasLineBreak(k) || k.find('=') != npos || k.front() == '[' || k.front() == ';'
        || hasLineBreak(value))
        return false;

    size_t s = findSection(sec);
    if (s == npos) {
        if (!lines_.empty()) {
            // Without this the new lines would run on from an unfinished last line. With "\n" as
            // the new line end, adding y=2 in section B to "[A]\nx=1" gives
            // "[A]\nx=1\n\n[B]\ny=2\n".
            if (lines_.back().end.empty())
                lines_.back().end = newEnd_;
            if (!trim(lines_.back().text).empty())
                lines_.push_back(classify("", newEnd_));
        }
        lines_.push_back(classify("[" + std::string(sec) + "]", newEnd_));
        lines_.push_back(classify(std::string(k) + "=" + std::string(value), newEnd_));
        return true;
    }
    const size_t at = findKey(s, k);
    if (at != npos) {
        // Keep the key as spelled in the file; the line keeps its own line end.
        Line& line = lines_[at];
        // The line is rebuilt from its name, so indentation, blanks around '=' and old quotes go:
        // "  Key = 'old'" set to new becomes "Key=new".
        line = classify(line.name + "=" + std::string(value), line.end);
        return true;
    }
    // A new key goes after the last non-blank line of the section.
    size_t last = s;
    // Blank lines before the next header stay below the new key as the gap between sections. A
    // section with nothing in it gets the key right under its header.
    for (size_t i = s + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
        if (!trim(lines_[i].text).empty())
            last = i;
    }
    if (lines_[last].end.empty())
        lines_[last].end = newEnd_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last + 1),
                  classify(std::string(k) + "=" + std::string(value), newEnd_));
    return true;
}

bool IniText::removeKey(std::string_view section, std::string_view key)
{
    const size_t s = findSection(section);
    if (s == npos)
        return false;
    const size_t k = findKey(s, key);
    if (k == npos)
        return false;
    // Only the first of duplicate keys goes; the next one of that name is then the one found.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(k));
    return true;
}

bool IniText::removeSection(std::string_view section)
{
    const size_t s = findSection(section);
    if (s == npos)
        return false;
    // Everything up to the next header goes with the section, comments and blank lines included.
    size_t e = s + 1;
    while (e < lines_.size() && lines_[e].kind != Kind::Section)
        ++e;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(s),
                 lines_.begin() + static_cast<std::ptrdiff_t>(e));
    return true;
}

// --- IniProfile ---

IniProfile::IniProfile(std::string path, IniLineEnd newLines)
    : path_(std::move(path)), newLines_(newLines)
{
}

// The path is fixed here; a later setCurrentProfile does not move an existing object to another
// file.
IniProfile IniProfile::current()
{
    return IniProfile(currentProfile());
}

std::shared_ptr<const IniText> IniProfile::shared() const
{
    if (path_.empty())
        return emptyText();
    bool ok;
    // The read result is dropped on purpose of the interface: for the getters an unreadable file
    // looks like an empty one, and they return their defaults.
    return loadText(path_, ok, nullptr);
}

IniText IniProfile::text() const
{
    return *shared();
}

std::string IniProfile::getString(std::string_view section, std::string_view key,
                                  std::string_view def) const
{
    const std::optional<std::string> v = shared()->value(section, key);
    return v ? *v : std::string(def);
}

int IniProfile::getInt(std::string_view section, std::string_view key, int def) const
{
    const std::optional<std::string> v = shared()->value(section, key);
    if (!v)
        return def;
    // The default also stands in for a blank value, but not for text without digits, which reads
    // as 0.
    return parseProfileInt(*v).value_or(def);
}

bool IniProfile::hasKey(std::string_view section, std::string_view key) const
{
    return shared()->value(section, key).has_value();
}

bool IniProfile::hasSection(std::string_view section) const
{
    return shared()->hasSection(section);
}

bool IniProfile::writeString(std::string_view section, std::string_view key,
                             std::string_view value, std::string* error) const
{
    IniProfileEdit edit(path_, newLines_);
    // The result can be ignored because the edit remembers a refusal and commit reports it.
    edit.writeString(section, key, value);
    return edit.commit(error);
}

bool IniProfile::writeInt(std::string_view section, std::string_view key, int value,
                          std::string* error) const
{
    return writeString(section, key, std::to_string(value), error);
}

bool IniProfile::deleteKey(std::string_view section, std::string_view key, std::string* error) const
{
    IniProfileEdit edit(path_, newLines_);
    // A key that is not there leaves the edit unchanged, so commit succeeds without writing.
    edit.deleteKey(section, key);
    return edit.commit(error);
}

bool IniProfile::deleteSection(std::string_view section, std::string* error) const
{
    IniProfileEdit edit(path_, newLines_);
    edit.deleteSection(section);
    return edit.commit(error);
}

// --- IniProfileEdit ---

IniProfileEdit::IniProfileEdit(std::string path, IniLineEnd newLines)
    : path_(std::move(path)), newLines_(newLines)
{
    text_.setNewLineEnd(newLines);
    if (path_.empty())
        return;
    bool ok;
    std::string error;
    text_ = *loadText(path_, ok, &error);
    // Set again because the assignment above replaced the whole text, its line end setting
    // included.
    text_.setNewLineEnd(newLines);
    if (!ok) {
        // Blocks commit, which would otherwise replace the unreadable file with a nearly empty
        // one. Only clear lifts the block.
        loadFailed_ = true;
        loadError_ = error;
    }
}

void IniProfileEdit::clear()
{
    text_ = IniText();
    text_.setNewLineEnd(newLines_);
    changed_ = true;
    // The old contents no longer matter.
    loadFailed_ = false;
}

std::string IniProfileEdit::getString(std::string_view section, std::string_view key,
                                      std::string_view def) const
{
    const std::optional<std::string> v = text_.value(section, key);
    return v ? *v : std::string(def);
}

int IniProfileEdit::getInt(std::string_view section, std::string_view key, int def) const
{
    const std::optional<std::string> v = text_.value(section, key);
    if (!v)
        return def;
    return parseProfileInt(*v).value_or(def);
}

bool IniProfileEdit::writeString(std::string_view section, std::string_view key,
                                 std::string_view value)
{
    if (!text_.setValue(section, key, value)) {
        // Keeps the first refusal for the message. Later successful writes do not cancel it, so
        // none of the edit's changes are stored.
        if (!refused_)
            refusedWhat_ = "[" + std::string(section) + "] " + std::string(key);
        refused_ = true;
        return false;
    }
    changed_ = true;
    return true;
}

bool IniProfileEdit::writeInt(std::string_view section, std::string_view key, int value)
{
    return writeString(section, key, std::to_string(value));
}

bool IniProfileEdit::deleteKey(std::string_view section, std::string_view key)
{
    if (!text_.removeKey(section, key))
        return false;
    changed_ = true;
    return true;
}

bool IniProfileEdit::deleteSection(std::string_view section)
{
    if (!text_.removeSection(section))
        return false;
    changed_ = true;
    return true;
}

bool IniProfileEdit::commit(std::string* error)
{
    if (loadFailed_) {
        if (error)
            *error = loadError_.empty() ? "cannot read " + path_ : loadError_;
        return false;
    }
    if (refused_) {
        if (error)
            *error = "cannot write " + refusedWhat_ + " as one line of " + path_;
        return false;
    }
    if (!changed_)
        return true;
    if (!storeText(path_, text_, error))
        return false;
    // Reached only after a successful write; after a failed one the changes still count as pending
    // and commit can be tried again.
    changed_ = false;
    return true;
}

// --- the current profile ---

void setCurrentProfile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(cacheMutex);
    // An empty path brings back the default file beside the program.
    currentPath = path;
}

std::string currentProfile()
{
    {
        // The inner block copies the path under the lock and releases it before the default path
        // is worked out.
        std::lock_guard<std::mutex> lock(cacheMutex);
        if (!currentPath.empty())
            return currentPath;
    }
    return besideProgram("Mavix.ini");
}

} // namespace platform
