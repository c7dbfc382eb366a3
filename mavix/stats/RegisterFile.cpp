/*
 * Holds fixed-size records in one block of bytes and moves them between memory and file.
 * LoadRegisterFile reads the bytes and has ParseRegister check them before a CRegister takes the
 * records; BuildRegister makes the same layout again for SaveRegisterFile. In between, the field
 * functions read and write values inside a record by offset, numbers little-endian, and dates are
 * 32-bit times with 0 for none. Reasons for a failure come back as text for the user.
 */
#include "mavix/stats/RegisterFile.h"

#include "mavix/core/DateUtil.h"
#include "platform/base/Clock.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileIo.h"
#include "platform/base/LeArchive.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <numeric>

// ---------------------------------------------------------------- the register

bool CRegister::Append(std::string_view bytes)
{
    if (IsFull())
        return false;
    // Remove leaves its last block in m_bytes, so this resize can keep old bytes in the new place;
    // Put then overwrites the whole record. bytes must not point into this register, as the resize
    // may move the storage.
    m_bytes.resize((std::size_t(m_count) + 1) * m_size, '\0');
    ++m_count;
    Put(m_count - 1, bytes);
    return true;
}

void CRegister::Put(int i, std::string_view bytes)
{
    if (!Contains(i))
        return;
    char* rec = At(i);
    // A longer input is cut to the record size, a shorter one filled up with zeros.
    const std::size_t n = std::min(bytes.size(), m_size);
    std::memcpy(rec, bytes.data(), n);
    std::memset(rec + n, 0, m_size - n);
}

void CRegister::Remove(int i)
{
    if (!Contains(i))
        return;
    char* rec = At(i);
    // Source and target overlap, hence memmove. Removing record 1 of 4 moves 4 - 1 - 1 = 2 records
    // down by one.
    std::memmove(rec, rec + m_size, std::size_t(m_count - 1 - i) * m_size);
    --m_count;
}

void CRegister::Clear()
{
    m_bytes.clear();
    m_count = 0;
    m_current = 0;
    m_modified = 0;
}

void CRegister::Assign(std::string_view records, int count)
{
    count = std::clamp(count, 0, kMaxCount);
    // records must hold at least count * m_size bytes. ParseRegister makes sure of it with
    // RecordsFit, which requires format.recordSize to equal m_size. Bytes after the last record
    // are not taken.
    m_bytes.assign(records.begin(), records.begin() + std::ptrdiff_t(std::size_t(count) * m_size));
    m_count = count;
}

void CRegister::ExchangeSort(const Less& less, int first, int last)
{
    if (last < 0 || last > m_count)
        last = m_count;
    first = std::max(first, 0);
    const int n = last - first;
    if (n < 2)
        return;
    // The keys as ranks, equal keys equal ranks.
    std::vector<int> byKey(static_cast<std::size_t>(n));
    std::iota(byKey.begin(), byKey.end(), first);
    std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) { return less(At(a), At(b)); });
    std::vector<std::uint32_t> ranks(static_cast<std::size_t>(n));
    std::uint32_t rank = 0;
    // A neighbour in sorted order gets the next rank only when its key is truly greater: keys B,
    // A, B become ranks 1, 0, 1. byKey holds positions in the register, while ranks is indexed
    // from first.
    for (std::size_t i = 0; i < byKey.size(); ++i) {
        if (i > 0 && less(At(byKey[i - 1]), At(byKey[i])))
            ++rank;
        ranks[std::size_t(byKey[i] - first)] = rank;
    }
    const std::vector<int> order = ExchangeSortOrder(std::move(ranks));
    // order[k] tells which old record comes to place k. The records are gathered in a second
    // buffer, since copying in place would overwrite some still to be read.
    std::vector<char> sorted(static_cast<std::size_t>(n) * m_size);
    for (int k = 0; k < n; ++k)
        std::memcpy(sorted.data() + std::size_t(k) * m_size, At(first + order[std::size_t(k)]), m_size);
    std::memcpy(At(first), sorted.data(), sorted.size());
}

std::vector<int> ExchangeSortOrder(std::vector<std::uint32_t> r)
{
    // The sort ends in rank order; what it decides is the order of equal ranks, and that
    // follows from where the smaller ranks stand, without running the sort:
    //
    // A pass k moves the items that are smaller than everything between k and them, each
    // to the place of the next such item, the smallest to k. So an item's moves depend on
    // the places of the items not above it alone, and the items of rank v and below move
    // among themselves as if the others were not there. Among those, an item of rank v
    // moves only when it stands at k: it then takes the place of the first smaller item,
    // which goes on. Counted over the passes, the copies of v behave like a queue read in
    // place order: a copy joins at its back, and each smaller item turns the queue by one
    // (its front to its back). The queue at the end is their order.
    const std::size_t n = r.size();
    // Ranks 1, 1, 0 give the order 2, 1, 0. Item 2 comes first; items 0 and 1 join the queue with
    // no smaller item before them, and the one behind them turns it once, to 1, 0. A stable sort
    // would give 2, 0, 1.
    std::vector<int> byRank(n);
    std::iota(byRank.begin(), byRank.end(), 0);
    std::stable_sort(byRank.begin(), byRank.end(), [&r](int a, int b) { return r[std::size_t(a)] < r[std::size_t(b)]; });
    // Places taken by smaller ranks, counted with a Fenwick tree.
    std::vector<int> tree(n + 1, 0);
    // The tree counts from 1, so place p is node p + 1, and p & (~p + 1) is the lowest set bit of
    // p. before(p) gives the number of taken places from 0 to p - 1.
    auto take = [&tree, n](std::size_t p) {
        for (++p; p <= n; p += p & (~p + 1))
            ++tree[p];
    };
    auto before = [&tree](std::size_t p) {
        int count = 0;
        for (; p > 0; p -= p & (~p + 1))
            count += tree[p];
        return count;
    };
    std::vector<int> order;
    order.reserve(n);
    std::deque<int> queue;
    auto turn = [&queue](int times) {
        if (queue.empty())
            return;
        // As many turns as the queue is long change nothing, so the remainder is enough.
        for (times %= int(queue.size()); times > 0; --times) {
            queue.push_back(queue.front());
            queue.pop_front();
        }
    };
    int smaller = 0;
    for (std::size_t first = 0; first < n;) {
        std::size_t last = first + 1;
        while (last < n && r[std::size_t(byRank[last])] == r[std::size_t(byRank[first])])
            ++last;
        if (last - first == 1) {
            order.push_back(byRank[first]);
        } else {
            queue.clear();
            // Smaller items ahead of the first copy would meet an empty queue, so counting starts
            // from there. The places within one rank ascend, so s - turned is never negative.
            int turned = before(std::size_t(byRank[first]));
            for (std::size_t i = first; i < last; ++i) {
                const int s = before(std::size_t(byRank[i]));
                turn(s - turned);
                turned = s;
                queue.push_back(byRank[i]);
            }
            turn(smaller - turned);
            order.insert(order.end(), queue.begin(), queue.end());
        }
        // These places are marked only after the group is ordered, because before() must count
        // strictly smaller ranks.
        for (std::size_t i = first; i < last; ++i)
            take(std::size_t(byRank[i]));
        smaller += int(last - first);
        first = last;
    }
    return order;
}

// ---------------------------------------------------------------- fields

std::string FieldText(const char* record, std::size_t offset, std::size_t size)
{
    const char* field = record + offset;
    // The last byte is kept for the NUL, so a field of 8 bytes gives at most 7 characters; size
    // must be at least 1.
    return std::string(field, strnlen(field, size - 1));
}

bool SetFieldText(char* record, std::size_t offset, std::size_t size, const std::string& text)
{
    const std::size_t n = std::min(text.size(), size - 1);
    // The comparison uses the cut text, so setting the same overlong text twice returns false the
    // second time. False means that the record was not touched.
    if (FieldText(record, offset, size) == std::string_view(text).substr(0, n))
        return false;
    std::memcpy(record + offset, text.data(), n);
    std::memset(record + offset + n, 0, size - n);
    return true;
}

int CompareFieldText(const char* a, const char* b, std::size_t offset, std::size_t size)
{
    const std::string ta = FieldText(a, offset, size);
    const std::string tb = FieldText(b, offset, size);
    // std::string compares its chars as unsigned.
    return ta.compare(tb);
}

std::uint32_t FieldU32(const char* record, std::size_t offset)
{
    // Unsigned bytes keep values above 127 from spreading their sign into the higher bits, and
    // reading them singly works at any alignment. Bytes 78 56 34 12 give 0x12345678.
    const auto* p = reinterpret_cast<const unsigned char*>(record + offset);
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

void SetFieldU32(char* record, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        record[offset + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

std::int32_t FieldI32(const char* record, std::size_t offset)
{
    return std::int32_t(FieldU32(record, offset));
}

void SetFieldI32(char* record, std::size_t offset, std::int32_t value)
{
    SetFieldU32(record, offset, std::uint32_t(value));
}

std::int16_t FieldI16(const char* record, std::size_t offset)
{
    const auto* p = reinterpret_cast<const unsigned char*>(record + offset);
    // Bytes FE FF give 0xFFFE, which is -2 as a signed value.
    return std::int16_t(std::uint16_t(p[0] | (p[1] << 8)));
}

void SetFieldI16(char* record, std::size_t offset, std::int16_t value)
{
    record[offset] = char(std::uint16_t(value) & 0xFF);
    record[offset + 1] = char(std::uint16_t(value) >> 8);
}

float FieldF32(const char* record, std::size_t offset)
{
    const std::uint32_t bits = FieldU32(record, offset);
    float value;
    // The bit pattern is copied, not the number converted, so the stored float comes back
    // unchanged.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void SetFieldF32(char* record, std::size_t offset, float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    SetFieldU32(record, offset, bits);
}

// ---------------------------------------------------------------- dates

std::string FormatRegisterDate(std::uint32_t t)
{
    std::string text;
    if (IsRegisterDate(t))
        theDateUtil.FormatTimeDate(std::int64_t(t), text);
    return text;
}

std::uint32_t ParseRegisterDate(const std::string& text)
{
    const std::int64_t t = theDateUtil.ParseDateToTime(text);
    // A time before 1970 or too large for 32 bits becomes 0, the value for no date.
    return t > 0 && t < 0xFFFFFFFFLL ? std::uint32_t(t) : 0u;
}

std::uint32_t RegisterToday()
{
    int day = 0, month = 0, year = 0;
    theDateUtil.GetToday(&day, &month, &year);
    const std::int64_t t = platform::fromLocalTime(year, month, day);
    return t > 0 && t < 0xFFFFFFFFLL ? std::uint32_t(t) : 0u;
}

// ---------------------------------------------------------------- files

bool RecordsFit(std::size_t available, std::size_t count, std::size_t recordSize, std::string& reason)
{
    // Dividing avoids the overflow that count * recordSize could have. In 250 bytes 2 records of
    // 100 fit; if 3 are announced, the message names record 3 as the one cut off.
    if (count == 0 || available / recordSize >= count)
        return true;
    reason = "le fichier se termine dans son " + std::to_string(available / recordSize + 1) +
             "e enregistrement (il en annonce " + std::to_string(count) + ").";
    return false;
}

bool ParseRegister(std::string_view bytes, const RegisterFormat& format, CRegister& reg,
                   std::string& header, std::string& reason)
{
    // A file of no bytes is accepted as an empty register with a header of zeros.
    if (bytes.empty()) {
        reg.Assign({}, 0);
        header.assign(format.headerSize, '\0');
        return true;
    }
    const std::size_t head = 4 + format.headerSize;
    if (bytes.size() < head) {
        reason = "le fichier se termine avant la fin de son en-t\xEAte.";
        return false;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned layout = unsigned(p[0] | (p[1] << 8));
    const std::size_t count = std::size_t(p[2] | (p[3] << 8));
    if (layout != format.layout) {
        reason = "ce n'est pas un fichier de ce registre (version " + std::to_string(layout) +
                 " au lieu de " + std::to_string(format.layout) + ").";
        return false;
    }
    if (!RecordsFit(bytes.size() - head, count, format.recordSize, reason))
        return false;
    // reg and header change only here, after the last check, so a refusal leaves them as they
    // were.
    header.assign(bytes.substr(4, format.headerSize));
    reg.Assign(bytes.substr(head), int(count));
    return true;
}

std::string BuildRegister(const RegisterFormat& format, std::string_view header, const CRegister& reg)
{
    platform::LeWriter w;
    w.reserve(4 + format.headerSize + reg.Records().size());
    w.u16(format.layout);
    w.u16(std::uint16_t(reg.Count()));
    // The header is cut or filled to headerSize, as ParseRegister looks for the first record at 4
    // + headerSize.
    const std::size_t n = std::min(header.size(), format.headerSize);
    w.bytes(header.data(), n);
    w.zeros(format.headerSize - n);
    w.bytes(reg.Records().data(), reg.Records().size());
    return w.buffer();
}

std::string RegisterRefusedText(const std::string& path, const std::string& reason)
{
    // reason must already be in the Windows code page; only the path is converted here.
    return "Le fichier " + platform::systemTextTo1252(path) + " est refus\xE9: " + reason;
}

std::string RegisterNotSavedText(const std::string& path, const std::string& error)
{
    return "Le fichier " + platform::systemTextTo1252(path) + " n'a pas pu \xEAtre enregistr\xE9: " +
           platform::systemTextTo1252(error) + "\nLe fichier reste tel qu'il \xE9tait.";
}

RegisterLoad ReadRegisterFile(const std::string& path,
                              const std::function<bool(std::string& bytes, std::string& reason)>& take,
                              std::string& message)
{
    // Missing sets no message, so a caller can tell a register not yet written from a refused one.
    if (path.empty() || !platform::fileExists(path))
        return RegisterLoad::Missing;
    std::string bytes;
    std::string error;
    if (!platform::readWholeFile(path, bytes, &error)) {
        message = RegisterRefusedText(path, "lecture impossible (" + platform::systemTextTo1252(error) + ").");
        return RegisterLoad::Refused;
    }
    std::string reason;
    if (!take(bytes, reason)) {
        message = RegisterRefusedText(path, reason);
        return RegisterLoad::Refused;
    }
    return RegisterLoad::Loaded;
}

RegisterLoad LoadRegisterFile(const std::string& path, const RegisterFormat& format, CRegister& reg,
                              std::string& header, std::string& message)
{
    return ReadRegisterFile(
        path, [&](std::string& bytes, std::string& reason) { return ParseRegister(bytes, format, reg, header, reason); },
        message);
}

bool SaveRegisterFile(const std::string& path, std::string_view bytes, std::string& message)
{
    std::string error;
    if (platform::writeFileAtomic(path, bytes, &error))
        return true;
    // message is set on failure only; after a success it keeps what it held.
    message = RegisterNotSavedText(path, error);
    return false;
}
