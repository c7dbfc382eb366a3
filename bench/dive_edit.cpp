// The dive edit dialog on a full logbook (32767 dives with full profiles) whose value lists
// hold thousands of distinct texts: 6000 places, 20000 sites and 12000 partners. Measured in one run:
// opening dialog 139 on the last dive until it has painted (its combo boxes filled from
// the lists and the site list gathered), and one rebuild of the site list for another
// place, each against the load of the same logbook by the store. Prints both ratios.
#include "BenchSupport.h"
#include "FullLogbook.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/CountedStrings.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/LogbookIo.h"
#include "mavix/ui/DiveEditDlg.h"
#include "platform/base/IniProfile.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <memory>

namespace {

constexpr int kPlaces = 6000;
constexpr int kSites = 20000;
constexpr int kPartners = 12000;
constexpr int kRounds = 5;

// The benchmarks' full logbook, with texts spread over many distinct values.
void FillLogbook(CLogbook& book)
{
    fill(book);
    for (int i = 0; i < CLogbook::kMaxDives; ++i) {
        DiveRecord& r = book.m_dives[static_cast<std::size_t>(i)];
        std::snprintf(r.place, sizeof r.place, "Lieu %d", i % kPlaces);
        std::snprintf(r.site, sizeof r.site, "Site num\x82ro %d", i % kSites);
        std::snprintf(r.partners, sizeof r.partners, "Partenaire %d & Partenaire %d",
                      i % kPartners, (i * 7 + 1) % kPartners);
        std::snprintf(r.activityText, sizeof r.activityText, "Mot %d", i % 3000);
        std::snprintf(r.suitModel, sizeof r.suitModel, "Combi %d", i % 500);
        r.tankVolume = static_cast<std::int16_t>(1000 + (i % 40) * 50);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QTemporaryDir dir;
    platform::setCurrentProfile(dir.filePath("Mavix.ini").toStdString());
    theSettings.m_advanced = 1;
    DiveVocabulary::LoadStrings();

    const std::string path = dir.filePath("Grand carnet.log").toStdString();
    FillLogbook(theLogbook);
    if (!theLogbookIo.SaveToPath(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }

    double load = 1e30;
    double open = 1e30;
    double rebuild = 1e30;
    int places = 0;
    int sites = 0;
    for (int round = 0; round < kRounds; ++round) {
        theLogbookIo.New();
        load = std::min(load, Seconds([&] { theLogbookIo.LoadFromPath(path); }));
        if (theLogbook.m_diveCount != CLogbook::kMaxDives) {
            std::fprintf(stderr, "cannot load %s\n", path.c_str());
            return 1;
        }
        places = thePlaces.GetCount();

        const int last = theLogbook.m_diveCount;
        DiveRecord rec;
        theLogbook.GetDive(rec, last);
        std::unique_ptr<CDiveEditDlg> dlg;
        open = std::min(open, Seconds([&] {
            dlg = std::make_unique<CDiveEditDlg>();
            dlg->SetRecord(rec, last);
            dlg->ensureInitialised();
            dlg->show();
            QApplication::processEvents();
            (void)dlg->grab();
        }));

        // The place typed as a user would, then left.
        auto* place = dlg->controlAs<QComboBox>(1044)->lineEdit();
        place->setText(QStringLiteral("Lieu 17"));
        rebuild = std::min(rebuild, Seconds([&] { dlg->notifyFocusLost(1044); }));
        sites = dlg->controlAs<QComboBox>(1045)->count();
        dlg.reset();
    }

    std::printf("logbook of %d dives: %d places, %d partners; %d sites at the place chosen\n",
                CLogbook::kMaxDives, places, thePartners.GetCount(), sites);
    Line("load of the logbook", load, 0.0);
    Line("dialog 139 opened and painted", open, load);
    Line("site list rebuilt for another place", rebuild, load);
    std::printf("dialog opening / load = %.2f\n", open / load);
    std::printf("site-list rebuild / load = %.3f\n", rebuild / load);
    platform::setCurrentProfile("");
    return sites > 0 ? 0 : 1;
}
