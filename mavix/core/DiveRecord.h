#pragma once
// One dive of the open logbook, as every part of Mavix passes it around.
//
// The record is a plain block of 7832 bytes (natural alignment, little-endian host).
// Files never copy it whole: the *.log and *.add readers and writers go field by field
// (LogbookIo.cpp, AddFile.cpp). Numeric fields that may be empty hold kEmpty (32767).
// Texts are NUL-terminated and in the DOS code page.

#include <cstddef>
#include <cstdint>

// One decoded profile sample, one every 20 seconds after the start.
struct DiveSample {
    float depth;               // metres, negative below the surface
    std::uint8_t flags;        // bit 0 decompression, bits 1-4 warnings, bit 5 a further mark
    std::uint8_t firstLevel;   // rises by 6 per marked group
    std::uint8_t workLevel;    // 0 ... 21
    std::uint8_t thirdLevel;   // 0 ... 42
};
static_assert(sizeof(DiveSample) == 8, "DiveSample is 8 bytes");

struct DiveRecord {
    static constexpr std::int16_t kEmpty = 32767;
    static constexpr std::uint16_t kKind = 160;
    static constexpr std::uint32_t kNoDate = 0xFFFFFFFFu;
    static constexpr int kMaxSamples = 636;
    static constexpr int kRawDataSize = 1600;

    // rawLayout: how the raw block of this dive is laid out in the *.log.
    static constexpr std::uint8_t kLayoutFromTable = 0;  // not fixed yet: ask the type table
    static constexpr std::uint8_t kLayoutPlain = 1;      // read without a gas word
    static constexpr std::uint8_t kLayoutGasWord = 2;    // read with a gas word

    // --- stored in the *.log ---
    std::uint16_t kind;                 // always 160
    std::uint32_t date;                 // day number since 1 January 1600; kNoDate = none
    std::int16_t startTime;             // minutes after midnight
    char place[61];
    char site[61];
    std::uint8_t altitudeClass;         // 0 none, 1-4
    std::int16_t surfaceInterval;       // minutes
    std::uint8_t weather;               // 0 none, 1-6
    std::int16_t airTemperature;        // hundredths of a degree C
    std::uint8_t suit;                  // 0 none, 1-6
    std::int16_t tankVolume;            // hundredths of a litre
    std::int16_t maxDepth;              // hundredths of a metre
    std::int16_t diveTime;              // minutes
    std::int16_t waterTemperature;      // hundredths of a degree C (minimum)
    std::int16_t pressureUsed;          // hundredths of a bar
    std::uint16_t diveTypeBits;
    std::uint16_t activityBits;
    char activityText[41];
    char partners[81];
    char notes1[256];
    std::uint16_t alarmBits;
    std::int16_t diveNumber;
    std::uint32_t computerStamp;
    std::uint8_t computerType;          // 0 = entered by hand
    std::uint8_t flags;                 // bit 0: no pressure-drop value in the download
    std::uint8_t reserved[6];           // kept as read
    std::int16_t rawLength;             // 0 = no profile
    std::uint8_t rawHead;
    std::uint16_t rawHeader[8];
    std::uint8_t rawData[kRawDataSize];
    std::uint16_t gasWord;              // only stored for nitrox / O2 class types

    // --- computed when loaded ---
    DiveSample samples[kMaxSamples];
    std::int16_t sampleCount;
    float profileMaxDepth;              // metres
    float meanDepth;                    // metres
    float airConsumption;               // litres per minute at the surface, 0 = none

    // --- stored in the *.add (550 contiguous bytes, from notes2 to addReservedWord) ---
    char notes2[256];
    std::int16_t weights;               // hundredths of a kilogram
    std::int16_t visibility;            // hundredths of a metre
    std::uint8_t addReserved1[2];
    std::int16_t tankMaterial;          // 0 none, 1 steel, 2 aluminium
    std::uint16_t specialActivityBits;
    std::int16_t tankStartPressure;     // hundredths of a bar
    char suitModel[26];
    std::uint8_t addReserved2[254];
    std::uint16_t addReservedWord;

    // --- memory only, in what would otherwise be tail padding ---
    std::uint8_t rawLayout;             // kLayoutFromTable / kLayoutPlain / kLayoutGasWord
    std::uint8_t spare;
};

static_assert(sizeof(DiveRecord) == 7832, "DiveRecord is 7832 bytes");
static_assert(offsetof(DiveRecord, addReservedWord) + 2 - offsetof(DiveRecord, notes2) == 550,
              "the *.add fields form one 550-byte block");
