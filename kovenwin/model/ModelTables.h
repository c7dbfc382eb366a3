#pragma once
// The five table files of the model replay, their layout, and their contents in memory.
//
// Every value in them is a six-byte real. The files live in the program folder and are
// found there whatever the letter case of their names. A file is read whole at the moment
// the model asks for it; it is refused when it is missing, cannot be read or is shorter
// than what is read from it (bytes after that are ignored). Nothing of a refused file is
// used.

#include "platform/base/Real48.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using platform::Real48;

constexpr int kCompartments = 8;
constexpr int kAscentEntries = 128;
constexpr int kOxToxEntries = 117;

// One file: its name as the program opens it, the name the tables are written under, the
// size of one record, and how many bytes the program reads.
struct TTableFile {
    const char* Name;
    const char* ShippedName;
    std::size_t RecordBytes;
    std::size_t Bytes;
};

inline constexpr TTableFile kAscFile{"KvASC.TAB", "KVASC.TAB", 128, 1536};
inline constexpr TTableFile kEpsFile{"KvEPS.TAB", "KVEPS.TAB", 128, 384};
inline constexpr TTableFile kRealFile{"KvREAL.TAB", "KVREAL.TAB", 144, 73728};
inline constexpr TTableFile kFiktFile{"KvFIKT.TAB", "KVFIKT.TAB", 144, 9216};
inline constexpr TTableFile kDoToxFile{"KvDoTox.TAB", "KVDOTOX.TAB", 6, 702};
inline constexpr std::array<const TTableFile*, 5> kTableFiles = {&kAscFile, &kDoToxFile, &kEpsFile,
                                                          &kFiktFile, &kRealFile};

// A compartment's parameters in a REAL or FIKT record: the share of the pressure
// difference taken up in one step, and the coefficients of the tolerated tension
// ambient / B + A.
struct TCompartmentParams {
    Real48 Rate;
    Real48 A;
    Real48 B;
};
// Index 1..8 (0 unused).
using TParamRecord = std::array<TCompartmentParams, kCompartments + 1>;

struct TAscentEntry {
    Real48 AscentMinutes;
    Real48 AscentN2;
};

// Record numbers and byte offsets. a is the micro-bubble class, b the cold class, c the
// workload class, each 0..7.
constexpr int RealRecordNumber(int a, int b, int c) { return a * 64 + b * 8 + c; }
constexpr int FiktRecordNumber(int a, int b) { return a * 8 + b; }
constexpr std::size_t kParamRecordBytes = 144;
constexpr std::size_t kRealRecords = 512;
constexpr std::size_t kFiktRecords = 64;

// A refused table file: which, and why.
struct TTableProblem {
    enum class TKind { Missing, Unreadable, Short };
    std::string File;    // the name as the program opens it
    std::string Reason;  // English, short
    TKind Kind = TKind::Missing;
    // Unreadable: the system's reason; Short: the bytes the file holds.
    std::string Detail;
};

// The bytes of the table files as they were read. A refused file leaves its bytes empty.
class TTableFiles {
public:
    // Reads one file whole from the folder (letter case ignored): true when it was taken.
    bool Read(const std::string& folder, const TTableFile& file, TTableProblem* problem);
    // Takes the bytes of a file as though read (tests, the fuzz target); refused like a
    // file when shorter than what is read.
    bool Take(const TTableFile& file, std::string bytes, TTableProblem* problem);
    void Forget(const TTableFile& file);
    bool Has(const TTableFile& file) const { return !bytes(file).empty(); }

    // The decoded contents (the files must have been taken).
    // The 128 ascent entries; entry i at byte 12 i.
    std::array<TAscentEntry, kAscentEntries> AscentTable() const;
    // BubbleWeights[compartment 1..8][workload class 0..7], row after row.
    std::array<std::array<Real48, 8>, kCompartments + 1> BubbleWeights() const;
    // A record of KvREAL.TAB or KvFIKT.TAB: compartment 1, then 2 .. 8. A record outside
    // the file reads as zeros.
    TParamRecord RealRecord(int record) const;
    TParamRecord FiktRecord(int record) const;
    std::array<Real48, kOxToxEntries> OxToxTable() const;

private:
    const std::string& bytes(const TTableFile& file) const;
    std::string& bytes(const TTableFile& file);

    std::string asc_, eps_, real_, fikt_, dotox_;
};

// A six-byte real at a byte offset of a file's bytes (0 beyond them).
Real48 RealAt(std::string_view bytes, std::size_t offset);
