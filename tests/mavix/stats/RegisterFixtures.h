#pragma once
// Register files built from their fields: each record states its fields and code makes its
// bytes, so a fixture reads like the record it stands for. Texts are given as stored (DOS
// code page where the register keeps one); bytes after a text's NUL may be given too.

#include "platform/base/Clock.h"
#include "platform/base/LeArchive.h"

#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <vector>

// Fixtures name the fields they need and leave the others empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace regfix {

// While it lives, no file grows past `bytes`: a write beyond fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit tight = saved_;
        tight.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

// A text in a field of size bytes, then zeros, then `after` over the end of the field
// (bytes after the NUL that a reader must keep).
inline void Text(std::string& rec, std::size_t offset, std::size_t size, const std::string& text,
                 const std::string& after = {})
{
    std::memset(&rec[offset], 0, size);
    std::memcpy(&rec[offset], text.data(), std::min(text.size(), size));
    if (!after.empty())
        std::memcpy(&rec[offset + size - after.size()], after.data(), after.size());
}

inline void U32(std::string& rec, std::size_t offset, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        rec[offset + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}
inline void I16(std::string& rec, std::size_t offset, int v)
{
    rec[offset] = char(v & 0xFF);
    rec[offset + 1] = char((v >> 8) & 0xFF);
}
inline void F32(std::string& rec, std::size_t offset, float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    U32(rec, offset, bits);
}

// Local midnight of a date.
inline std::uint32_t Midnight(int day, int month, int year)
{
    return std::uint32_t(platform::fromLocalTime(year, month, day));
}

struct Address {
    std::string firstName, name, title, street, postCode, city, country, phone1, phone2, fax,
        mobile, email, homePage, remarks;
    std::string after;  // bytes at the end of the remarks field, after its NUL
};
inline std::string Bytes(const Address& a)
{
    std::string r(494, '\0');
    const std::string* texts[] = {&a.firstName, &a.name,  &a.title,  &a.street, &a.postCode,
                                  &a.city,      &a.country, &a.phone1, &a.phone2, &a.fax,
                                  &a.mobile,    &a.email, &a.homePage, &a.remarks};
    const std::size_t offsets[] = {0, 31, 62, 93, 124, 135, 166, 197, 218, 239, 260, 281, 332, 413, 494};
    for (int i = 0; i < 14; ++i)
        Text(r, offsets[i], offsets[i + 1] - offsets[i], *texts[i], i == 13 ? a.after : "");
    return r;
}

struct Training {
    std::string activity;
    std::uint32_t from = 0, to = 0;
    int theory = 0, practice = 0, persons = 0;
    std::string remarks;
    std::string after;  // at the end of the activity field
};
inline std::string Bytes(const Training& t)
{
    std::string r(148, '\0');
    Text(r, 0, 64, t.activity, t.after);
    U32(r, 64, t.from);
    U32(r, 68, t.to);
    U32(r, 72, std::uint32_t(t.theory));
    U32(r, 76, std::uint32_t(t.practice));
    U32(r, 80, std::uint32_t(t.persons));
    Text(r, 84, 64, t.remarks);
    return r;
}

struct Item {
    int kind = 0;
    std::string article, user, seller, firstLine, serial, secondLine, secondSerial, details;
    int lastMonth = 0, lastYear = 0, nextMonth = 0, nextYear = 0;
    float price = 0, revision = 0;
    std::string remarks;
    int warn = 0;
    std::string after;  // at the end of the article field
};
inline std::string Bytes(const Item& it)
{
    std::string r(357, '\0');
    r[0] = char(it.kind);
    Text(r, 1, 61, it.article, it.after);
    Text(r, 62, 21, it.user);
    Text(r, 83, 31, it.seller);
    Text(r, 114, 31, it.firstLine);
    Text(r, 145, 21, it.serial);
    Text(r, 166, 31, it.secondLine);
    Text(r, 197, 21, it.secondSerial);
    Text(r, 218, 61, it.details);
    I16(r, 279, it.lastMonth);
    I16(r, 281, it.lastYear);
    I16(r, 283, it.nextMonth);
    I16(r, 285, it.nextYear);
    F32(r, 287, it.price);
    F32(r, 291, it.revision);
    Text(r, 295, 61, it.remarks);
    r[356] = char(it.warn);
    return r;
}

struct Certificate {
    std::string category, description;
    std::uint32_t date = 0;
    std::string instructor;
    float cost = 0;
    std::string remarks;
    std::string after;  // at the end of the description field
};
inline std::string Bytes(const Certificate& c)
{
    std::string r(177, '\0');
    Text(r, 0, 16, c.category);
    Text(r, 16, 61, c.description, c.after);
    U32(r, 77, c.date);
    Text(r, 81, 31, c.instructor);
    F32(r, 112, c.cost);
    Text(r, 116, 61, c.remarks);
    return r;
}

struct Trip {
    std::uint32_t from = 0, to = 0;
    int firstDive = 0, lastDive = 0;
    std::string destination, remarks;
    std::string after;  // at the end of the remarks field
};
inline std::string Bytes(const Trip& t)
{
    std::string r(656, '\0');
    U32(r, 0, t.from);
    U32(r, 4, t.to);
    U32(r, 8, std::uint32_t(t.firstDive));
    U32(r, 12, std::uint32_t(t.lastDive));
    Text(r, 16, 61, t.destination);
    Text(r, 77, 579, t.remarks, t.after);
    return r;
}
// The same trip in the older 232-byte form.
inline std::string LegacyBytes(const Trip& t)
{
    std::string r(232, '\0');
    U32(r, 0, t.from);
    U32(r, 4, t.to);
    U32(r, 8, std::uint32_t(t.firstDive));
    U32(r, 12, std::uint32_t(t.lastDive));
    Text(r, 16, 61, t.destination);
    Text(r, 77, 155, t.remarks, t.after);
    return r;
}

// A file: layout word, count, header, records.
template <class Rec>
std::string File(int layout, const std::vector<Rec>& records, const std::string& header = {})
{
    platform::LeWriter w;
    w.u16(std::uint16_t(layout));
    w.u16(std::uint16_t(records.size()));
    w.bytes(header.data(), header.size());
    for (const Rec& r : records) {
        const std::string b = Bytes(r);
        w.bytes(b.data(), b.size());
    }
    return w.buffer();
}
// The owner lines of an .inf as stored.
inline std::string Owner(const std::string& diver, const std::string& club)
{
    std::string h(122, '\0');
    Text(h, 0, 61, diver);
    Text(h, 61, 61, club);
    return h;
}
// A .trp: the count, the layout mark 2.0 and 656-byte trips, or (legacy) the count and
// 232-byte trips.
inline std::string TripFile(const std::vector<Trip>& trips, bool legacy = false)
{
    platform::LeWriter w;
    w.u16(std::uint16_t(trips.size()));
    if (!legacy)
        w.f32(2.0f);
    for (const Trip& t : trips) {
        const std::string b = legacy ? LegacyBytes(t) : Bytes(t);
        w.bytes(b.data(), b.size());
    }
    return w.buffer();
}
inline std::string LegacyTripFile(const std::vector<Trip>& trips) { return TripFile(trips, true); }

} // namespace regfix
