/*
 * Moves one dive between its logbook block and memory, and derives a few values from its fields.
 * Load and Save walk the same fields in the same order, so a change to one needs the same change
 * in the other. Texts pass through TDiveText, which holds the bytes read beside the translated
 * text so that Save can write them back untouched. A successful Load leaves the reader just behind
 * the profile, where the next dive begins.
 */
#include "kovenwin/core/DiveRec.h"

#include "kovenwin/core/OemTable.h"
#include "platform/base/Clock.h"
#include "platform/base/DateFormat.h"
#include "platform/base/LeArchive.h"

#include <algorithm>
#include <cstdio>

namespace {

// Day numbers of 1 January 1950 and 28 February 1900: dates before 1950 were written by
// programs that counted two-digit years, and move one century on.
constexpr std::uint32_t kFirstDayOf1950 = 127835;
// 1900 had no 29 February but 2000 had one, so the century step depends on the side of that day:
// 109631 + 36524 = 146155 is 28 February 2000, and 109632 (1 March 1900) + 36525 = 146157 is 1
// March 2000.
constexpr std::uint32_t kLastDayOfFebruary1900 = 109631;

std::string readText(platform::LeReader& in)
{
    const std::size_t n = in.u8();
    // Only bytes that are really there are allocated and read. Skipping the missing rest makes the
    // reader fail, which Load tests after the fields.
    std::string bytes(std::min(n, in.remaining()), '\0');
    in.bytes(bytes.data(), bytes.size());
    if (bytes.size() < n)
        in.skip(n - bytes.size());  // sets the failure
    return bytes;
}

void writeText(platform::LeWriter& out, const TDiveText& text, bool translate)
{
    out.countedText(text.fileBytes(translate));
}

} // namespace

void TDiveText::set(std::string_view text)
{
    // The cut comes before the comparison, so a longer text whose first 255 bytes equal the
    // present text counts as unchanged.
    text = text.substr(0, std::min(text.size(), kMaxLength));
    if (text == text_)
        return;
    text_.assign(text);
    unchanged_ = false;
    read_.clear();
}

void TDiveText::load(std::string_view fileBytes, bool translate)
{
    read_.assign(fileBytes.substr(0, std::min(fileBytes.size(), kMaxLength)));
    text_ = translate ? OemToAnsiText(read_) : read_;
    unchanged_ = true;
}

std::string TDiveText::fileBytes(bool translate) const
{
    // DOS 0x8E and 0xC0 both show as 0xC0, and translating back gives 0x8E, so a 0xC0 from the
    // file survives only through read_.
    if (unchanged_)
        return read_;
    return translate ? AnsiToOemText(text_) : text_;
}

std::unique_ptr<TDiveRec> TDiveRec::Create()
{
    auto dive = std::make_unique<TDiveRec>();
    dive->Date = platform::todayDayNumber();
    const platform::LocalTime now = platform::localNow();
    dive->Time = static_cast<std::int16_t>(now.hour * 60 + now.minute);
    // 0 would pass for a real measurement, so the fields still to be typed in get the empty value.
    // Stamp stays 0, which marks the dive as typed.
    dive->Interval = kEmpty;
    dive->AirTemp = kEmpty;
    dive->TankVolume = kEmpty;
    dive->MaxDepth = kEmpty;
    dive->DiveTime = kEmpty;
    dive->MinTemp = kEmpty;
    dive->AirUsed = kEmpty;
    return dive;
}

std::unique_ptr<TDiveRec> TDiveRec::Load(platform::LeReader& in, bool translate, std::string* reason)
{
    auto dive = std::make_unique<TDiveRec>();
    TDiveRec& d = *dive;
    in.u16();  // the tag
    d.Date = in.i32();
    // Read unsigned, a negative date is huge and is not moved by a century.
    const std::uint32_t date = static_cast<std::uint32_t>(d.Date);
    if (date != 0 && date < kFirstDayOf1950)
        d.Date += date <= kLastDayOfFebruary1900 ? 36524 : 36525;
    d.Time = in.i16();
    d.Location.load(readText(in), translate);
    d.Site.load(readText(in), translate);
    d.AltitudeClass = in.u8();
    d.Interval = in.i16();
    d.Weather = in.u8();
    d.AirTemp = in.i16();
    d.Suit = in.u8();
    d.TankVolume = in.i16();
    d.MaxDepth = in.i16();
    d.DiveTime = in.i16();
    d.MinTemp = in.i16();
    d.AirUsed = in.i16();
    d.DiveType = in.u16();
    d.Activity = in.u16();
    d.OtherActivity.load(readText(in), translate);
    d.Buddy.load(readText(in), translate);
    d.Remarks.load(readText(in), translate);
    d.Alarms = in.u16();
    d.Number = in.i16();
    d.Stamp = in.i32();
    d.ComputerType = in.u16();
    d.Replayed = in.u8();
    d.ReplaySummary = in.u8();
    d.Extra = in.u32();
    const std::int16_t length = in.i16();
    if (in.failed()) {
        if (reason)
            *reason = "it ends inside the dive's fields";
        return nullptr;
    }
    // The sign is tested before the cast to size_t, which would turn -1 into an enormous length.
    if (length < 0) {
        if (reason)
            *reason = "its profile has the negative length " + std::to_string(length);
        return nullptr;
    }
    if (static_cast<std::size_t>(length) > in.remaining()) {
        if (reason)
            *reason = "its profile of " + std::to_string(length) + " bytes runs past the end of the file";
        return nullptr;
    }
    d.Profile.resize(static_cast<std::size_t>(length));
    in.bytes(d.Profile.data(), d.Profile.size());
    return dive;
}

void TDiveRec::Save(platform::LeWriter& out, bool translate) const
{
    out.u16(kTag);
    out.i32(Date);
    out.i16(Time);
    writeText(out, Location, translate);
    writeText(out, Site, translate);
    out.u8(AltitudeClass);
    out.i16(Interval);
    out.u8(Weather);
    out.i16(AirTemp);
    out.u8(Suit);
    out.i16(TankVolume);
    out.i16(MaxDepth);
    out.i16(DiveTime);
    out.i16(MinTemp);
    out.i16(AirUsed);
    out.u16(DiveType);
    out.u16(Activity);
    writeText(out, OtherActivity, translate);
    writeText(out, Buddy, translate);
    writeText(out, Remarks, translate);
    out.u16(Alarms);
    out.i16(Number);
    out.i32(Stamp);
    out.u16(ComputerType);
    out.u8(Replayed);
    out.u8(ReplaySummary);
    out.u32(Extra);
    // The length word is signed: a longer block than it can count is cut, so that the
    // file stays readable.
    const std::size_t length = std::min<std::size_t>(Profile.size(), 32767);
    out.i16(static_cast<std::int16_t>(length));
    out.bytes(Profile.data(), length);
}

bool TDiveRec::HasDate() const
{
    const std::uint32_t date = static_cast<std::uint32_t>(Date);
    return date != 0 && date < kNoDateFrom;
}

std::string TDiveRec::NumberText() const
{
    char buf[16];
    // 7 gives "0007", 12345 stays "12345" and -5 stays "-5".
    std::snprintf(buf, sizeof buf, Number >= 0 && Number < 10000 ? "%04d" : "%d", Number);
    std::string text = buf;
    if (HasProfile())
        text += '\xBB';
    return text;
}

std::string TDiveRec::CompanionBlock() const
{
    // A block of any other size is replaced by a cleared one, so the caller can rely on exactly
    // 550 bytes.
    return Companion.size() == kCompanionBytes ? Companion : ClearedCompanionBlock();
}

std::string TDiveRec::ClearedCompanionBlock()
{
    std::string block(kCompanionBytes, '\0');
    for (std::size_t at : {256u, 258u, 266u}) {  // weights, visibility, tank start pressure
        // FF 7F is 32767 with the low byte first, the same empty value as kEmpty.
        block[at] = '\xFF';
        block[at + 1] = '\x7F';
    }
    return block;
}
