#pragma once
// INI profiles: string and integer values under a [section] and a key, in a text file.
//
//   platform::IniProfile ini("/some/Mavix.ini");
//   int grid = ini.getInt("Ansicht", "Raster", 1);
//   if (!ini.writeInt("Ansicht", "Raster", 0, &error)) ...
//
// The rules are those the programs grew up with:
// - sections and keys match without regard to letter case (ASCII and the Windows-1252
//   letters, so "AUSRÜSTUNG" finds "Ausrüstung"); the first matching section, and in it
//   the first matching key, wins;
// - values are trimmed of blanks and tabs, and one pair of enclosing quotes is dropped;
// - texts are bytes: nothing is converted, the Windows-1252 bytes of the file are the
//   bytes returned and written;
// - a line ends with LF or CR LF; lines written anew end with CR LF, or with LF for a
//   profile opened with IniLineEnd::Lf (the desktop's own files, such as mimeapps.list);
// - a write changes only the line of its key (or adds it, and its section, when missing,
//   creating the file when there is none); every other line stays byte for byte;
// - every write goes through platform::writeFileAtomic and reports failure.
//
// Parsed files are cached per path and re-read when the file on disk changes (identity,
// size or modification time), so writes by another program are seen.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The line end of lines written anew.
enum class IniLineEnd { CrLf, Lf };

// The lines of one INI text, with the section and key of each line found once.
class IniText {
public:
    IniText() = default;
    explicit IniText(std::string_view bytes);

    // The line end that setValue gives the lines it adds (CR LF unless set).
    void setNewLineEnd(IniLineEnd end) { newEnd_ = end == IniLineEnd::Lf ? "\n" : "\r\n"; }

    // The file's bytes: the lines as read, changed lines as written.
    std::string bytes() const;
    bool empty() const { return lines_.empty(); }

    // The trimmed value of the first matching key of the first matching section.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    bool hasSection(std::string_view section) const;

    // Sets the value of a key, adding the key (and the section) when missing. Returns
    // false and changes nothing when the section, key or value cannot be written as one
    // line (a line break, a ']' in the section, a '=' in the key, an empty name).
    bool setValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes the line of the key; false when there was none.
    bool removeKey(std::string_view section, std::string_view key);
    // Removes the section's header and every line up to the next section; false when
    // there was none.
    bool removeSection(std::string_view section);

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::string text;  // without its line end
        std::string end;   // "", "\n" or "\r\n"
        Kind kind = Kind::Other;
        std::string name;  // section or key name, trimmed, as spelled
    };
    static Line classify(std::string text, std::string end);
    // Index of the first matching section header, or npos.
    size_t findSection(std::string_view section) const;
    // Index of the first matching key after the header at sectionIndex, or npos.
    size_t findKey(size_t sectionIndex, std::string_view key) const;

    std::vector<Line> lines_;
    std::string newEnd_ = "\r\n";
};

// One INI file by its path.
class IniProfile {
public:
    explicit IniProfile(std::string path, IniLineEnd newLines = IniLineEnd::CrLf);

    // The process-wide current profile (see setCurrentProfile).
    static IniProfile current();

    const std::string& path() const { return path_; }

    // The value, or def when the file, the section or the key is missing.
    std::string getString(std::string_view section, std::string_view key,
                          std::string_view def = {}) const;
    // The value as an integer: optional sign, then decimal digits or "0x" and hex digits,
    // up to the first other character (none: 0); saturated at the int range. def when the
    // key is missing or its value is empty.
    int getInt(std::string_view section, std::string_view key, int def) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    bool hasSection(std::string_view section) const;

    bool writeString(std::string_view section, std::string_view key, std::string_view value,
                     std::string* error = nullptr) const;
    bool writeInt(std::string_view section, std::string_view key, int value,
                  std::string* error = nullptr) const;
    bool deleteKey(std::string_view section, std::string_view key,
                   std::string* error = nullptr) const;
    bool deleteSection(std::string_view section, std::string* error = nullptr) const;

    // The parsed file as it is now (empty when missing or unreadable).
    IniText text() const;

private:
    std::shared_ptr<const IniText> shared() const;

    std::string path_;
    IniLineEnd newLines_;
};

// Several changes of one file applied by one atomic write (a settings save writes a few
// hundred keys). Reads through the edit see its pending changes.
class IniProfileEdit {
public:
    explicit IniProfileEdit(std::string path, IniLineEnd newLines = IniLineEnd::CrLf);

    const std::string& path() const { return path_; }

    // Start from an empty file: the commit replaces the whole file.
    void clear();

    std::string getString(std::string_view section, std::string_view key,
                          std::string_view def = {}) const;
    int getInt(std::string_view section, std::string_view key, int def) const;

    // These fail only for texts that cannot be written as one line (see IniText); the
    // failure is remembered and reported by commit.
    bool writeString(std::string_view section, std::string_view key, std::string_view value);
    bool writeInt(std::string_view section, std::string_view key, int value);
    bool deleteKey(std::string_view section, std::string_view key);
    bool deleteSection(std::string_view section);

    // Writes the file when anything changed. False (with a reason) when the old file could
    // not be read, a change was refused, or the write failed; the old file is then whole.
    bool commit(std::string* error = nullptr);

private:
    std::string path_;
    IniLineEnd newLines_;
    IniText text_;
    bool loadFailed_ = false;
    std::string loadError_;
    bool refused_ = false;
    std::string refusedWhat_;
    bool changed_ = false;
};

// The process-wide current profile file. By default the file "Mavix.ini" beside the
// program; setCurrentProfile with an empty path returns to that default.
void setCurrentProfile(const std::string& path);
std::string currentProfile();

// The integer of a profile value, as IniProfile::getInt reads it (nullopt when empty).
std::optional<int> parseProfileInt(std::string_view value);

// Compares two names without regard to letter case (ASCII and Windows-1252 letters).
bool profileNamesEqual(std::string_view a, std::string_view b);

} // namespace platform
