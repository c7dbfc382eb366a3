/*
 * Reads and writes the companion blocks that extend the dive records. For reading, the order is
 * OpenRead, IsValidFor, then one ReadDive per dive; for writing, OpenWrite, one WriteDive per
 * dive, then Close or CloseWith. m_mode guards the sequence: a read or write in the wrong mode
 * leaves the stream alone. Blocks carry no dive number, so they belong to dives purely by their
 * order.
 */
#include "mavix/core/AddFile.h"

#include "platform/base/FileIo.h"

#include <cstring>

CAddFile theAddFile;

namespace {

std::int16_t le16s(const std::uint8_t* p)
{
    // The low byte comes first: the bytes FE FF make 0xFFFE, which the cast turns into -2.
    return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

std::uint16_t le16u(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// A text field without its NUL gets one in its last byte, so that nothing reads past it.
void terminate(char* text, std::size_t size)
{
    if (!std::memchr(text, 0, size))
        text[size - 1] = '\0';
}

} // namespace

bool CAddFile::OpenRead(const std::string& path, std::string* error)
{
    // Reset before the open, so a failed call leaves neither the old mode nor an old header
    // behind.
    m_mode = Mode::Closed;
    m_header[0] = m_header[1] = m_header[2] = 0;
    if (!m_reader.open(path, error))
        return false;
    m_mode = Mode::Reading;
    m_header[0] = m_reader.i32();
    m_header[1] = m_reader.i32();
    m_header[2] = m_reader.i32();
    return true;
}

bool CAddFile::IsValidFor(int diveCount) const
{
    if (m_mode != Mode::Reading || m_reader.size() < kHeaderSize)
        return false;
    if (m_header[0] != kMagic || m_header[1] != kVersion || m_header[2] < 0)
        return false;
    const std::size_t blocks = static_cast<std::size_t>(
        diveCount < m_header[2] ? diveCount : m_header[2]);
    // Three dives need 12 + 3 * 850 = 2562 bytes in the file; the header is subtracted first,
    // which the size test above makes possible without wrapping.
    return m_reader.size() - kHeaderSize >= blocks * kBlockSize;
}

void CAddFile::OpenWrite(const std::string& path, int diveCount)
{
    m_reader = platform::LeReader();
    m_writer = platform::LeWriter(path);
    m_writer.reserve(kHeaderSize + static_cast<std::size_t>(diveCount > 0 ? diveCount : 0) * kBlockSize);
    m_header[0] = kMagic;
    m_header[1] = kVersion;
    // The count goes out before any block and is not corrected later, so WriteDive has to be
    // called exactly diveCount times.
    m_header[2] = diveCount;
    for (std::int32_t v : m_header)
        m_writer.i32(v);
    m_mode = Mode::Writing;
}

void CAddFile::ReadDive(DiveRecord& rec)
{
    // These values stand when no block is left, so a dive without companion data shows empty
    // fields.
    std::memset(rec.notes2, 0, kFieldBytes);
    rec.weights = DiveRecord::kEmpty;
    rec.visibility = DiveRecord::kEmpty;
    rec.tankStartPressure = DiveRecord::kEmpty;
    if (m_mode != Mode::Reading || m_reader.remaining() < kFieldBytes)
        return;

    m_reader.bytes(m_block, kFieldBytes);
    const std::uint8_t* b = m_block;
    std::memcpy(rec.notes2, b, 256);
    terminate(rec.notes2, sizeof rec.notes2);
    rec.weights = le16s(b + 256);
    rec.visibility = le16s(b + 258);
    std::memcpy(rec.addReserved1, b + 260, 2);
    rec.tankMaterial = le16s(b + 262);
    rec.specialActivityBits = le16u(b + 264);
    rec.tankStartPressure = le16s(b + 266);
    std::memcpy(rec.suitModel, b + 268, 26);
    terminate(rec.suitModel, sizeof rec.suitModel);
    std::memcpy(rec.addReserved2, b + 294, 254);
    rec.addReservedWord = le16u(b + 548);

    // The reserved tail of the block is not kept.
    const std::size_t tail = m_reader.remaining() < kReservedBytes ? m_reader.remaining() : kReservedBytes;
    // The tail must still be read, or the next call would start 300 bytes too early. The minimum
    // keeps a shortened last block from being read past its end.
    m_reader.bytes(m_reserved, tail);
}

void CAddFile::WriteDive(const DiveRecord& rec)
{
    if (m_mode != Mode::Writing)
        return;
    // The order and widths here are the offsets ReadDive uses: 256 bytes of notes, six 2-byte
    // items up to 268, 26 bytes up to 294, 254 up to 548 and the last word up to 550. Change both
    // methods together.
    m_writer.bytes(rec.notes2, 256);
    m_writer.i16(rec.weights);
    m_writer.i16(rec.visibility);
    m_writer.bytes(rec.addReserved1, 2);
    m_writer.i16(rec.tankMaterial);
    m_writer.u16(rec.specialActivityBits);
    m_writer.i16(rec.tankStartPressure);
    m_writer.bytes(rec.suitModel, 26);
    m_writer.bytes(rec.addReserved2, 254);
    m_writer.u16(rec.addReservedWord);
    m_writer.zeros(kReservedBytes);
}

bool CAddFile::Close(std::string* error)
{
    const Mode mode = m_mode;
    m_mode = Mode::Closed;
    m_reader = platform::LeReader();
    if (mode != Mode::Writing)
        return true;
    const bool saved = m_writer.save(error);
    m_writer = platform::LeWriter();
    return saved;
}

bool CAddFile::CloseWith(const platform::LeWriter& log, std::string* error, bool* addFailed)
{
    const Mode mode = m_mode;
    m_mode = Mode::Closed;
    m_reader = platform::LeReader();
    // The logbook is entry 0 and the companion file, if one is being written, entry 1; the test
    // for failed == 1 below relies on this order.
    std::vector<platform::FileBytes> files{{log.path(), log.buffer()}};
    if (mode == Mode::Writing)
        files.push_back({m_writer.path(), m_writer.buffer()});
    std::size_t failed = 0;
    const bool saved = platform::writeFilesAtomic(files, error, &failed);
    if (addFailed)
        *addFailed = !saved && failed == 1;
    m_writer = platform::LeWriter();
    return saved;
}
