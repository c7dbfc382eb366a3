#pragma once
// The texts of a program's windows in several languages, and the editable text file that
// holds them.
//
// The file is Windows-1252 text, one entry a line (LF or CR LF):
//
//   ; a comment
//   [Englisch:TKovena]          a section: the language, a colon, the form
//   .Caption=Kovena             the form's own caption
//   NewButton.Hint=New logbook  a property of a control: Caption, Hint or Items.<n>
//   HasChanged=%s has changed.  a text the program looks up by key (no dot in the key)
//
// A value runs from the first '=' to the end of its line; blanks at its end are kept.
// Blank lines and comments are passed over. The reader is bounded: it refuses a file
// larger than kMaxFileBytes, a line longer than kMaxLineBytes, names that are empty,
// too long or of other characters than those below, control characters inside a line,
// an entry outside a section, the same key twice in one section, and more than
// kMaxLanguages languages or kMaxEntries entries. A refused file gives no texts at all.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LanguageTexts {
public:
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static constexpr size_t kMaxLineBytes = 1024;
    static constexpr size_t kMaxLanguageName = 20;
    static constexpr size_t kMaxName = 63;  // forms and keys
    static constexpr size_t kMaxLanguages = 16;
    static constexpr size_t kMaxEntries = 20000;

    using Section = std::map<std::string, std::string, std::less<>>;

    // The languages in the order of their first section.
    const std::vector<std::string>& languages() const { return languages_; }
    bool hasLanguage(std::string_view language) const;

    // The text of a key; empty when the language, the form or the key is missing.
    std::string text(std::string_view language, std::string_view form, std::string_view key) const;
    // Every entry of one form in one language (nullptr when there is none).
    const Section* section(std::string_view language, std::string_view form) const;

    // Adds or replaces one text (programs that compile their texts in). False when a
    // name breaks the rules of the file.
    bool set(std::string_view language, std::string_view form, std::string_view key,
             std::string_view text);

    size_t entryCount() const { return entries_; }
    bool empty() const { return entries_ == 0; }

    // The texts as a file, languages in their order, forms and keys sorted.
    std::string toFile() const;

private:
    std::vector<std::string> languages_;
    std::map<std::string, std::map<std::string, Section, std::less<>>, std::less<>> texts_;
    size_t entries_ = 0;
};

struct LanguageFileResult {
    bool ok = false;
    LanguageTexts texts;
    int line = 0;        // the line that was refused (1-based), 0 for the whole file
    std::string reason;  // why, in English
};

// Reads the texts from the bytes of a file.
LanguageFileResult parseLanguageFile(std::string_view bytes);

// Reads the file at path (a file that cannot be read is refused with the reason).
LanguageFileResult readLanguageFile(const std::string& path);

// Whether a name may stand as a language, a form or a key.
bool isLanguageName(std::string_view name);
bool isFormOrKeyName(std::string_view name);

} // namespace platform
