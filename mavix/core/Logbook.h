#pragma once
// The open logbook of Mavix: its dives, header and paths, its files, and the profile
// decoding of its dives. One instance, theLogbook.

#include "mavix/core/DiveRecord.h"
#include "mavix/core/LogbookObserver.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
class DrawContext;
class LeReader;
class LeWriter;
struct PrintInfo;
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
    // Writes the *.log into ar and saves it together with the *.add (advanced mode, or an
    // *.add that existed at load). True when everything was written; otherwise a message
    // is shown, the modified flag stays and both old files are whole.
    bool Save(platform::LeWriter& ar);
    // Reads one dive into rec (cleared first). False when the dive is damaged (the file
    // ends inside it, or its raw length is outside its limits); reason then says why.
    // A profile longer than the record holds keeps its first 1600 raw bytes in the record;
    // the further bytes go to rawTail when given (else they are skipped).
    bool ReadDive(platform::LeReader& ar, DiveRecord& rec, std::string* reason = nullptr,
                  std::string* rawTail = nullptr);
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
    // The criteria of the selection and search dialogs. 0 or an empty text means the
    // criterion is not given. Texts are in the DOS code page.
    struct SearchCriteria {
        std::uint32_t dateFrom = 0;          // day number
        std::uint32_t dateTo = 0;            // day number
        std::string place;                   // whole place
        std::string site;                    // whole site
        std::int16_t depthMin = 0;           // hundredths of a metre
        std::int16_t depthMax = 0;
        std::string partner;                 // part of the partners text
        std::uint16_t diveTypeBits = 0;      // bits 0-8
        std::uint16_t activityBits = 0;      // bits 0-11
        std::uint32_t specialActivities = 0; // bits 0-6
        std::string activityText;            // part of the activity text
        std::uint8_t altitudeClass = 0;      // 1-4
        std::uint8_t weather = 0;            // 1-6
        std::uint8_t suit = 0;               // 1-6
        std::int16_t tankVolume = 0;         // hundredths of a litre, exact
        std::int16_t diveTimeMin = 0;        // minutes
        std::int16_t diveTimeMax = 0;
        float consumptionMin = 0.0f;         // litres per minute
        float consumptionMax = 0.0f;
    };

    // The dive edit dialog as the store sees it: edits rec in place; dive is the 1-based
    // number of the dive being edited, 0 for a dive not yet in the logbook. True when the
    // user confirmed and the record was read back. Without one nothing is edited.
    class DiveEditor {
    public:
        virtual ~DiveEditor() = default;
        virtual bool Edit(DiveRecord& rec, int dive) = 0;
    };
    void SetDiveEditor(DiveEditor* editor) { m_diveEditor = editor; }

    // Copies dive n (1-based) into out and returns 1; a cleared record and 0 outside.
    int GetDive(DiveRecord& out, int n) const;
    // Replaces dive n; nothing outside 1 ... count.
    void SetDive(const DiveRecord& rec, int n);
    int IsModified() const { return m_modified; }
    // Inserts rec at its place in date and time order and renumbers the dives after it.
    // A dive beyond kMaxDives is refused with a message; false then.
    bool InsertDive(const DiveRecord& rec);
    void RemoveDive(int n);
    // Stores an edited dive n at its new place m (FindInsertPosition).
    void MoveDive(const DiveRecord& rec, int from, int to);
    int FindInsertPosition(const DiveRecord& rec, int n) const;
    bool EditAndInsertDive(DiveRecord& rec);
    bool NewDive();
    bool EditCurrentDive();
    bool DeleteCurrentDive();
    bool DeleteDive(int n);
    // The dive number and the surface interval of dive n; those of a cleared record
    // (0, 32767) outside 1 ... count.
    int GetDiveNumber(int n) const;
    int GetSurfaceInterval(int n) const;
    // Dive i gets number start + i - 1. Refused with a message (false) when the last
    // number would not fit 16 bits.
    bool RenumberAll(int start);
    // Moves date and start time of dives first ... last by minutes, on the calendar.
    void ShiftTimes(int first, int last, int minutes);
    // Totals, mean consumption and first dive number; with withLists also the value lists.
    void RebuildLists(int withLists);
    // Refills theOtherActivities alone (after the special activities' names changed).
    void RebuildOtherActivities();
    // "%d:%02d" of the total dive time (also into out when given).
    std::string FormatTotalDiveTime(std::string* out = nullptr) const;
    // Refills theSitesOfPlace with the sites of the dives at place (Windows-1252); all
    // sites when place is empty.
    void CollectSitesOfPlace(const std::string& place);
    // Split a DOS partners / activity text into thePartners / theOtherActivities.
    void AddPartners(const char* text);
    void AddOtherActivities(const char* text);
    // Adds place, suit model, site, tank-volume text, partners and activity words of rec
    // to the value lists (as a load does for every dive).
    void AddToValueLists(const DiveRecord& rec);
    void ApplyNewDiveDefaults(DiveRecord& rec) const;
    int MatchAll(int n, const SearchCriteria& criteria) const;
    int MatchAny(int n, const SearchCriteria& criteria) const;

    // Sets the modified flag, marks the document modified and asks the view to update.
    void Refresh();
    // The date new dives start with: today the first time, then the last new dive's.
    std::uint32_t m_newDiveDate = 0;
    bool m_newDiveDateSet = false;
    DiveEditor* m_diveEditor = nullptr;
    // --- end of store operations ---

    // --- printing: the dive pages (defined by the print library, mavix/print) ---
    // Whether page info.currentPage of the layout (0 dive boxes, 1 dive list, 2 cover
    // page) exists; the list's rows of a page are counted here, before any page is drawn.
    void PreparePrintDC(platform::DrawContext& dc, platform::PrintInfo& info, int layout);
    void PrintPage(platform::DrawContext& dc, platform::PrintInfo& info, int layout);
    // Reset and every load that succeeds forget the print range; the print library sets
    // what does it.
    static void (*s_resetPrintRange)();

    // --- print state ---
    int m_printFirst = 0;        // first dive of the range (1-based position)
    int m_printLast = 0;         // last dive of the range
    int m_printIndex = 0;        // the dive being printed
    int m_printMore = 0;         // another page follows
    int m_printListCount = 0;    // list rows of a page, 0 until known
    int m_printListHeight = 0;   // the page height (0.1 mm) they were counted for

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
    // The raw bytes beyond the first 1600 of the loaded profiles that were longer, by the
    // dive's computer stamp and type and the profile bytes the record holds: a dive whose
    // profile is still the one loaded is written back with them, whatever its place.
    using RawTails = std::unordered_map<std::string, std::string>;
    RawTails m_rawTails;
    static std::string RawTailKey(const DiveRecord& rec);
    // The further bytes of rec's profile, or null.
    const std::string* RawTailOf(const DiveRecord& rec) const;
    // The logbook was loaded from its path or saved there. An untitled logbook's path
    // ("sansnom.log") names no file until its first save.
    bool m_hasFile = false;

private:
    // Reset without the value lists and the string table (safe at static initialisation).
    void ResetState();
    // Total dive time, mean consumption and first dive number from the dives as they are.
    void RecomputeTotals();
    const DiveRecord* DiveAt(int dive) const;
    // The totals, mean consumption, first dive number, value lists and refresh flags of a
    // freshly loaded logbook.
    void AfterLoad();

    CLogbookObserver* m_observer = nullptr;
    CRecordedMessages m_recorded;
    CLogbookMessages* m_messages = &m_recorded;
};

extern CLogbook theLogbook;
