/*
 * Works on raw inventory records: it decides whether a revision is due, builds the texts of the
 * list and the printout, sorts the items and adds up their costs. Records stay in the DOS code
 * page; Text and SetText convert at the border, so display and user selection work on Windows text
 * while sorting compares stored bytes. The start-up check reads the file named in the settings and
 * goes through RevisionDueIn, which parses it into a register of its own.
 */
#include "mavix/stats/EquipmentInventory.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/CodePage.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/StringTable.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileIo.h"

#include <cstdio>

namespace {

// KindName adds the row from KindIndex to this number, so the eight names must keep consecutive
// numbers in the order of the rows: code 99 becomes row 7 and loads 62491.
constexpr unsigned kKindNames = 62484;  // 62484-62491

std::string Cut(std::string text, std::size_t n)
{
    if (text.size() > n)
        text.resize(n);
    return text;
}

bool Warned(const char* rec) { return rec[CEquipmentInventory::kWarn] != 0; }

// The next revision's month lies at or before the month now.
bool Reached(int month, int year, CEquipmentInventory::Month now)
{
    // An earlier year is reached whatever its month; within the same year the months decide. For
    // 3.2025 the test holds from March 2025 on, not in February.
    return year < now.year || (year == now.year && now.month >= month);
}

} // namespace

std::string CEquipmentInventory::KindName(std::uint8_t code)
{
    return StringTable::Load(kKindNames + unsigned(KindIndex(code)));
}

std::string CEquipmentInventory::Text(const char* rec, Field field)
{
    std::string text = FieldText(rec, field.offset, field.size);
    theCodePage.ToAnsiStr(text);
    return text;
}

void CEquipmentInventory::SetText(char* rec, Field field, const std::string& ansiText)
{
    std::string text = ansiText;
    theCodePage.ToOemStr(text);
    SetFieldText(rec, field.offset, field.size, text);
}

// A next month of 0 passes here, since any current month is at least 0: a revision with only a
// year is marked as soon as that year begins. IsDueAtStart excludes that case.
bool CEquipmentInventory::IsDueForList(const char* rec, Month now)
{
    const int year = FieldI16(rec, kNextYear);
    return Warned(rec) && year != 0 && Reached(FieldI16(rec, kNextMonth), year, now);
}

bool CEquipmentInventory::IsDueAtStart(const char* rec, Month now)
{
    const int month = FieldI16(rec, kNextMonth);
    const int year = FieldI16(rec, kNextYear);
    return Warned(rec) && month != 0 && year != 0 && Reached(month, year, now);
}

std::vector<std::string> CEquipmentInventory::RowTexts(const char* rec, Month now)
{
    std::string next;
    const int year = FieldI16(rec, kNextYear);
    if (year != 0) {
        char text[32];
        // The buffer also fits damaged values: a negative 16-bit number turned unsigned prints ten
        // digits, so the text needs at most 22 bytes with its NUL. March 2025 gives "03.2025", or
        // "03.2025*" when due.
        std::snprintf(text, sizeof text, "%02u.%04u", unsigned(FieldI16(rec, kNextMonth)), unsigned(year));
        next = text;
        if (IsDueForList(rec, now))
            next += "*";
    }
    return {KindName(std::uint8_t(rec[kKind])), Text(rec, kArticle), Text(rec, kUser), next};
}

std::array<std::string, 3> CEquipmentInventory::PrintTexts(const char* rec)
{
    const std::string first = Text(rec, kFirstLine);
    const std::string second = Text(rec, kSecondLine);
    std::string lines = first;
    // The comma appears only between two filled lines; a second line alone stands without it.
    if (!second.empty())
        lines += (first.empty() ? "" : ", ") + second;
    return {Cut(Text(rec, kArticle), 31), Cut(lines, 31), Cut(Text(rec, kUser), 20)};
}

void CEquipmentInventory::Sort(CRegister& reg)
{
    // The stored code is compared unsigned, not its row in the kind table, so 99 sorts behind 0-6
    // and a stored 7 forms a run separate from 99.
    auto kind = [](const char* r) { return std::uint8_t(r[kKind]); };
    auto sameUser = [](const char* a, const char* b) {
        return CompareFieldText(a, b, kUser.offset, kUser.size) == 0;
    };
    // Kind first. The later passes only swap items of the same kind (and user), which
    // the earlier ones have brought together: each runs on those runs alone.
    reg.ExchangeSort([&](const char* a, const char* b) { return kind(a) < kind(b); });
    // Sorts each stretch of neighbours that same holds for; last is the first index beyond the
    // stretch. A stretch is measured before it is sorted, and sorting stays inside it, so the next
    // one begins where it did.
    auto runs = [&](auto same, const CRegister::Less& less) {
        for (int first = 0; first < reg.Count();) {
            int last = first + 1;
            while (last < reg.Count() && same(reg.At(first), reg.At(last)))
                ++last;
            reg.ExchangeSort(less, first, last);
            first = last;
        }
    };
    runs([&](const char* a, const char* b) { return kind(a) == kind(b); },
         [](const char* a, const char* b) { return CompareFieldText(a, b, kUser.offset, kUser.size) < 0; });
    // Needs the pass before it: only once users are in order within a kind do the items of one
    // user stand side by side as a single run.
    runs([&](const char* a, const char* b) { return kind(a) == kind(b) && sameUser(a, b); },
         [](const char* a, const char* b) {
             return CompareFieldText(a, b, kArticle.offset, kArticle.size) < 0;
         });
}

bool CEquipmentInventory::RevisionDueIn(std::string_view fileBytes, Month now)
{
    CRegister reg(kRecordSize);
    std::string header;
    std::string reason;
    if (!ParseRegister(fileBytes, kFormat, reg, header, reason))
        return false;
    for (int i = 0; i < reg.Count(); ++i)
        if (IsDueAtStart(reg.At(i), now))
            return true;
    return false;
}

CEquipmentInventory::Costs CEquipmentInventory::SumCosts(const CRegister& reg, bool all,
                                                         const std::string& user)
{
    Costs c;
    for (int i = 0; i < reg.Count(); ++i) {
        const char* rec = reg.At(i);
        // The stored user is converted first because user is Windows text, as Users returns it;
        // the comparison is then exact.
        if (!all && Text(rec, kUser) != user)
            continue;
        // Codes outside the table are added to the last row, so no stored byte can index past the
        // arrays. An item of code 99 with price 100 and revision cost 20 adds 120 to total[7] and
        // to allTotal.
        const int k = KindIndex(std::uint8_t(rec[kKind]));
        const float price = FieldF32(rec, kPrice);
        const float revision = FieldF32(rec, kRevisionCost);
        c.count[std::size_t(k)] += 1;
        c.price[std::size_t(k)] += price;
        c.revision[std::size_t(k)] += revision;
        c.total[std::size_t(k)] += price + revision;
        c.allPrices += price;
        c.allRevisions += revision;
        c.allTotal += price + revision;
    }
    return c;
}

std::vector<std::string> CEquipmentInventory::Users(const CRegister& reg)
{
    std::vector<std::string> users;
    // Runs parallel to users and holds the same names as Unicode, so that letter case is ignored
    // for accented letters too. The first spelling met is the one returned.
    std::vector<QString> shown;
    for (int i = 0; i < reg.Count(); ++i) {
        const std::string user = Text(reg.At(i), kUser);
        if (user.empty())
            continue;
        const QString text = platform::toQString1252(user);
        bool known = false;
        for (const QString& s : shown)
            known = known || s.compare(text, Qt::CaseInsensitive) == 0;
        if (known)
            continue;
        shown.push_back(text);
        users.push_back(user);
    }
    return users;
}

bool CheckRevisionsDue()
{
    const std::string& path = theSettings.m_equipmentFile;
    // The setting and the path are tested before the disk is touched.
    if (theSettings.m_revisionCheck == 0 || path.empty() || !platform::fileExists(path))
        return false;
    std::string bytes;
    if (!platform::readWholeFile(path, bytes))
        return false;
    CEquipmentInventory::Month now;
    theDateUtil.GetToday(nullptr, &now.month, &now.year);
    return CEquipmentInventory::RevisionDueIn(bytes, now);
}

void CheckRevisionsDue(int& revisionDue)
{
    if (CheckRevisionsDue())
        revisionDue = 1;
}
