// Mavix opening a full logbook (32767 dives, each with a full profile and its *.add block)
// in its main window, off screen and with the start-up windows of the INI file off: the
// start with the logbook on the command line until the window has painted its dive list,
// the last dive's fields and its preview, against the plain load of the same logbook by
// the store, in the same run. Prints "open in the main window / plain load = X.XX".
#include "mavix/MavixFrameParts.h"
#include "mavix/app/MavixApp.h"
#include "mavix/app/MavixDoc.h"
#include "mavix/app/SplashWnd.h"
#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/LogbookIo.h"
#include "platform/base/IniProfile.h"
#include "platform/base/LeArchive.h"
#include "platform/base/Paths.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPixmap>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void fill(CLogbook& book)
{
    book.Reset();
    book.m_dives.resize(CLogbook::kMaxDives);
    for (int i = 0; i < CLogbook::kMaxDives; ++i) {
        DiveRecord& r = book.m_dives[static_cast<std::size_t>(i)];
        CLogbook::InitDive(r);
        r.date = 140000 + static_cast<std::uint32_t>(i / 3);
        r.startTime = static_cast<std::int16_t>(480 + (i % 3) * 180);
        std::snprintf(r.place, sizeof r.place, "Lieu %d", i % 50);
        std::snprintf(r.site, sizeof r.site, "Site num\x82ro %d", i % 400);
        std::snprintf(r.partners, sizeof r.partners, "Ana & Bob, Carl");
        std::snprintf(r.notes1, sizeof r.notes1, "Plong\x82" "e %d, bonne visibilit\x82", i);
        std::snprintf(r.notes2, sizeof r.notes2, "Suite %d", i);
        std::snprintf(r.suitModel, sizeof r.suitModel, "Semi 7mm");
        r.diveNumber = static_cast<std::int16_t>(i + 1);
        r.tankVolume = 1200;
        r.pressureUsed = 15000;
        r.maxDepth = 3000;
        r.diveTime = 45;
        r.computerType = 68;
        r.rawLength = 17 + DiveRecord::kRawDataSize;
        r.rawLayout = DiveRecord::kLayoutPlain;
        for (int b = 0; b < DiveRecord::kRawDataSize; ++b)
            r.rawData[b] = static_cast<std::uint8_t>((b * 7 + i) & 0x7F);
        r.weights = 600;
    }
    book.m_diveCount = CLogbook::kMaxDives;
    book.m_headerCount = CLogbook::kMaxDives;
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path dir = fs::temp_directory_path() / ("bench-open-" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    // Off screen, and the file type the start registers stays in the folder of the run.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    QApplication qt(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    platform::setProgramDir(dir.string());
    {
        // No start-up warning and no tip of the day.
        platform::IniProfile ini((dir / "Mavix.ini").string());
        ini.writeString("Ansicht", "Warnfenster", "0");
        ini.writeString("Ansicht", "Erweitert", "1");
        ini.writeString("Ansicht", "Profilvorschau", "1");
        ini.writeString("Tip", "StartUp", "1");
    }

    const std::string logbook = (dir / "Grand carnet.log").string();
    theSettings.m_advanced = 1;
    {
        auto book = std::make_unique<CLogbook>();
        fill(*book);
        platform::LeWriter w(logbook);
        if (!book->Save(w)) {
            std::fprintf(stderr, "cannot write %s\n", logbook.c_str());
            return 1;
        }
    }

    UseMavixMainWindow();
    double bestOpen = 1e9;
    double bestLoad = 1e9;
    int listed = 0;
    for (int round = 0; round < 5; ++round) {
        {
            theLogbookIo.New();
            const auto t0 = std::chrono::steady_clock::now();
            if (!theLogbookIo.LoadFromPath(logbook)) {
                std::fprintf(stderr, "cannot load %s\n", logbook.c_str());
                return 1;
            }
            const auto t1 = std::chrono::steady_clock::now();
            bestLoad = std::min(bestLoad, seconds(t1 - t0));
            theLogbookIo.New();
        }
        {
            const auto t0 = std::chrono::steady_clock::now();
            theApp.setArguments({logbook});
            if (!theApp.InitInstance() || !theApp.mainFrame()) {
                std::fprintf(stderr, "Mavix did not start with %s\n", logbook.c_str());
                return 1;
            }
            // Everything the start posted, then one whole paint of the window.
            QApplication::processEvents();
            const QPixmap painted = theApp.mainFrame()->grab();
            const auto t1 = std::chrono::steady_clock::now();
            bestOpen = std::min(bestOpen, seconds(t1 - t0));
            if (painted.isNull() || theLogbook.m_diveCount != CLogbook::kMaxDives) {
                std::fprintf(stderr, "the window did not show the logbook\n");
                return 1;
            }
            if (auto* list = theApp.mainFrame()->findChild<QListWidget*>())
                listed = list->count();
            theApp.destroyWindows();
            if (CSplashWnd* splash = CSplashWnd::Current())
                splash->HideSplashScreen();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    fs::remove_all(dir);

    std::printf("logbook of %d dives, %d lines listed\n", CLogbook::kMaxDives, listed);
    std::printf("open in the main window %.3f s, plain load %.3f s\n", bestOpen, bestLoad);
    std::printf("open in the main window / plain load = %.2f\n", bestOpen / bestLoad);
    return listed == CLogbook::kMaxDives ? 0 : 1;
}
