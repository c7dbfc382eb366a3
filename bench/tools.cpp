// How the dive tools keep up with a full logbook of 32767 dives.
//
// Each figure is a ratio to the plain load of the same logbook, measured in this run:
//  - the selection search in the mode "OU" over every dive (four criteria, one of them a
//    text searched inside the partners);
//  - the spreadsheet export of every dive with every field, as the text of the file;
//  - filling the table view: eleven cells for each dive.
// The dives carry texts for every value list but no profile.

#include "mavix/core/AppSettings.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"
#include "mavix/tools/ExcelExport.h"
#include "mavix/tools/SearchCriteria.h"
#include "mavix/tools/dialogs/TableViewDlg.h"
#include "platform/base/LeArchive.h"

#include "BenchSupport.h"
#include "FullLogbook.h"

#include <QApplication>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kRepeats = 3;

// Dive i of a long logbook: two dives a day from 1 January 1990.
DiveRecord MakeDive(int i, std::uint32_t firstDay)
{
    static const char* const kPartners[] = {"Anna", "Bob", "Carl", "Dora", "Emil", "Fanny",
                                            "Gus", "Hanna", "Ivo", "Jana", "Kurt", "Lena"};
    DiveRecord rec;
    CLogbook::InitDive(rec);
    rec.date = firstDay + static_cast<std::uint32_t>(i / 2);
    rec.startTime = static_cast<std::int16_t>(i % 2 == 0 ? 600 : 900);
    rec.diveNumber = static_cast<std::int16_t>(i + 1);
    CopyText(rec.place, sizeof rec.place, "Place " + std::to_string(i % 300));
    CopyText(rec.site, sizeof rec.site, "Site " + std::to_string(i % 3000));
    CopyText(rec.partners, sizeof rec.partners,
             std::string(kPartners[i % 12]) + ", " + kPartners[(i / 12) % 12]);
    rec.weather = static_cast<std::uint8_t>(i % 7);
    rec.suit = static_cast<std::uint8_t>(i % 7);
    rec.altitudeClass = static_cast<std::uint8_t>(i % 5);
    rec.diveTypeBits = static_cast<std::uint16_t>((i % 2 ? 1u << 2 : 1u << 3) | (i % 3 ? 1u << 7 : 1u << 6));
    rec.activityBits = static_cast<std::uint16_t>(1u << (i % 12));
    rec.tankVolume = static_cast<std::int16_t>(1000 + 100 * (i % 6));
    rec.maxDepth = static_cast<std::int16_t>(1000 + i % 3000);
    rec.diveTime = static_cast<std::int16_t>(30 + i % 40);
    rec.waterTemperature = static_cast<std::int16_t>(1200 + i % 1000);
    rec.airTemperature = static_cast<std::int16_t>(1500 + i % 1500);
    rec.pressureUsed = static_cast<std::int16_t>(10000 + i % 5000);
    return rec;
}

std::string LogbookFile(int count, std::uint32_t firstDay)
{
    return LogbookBytes(count, [firstDay](int i) { return MakeDive(i, firstDay); });
}

double Best(const std::function<void()>& work) { return BestOf(kRepeats, work); }

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DiveVocabulary::LoadStrings();
    theSettings.m_metric = 1;

    const std::string bytes = LogbookFile(CLogbook::kMaxDives, theDateUtil.ToDayNumber(1, 1, 1990));
    const double load = Best([&] {
        platform::LeReader ar(std::string(), bytes);
        if (!theLogbook.Load(ar)) {
            std::printf("load failed: %s\n", theLogbook.RecordedMessages().lastMessage.c_str());
            std::exit(1);
        }
    });

    CLogbook::SearchCriteria criteria;
    criteria.partner = "Jana";
    criteria.weather = 6;
    criteria.dateFrom = theDateUtil.ToDayNumber(1, 1, 2030);
    criteria.depthMin = 3990;
    std::size_t found = 0;
    const double search = Best([&] { found = FindMatchingDives(criteria, 1).size(); });

    const CExportFields fields;
    std::size_t exported = 0;
    const double table = Best([&] {
        exported = ExportDiveTable(fields, 1, CLogbook::kMaxDives, (1u << 19) - 1, ';').size();
    });

    int rows = 0;
    const double view = Best([&] {
        CTableViewDlg dlg;
        dlg.ensureInitialised();
        rows = static_cast<QTreeWidget*>(dlg.control(1039))->topLevelItemCount();
    });

    std::printf("logbook of %d dives (texts, no profiles)\n", theLogbook.m_diveCount);
    Line("plain load of the logbook", load, 0.0);
    Line("search \"OU\" (" + std::to_string(found) + " dives found)", search, load);
    Line("table export, every field (" + std::to_string(exported / 1024) + " KiB)", table, load);
    Line("table view filled (" + std::to_string(rows) + " rows)", view, load);
    return 0;
}
