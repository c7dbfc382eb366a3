#pragma once
// The companion file *.add: the fields of the advanced mode, one 850-byte block per dive
// in the order of the dives of the *.log, behind a 12-byte header 594, 110, count.
//
// Reading takes the whole file into memory at OpenRead; writing collects the blocks in
// memory and Close replaces the file atomically.

#include "mavix/core/DiveRecord.h"
#include "platform/base/LeArchive.h"

#include <cstdint>
#include <string>

class CAddFile {
public:
    static constexpr std::int32_t kMagic = 594;
    static constexpr std::int32_t kVersion = 110;
    static constexpr std::size_t kHeaderSize = 12;
    static constexpr std::size_t kFieldBytes = 550;
    static constexpr std::size_t kReservedBytes = 300;
    static constexpr std::size_t kBlockSize = kFieldBytes + kReservedBytes;

    // Opens for reading and reads the header. False when the file is missing or cannot be
    // read (the file then stays closed; error says why when given).
    bool OpenRead(const std::string& path, std::string* error = nullptr);
    // Whether the open file has the header of a companion file and holds whole blocks
    // for the first diveCount dives, or for its own count when that is smaller.
    bool IsValidFor(int diveCount) const;
    // Starts a new file of diveCount blocks; nothing reaches the disk before Close.
    void OpenWrite(const std::string& path, int diveCount);
    // Clears the record's advanced fields (weights, visibility and start pressure empty),
    // then fills them from the next whole block of an open file.
    void ReadDive(DiveRecord& rec);
    void WriteDive(const DiveRecord& rec);
    // Closes; a file open for writing is then saved. False (error says why) when saving
    // failed.
    bool Close(std::string* error = nullptr);
    // Closes a file open for writing and saves it together with the logbook in log: both
    // files are written before either replaces its old one, so a failure leaves the old
    // pair whole and in step. False when saving failed; addFailed then says whether it
    // was this file (else the logbook) that could not be written.
    bool CloseWith(const platform::LeWriter& log, std::string* error = nullptr,
                   bool* addFailed = nullptr);

    bool IsOpen() const { return m_mode != Mode::Closed; }
    std::int32_t HeaderValue(int i) const { return m_header[i]; }

private:
    enum class Mode { Closed, Reading, Writing };

    std::uint8_t m_block[kFieldBytes] = {};
    std::int32_t m_header[3] = {};
    std::uint8_t m_reserved[kReservedBytes] = {};
    Mode m_mode = Mode::Closed;
    platform::LeReader m_reader;
    platform::LeWriter m_writer;
};

extern CAddFile theAddFile;
