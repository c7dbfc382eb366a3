#pragma once
// What one download knows, without a window: the decoded dump, the computer's settings as
// the nine texts of the last transfer, the newest dive of the logbook, which decoded dives
// are new, their list rows, and their import into theLogbook. The download dialog shows
// it; tests and the fuzz target drive it directly.

#include "mavix/tools/CorvexDump.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct DiveRecord;

class CTransferData {
public:
    // The nine settings texts, in the order of the Transfer keys.
    enum Text { SerNum, CTyp, AnzTG, Batterie, Beeper, ZSys, PpO2, Reserve, Atmung, kTexts };
    // The columns of a list row.
    using Row = std::array<std::string, 7>;

    // Takes the texts of the last transfer from theSettings.
    CTransferData();
    ~CTransferData();

    // Writes the raw copy (Transfer/Dump), decodes the 2050 bytes of buffer in place and,
    // when the dump is whole, reads the newest logbook dive, finds the new dives and takes
    // the computer's settings into the texts and theSettings. False on a checksum error:
    // nothing is then kept.
    bool DecodeDump(std::span<std::uint8_t> buffer);
    void FindFirstNewDive(int n);
    // The decoded dive as a logbook record (rec as InitDive and the defaults left it).
    static void ConvertDive(const DumpDive& dive, DiveRecord& rec);
    // Imports decoded dive index; false when the logbook refused it (its message shown).
    bool ImportDive(int index);
    // Imports the new dives, oldest first, up to one the logbook refuses; the computer id
    // follows when any was imported. The number imported.
    int ImportNewDives();

    // The list rows of the new dives, numbered on from the logbook's newest dive.
    std::vector<Row> NewDiveRows() const;

    CCorvexDump& Dump() { return *m_dump; }
    int DecodedCount() const { return m_decoded; }

    // --- the state of the Part's dialog ---
    DumpInfo m_info{};
    std::string m_texts[kTexts];
    std::uint32_t m_newestDate = 0;
    std::int16_t m_newestStart = 0;
    std::uint32_t m_newestStamp = 0;
    std::uint32_t m_computerId = 0;
    std::uint32_t m_serial = 0;
    int m_firstNew = -1;
    bool m_found = false;
    int m_batteryPercent = -1;
    bool m_accepted = false;

    // The raw copy of a dump, in the current folder.
    static constexpr const char* kRawCopyName = "mvtrdat~.dp~";

private:
    void BuildTexts();
    bool IsNew(const DumpDive& dive, bool newestHasDate) const;

    std::unique_ptr<CCorvexDump> m_dump;
    int m_decoded = 0;
    int m_logbookCount = 0;
};
