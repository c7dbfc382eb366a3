#pragma once
// One bracketed section of an INI-like text file, read into key/value pairs.
//
//   CIniSection ini(path);
//   if (ini.LoadSection("Dive")) { int v; if (ini.GetInt(v, "Depth")) ...; }
//
// Keys compare without regard to letter case; the first entry of a key wins. Lines are read
// whole, however long: read in pieces, the rest of a long line would pass for a line of its
// own and could bring in a key that the file does not have.

#include <string>
#include <vector>

class CIniSection {
public:
    explicit CIniSection(const std::string& path);
    ~CIniSection();
    CIniSection(const CIniSection&) = delete;
    CIniSection& operator=(const CIniSection&) = delete;

    // Reads the section of that name; returns the found flag (1 when at least one entry
    // was read, else 0, also when the file cannot be opened).
    int LoadSection(const std::string& name);
    // The same on the text of a file already read (the path is not used).
    int LoadSectionFromText(const std::string& name, const std::string& bytes);
    // Copies the value of the key into out and returns 1; returns 0 and leaves out alone
    // when the key is absent.
    int GetString(std::string& out, const std::string& key) const;
    // The value read as a decimal integer (leading blanks, optional sign, digits); returns
    // 0 and leaves out alone when the key is absent.
    int GetInt(int& out, const std::string& key);
    // Frees all entries and the header text.
    void Clear();

    int Count() const { return m_count; }
    int Found() const { return m_found; }

    struct Entry {
        std::string key;
        std::string value;
    };
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::string m_path;
    int m_found = 0;
    std::vector<Entry> m_entries;
    int m_count = 0;
    std::string m_header;
    std::string m_work;
};
