#pragma once
// The equipment inventory (*.dat): items of 357 bytes packed field by field, texts in the
// DOS code page; the revision marks of the list, the check of due revisions at start-up
// and the cost summary per user.

#include "mavix/stats/RegisterFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CEquipmentInventory {
public:
    static constexpr std::size_t kRecordSize = 357;
    static constexpr RegisterFormat kFormat{100, 0, kRecordSize};

    // Offsets and sizes of the fields.
    static constexpr std::size_t kKind = 0;
    struct Field {
        std::size_t offset;
        std::size_t size;
    };
    static constexpr Field kArticle{1, 61}, kUser{62, 21}, kSeller{83, 31}, kFirstLine{114, 31},
        kSerial{145, 21}, kSecondLine{166, 31}, kSecondSerial{197, 21}, kDetails{218, 61},
        kRemarks{295, 61};
    static constexpr std::size_t kLastMonth = 279, kLastYear = 281, kNextMonth = 283,
                                 kNextYear = 285, kPrice = 287, kRevisionCost = 291, kWarn = 356;

    // Kind codes 0-6 and "Autres", stored as 99 (a stored 7 reads as "Autres" too).
    enum { kRegulator = 0, kTank, kJacket, kComputer, kSuit, kNeoprene, kMaskFinsSnorkel, kOthers = 7 };
    static constexpr std::uint8_t kOthersCode = 99;
    static constexpr int kKinds = 8;
    // The row of a kind code in the kind table (0-6, or 7 for "Autres"); a code the table
    // does not hold counts as "Autres".
    static int KindIndex(std::uint8_t code) { return code < kOthers ? int(code) : int(kOthers); }
    // The code a kind row is stored as.
    static std::uint8_t KindCode(int index) { return index == kOthers ? kOthersCode : std::uint8_t(index); }
    // The kind's name (strings 62484-62491).
    static std::string KindName(std::uint8_t code);

    static std::string Text(const char* rec, Field field);
    static void SetText(char* rec, Field field, const std::string& ansiText);

    struct Month {
        int month = 0;
        int year = 0;
    };
    // Due for the list: warned, and the next revision's month reached (a revision without
    // a year is never due).
    static bool IsDueForList(const char* rec, Month now);
    // Due at start-up: the same, and the next revision's month is set too.
    static bool IsDueAtStart(const char* rec, Month now);

    // The list's columns: kind, article, user, next revision with "*" when due.
    static std::vector<std::string> RowTexts(const char* rec, Month now);
    // The printed columns at 16, 76 and 136 mm.
    static std::array<std::string, 3> PrintTexts(const char* rec);
    // By kind, then user within a kind, then article within kind and user, each as stored
    // byte by byte.
    static void Sort(CRegister& reg);

    // Whether any item of a whole file is due at start-up in the month; false for a file
    // that is refused.
    static bool RevisionDueIn(std::string_view fileBytes, Month now);

    // The cost summary of one user (or of every item).
    struct Costs {
        std::array<int, kKinds> count{};
        std::array<float, kKinds> price{};
        std::array<float, kKinds> revision{};
        std::array<float, kKinds> total{};
        float allPrices = 0;
        float allRevisions = 0;
        float allTotal = 0;
    };
    // Every item when all is set, else the items whose user (Windows text) equals user.
    static Costs SumCosts(const CRegister& reg, bool all, const std::string& user);
    // The distinct users as Windows text, in the order of the items; a user already listed
    // in another letter case is not listed again.
    static std::vector<std::string> Users(const CRegister& reg);
};

// The start-up check: with Ausrüstung/Autocheck set, the inventory file of the settings
// holds an item whose revision is due this month. A missing, unreadable or refused file
// gives false, without a message.
bool CheckRevisionsDue();
// The same, raising the flag (which it never clears).
void CheckRevisionsDue(int& revisionDue);
