/*
 * Counts dives and shows each count with its share of the total. Compute has ComputeStatistic fill
 * counts_, writes the rows through showCount, then builds the caption from the dates. The radio
 * buttons choose between marked rows and the whole logbook.
 */
#include "kovenwin/dialogs/Statistic.h"

#include "kovenwin/core/Convert.h"
#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/ProgramState.h"
#include "kovenwin/dialogs/FormTexts.h"
#include "kovenwin/dialogs/SelectDialog.h"

#include "ui_TStatistic.h"


TStatistic* Statistic = nullptr;

namespace {

// Entry k of this table, of both label tables and of the Depth counts means the same class, so
// their order must agree.
constexpr const char* kDepthRows[] = {"R0", "R1", "R2", "R3", "R4", "R5"};
constexpr const char* kMetricClasses[] = {"0 ... 10 m:", "10 ... 20 m:", "20 ... 30 m:", "30 ... 40 m:",
                                          "40 ... 50 m:", ">50 m:"};
constexpr const char* kImperialClasses[] = {"0 ... 30 ft:", "30 ... 60 ft:", "60 ... 90 ft:", "90 ...120 ft:",
                                            "120 ...150 ft:", ">150 ft:"};
// The order must follow the indices of the Activities counts, as Compute pairs them by position.
constexpr const char* kActivityRows[] = {"Sight", "Club",   "Edu",   "Instr", "Night", "Cave",
                                         "Ice",   "Search", "Wreck", "River", "Drift", "Photo"};

} // namespace

TStatistic::TStatistic() : Form(platform::designedForm<Ui::TStatistic>())
{
    Statistic = this;
    onClick("RadioSel", [this] { Compute(true); });
    onClick("RadioAll", [this] { Compute(false); });
    // Filled once here; after a change of units FillDepthLabels must run again, because Compute
    // reads the units anew each time.
    FillDepthLabels();
}

TStatistic::~TStatistic()
{
    if (Statistic == this)
        Statistic = nullptr;
}

void TStatistic::FillDepthLabels()
{
    const auto& texts = Desktop.Imperial() ? kImperialClasses : kMetricClasses;
    for (int k = 0; k < TStatisticCounts::kDepthClasses; ++k)
        setText(kDepthRows[k], texts[k]);
}

void TStatistic::Compute(bool markedOnly)
{
    Compute(markedOnly, MarkedRows());
}

void TStatistic::showCount(const char* row, int count)
{
    // A row name serves two fields: "Deco" gives "nDeco" for the count and "pDeco" for the share.
    const std::string name(row);
    setText("n" + name, std::to_string(count));
    setText("p" + name, PercentText(count, counts_.N));
}

void TStatistic::Compute(bool markedOnly, const std::vector<bool>& marked)
{
    if (!Logbook)
        return;
    // A null pointer stands for no restriction to marked rows. counts_ must be assigned before the
    // first showCount, which takes its N as the base of the shares.
    counts_ = ComputeStatistic(*Logbook, markedOnly ? &marked : nullptr, Desktop.Imperial());
    const TStatisticCounts& s = counts_;
    showCount("Dives", s.N);
    showCount("Rept", s.Rept);
    for (int k = 0; k < TStatisticCounts::kDepthClasses; ++k)
        showCount(kDepthRows[k], s.Depth[static_cast<std::size_t>(k)]);
    showCount("Nitrox", s.Nitrox);
    showCount("SCR", s.Scr);
    showCount("Nostop", s.Nostop);
    showCount("Deco", s.Deco);
    showCount("Multi", s.Multi);
    showCount("Square", s.Square);
    showCount("Fresh", s.Fresh);
    showCount("Sea", s.Sea);
    for (int k = 0; k < TStatisticCounts::kActivities; ++k)
        showCount(kActivityRows[k], s.Activities[static_cast<std::size_t>(k)]);
    showCount("Other", s.Other);
    setText("nTime", HoursText(s.TotalMinutes));
    setText("navTime", HoursText(MeanMinutes(s.TotalMinutes, s.N)));

    // The caption: the title and the dates of the dated dives counted, or the selection's.
    std::string range;
    if (SelectionFromList || !SelectDialog) {
        // A first date of 0 means that no dated dive was counted, and the caption stays the bare
        // title.
        if (s.FirstDate != 0)
            range = DayToText(s.FirstDate, false) + " - " + DayToText(s.LastDate, false);
    } else {
        range = SelectDialog->text("Date1") + " - " + SelectDialog->text("Date2");
    }
    // Fetching the title afresh lets a second run replace the old range instead of adding another
    // behind it.
    const std::string title = LangText(name(), "Title");
    setCaption(range.empty() ? title : title + " (" + range + ")");
}
