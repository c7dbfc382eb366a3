/*
 * Keeps the state of the open logbook: it resets it, derives the companion file paths, finds dives
 * and their raw tails, and refills the tank volume list. ResetState sets the object's own members
 * and the two refill flags; Reset adds the shared lists, the default file name from the string
 * table and the print range hook. Dives are numbered from 1 while m_dives counts from 0, and
 * m_diveCount, not the vector's size, says how many exist.
 */
#include "mavix/core/Logbook.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/ComputerTypes.h"
#include "mavix/core/CountedStrings.h"
#include "mavix/core/DiveFields.h"
#include "mavix/core/StringTable.h"
#include "platform/base/Paths.h"

#include <cstring>

int theViewListRefill = 0;
int theProfileListRefill = 0;

CLogbook theLogbook;

void (*CLogbook::s_resetPrintRange)() = nullptr;

namespace {

CCountedStrings* const kLoadLists[] = {&thePlaces, &theSites, &theTankVolumes,
                                       &thePartners, &theOtherActivities, &theSuitModels};

} // namespace

// Before the first new or open the logbook is already an empty one, so that a save can
// never write a header of version 0.
CLogbook::CLogbook()
{
    // Reset would be wrong here: theLogbook is a global, and the order in which globals of
    // different source files are constructed is not fixed, so the lists may not exist yet.
    ResetState();
}

void CLogbook::InitDive(DiveRecord& rec)
{
    // Zero suits texts, bit fields and codes where 0 means none. The fields set to kEmpty below
    // need it because 0 would be a real reading, such as midnight or 0 degrees.
    std::memset(&rec, 0, sizeof rec);
    rec.kind = DiveRecord::kKind;
    rec.date = DiveRecord::kNoDate;
    rec.startTime = DiveRecord::kEmpty;
    rec.surfaceInterval = DiveRecord::kEmpty;
    rec.airTemperature = DiveRecord::kEmpty;
    rec.tankVolume = DiveRecord::kEmpty;
    rec.maxDepth = DiveRecord::kEmpty;
    rec.diveTime = DiveRecord::kEmpty;
    rec.waterTemperature = DiveRecord::kEmpty;
    rec.pressureUsed = DiveRecord::kEmpty;
    rec.weights = DiveRecord::kEmpty;
    rec.visibility = DiveRecord::kEmpty;
    rec.tankStartPressure = DiveRecord::kEmpty;
    rec.diveNumber = 0;
    rec.tankMaterial = 0;
}

void CLogbook::ResetState()
{
    m_previewRefresh = 1;
    m_meanConsumption = 0.0f;
    m_diveCount = 0;
    m_currentDive = 0;
    m_firstDiveNumber = 1;
    m_modified = 0;
    m_totalDiveTime = 0;
    theViewListRefill = 1;
    theProfileListRefill = 1;

    // One cleared record stays in the vector although the dive count is 0, so the size alone does
    // not prove that a dive exists.
    m_dives.assign(1, DiveRecord{});
    InitDive(m_dives[0]);

    m_version = kVersion;
    m_computerId = 0;
    m_headerCount = 0;
    m_headerWordA = 100;
    m_headerWordB = 20;

    m_logbookPath = "sansnom.log";
    m_infPath.clear();
    m_prgPath.clear();
    m_trpPath.clear();
    m_addPath.clear();
    m_addExisted = false;
    m_hasFile = false;
    m_rawTails.clear();
}

// Builds a lookup key from the raw download fields of a dive. Each number is written low byte
// first in a fixed width, so no separators are needed: 25 bytes of fields and 1600 of raw data
// make 1625. Edits to place, notes or dive number leave the key alone, but a change to rawLayout,
// gasWord or the raw data makes an existing tail unfindable.
std::string CLogbook::RawTailKey(const DiveRecord& rec)
{
    std::string key;
    key.reserve(8 + 19 + DiveRecord::kRawDataSize);
    const auto put = [&key](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            key.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put(rec.computerStamp, 4);
    put(rec.computerType, 1);
    put(rec.rawLayout, 1);
    put(rec.rawHead, 1);
    for (std::uint16_t word : rec.rawHeader)
        put(word, 2);
    put(rec.gasWord, 2);
    key.append(reinterpret_cast<const char*>(rec.rawData), DiveRecord::kRawDataSize);
    return key;
}

const std::string* CLogbook::RawTailOf(const DiveRecord& rec) const
{
    // With no tails stored, this saves building a key of over 1600 bytes. A returned pointer leads
    // into m_rawTails and is invalid once ResetState has cleared the map.
    if (m_rawTails.empty())
        return nullptr;
    const auto found = m_rawTails.find(RawTailKey(rec));
    return found == m_rawTails.end() ? nullptr : &found->second;
}

void CLogbook::Reset()
{
    ResetState();
    for (CCountedStrings* list : kLoadLists) {
        list->Clear();
        list->Init(1);
    }
    // Must follow ResetState, which sets "sansnom.log"; that name remains if the string is not
    // found.
    StringTable::Find(62588, m_logbookPath);
    if (s_resetPrintRange)
        s_resetPrintRange();
}

// Call this after m_logbookPath is set, as all four paths derive from it. It also records the
// logbook as the last one used.
void CLogbook::MakeCompanionPaths()
{
    // A companion that exists beside the logbook in another letter case is that file.
    const std::string name = platform::splitPath(m_logbookPath).name;
    m_infPath = platform::besideFile(m_logbookPath, name + ".inf");
    m_prgPath = platform::besideFile(m_logbookPath, name + ".prg");
    m_trpPath = platform::besideFile(m_logbookPath, name + ".trp");
    m_addPath = platform::besideFile(m_logbookPath, name + ".add");
    theSettings.m_lastLogbook = m_logbookPath;
}

bool CLogbook::HasGasWord(const DiveRecord& rec)
{
    // A layout fixed in the record outranks the type table: a nitrox type with kLayoutPlain has no
    // gas word.
    if (rec.rawLayout == DiveRecord::kLayoutGasWord)
        return true;
    if (rec.rawLayout == DiveRecord::kLayoutPlain)
        return false;
    return theComputerTypes.IsNitrox(rec.computerType) || theComputerTypes.IsOxygen(rec.computerType);
}

const DiveRecord* CLogbook::DiveAt(int dive) const
{
    // Both bounds matter, since count and vector size can differ. Dive 1 is m_dives[0], and the
    // pointer lasts only until the vector is refilled or resized.
    if (dive < 1 || dive > m_diveCount || dive > static_cast<int>(m_dives.size()))
        return nullptr;
    return &m_dives[static_cast<std::size_t>(dive - 1)];
}

void CLogbook::AfterLoad()
{
    m_firstDiveNumber = 1;
    RebuildLists(1);
}

void CLogbook::RebuildTankVolumeList()
{
    // The same texts as a load puts there, in the units now set.
    static const CDiveFields fields;
    theTankVolumes.Clear();
    theTankVolumes.Init(m_headerCount);
    std::string text;
    for (int i = 0; i < m_diveCount && i < static_cast<int>(m_dives.size()); ++i) {
        fields.FormatTankVolumeAligned(text, m_dives[static_cast<std::size_t>(i)]);
        theTankVolumes.Add(text);
    }
}
