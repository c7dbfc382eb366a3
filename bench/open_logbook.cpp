// Mavix opening a full logbook (32767 dives, each with a full profile and its *.add block)
// in its main window, off screen and with the start-up windows of the INI file off: the
// start with the logbook on the command line until the window has painted its dive list,
// the last dive's fields and its preview, against the plain load of the same logbook by
// the store, in the same run. Prints "open in the main window / plain load = X.XX".
#include "FullLogbook.h"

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
