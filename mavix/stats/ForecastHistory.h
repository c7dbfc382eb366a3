#pragma once
// The history of forecasts (.prg beside the logbook): a ring of the last 100 lines, two
// for each forecast, the first stamped with the moment it was added.
//
// Layout, little-endian: the next slot (16 bits, 0 ... 99) and the wrapped flag (16 bits,
// 0 until 100 lines were written, then 1), then the slots in order, each a 32-bit time
// stamp (seconds since 1970, 0 for none) and 50 bytes of text in the DOS code page,
// NUL-padded. An empty history is the header alone.
//
// The file is checked whole before anything is taken from it: a file whose length is no
// number of slots, that holds more than 100, or whose header disagrees with its slots is
// refused, and nothing is written over it. Every change builds the new file in memory and
// replaces the old one through a temporary file; removing the last entry deletes the file.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CForecastHistory {
public:
    static constexpr int kMaxLines = 100;
    static constexpr std::size_t kHeaderSize = 4;
    static constexpr std::size_t kTextSize = 50;
    static constexpr std::size_t kSlotSize = 4 + kTextSize;

    struct Line {
        std::uint32_t stamp = 0;
        std::array<char, kTextSize> text{};  // as stored: DOS code page, NUL-padded
    };
    // The file as it stands: its header and its slots in file order.
    struct Ring {
        int nextSlot = 0;
        int wrapped = 0;
        std::vector<Line> table;
    };
    // A line to add: its text (Windows code page) and its stamp, written when flag is on.
    struct NewLine {
        std::int64_t stamp = 0;
        std::string text;
        int flag = 0;
    };

    explicit CForecastHistory(std::string path = {});

    void SetPath(std::string path) { m_path = std::move(path); }
    const std::string& Path() const { return m_path; }

    // Reads the lines from the oldest to the newest. A missing file has none. A file that
    // cannot be read or is damaged has none either: false, and Message() says why.
    bool Read();
    // Adds a line, stamped with stamp when flag is on (0 otherwise). False when the file
    // was refused or could not be written; Message() says so and the file is as it was.
    bool AppendLine(std::int64_t stamp, const std::string& text, int flag);
    // The same with the stamp flag set by SetStampFlag.
    bool AppendLine(std::int64_t stamp, const std::string& text);
    // Adds the lines in one replacement of the file.
    bool AppendLines(const std::vector<NewLine>& lines);
    // Removes entry e, lines 2e and 2e + 1 of those last read, when they exist; the other
    // lines keep their bytes and stamps, from slot 0 on. False (with Message()) when the
    // file could not be replaced or deleted; it is then as it was.
    bool RemoveEntry(int entry);
    // Writes an empty history at path.
    static bool CreateEmpty(const std::string& path, std::string* error = nullptr);

    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    // Line i as the list shows it, in the Windows code page: "date\ttext" with the local
    // date of its stamp, or "\ttext" without one.
    std::string GetLineText(int i) const;
    const Line& GetLine(int i) const { return m_lines[static_cast<std::size_t>(i)]; }
    void SetStampFlag(int flag) { m_stampFlag = flag; }
    int StampFlag() const { return m_stampFlag; }

    // What the last refused read or failed write was (Windows code page).
    const std::string& Message() const { return m_message; }

    // --- the bytes ---
    // Checks and takes a file's bytes; false with the reason when they are refused.
    static bool Parse(std::string_view bytes, Ring& ring, std::string* reason = nullptr);
    // The lines of a ring from the oldest to the newest.
    static std::vector<Line> InOrder(const Ring& ring);
    // A line's bytes: the first 49 characters of a Windows text, in the DOS code page.
    static Line MakeLine(std::uint32_t stamp, const std::string& text);
    // Writes a line into the ring as the next one, over the oldest once it is full.
    static void Put(Ring& ring, const Line& line);
    static std::string Build(const Ring& ring);
    // The display text of a line (see GetLineText).
    static std::string DisplayText(const Line& line);

private:
    // The ring in the file now (empty for a missing file); false with m_message when the
    // file is refused. what names the change that is then not made.
    bool Load(Ring& ring, const char* what);
    bool Store(const Ring& ring);

    std::string m_path;
    std::vector<Line> m_lines;
    int m_stampFlag = 1;
    std::string m_message;
};
