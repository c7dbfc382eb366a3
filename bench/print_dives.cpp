// Printing the dive pages into PDFs against loading the logbook they come from, in the same
// run: the dive list of a full logbook (32767 dives), and the dive boxes of a logbook of
// 1000 dives with full profiles. Prints "list / load = X.XX" and "boxes / load = X.XX".
#include "FullLogbook.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"
#include "mavix/print/PrintJob.h"
#include "platform/base/IniProfile.h"
#include "platform/base/LeArchive.h"
#include "platform/print/PageLoop.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The logbook's own dive pages of the whole logbook, without the range dialog.
struct AllDives : platform::PrintClient {
    int layout = CPrintJob::kList;
    // Sets the range to every dive theLogbook holds at the time of printing, counted from 1: with
    // the smaller logbook loaded it is 1 to 1000. The right file must therefore be loaded before
    // Print is called.
    bool preparePrinting(platform::PrintInfo&) override
    {
        theLogbook.m_printFirst = 1;
        theLogbook.m_printLast = theLogbook.m_diveCount;
        theLogbook.m_printListCount = 0;
        return true;
    }
    void preparePage(platform::DrawContext& dc, platform::PrintInfo& info) override
    {
        // Preparing and printing a page both pass the client's one layout, so the two steps cannot
        // disagree about which kind of page is made.
        theLogbook.PreparePrintDC(dc, info, layout);
    }
    void printPage(platform::DrawContext& dc, platform::PrintInfo& info) override
    {
        theLogbook.PrintPage(dc, info, layout);
    }
};

// The best of three loads of the logbook file into theLogbook.
double Load(const std::string& path)
{
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto t0 = std::chrono::steady_clock::now();
        // Each round opens the file with a new reader, and the opening counts in the time. The
        // last round's dives stay in theLogbook, where AllDives takes them from.
        platform::LeReader r;
        if (!r.open(path) || !theLogbook.Load(r)) {
            std::fprintf(stderr, "cannot load %s\n", path.c_str());
            std::exit(1);
        }
        best = std::min(best, seconds(std::chrono::steady_clock::now() - t0));
    }
    return best;
}

// Prints what theLogbook holds as a PDF and returns the seconds of that single run. A failed job
// ends the process, so pages is set only after a successful one.
double Print(int layout, const std::string& pdf, int& pages)
{
    AllDives client;
    client.layout = layout;
    platform::PrintOptions options;
    options.target = platform::PrintTarget::pdf(pdf);
    const auto t0 = std::chrono::steady_clock::now();
    const platform::PrintResult r =
        platform::printDocument(client, platform::PrintMode::Direct, nullptr, options);
    const double t = seconds(std::chrono::steady_clock::now() - t0);
    if (!r.printed()) {
        std::fprintf(stderr, "cannot print %s: %s\n", pdf.c_str(), r.error.c_str());
        std::exit(1);
    }
    pages = r.pages;
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt chooses its platform when the application object is made, so the variable has to be set
    // before this line. A value already in the environment is kept.
    QApplication app(argc, argv);
    // QApplication takes over the user's locale on Unix, so the numeric part is set back
    // afterwards; otherwise printf could write a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    const fs::path dir = fs::temp_directory_path() / ("bench-print-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    platform::setCurrentProfile((dir / "Mavix.ini").string());
    DiveVocabulary::LoadStrings();

    // The full logbook, and one of its first 1000 dives.
    const std::string full = (dir / "Full.log").string();
    const std::string thousand = (dir / "Mille.log").string();
    {
        auto book = std::make_unique<CLogbook>();
        fill(*book);
        platform::LeWriter w(full);
        if (!book->Save(w))
            return 1;
        // The same book is cut to its first 1000 dives and saved again. The vector and both counts
        // change together, so that they describe the same number of dives.
        book->m_dives.resize(1000);
        book->m_diveCount = 1000;
        book->m_headerCount = 1000;
        platform::LeWriter w2(thousand);
        if (!book->Save(w2))
            return 1;
    }

    // Each load comes just before the print that uses it, because both go through theLogbook: the
    // list needs the full logbook, the boxes the one of 1000 dives.
    const double loadFull = Load(full);
    int listPages = 0;
    const double list = Print(CPrintJob::kList, (dir / "list.pdf").string(), listPages);

    const double loadThousand = Load(thousand);
    // fill writes raw profile bytes but does not set sampleCount itself, so the loaded dive is
    // checked for samples before the boxes are timed.
    if (theLogbook.m_dives[0].sampleCount <= 0) {
        std::fprintf(stderr, "the dives have no profile\n");
        return 1;
    }
    int boxPages = 0;
    const double boxes = Print(CPrintJob::kBoxes, (dir / "boxes.pdf").string(), boxPages);
    // The sizes have to be read before remove_all deletes the PDFs, since file_size throws for a
    // missing file.
    const auto listSize = fs::file_size(dir / "list.pdf");
    const auto boxSize = fs::file_size(dir / "boxes.pdf");
    fs::remove_all(dir);

    std::printf("dive list of %d dives: %d pages, %.1f MB, %.3f s; load %.3f s\n", CLogbook::kMaxDives,
                listPages, double(listSize) / 1e6, list, loadFull);
    std::printf("list / load = %.2f\n", list / loadFull);
    std::printf("dive boxes of 1000 dives: %d pages, %.1f MB, %.3f s; load %.3f s\n", boxPages,
                double(boxSize) / 1e6, boxes, loadThousand);
    // The boxes are set against the load of their own 1000 dives, not against that of the full
    // logbook, so this ratio and the one for the list have different bases.
    std::printf("boxes / load = %.2f\n", boxes / loadThousand);
    return 0;
}
