#include "mavix/stats/RegisterFile.h"

#include "mavix/core/DateUtil.h"
#include "platform/base/Clock.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileIo.h"
#include "platform/base/LeArchive.h"

#include <algorithm>
#include <cstring>
#include <numeric>

// ---------------------------------------------------------------- the register

bool CRegister::Append(std::string_view bytes)
{
    if (IsFull())
        return false;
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
    const std::size_t n = std::min(bytes.size(), m_size);
    std::memcpy(rec, bytes.data(), n);
    std::memset(rec + n, 0, m_size - n);
}

void CRegister::Remove(int i)
{
    if (!Contains(i))
        return;
    char* rec = At(i);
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
    for (std::size_t i = 0; i < byKey.size(); ++i) {
        if (i > 0 && less(At(byKey[i - 1]), At(byKey[i])))
            ++rank;
        ranks[std::size_t(byKey[i] - first)] = rank;
    }
    const std::vector<int> order = ExchangeSortOrder(std::move(ranks));
    std::vector<char> sorted(static_cast<std::size_t>(n) * m_size);
    for (int k = 0; k < n; ++k)
        std::memcpy(sorted.data() + std::size_t(k) * m_size, At(first + order[std::size_t(k)]), m_size);
    std::memcpy(At(first), sorted.data(), sorted.size());
}

std::vector<int> ExchangeSortOrder(std::vector<std::uint32_t> r)
{
    // The sort swaps place k with every later place j whose rank is below the rank at k
    // by then. Those places are found with the smallest rank of each block of places:
    // a block whose smallest rank is not below is passed over whole. A swap only raises
    // the rank at j (the place k is never looked at again), so a block's smallest rank
    // may lie too low, never too high; a block is scanned only when it might hold a
    // smaller rank, and its smallest rank is made exact as it is scanned.
    const std::size_t n = r.size();
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    constexpr std::size_t kBlock = 64;
    const std::size_t blocks = (n + kBlock - 1) / kBlock;
    std::vector<std::uint32_t> blockMin(blocks, UINT32_MAX);
    for (std::size_t i = 0; i < n; ++i)
        blockMin[i / kBlock] = std::min(blockMin[i / kBlock], r[i]);

    // The first place from p on whose rank is below v; n when none.
    auto findBelow = [&](std::size_t p, std::uint32_t v) -> std::size_t {
        if (p >= n)
            return n;
        const std::size_t block = p / kBlock;
        const std::size_t blockEnd = std::min(n, (block + 1) * kBlock);
        for (; p < blockEnd; ++p)
            if (r[p] < v)
                return p;
        for (std::size_t b = block + 1; b < blocks; ++b) {
            if (blockMin[b] >= v)
                continue;
            const std::size_t lo = b * kBlock;
            const std::size_t hi = std::min(n, lo + kBlock);
            std::uint32_t smallest = UINT32_MAX;
            std::size_t found = n;
            for (std::size_t i = lo; i < hi; ++i) {
                smallest = std::min(smallest, r[i]);
                if (found == n && r[i] < v)
                    found = i;
            }
            blockMin[b] = smallest;
            if (found != n)
                return found;
        }
        return n;
    };

    for (std::size_t k = 0; k + 1 < n; ++k) {
        for (std::size_t j = findBelow(k + 1, r[k]); j < n; j = findBelow(j + 1, r[k])) {
            std::swap(r[k], r[j]);
            std::swap(order[k], order[j]);
        }
    }
    return order;
}

// ---------------------------------------------------------------- fields

std::string FieldText(const char* record, std::size_t offset, std::size_t size)
{
    const char* field = record + offset;
    return std::string(field, strnlen(field, size - 1));
}

bool SetFieldText(char* record, std::size_t offset, std::size_t size, const std::string& text)
{
    const std::size_t n = std::min(text.size(), size - 1);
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
    return t > 0 && t < 0xFFFFFFFFLL ? std::uint32_t(t) : 0u;
}

std::uint32_t RegisterToday()
{
    const platform::LocalTime now = platform::localNow();
    const std::int64_t t = platform::fromLocalTime(now.year, now.month, now.day);
    return t > 0 && t < 0xFFFFFFFFLL ? std::uint32_t(t) : 0u;
}

// ---------------------------------------------------------------- files

bool RecordsFit(std::size_t available, std::size_t count, std::size_t recordSize, std::string& reason)
{
    if (count == 0 || available / recordSize >= count)
        return true;
    reason = "le fichier se termine dans son " + std::to_string(available / recordSize + 1) +
             "e enregistrement (il en annonce " + std::to_string(count) + ").";
    return false;
}

bool ParseRegister(std::string_view bytes, const RegisterFormat& format, CRegister& reg,
                   std::string& header, std::string& reason)
{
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
    const std::size_t n = std::min(header.size(), format.headerSize);
    w.bytes(header.data(), n);
    w.zeros(format.headerSize - n);
    w.bytes(reg.Records().data(), reg.Records().size());
    return w.buffer();
}

std::string RegisterRefusedText(const std::string& path, const std::string& reason)
{
    return "Le fichier " + platform::systemTextTo1252(path) + " est refus\xE9: " + reason;
}

std::string RegisterNotSavedText(const std::string& path, const std::string& error)
{
    return "Le fichier " + platform::systemTextTo1252(path) + " n'a pas pu \xEAtre enregistr\xE9: " +
           platform::systemTextTo1252(error) + "\nLe fichier reste tel qu'il \xE9tait.";
}

RegisterLoad LoadRegisterFile(const std::string& path, const RegisterFormat& format, CRegister& reg,
                              std::string& header, std::string& message)
{
    if (path.empty() || !platform::fileExists(path))
        return RegisterLoad::Missing;
    std::string bytes;
    std::string error;
    if (!platform::readWholeFile(path, bytes, &error)) {
        message = RegisterRefusedText(path, "lecture impossible (" + platform::systemTextTo1252(error) + ").");
        return RegisterLoad::Refused;
    }
    std::string reason;
    if (!ParseRegister(bytes, format, reg, header, reason)) {
        message = RegisterRefusedText(path, reason);
        return RegisterLoad::Refused;
    }
    return RegisterLoad::Loaded;
}

bool SaveRegisterFile(const std::string& path, std::string_view bytes, std::string& message)
{
    std::string error;
    if (platform::writeFileAtomic(path, bytes, &error))
        return true;
    message = RegisterNotSavedText(path, error);
    return false;
}
