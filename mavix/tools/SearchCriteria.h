#pragma once
// The criteria of the selection dialog: kept for the program run with their search mode,
// shown as texts in the program's units and read back, and matched against the dives.

#include "mavix/core/Logbook.h"

#include <cstdint>
#include <string>
#include <vector>

// The criteria and the search mode of the program run; cleared once, the first time the
// selection dialog is built.
extern CLogbook::SearchCriteria theSearchCriteria;
extern int theSearchMode;  // 0 "ET": every criterion given holds; 1 "OU": any holds
extern bool theSearchCriteriaCleared;

// The criteria as the controls of the selection dialog hold them: texts in Windows-1252,
// numbers in the units of the settings (metric or imperial), combo indexes and bits.
struct CriteriaTexts {
    std::string dateFrom, dateTo;              // "d.m.y"
    std::string place, site, partner, activityText;
    std::string depthMin, depthMax;            // m / ft
    std::string timeMin, timeMax;              // "h:mm" or minutes
    std::string consumptionMin, consumptionMax; // l/min / cft/min
    std::string tankVolume;                    // l / cft
    int altitudeClass = 0;                     // combo indexes, 0 = none
    int weather = 0;
    int suit = 0;
    int decoState = 2;                         // 0 / 1 the low / high bit, 2 neither
    int ascentState = 2;
    int waterState = 2;
    int nitrox = 0;
    std::uint16_t activityBits = 0;            // bits 0-11
    std::uint32_t specialActivities = 0;       // bits 0-6
};

// Which text CriteriaFromTexts refused.
enum class CriteriaField { None, DateFrom, DateTo };

// Reads the texts into criteria. Numbers beyond their fields saturate; a date that no day
// number can hold is refused (false, bad names it, criteria unchanged). A day or month of
// 0 or an empty text gives no date; two-digit years below 40 are 20xx, from 40 on 19xx,
// a missing year is 2000.
bool CriteriaFromTexts(const CriteriaTexts& texts, CLogbook::SearchCriteria& criteria,
                       CriteriaField* bad = nullptr);
// The texts of criteria; a criterion not given shows as an empty text.
void CriteriaToTexts(const CLogbook::SearchCriteria& criteria, CriteriaTexts& texts);

// Whether dive n (1-based) meets the criteria: any of them in mode 1, else all.
bool MatchesCriteria(int n, const CLogbook::SearchCriteria& criteria, int mode);
// The positions (1-based) of the dives that meet the criteria, in logbook order.
std::vector<int> FindMatchingDives(const CLogbook::SearchCriteria& criteria, int mode);
// The line of dive n in the selection list: "%05d\t%-8s\t%s, %s" with the number, the
// short date, the place and the site ("%05d\t%-8s\t%s" without a site).
std::string SelectionLine(int n);
