#pragma once
// Builders of KOVENWIN logbook bytes for the tests: each states the fields of a dive and
// lays them out as the *.log and *.add formats say, independently of the code under test.

#include "tests/support/ByteFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kfix {

using fixture::Bytes;

struct Dive {
    std::uint32_t date = 146097;  // 1 January 2000
    int time = 600;
    std::string location, site;   // DOS bytes as in the file
    unsigned altitude = 0;
    int interval = 32767;
    unsigned weather = 0;
    int airTemp = 32767;
    unsigned suit = 0;
    int tankVolume = 32767, maxDepth = 32767, diveTime = 32767, minTemp = 32767, airUsed = 32767;
    unsigned diveType = 0, activity = 0;
    std::string other, buddy, remarks;
    unsigned alarms = 0;
    int number = 1;
    std::uint32_t stamp = 0;
    unsigned computerType = 0;    // type byte, then flag byte
    unsigned replayed = 0, summary = 0;
    std::uint32_t extra = 0;
    std::string profile;          // the raw block
    int forceLength = -1;         // when not -1, written as the length word whatever follows

    // The *.add block (550 bytes); empty: none given
    std::string companion;

    void appendLog(Bytes& b) const
    {
        b.u16(160).u32(date).u16(static_cast<unsigned>(time)).text(location).text(site);
        b.u8(altitude).u16(static_cast<unsigned>(interval));
        b.u8(weather).u16(static_cast<unsigned>(airTemp));
        b.u8(suit).u16(static_cast<unsigned>(tankVolume));
        b.u16(static_cast<unsigned>(maxDepth)).u16(static_cast<unsigned>(diveTime))
            .u16(static_cast<unsigned>(minTemp)).u16(static_cast<unsigned>(airUsed));
        b.u16(diveType).u16(activity).text(other).text(buddy).text(remarks);
        b.u16(alarms).u16(static_cast<unsigned>(number)).u32(stamp).u16(computerType);
        b.u8(replayed).u8(summary).u32(extra);
        b.u16(static_cast<unsigned>(forceLength >= 0 ? forceLength : static_cast<int>(profile.size())));
        b.raw(profile);
    }
};

struct Header {
    unsigned version = 161;
    std::uint32_t identity = 0;
    int count = -1;  // -1: the number of dives given
    unsigned wordA = 1500, wordB = 250;
};

inline std::string logBytes(const std::vector<Dive>& dives, Header h = {})
{
    Bytes b;
    b.u16(h.version).u32(h.identity)
        .u16(static_cast<unsigned>(h.count < 0 ? static_cast<int>(dives.size()) : h.count))
        .u16(h.wordA).u16(h.wordB);
    for (const Dive& d : dives)
        d.appendLog(b);
    return b.s;
}

// A block of the *.add whose bytes are all tag (so blocks can be told apart), 550 long.
inline std::string taggedBlock(char tag)
{
    return std::string(550, tag);
}

// The cleared block: zeros with 32767 in weights, visibility and tank start pressure.
inline std::string clearedBlock()
{
    std::string b(550, '\0');
    for (std::size_t at : {256u, 258u, 266u}) {
        b[at] = '\xFF';
        b[at + 1] = '\x7F';
    }
    return b;
}

inline std::string addBytes(const std::vector<std::string>& blocks, int count = -1, std::uint32_t magic = 594,
                            std::uint32_t version = 110)
{
    Bytes b;
    b.u32(magic).u32(version).u32(static_cast<std::uint32_t>(count < 0 ? static_cast<int>(blocks.size()) : count));
    for (const std::string& block : blocks)
        b.raw(block).raw(std::string(300, '\0'));
    return b.s;
}

} // namespace kfix
