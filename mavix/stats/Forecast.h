#pragma once
// The dive-count forecast without its window: how many dives a day fall in each calendar
// month of the logbook, recent years weighing more, and the day on which the logbook
// reaches a number of dives when it goes on at those rates from today.

#include "mavix/core/DiveFields.h"

#include <string>

// The average dives per day of one calendar month and its weight (0: no data).
struct ForecastMonth {
    double average = 0.0;
    int weight = 0;
};

class CForecast {
public:
    // Days of the months as the dives-per-month table counts them (February 28).
    static constexpr int kTableDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A reached date further than this many years after today is not shown.
    static constexpr int kMaxYearsAhead = 100;

    // The first and last dive's dates, the start at the first dive's month (1.1990
    // without a date) and the target: the next multiple of 100 above the dive count.
    CForecast();
    virtual ~CForecast() = default;

    // The dives of month m of year y from the scan position on (1-based, carried to the
    // first dive dated after that month) over the month's days; for the current month the
    // days so far: 8 up to the 8th, 15 up to the 15th, the day up to the 28th, then the
    // whole month.
    double DivesPerDay(int month, int year, int& scan, int todayDay, int todayMonth,
                       int todayYear) const;

    // Learns the monthly rates from the start up to today and steps day by day from today
    // until the target is reached. False, with nothing changed, when the target is not
    // above the dive count, the start is no month or lies after the current month, no
    // month of that span has a dive, or the day lies beyond kMaxYearsAhead years.
    bool Calculate(int todayDay, int todayMonth, int todayYear);

    // Month i (0 = January) as the table shows it: dives per day (mode 0) or per month.
    double MonthValue(int i, int mode) const;

    CDiveFields m_fields;
    std::string m_firstDate;
    std::string m_lastDate;
    std::string m_result;  // the reached date, empty until a calculation succeeds
    int m_target = 0;
    int m_startMonth = 1;
    int m_startYear = 1990;
    int m_include = 0;     // count the current month as far as it went
    ForecastMonth m_months[12];
    int m_reachedDay = 0;
    int m_reachedMonth = 0;
    int m_reachedYear = 0;
};

// Two whole numbers of a text read as "%d.%d" reads them: leading blanks and a sign
// allowed, the point required between them; each stays as it was when it is not there.
// Numbers beyond the range of int are taken at its nearest end.
void ScanMonthYear(const std::string& text, int& first, int& second);
