/*
 * Builds logbook files and their companion files in memory as byte strings. The functions logBytes
 * and addBytes write a file header, then let each Dive append its own part to one buffer, so the
 * order of the append calls is the file layout. A companion block carries no dive number: it
 * belongs to a dive by position alone, so both functions need the dives in the same order. The
 * helpers prefix, group and depthSample produce the packed profile bytes that go into a dive's raw
 * field.
 */
#pragma once
// Builders of *.log and *.add bytes for the tests: each states the fields of a dive and
// lays them out as the file formats say, independently of the code under test.

#include "tests/support/ByteFixture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fixture {

struct Dive {
    unsigned kind = 160;
    std::uint32_t date = 0xFFFFFFFFu;
    int startTime = 32767;
    std::string place, site;
    unsigned altitude = 0;
    int surfaceInterval = 32767;
    unsigned weather = 0;
    int airTemperature = 32767;
    unsigned suit = 0;
    int tankVolume = 32767, maxDepth = 32767, diveTime = 32767, waterTemperature = 32767,
        pressureUsed = 32767;
    unsigned diveTypeBits = 0, activityBits = 0;
    std::string activityText, partners, notes1;
    unsigned alarmBits = 0;
    int diveNumber = 0;
    std::uint32_t stamp = 0;
    unsigned computerType = 0, flags = 0;
    std::string reserved = std::string(6, '\0');
    // Profile: when raw is given (or forceLength), L = 17 (+2 with gas) + raw size.
    bool hasProfile = false;
    bool withGasWord = false;
    unsigned rawHead = 0;
    unsigned header[8] = {};
    unsigned gasWord = 0;
    std::string raw;
    // Lets a test write a length that disagrees with the bytes after it, such as a truncated
    // profile.
    int forceLength = 0;  // when not 0, written as L whatever follows

    // *.add block fields
    std::string notes2, suitModel;
    int weights = 32767, visibility = 32767, tankMaterial = 0, startPressure = 32767;
    unsigned special = 0, reservedWord = 0;
    std::string addReserved1 = std::string(2, '\0');
    std::string addReserved2 = std::string(254, '\0');

    // Filling raw alone writes no profile: without hasProfile or forceLength the length is 0.
    int rawLength() const
    {
        if (forceLength)
            return forceLength;
        if (!hasProfile)
            return 0;
        // The 17 is the head byte plus eight header words of two bytes. With a gas word and 12 raw
        // bytes the length is 17 + 2 + 12 = 31.
        return 17 + (withGasWord ? 2 : 0) + static_cast<int>(raw.size());
    }

    void appendLog(Bytes& b) const
    {
        b.u16(kind).u32(date).u16(static_cast<unsigned>(startTime)).text(place).text(site);
        b.u8(altitude).u16(static_cast<unsigned>(surfaceInterval));
        b.u8(weather).u16(static_cast<unsigned>(airTemperature));
        b.u8(suit).u16(static_cast<unsigned>(tankVolume));
        b.u16(static_cast<unsigned>(maxDepth)).u16(static_cast<unsigned>(diveTime))
            .u16(static_cast<unsigned>(waterTemperature)).u16(static_cast<unsigned>(pressureUsed));
        b.u16(diveTypeBits).u16(activityBits);
        b.text(activityText).text(partners).text(notes1);
        b.u16(alarmBits).u16(static_cast<unsigned>(diveNumber)).u32(stamp).u8(computerType).u8(flags)
            .raw(reserved);
        b.u16(static_cast<unsigned>(rawLength()));
        // A dive without a profile ends at its length word; not even the head byte follows.
        if (rawLength() == 0)
            return;
        b.u8(rawHead);
        for (unsigned w : header)
            b.u16(w);
        if (withGasWord)
            b.u16(gasWord);
        b.raw(raw);
    }

    void appendAdd(Bytes& b) const
    {
        // Works on copies, since resize both pads short text with zeros and cuts long text. Text
        // that fills the whole field has no terminating zero.
        std::string n2 = notes2;
        n2.resize(256, '\0');
        std::string sm = suitModel;
        sm.resize(26, '\0');
        // The reserved strings are written as they are, so a test that changes their sizes of 2
        // and 254 shifts the fields behind them.
        b.raw(n2).u16(static_cast<unsigned>(weights)).u16(static_cast<unsigned>(visibility)).raw(addReserved1);
        b.u16(static_cast<unsigned>(tankMaterial)).u16(special).u16(static_cast<unsigned>(startPressure));
        b.raw(sm).raw(addReserved2).u16(reservedWord).fill(300);
    }
};

struct Header {
    unsigned version = 161;
    std::uint32_t computerId = 0;
    int count = -1;  // -1: the number of dives given
    unsigned wordA = 100, wordB = 20;
};

inline std::string logBytes(const std::vector<Dive>& dives, Header h = {})
{
    Bytes b;
    // A negative count means the real number of dives; 0 is written as 0, even when dives follow.
    b.u16(h.version).u32(h.computerId).u16(static_cast<unsigned>(h.count < 0 ? static_cast<int>(dives.size()) : h.count))
        .u16(h.wordA).u16(h.wordB);
    for (const Dive& d : dives)
        d.appendLog(b);
    return b.s;
}

// An optional count, unlike the -1 in Header, lets a test write negative counts too.
inline std::string addBytes(const std::vector<Dive>& dives, std::optional<std::int32_t> count = {},
                            std::int32_t magic = 594, std::int32_t version = 110)
{
    Bytes b;
    b.u32(static_cast<std::uint32_t>(magic)).u32(static_cast<std::uint32_t>(version))
        .u32(static_cast<std::uint32_t>(count ? *count : static_cast<std::int32_t>(dives.size())));
    for (const Dive& d : dives)
        d.appendAdd(b);
    return b.s;
}

// A depth sample of the raw form: depth in units of 0.15625 m, warning flags 0-63.
inline std::string depthSample(unsigned units, unsigned flags = 0)
{
    std::string s;
    // The upper eight of ten depth bits go here, the lower two into the top of the next byte above
    // the six flag bits. 6 units give 0x01 0x80. Depths above 1023 units lose their high bits.
    s.push_back(static_cast<char>(units >> 2));
    s.push_back(static_cast<char>(((units & 3) << 6) | (flags & 0x3F)));
    return s;
}

// One metre is 1 / 0.15625 = 6.4 units, and the 0.5 rounds to the nearest unit for depths from 0
// up. Multiples of 2.5 m are whole units (12.5 m is 80), so tests can compare them exactly.
inline unsigned metres(double m) { return static_cast<unsigned>(m * 6.4 + 0.5); }

// A group of three depths (metres) and a level byte; O2-class groups carry one more byte.
inline std::string group(double a, double b, double c, unsigned level, bool oxygen = false)
{
    std::string s = depthSample(metres(a)) + depthSample(metres(b)) + depthSample(metres(c));
    s.push_back(static_cast<char>(level));
    if (oxygen)
        s.push_back('\x77');
    return s;
}

inline std::string prefix(bool oxygen = false)
{
    // The explicit length keeps the leading zero bytes, at which a plain C string would end.
    std::string s("\0\0\0\x40\x90", 5);
    if (oxygen)
        s.push_back('\0');
    return s;
}

} // namespace fixture
