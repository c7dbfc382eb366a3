#pragma once
// The open logbook of Mavix: its dives, header and paths, its files, and the profile
// decoding of its dives. One instance, theLogbook.

#include "mavix/core/DiveRecord.h"
#include "mavix/core/LogbookObserver.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class LeReader;
class LeWriter;
}

// The main view refills its dive list while this is set (and clears it).
extern int theViewListRefill;
// The profile window refills its dive list while this is set.
extern int theProfileListRefill;

// (level / 3 * 0.1 + 0.8) * consumption; 0 when the level is 0.
double LevelAdjustedConsumption(double consumption, double workLevel);
// The hand-made signature: every raw header word is 0 or 2927 + its index.
int IsManualProfileHeader(const DiveRecord& rec);
int IsSampleFlagBit0(std::uint8_t flags);
int IsSampleFlagBit1(std::uint8_t flags);
int IsSampleFlagBit2(std::uint8_t flags);
int IsSampleFlagBit3(std::uint8_t flags);
int IsSampleFlagBit4(std::uint8_t flags);
int IsSampleFlagBit5(std::uint8_t flags);
// 1 when any of bits 1 to 4 is set.
int HasSampleWarning(std::uint8_t flags);

class CLogbook {
public:
    static constexpr std::uint16_t kVersion = 161;
    static constexpr int kMaxDives = 32767;

    CLogbook();

    // --- records ---
    static void InitDive(DiveRecord& rec);

    // --- files ---
    // Empties the logbook: one cleared record, count 0, header 161/0/0/100/20,
    // path "sansnom.log".
    void Reset();
    // Reads a *.log (and the *.add beside it). A damaged or foreign file is refused with
    // a message; the logbook then stays as it was. True when loaded.
    bool Load(platform::LeReader& ar);
    // Writes the *.log into ar and saves it, then the *.add (advanced mode, or an *.add
    // that existed at load). True when everything was written; otherwise a message is
    // shown and the modified flag stays.
    bool Save(platform::LeWriter& ar);
    // Reads one dive into rec (cleared first). False when the dive is damaged (the file
    // ends inside it, or its raw length is outside its limits); reason then says why.
    bool ReadDive(platform::LeReader& ar, DiveRecord& rec, std::string* reason = nullptr);
    void WriteDive(platform::LeWriter& ar, const DiveRecord& rec) const;
    void WriteHeader(platform::LeWriter& ar) const;
    void MakeCompanionPaths();
    std::uint32_t GetComputerId() const { return m_computerId; }
    void SetComputerId(std::uint32_t id) { m_computerId = id; }
    void RebuildTankVolumeList();
    // Whether rec is written with a gas word: as it was read, or for a new dive as the
    // computer-type table says now.
    static bool HasGasWord(const DiveRecord& rec);

    // --- profiles ---
    void DecodeProfile(DiveRecord& rec, bool oxygenClass) const;
    void ComputeAirConsumption(DiveRecord& rec) const;
    int GetRawProfileLength(int dive) const;
    int IsManualProfile(int dive) const;
    int GetProfileKind(int dive) const;
    void FormatProfileKind(std::string& out, int dive) const;
    int CanDrawManualProfile(int dive) const;

    // --- the window side ---
    void SetObserver(CLogbookObserver* observer) { m_observer = observer; }
    CLogbookObserver* Observer() const { return m_observer; }
    // null restores the default recorder.
    void SetMessages(CLogbookMessages* messages) { m_messages = messages ? messages : &m_recorded; }
    CLogbookMessages& Messages() const { return *m_messages; }
    CRecordedMessages& RecordedMessages() { return m_recorded; }

    // --- store operations ---
    // --- end of store operations ---

    // --- state ---
    std::string m_logbookPath;
    std::string m_infPath;
    std::string m_prgPath;
    std::string m_trpPath;
    std::string m_addPath;
    int m_diveCount = 0;
    int m_currentDive = 0;
    float m_meanConsumption = 0.0f;
    int m_meanConsumptionNew = 0;
    int m_previewRefresh = 0;
    int m_firstDiveNumber = 1;
    std::uint16_t m_version = 0;
    std::uint32_t m_computerId = 0;
    std::int16_t m_headerCount = 0;
    std::uint16_t m_headerWordA = 0;
    std::uint16_t m_headerWordB = 0;
    std::vector<DiveRecord> m_dives;
    int m_modified = 0;
    int m_totalDiveTime = 0;
    // An *.add existed beside the logbook when it was loaded (the simple mode rewrites it).
    bool m_addExisted = false;

private:
    const DiveRecord* DiveAt(int dive) const;

    CLogbookObserver* m_observer = nullptr;
    CRecordedMessages m_recorded;
    CLogbookMessages* m_messages = &m_recorded;
};

extern CLogbook theLogbook;
