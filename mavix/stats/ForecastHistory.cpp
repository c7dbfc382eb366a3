/*
 * Keeps a ring of forecast lines in one file, and adds or removes lines by reading that file
 * afresh. Load takes the bytes through Parse into a Ring, Put or RemoveEntry works on that copy in
 * memory, and Store writes it out whole through Build. m_lines is the list for display, oldest
 * first by InOrder, and is not the source of a write. A failed step leaves its text in m_message
 * until the next Load.
 */
#include "mavix/stats/ForecastHistory.h"

#include "mavix/core/CodePage.h"
#include "mavix/core/DateUtil.h"
#include "mavix/stats/RegisterFile.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileIo.h"
#include "platform/base/LeArchive.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

std::string Shown(const std::string& path) { return platform::systemTextTo1252(path); }

std::string Number(long long n) { return std::to_string(n); }

} // namespace

CForecastHistory::CForecastHistory(std::string path) : m_path(std::move(path)) {}

// ---------------------------------------------------------------- the bytes

bool CForecastHistory::Parse(std::string_view bytes, Ring& ring, std::string* reason)
{
    auto refuse = [reason](std::string why) {
        if (reason)
            *reason = std::move(why);
        return false;
    };
    const std::size_t size = bytes.size();
    if (size < kHeaderSize)
        return refuse("il est plus court que son en-t\xEAte (" + Number(static_cast<long long>(size)) +
                      " octets).");
    // Each slot takes 54 bytes after the 4 of the header: 166 bytes are (166 - 4) / 54 = 3 lines,
    // while 170 leave a rest of 4 and are refused.
    if ((size - kHeaderSize) % kSlotSize != 0)
        return refuse("sa longueur de " + Number(static_cast<long long>(size)) +
                      " octets ne correspond \xE0 aucun nombre de lignes.");
    const std::size_t lines = (size - kHeaderSize) / kSlotSize;
    if (lines > static_cast<std::size_t>(kMaxLines))
        return refuse("il contient " + Number(static_cast<long long>(lines)) +
                      " lignes, plus que 100.");
    platform::LeReader ar({}, std::string(bytes));
    const int next = ar.i16();
    const int wrapped = ar.i16();
    if (next < 0 || next >= kMaxLines)
        return refuse("l'emplacement suivant " + Number(next) + " est hors de 0 \xE0 99.");
    if (wrapped != 0 && wrapped != 1)
        return refuse("l'indicateur de tour " + Number(wrapped) + " n'est ni 0 ni 1.");
    // Before the first wrap the slots fill up from 0 without gaps, so the next slot equals the
    // number of lines. Put relies on this when it appends to the table instead of writing at
    // nextSlot.
    if (wrapped == 0 && static_cast<std::size_t>(next) != lines)
        return refuse("l'en-t\xEAte annonce " + Number(next) + " lignes, le fichier en contient " +
                      Number(static_cast<long long>(lines)) + ".");
    if (wrapped == 1 && lines != static_cast<std::size_t>(kMaxLines))
        return refuse("l'en-t\xEAte annonce un historique plein, le fichier contient " +
                      Number(static_cast<long long>(lines)) + " lignes.");
    // The values go into a local Ring first, so a refusal leaves the caller's ring as it was.
    Ring read;
    read.nextSlot = next;
    read.wrapped = wrapped;
    read.table.resize(lines);
    for (Line& line : read.table) {
        line.stamp = ar.u32();
        ar.bytes(line.text.data(), kTextSize);
    }
    if (ar.failed())
        return refuse("il se termine trop t\xF4t.");
    ring = std::move(read);
    return true;
}

// With nextSlot 3 in a full ring, slot 3 holds the oldest line and slot 2 the newest, so the
// result is slots 3 to 99, then 0 to 2. A nextSlot beyond the table is taken as its end.
std::vector<CForecastHistory::Line> CForecastHistory::InOrder(const Ring& ring)
{
    if (!ring.wrapped)
        return ring.table;
    // The table from the next one on are the older lines.
    const auto next = ring.table.begin() + std::min<std::size_t>(static_cast<std::size_t>(ring.nextSlot), ring.table.size());
    std::vector<Line> lines(next, ring.table.end());
    lines.insert(lines.end(), ring.table.begin(), next);
    return lines;
}

CForecastHistory::Line CForecastHistory::MakeLine(std::uint32_t stamp, const std::string& text)
{
    Line line;
    line.stamp = stamp;
    // The text ends at its first NUL and is cut to 49 bytes before the conversion, to leave room
    // for a NUL in the slot.
    std::string cut(text.c_str(), std::min(std::strlen(text.c_str()), kTextSize - 1));
    theCodePage.ToOemStr(cut);
    std::copy(cut.begin(), cut.end(), line.text.begin());
    return line;
}

void CForecastHistory::Put(Ring& ring, const Line& line)
{
    if (!ring.wrapped)
        ring.table.push_back(line);
    else
        ring.table[static_cast<std::size_t>(ring.nextSlot)] = line;
    if (ring.nextSlot >= kMaxLines - 1) {
        ring.nextSlot = 0;
        ring.wrapped = 1;
    } else {
        ++ring.nextSlot;
    }
}

std::string CForecastHistory::Build(const Ring& ring)
{
    platform::LeWriter ar;
    ar.reserve(kHeaderSize + kSlotSize * ring.table.size());
    ar.i16(static_cast<std::int16_t>(ring.nextSlot));
    ar.i16(static_cast<std::int16_t>(ring.wrapped));
    for (const Line& line : ring.table) {
        ar.u32(line.stamp);
        ar.bytes(line.text.data(), kTextSize);
    }
    return ar.buffer();
}

std::string CForecastHistory::DisplayText(const Line& line)
{
    // A text read from a file may fill all 50 bytes without a NUL, so the search for its end is
    // bounded.
    std::string text(line.text.data(), strnlen(line.text.data(), kTextSize));
    theCodePage.ToAnsiStr(text);
    if (line.stamp == 0)
        return "\t" + text;
    std::string date;
    theDateUtil.FormatTimeDate(static_cast<std::int64_t>(line.stamp), date);
    return date + "\t" + text;
}

// ---------------------------------------------------------------- the file

bool CForecastHistory::CreateEmpty(const std::string& path, std::string* error)
{
    return platform::writeFileAtomic(path, Build(Ring{}), error);
}

bool CForecastHistory::Load(Ring& ring, const char* what)
{
    ring = Ring{};
    m_message.clear();
    // A missing file counts as an empty history, so the first append can create it.
    if (m_path.empty() || !platform::fileExists(m_path))
        return true;
    std::string bytes;
    std::string error;
    std::string reason;
    if (!platform::readWholeFile(m_path, bytes, &error))
        reason = "lecture impossible (" + platform::systemTextTo1252(error) + ").";
    else if (Parse(bytes, ring, &reason))
        return true;
    ring = Ring{};
    m_message = RegisterRefusedText(m_path, reason);
    if (what && *what)
        m_message += std::string("\n") + what;
    return false;
}

bool CForecastHistory::Store(const Ring& ring)
{
    std::string error;
    if (platform::writeFileAtomic(m_path, Build(ring), &error))
        return true;
    m_message = RegisterNotSavedText(m_path, error);
    return false;
}

bool CForecastHistory::Read()
{
    Ring ring;
    const bool ok = Load(ring, nullptr);
    m_lines = InOrder(ring);
    return ok;
}

bool CForecastHistory::AppendLine(std::int64_t stamp, const std::string& text, int flag)
{
    return AppendLines({NewLine{stamp, text, flag}});
}

bool CForecastHistory::AppendLine(std::int64_t stamp, const std::string& text)
{
    return AppendLine(stamp, text, m_stampFlag);
}

bool CForecastHistory::AppendLines(const std::vector<NewLine>& lines)
{
    // The file is loaded again instead of building on m_lines, so lines that reached it since the
    // last Read are kept. All new lines go out in one Store, and m_lines changes only after that
    // has succeeded.
    Ring ring;
    if (!Load(ring, "Le pronostic n'a pas \xE9t\xE9 ajout\xE9."))
        return false;
    for (const NewLine& line : lines)
        Put(ring, MakeLine(line.flag ? static_cast<std::uint32_t>(line.stamp) : 0u, line.text));
    if (!Store(ring))
        return false;
    m_lines = InOrder(ring);
    return true;
}

bool CForecastHistory::RemoveEntry(int entry)
{
    Ring ring;
    if (!Load(ring, "Rien n'a \xE9t\xE9 effac\xE9."))
        return false;
    std::vector<Line> lines = InOrder(ring);
    if (entry < 0 || static_cast<std::size_t>(2 * entry + 1) >= lines.size()) {
        m_lines = std::move(lines);
        return true;
    }
    lines.erase(lines.begin() + 2 * entry, lines.begin() + 2 * entry + 2);
    if (lines.empty()) {
        // A file that is already gone (ENOENT) counts as deleted.
        if (::unlink(m_path.c_str()) != 0 && errno != ENOENT) {
            m_message = "Le fichier " + Shown(m_path) + " n'a pas pu \xEAtre effac\xE9: " +
                        platform::systemTextTo1252(std::strerror(errno)) +
                        "\nLe fichier reste tel qu'il \xE9tait.";
            m_lines = InOrder(ring);
            return false;
        }
        m_lines.clear();
        return true;
    }
    // The lines are laid out anew from slot 0 with the flag at 0. Out of a full ring 98 remain, so
    // nextSlot is 98 and equals the number of lines, as Parse demands.
    Ring rewritten;
    rewritten.table = lines;
    rewritten.nextSlot = static_cast<int>(lines.size());
    if (!Store(rewritten)) {
        m_lines = InOrder(ring);
        return false;
    }
    m_lines = std::move(lines);
    return true;
}

std::string CForecastHistory::GetLineText(int i) const
{
    if (i < 0 || i >= GetLineCount())
        return {};
    return DisplayText(m_lines[static_cast<std::size_t>(i)]);
}
