/*
 * Takes a received dump from raw bytes to dives in the logbook. DecodeDump has to come first: it
 * decodes the buffer, notes the newest dive of theLogbook, finds where the new dives begin and
 * renews the computer's texts here and in theSettings. NewDiveRows then shows the new dives and
 * ImportNewDives stores them; both run from m_firstNew to m_decoded. ConvertDive is the shared
 * step that turns a dump dive into a record, for the comparison as well as for the import.
 */
#include "mavix/tools/TransferData.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/ComputerTypes.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveRecord.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/core/Units.h"
#include "platform/base/FileIo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr unsigned kImperial = 62775;
constexpr unsigned kMetric = 62776;
constexpr unsigned kOn = 62777;
constexpr unsigned kOff = 62778;

// The nine texts in the order of CTransferData::Text.
std::string CAppSettings::* const kSettingsTexts[CTransferData::kTexts] = {
    &CAppSettings::m_lastSerNum,     &CAppSettings::m_lastComputerType,
    &CAppSettings::m_lastDiveCount,  &CAppSettings::m_lastBattery,
    &CAppSettings::m_lastBeeper,     &CAppSettings::m_lastUnitSystem,
    &CAppSettings::m_lastPpO2,       &CAppSettings::m_lastReserve,
    &CAppSettings::m_lastBreathing};

// Results are cut at 63 characters, so it suits short numbers and units only.
template <class... Args>
std::string Format(const char* format, Args... args)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// For these types the first two sample bytes are the gas word and not profile data, which
// ConvertDive must split off.
bool CarriesGasWord(int type)
{
    return theComputerTypes.IsNitrox(type) || theComputerTypes.IsOxygen(type);
}

} // namespace

CTransferData::CTransferData() : m_dump(std::make_unique<CCorvexDump>())
{
    // Until a dump is decoded the texts are those kept from the last download.
    for (int i = 0; i < kTexts; ++i)
        m_texts[i] = theSettings.*kSettingsTexts[i];
    // atoi stops at the first character that is no digit, so "87.5 %" gives 87.
    if (!m_texts[Batterie].empty())
        m_batteryPercent = std::atoi(m_texts[Batterie].c_str());
}

CTransferData::~CTransferData() = default;

bool CTransferData::DecodeDump(std::span<std::uint8_t> buffer)
{
    // Both the raw copy and the decoder need a full dump, so the size is checked before either
    // touches the buffer.
    if (buffer.size() < CCorvexDump::kDumpSize)
        return false;
    // The copy is a help for the curious; a copy that cannot be written is no reason to
    // stop the download.
    if (theSettings.m_rawDump != 0)
        platform::writeFileAtomic(
            kRawCopyName,
            std::string_view(reinterpret_cast<const char*>(buffer.data()), CCorvexDump::kDumpSize));

    const int n = m_dump->Decode(buffer);
    // Leaves the results of an earlier dump and the settings as they were.
    if (n < 0)
        return false;
    m_decoded = n;

    m_logbookCount = theLogbook.m_diveCount;
    // With an empty logbook the newest-dive members are not set; FindFirstNewDive returns before
    // it would use them.
    if (m_logbookCount > 0) {
        DiveRecord newest;
        theLogbook.GetDive(newest, m_logbookCount);
        m_newestDate = newest.date;
        m_newestStart = newest.startTime;
        m_newestStamp = newest.computerStamp;
        m_computerId = theLogbook.GetComputerId();
    }
    m_serial = m_dump->GetSerial();
    FindFirstNewDive(n);
    BuildTexts();
    for (int i = 0; i < kTexts; ++i)
        theSettings.*kSettingsTexts[i] = m_texts[i];
    return true;
}

void CTransferData::BuildTexts()
{
    m_dump->GetComputerInfo(m_info);
    const DumpInfo& info = m_info;
    m_texts[SerNum] = std::to_string(info.serial);
    m_texts[CTyp] = std::to_string(info.modelCode);
    m_texts[AnzTG] = std::to_string(info.totalDives);
    m_texts[Batterie] = Format("%.1f %%", static_cast<double>(info.battery));
    m_batteryPercent = static_cast<int>(info.battery);
    m_texts[Beeper] = StringTable::Load(info.alarmOn ? kOn : kOff);
    m_texts[ZSys] = StringTable::Load(info.imperial ? kImperial : kMetric);
    m_texts[PpO2] = theComputerTypes.IsNitrox(info.modelCode)
                        ? Format("%.2f bar", static_cast<double>(info.maxPpO2))
                        : std::string();
    // Both texts are emptied for models without air integration, otherwise values of a computer
    // read earlier would stay on show.
    if (theComputerTypes.HasAirIntegration(info.modelCode)) {
        m_texts[Reserve] = Format("%d bar", info.airReserve);
        m_texts[Atmung] = Format("%d %%", info.breathingSensitivity);
    } else {
        m_texts[Reserve].clear();
        m_texts[Atmung].clear();
    }
}

// Converts the dive first, so that date, time and stamp are compared in the form the logbook
// stores. An equal stamp means the dive is already there.
bool CTransferData::IsNew(const DumpDive& dive, bool newestHasDate) const
{
    DiveRecord rec;
    CLogbook::InitDive(rec);
    ConvertDive(dive, rec);
    if (rec.computerStamp == m_newestStamp)
        return false;
    // A newest dive without a date orders nothing: only its stamp ends the new dives.
    if (!newestHasDate)
        return true;
    if (rec.date < m_newestDate)
        return false;
    // On the same day only a later start is new. With the newest dive at minute 600, a dive at 600
    // is old and one at 601 is new.
    return !(rec.date == m_newestDate && rec.startTime <= m_newestStart);
}

void CTransferData::FindFirstNewDive(int n)
{
    m_firstNew = -1;
    m_found = false;
    if (n <= 0)
        return;
    if (m_logbookCount == 0) {
        m_firstNew = 0;
        m_found = true;
        return;
    }
    const bool newestHasDate = CDateUtil::IsValidDayNumber(m_newestDate);
    // Walks back from the last dive and stops at the first one that is not new, so the new dives
    // are an unbroken run at the end. With five dives of which 3 and 4 are new, m_firstNew ends as
    // 3; if dive 4 is already known it stays -1.
    for (int i = n - 1; i >= 0; --i) {
        DumpDive dive;
        m_dump->GetDive(dive, i);
        if (!IsNew(dive, newestHasDate))
            break;
        m_firstNew = i;
        m_found = true;
    }
}

// Expects an initialised record: flags are only added to, and without a profile the raw fields are
// left as they came in.
void CTransferData::ConvertDive(const DumpDive& d, DiveRecord& rec)
{
    rec.date = static_cast<std::uint32_t>(d.dayNumber);
    rec.startTime = d.startMinute;
    rec.surfaceInterval = d.surfaceInterval;
    rec.diveTime = d.diveTime;
    rec.pressureUsed = d.pressureDrop;
    // A missing pressure drop is marked twice, by the empty value and by bit 0 of the flags.
    if (d.pressureDrop == DiveRecord::kEmpty)
        rec.flags |= 0x01;
    rec.alarmBits = d.alarmBits;
    rec.computerStamp = d.clockStamp;
    rec.computerType = d.modelCode;
    rec.altitudeClass = d.altitudeClass;
    rec.waterTemperature = d.waterTemperature;
    rec.maxDepth = d.maxDepth;

    int length = d.profileLength;
    const bool gasWord = CarriesGasWord(rec.computerType);
    // A gas word needs two sample bytes; a shorter profile is no profile.
    if (gasWord && length < 19)
        length = 0;
    rec.rawLength = static_cast<std::int16_t>(length);
    if (length == 0)
        return;
    rec.rawHead = d.headerByte;
    std::memcpy(rec.rawHeader, d.headerWords, sizeof rec.rawHeader);
    if (gasWord) {
        rec.gasWord = static_cast<std::uint16_t>(d.samples[0] | (d.samples[1] << 8));
        // The length counts more than samples: 1 head byte and 16 header bytes, plus 2 for the gas
        // word. A length of 117 copies 98 bytes here, starting behind the gas word, and 100 in the
        // other branch.
        std::memcpy(rec.rawData, d.samples + 2, static_cast<std::size_t>(length - 19));
    } else {
        std::memcpy(rec.rawData, d.samples, static_cast<std::size_t>(length - 17));
    }
}

bool CTransferData::ImportDive(int index)
{
    DiveRecord rec;
    CLogbook::InitDive(rec);
    // The defaults go in before the conversion, so that values from the dump win over them.
    theLogbook.ApplyNewDiveDefaults(rec);
    DumpDive dive;
    m_dump->GetDive(dive, index);
    ConvertDive(dive, rec);
    // Decoding reads the raw bytes ConvertDive has just placed, and must be done before the record
    // is inserted.
    if (rec.rawLength != 0)
        theLogbook.DecodeProfile(rec, theComputerTypes.IsOxygen(rec.computerType) != 0);
    return theLogbook.InsertDive(rec);
}

int CTransferData::ImportNewDives()
{
    int imported = 0;
    if (m_firstNew >= 0) {
        for (int i = m_firstNew; i < m_decoded; ++i) {
            // Stops at the first dive the logbook refuses, so the stored ones are a run without
            // gaps from m_firstNew on.
            if (!ImportDive(i))
                break;
            ++imported;
        }
        // The logbook takes over the serial number only once a dive of this computer is really in
        // it.
        if (imported > 0)
            theLogbook.SetComputerId(m_serial);
    }
    // Set even when nothing was imported.
    m_accepted = true;
    return imported;
}

std::vector<CTransferData::Row> CTransferData::NewDiveRows() const
{
    std::vector<Row> rows;
    // Without a new dive m_firstNew is -1, which must not reach the loop as an index.
    if (!m_found)
        return rows;
    int number = 1;
    // Numbers go on from the last dive of the logbook: after 120 the rows show 121, 122 and so on.
    // They are for display only; nothing is stored here.
    if (m_logbookCount > 0)
        number = theLogbook.GetDiveNumber(m_logbookCount) + 1;
    const bool imperial = m_info.imperial != 0;
    for (int i = m_firstNew; i < m_decoded; ++i) {
        DumpDive d;
        m_dump->GetDive(d, i);
        Row row;
        row[0] = Format("%5d", number++);
        row[1] = theDateUtil.FormatDateLong(static_cast<std::uint32_t>(d.dayNumber));
        int hours = 0;
        int minutes = 0;
        theDateUtil.SplitMinutes(hours, minutes, d.startMinute);
        row[2] = Format("%02d:%02d", hours, minutes);
        // The units follow the dive computer's own setting, not the program's. Depth is held in
        // hundredths, so 1830 shows as "18.3 m".
        row[3] = imperial
                     ? Format("%.0f ft", theUnits.MetresToFeet(static_cast<float>(d.maxDepth * 0.01)))
                     : Format("%.1f m", d.maxDepth * 0.01);
        row[4] = Format("%d Min.", d.diveTime);
        // Without a pressure drop the cell stays empty instead of showing the marker as a number.
        if (d.pressureDrop != DiveRecord::kEmpty)
            row[5] = imperial
                         ? Format("%d psi", theUnits.BarToPsi(static_cast<float>(d.pressureDrop * 0.01)))
                         : Format("%.0f bar", d.pressureDrop * 0.01);
        if (d.profileLength != 0)
            row[6].push_back('*');
        rows.push_back(row);
    }
    return rows;
}
