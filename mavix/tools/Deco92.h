#pragma once
// The DECO 92 planner without its window: a single or repetitive air dive planned from
// the tables of Deco92Tables.h. For a maximum depth and a bottom time a plan gives the
// stops, the ascent and total time, the repetitive group, the no-decompression limit, the
// residual nitrogen time of a repetitive dive, the no-fly time and, with air data, the
// air used and the tank pressure left, together with the planned profile.
//
// The schedule row of a depth is the first as deep or deeper; the residual row is the one
// of that depth or the last shallower one. A plan's profile has three samples a minute:
// the descent at 20 m a minute, the bottom, the ascent at 10 m a minute with its stops.

#include "mavix/core/DiveRecord.h"
#include "mavix/tools/Deco92Tables.h"

#include <cstdint>
#include <string>

// The dive before a repetitive one: the surface interval (minutes, 0 = none), its group
// letter, and the residual time found for them (minutes, 0 until one is found).
struct Deco92RepetitiveData {
    int interval = 0;
    char group = 0;
    int residualTime = 0;
};

// The profile of a plan: depths in metres, negative below the surface, 0 from the sample
// count on; flag bit 0 marks a decompression obligation.
struct Deco92Profile {
    static constexpr int kSamples = DiveRecord::kMaxSamples;
    int sampleCount = 0;  // three a minute of the total time
    double depths[kSamples] = {};
    std::uint8_t flags[kSamples] = {};
    int planDepth = 0;    // the whole metres of the plan's depth, for the chart's scale
};

// A plan: what the diver asks for and what the tables give for it. All zero and empty
// until filled (a plan of the hand-overs); the planner's own has its defaults.
struct Deco92Plan {
    // What is asked for.
    int repetitive = 0;      // a repetitive dive
    std::string group;       // the group letter of the dive before
    int interval = 0;        // the surface interval, minutes
    double depth = 0;        // metres
    int bottomTime = 0;      // minutes, the descent included
    double cylinder = 0;     // litres
    int pressure = 0;        // bar
    int mountainTable = 0;   // 0 sea level (0 to 700 m), 1 mountain lake (701 to 1500 m)
    double airUse = 0;       // litres a minute

    // What the tables give.
    int totalTime = 0;
    int ascentTime = 0;
    int travelTime = 0;      // the ascent without its stops
    std::string resultGroup;
    int noDecoLimit = 0;
    int residualTime = 0;
    int noFlyHours = 0;
    int stops[kDeco92Stops] = {};  // minutes at 15, 12, 9, 6 and 3 m
    int remainingPressure = 0;     // bar, negative when the air runs out
    int pressureLoss = 0;          // bar
    int airUsed = 0;               // bar x litres
    int resultValid = 0;
    std::string resultText;
    Deco92Profile profile;

    // The planner's defaults: no repetitive dive, 50 m for 12 minutes at sea level, a 15 l
    // tank at 200 bar, the air use of the mean consumption (20 l/min when that is 0); no
    // result.
    void ApplyDefaults(double meanConsumption);
};

// The planner's plan, kept for the run, and whether no planner has opened yet.
extern Deco92Plan theDeco92Plan;
extern int theDeco92FirstUse;

class CDeco92Planner {
public:
    // The entry of the first row at least `depth` metres deep whose bottom time covers
    // bottomTime plus the residual time of a repetitive dive (found into `repetitive` when
    // it has an interval); noDecoLimit gets the row's limit. False when no row is deep
    // enough or no entry long enough.
    static bool FindScheduleEntry(Deco92Entry& entry, int depth, int bottomTime,
                                  int& noDecoLimit, Deco92RepetitiveData& repetitive,
                                  int mountainTable);
    // Sets the residual time of a repetitive dive at `depth` metres. A group other than B
    // to G, an interval past the group's last bound, or a depth outside 9 to 63 m leaves
    // it as it was.
    static void ResidualNitrogenTime(int depth, Deco92RepetitiveData& repetitive);
    // Fills the results and the profile of the plan. False when the tables hold no plan
    // for it (a depth below 1 m or over 63 m, a bottom time below a minute or longer than
    // every entry): the plan is then left as it was.
    static bool Plan(Deco92Plan& plan);
    // The profile of the plan's results with their schedule entry.
    static void BuildPlanProfile(const Deco92Entry& entry, const Deco92Plan& plan,
                                 Deco92Profile& profile);

    // The text of the results (string 62704), and the text shown when there are none.
    static std::string ResultText(const Deco92Plan& plan);
    static std::string FailureText();
    static constexpr const char* kNotEnough = "Tabelle nicht ausreichend";
};

// The DECO 92 plan of a dive up to a sample of its profile, for the windows that show it
// as their second profile: its maximum depth rounded up to a whole metre, cursorSample / 3
// minutes, the mountain table above altitude class 1, no repetitive dive and no air data.
// The plan goes into the profile clipboard, shown. False, and nothing changed, when
// cursorSample is 3 or less or the plan fails. The planner's own plan is not touched.
bool PlanDiveUpToCursor(const DiveRecord& dive, int cursorSample);
