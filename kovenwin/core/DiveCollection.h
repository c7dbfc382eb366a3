#pragma once
// The open logbook of KOVENWIN: its dives in date order, the identity of the dive computer
// they came from, their numbering, and its files (the *.log and the companion *.add).

#include "kovenwin/core/DiveRec.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class LeReader;
class LeWriter;
}

// Why a logbook file was refused.
struct TLoadError {
    enum class Kind {
        None,
        Unreadable,     // the file cannot be read
        InvalidFormat,  // another version word: "Invalid dataformat"
        Damaged,        // counts or lengths beyond the bytes, an early end, a damaged *.add
        TooManyDives,   // the dives would pass 32767
    };
    Kind kind = Kind::None;
    std::string message;  // Windows-1252, for the user
};

class TDiveCollection {
public:
    static constexpr std::uint16_t kVersion = 161;
    static constexpr int kMaxDives = 32767;
    // The highest dive number; 32767 stands for no value.
    static constexpr int kMaxNumber = 32766;

    std::uint32_t Identity = 0;
    std::int16_t StartNumber = 0;
    // An *.add lay beside the logbook when it was read (or was written with it): saving
    // writes the companion too.
    bool HasCompanion = false;

    TDiveCollection() = default;
    TDiveCollection(const TDiveCollection&) = delete;
    TDiveCollection& operator=(const TDiveCollection&) = delete;

    // --- the list ---
    int Count() const { return static_cast<int>(dives_.size()); }
    bool Empty() const { return dives_.empty(); }
    TDiveRec* Items(int i) const { return dives_[static_cast<std::size_t>(i)].get(); }
    TDiveRec* operator[](int i) const { return Items(i); }
    TDiveRec* First() const { return dives_.empty() ? nullptr : dives_.front().get(); }
    TDiveRec* Last() const { return dives_.empty() ? nullptr : dives_.back().get(); }
    // The row of a dive, -1 when it is not in the logbook.
    int IndexOf(const TDiveRec* dive) const;
    void Add(std::unique_ptr<TDiveRec> dive);
    // Takes the dive at i out of the list and hands it over.
    std::unique_ptr<TDiveRec> Extract(int i);
    // Removes and frees the dive at i.
    void Delete(int i);
    void Clear();

    // --- order and numbering ---
    enum class TAddResult { Added, Discarded, Full };
    // A computer dive whose stamp is in the logbook already, or that is not newer than the
    // reference stamp while only newer dives are wanted, is discarded (freed). Otherwise
    // the dive gets the next number and is appended (sorting is the caller's step); with
    // 32767 dives in the logbook it is refused as Full and freed.
    TAddResult AddNew(std::unique_ptr<TDiveRec> dive, std::int32_t referenceStamp);
    // AddNew for each dive in turn, the stamps looked up in one index for all of them (a
    // transfer brings many); the result of each.
    std::vector<TAddResult> AddNewDives(std::vector<std::unique_ptr<TDiveRec>> dives, std::int32_t referenceStamp);
    bool DiveStampExists(std::int32_t stamp) const;
    // The stamp is above the reference, or the desktop's dives choice takes all dives.
    static bool IsNewerDive(const TDiveRec& dive, std::int32_t referenceStamp);
    // The last dive's number + 1 (at most 32766); StartNumber in an empty logbook.
    std::int16_t NextDiveNumber() const;
    // Sorts by date and start time, keeping the order of equal dives, and numbers the
    // dives from the number of the dive that stood first.
    void SortByDate();
    // -1, 0 or 1 by Date, then Time.
    static int CompareDives(const TDiveRec& a, const TDiveRec& b);
    // Dive i gets n + i, numbers above 32766 staying at 32766.
    void Renumber(int n);
    bool NumberingHasGaps() const;
    // Asks for a start number in the start-number dialog, n given as the default. True with
    // the number typed on OK; false on Cancel, n then being 1.
    bool AskStartNumber(int& n) const;
    // The dialog that AskStartNumber shows: it gets the default and the number of dives to
    // be numbered, and gives true with the number on OK. Without one, AskStartNumber
    // answers Cancel.
    using StartNumberAsker = std::function<bool(int& n, int diveCount)>;
    static void SetStartNumberAsker(StartNumberAsker asker);

    // --- files ---
    // Reads a logbook from the bytes of its *.log and, when given, of its *.add. Null,
    // with the reason, when either is refused.
    static std::unique_ptr<TDiveCollection> Load(platform::LeReader& log, const std::string* add,
                                                 bool translate, TLoadError* error = nullptr);
    // Reads the logbook at path with the *.add beside it, after finishing or undoing an
    // interrupted save of the two.
    static std::unique_ptr<TDiveCollection> LoadFromFile(const std::string& path, bool translate,
                                                         TLoadError* error = nullptr);
    // Adds the dives of another logbook file through AddNew (reference stamp 0) with
    // cleared companion blocks; the caller sorts. A refused file, or one that would bring
    // the logbook past 32767 dives, adds nothing (false).
    bool Merge(platform::LeReader& log, bool translate, TLoadError* error = nullptr);
    bool MergeFile(const std::string& path, bool translate, TLoadError* error = nullptr);
    // Writes the *.log, and the *.add when add is given: every dive, or with marked only the
    // dives whose entry is true (dive i by marked[i]).
    void Save(platform::LeWriter& log, platform::LeWriter* add, const std::vector<bool>* marked,
              bool translate) const;
    // Saves the logbook (or its marked dives) to path in one set save with its *.add, which
    // is written when the logbook has a companion or one lies beside the target already.
    // False, with a reason, when it failed; the old files are then whole. A save of every
    // dive leaves HasCompanion as the save wrote it.
    bool SaveToFile(const std::string& path, const std::vector<bool>* marked, bool translate,
                    std::string* error = nullptr);

    // The *.add beside a logbook path (an existing one in any letter case).
    static std::string CompanionPath(const std::string& logPath);

private:
    std::vector<std::unique_ptr<TDiveRec>> dives_;
};
