/*
 * Estimates when the logbook reaches a target number of dives. The constructor takes start month
 * and target from the logbook; Calculate then has DivesPerDay count one month after another,
 * blends the years into twelve monthly rates and walks the calendar from today, adding a rate a
 * day. Results reach the members only after success, and MonthValue reads the rates from there.
 */
#include "mavix/stats/Forecast.h"

#include "mavix/core/DateUtil.h"
#include "mavix/core/Logbook.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <tuple>

namespace {

// One "%d" of the C library at p: blanks, a sign, at least one digit. Advances p past it.
bool ScanInt(const char*& p, int& value)
{
    const char* q = p;
    while (std::isspace(static_cast<unsigned char>(*q)))
        ++q;
    bool negative = false;
    if (*q == '+' || *q == '-')
        negative = *q++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*q)))
        return false;
    long long n = 0;
    // Digits are still consumed once n exceeds INT_MAX but no longer added, so n cannot overflow
    // however long the number is; it is clamped below.
    for (; std::isdigit(static_cast<unsigned char>(*q)); ++q)
        if (n <= INT_MAX)
            n = n * 10 + (*q - '0');
    if (negative)
        n = -n;
    value = n > INT_MAX ? INT_MAX : (n < INT_MIN ? INT_MIN : static_cast<int>(n));
    p = q;
    return true;
}

} // namespace

void ScanMonthYear(const std::string& text, int& first, int& second)
{
    const char* p = text.c_str();
    // The point must follow the first number directly: "5.2020" sets both, "5" and "5 .2020" only
    // the first.
    if (!ScanInt(p, first) || *p != '.')
        return;
    ++p;
    ScanInt(p, second);
}

CForecast::CForecast()
{
    const int count = theLogbook.m_diveCount;
    m_fields.FormatDateOfDive(m_firstDate, 1);
    m_fields.FormatDateOfDive(m_lastDate, count);
    int day = 0;
    int month = 0;
    int year = 0;
    m_fields.GetDateOfDive(day, month, year, 1);
    if (count >= 1 && month != 0) {
        m_startMonth = month;
        m_startYear = year;
    }
    // Integer division makes the target lie above the count: 0 and 99 give 100, while 100 gives
    // 200.
    m_target = (count + 100) / 100 * 100;
}

double CForecast::DivesPerDay(int month, int year, int& scan, int todayDay, int todayMonth,
                              int todayYear) const
{
    int divisor = theDateUtil.DaysInMonth(month, year);
    if (month == todayMonth && year == todayYear) {
        if (todayDay <= 8)
            divisor = 8;
        else if (todayDay <= 15)
            divisor = 15;
        else if (todayDay <= 28)
            divisor = todayDay;
    }
    int dives = 0;
    const int count = theLogbook.m_diveCount;
    // scan belongs to the caller, so months must be asked for in ascending order. The first dive
    // of a later month stops the loop unconsumed and is counted when its month comes; undated and
    // earlier dives are passed over for good. Three dives by the 10th of the current month give 3
    // / 15 = 0.2.
    for (; scan <= count; ++scan) {
        int d = 0;
        int m = 0;
        int y = 0;
        m_fields.GetDateOfDive(d, m, y, scan);
        if (d == 0 || m == 0 || y == 0)
            continue;
        if (y > year || (y == year && m > month))
            break;
        if (y == year && m == month)
            ++dives;
    }
    return static_cast<double>(dives) / divisor;
}

bool CForecast::Calculate(int todayDay, int todayMonth, int todayYear)
{
    const int count = theLogbook.m_diveCount;
    if (m_target <= count)
        return false;
    if (m_startMonth < 1 || m_startMonth > 12 || m_startYear < 1900)
        return false;
    if (m_startYear > todayYear || (m_startYear == todayYear && m_startMonth > todayMonth))
        return false;

    // Collected locally, so that a failure further down leaves the previous forecast intact.
    ForecastMonth months[12];
    int scan = 1;
    int weight = 1;
    bool data = false;
    for (int y = m_startYear; y <= todayYear; ++y, ++weight) {
        const int last = y == todayYear ? todayMonth : 12;
        for (int m = y == m_startYear ? m_startMonth : 1; m <= last; ++m) {
            if (m == todayMonth && y == todayYear && !m_include)
                continue;
            const double r = DivesPerDay(m, y, scan, todayDay, todayMonth, todayYear);
            if (r != 0.0)
                data = true;
            ForecastMonth& slot = months[m - 1];
            if (slot.weight == 0) {
                slot.average = r;
                slot.weight = weight;
            } else {
                // A running weighted mean, the weight growing by one each year. A rate of 0.1 in
                // year one and 0.4 in year two gives (2 * 0.4 + 1 * 0.1) / 3 = 0.3 with weight 3.
                // Months without dives enter as 0 and lower the mean.
                slot.average = (weight * r + slot.weight * slot.average) / (slot.weight + weight);
                slot.weight += weight;
            }
        }
    }
    if (!data)
        return false;

    double sum = 0.0;
    int slots = 0;
    for (const ForecastMonth& slot : months)
        if (slot.weight != 0) {
            sum += slot.average;
            ++slots;
        }
    // Stands in for calendar months the span did not cover. slots is not 0 here, because data is
    // set only when a month was entered.
    const double mean = sum / slots;

    // Today is the first day counted.
    const auto bound = std::make_tuple(todayYear + kMaxYearsAhead, todayMonth, todayDay);
    double reached = count;
    int day = todayDay;
    int month = todayMonth;
    int year = todayYear;
    for (;;) {
        const ForecastMonth& slot = months[month - 1];
        // The rate is added before the test, so today itself can be the answer: from 98 dives at
        // 0.5 a day, 100 is reached on the fourth day, three days after today.
        reached += slot.weight != 0 ? slot.average : mean;
        if (reached >= m_target)
            break;
        theDateUtil.NextDay(day, month, year);
        if (std::make_tuple(year, month, day) > bound)
            return false;
    }

    for (int i = 0; i < 12; ++i)
        m_months[i] = months[i];
    m_reachedDay = day;
    m_reachedMonth = month;
    m_reachedYear = year;
    char text[40];
    std::snprintf(text, sizeof text, "%d.%02d.%04d", day, month, year);
    m_result = text;
    return true;
}

double CForecast::MonthValue(int i, int mode) const
{
    if (i < 0 || i >= 12)
        return 0.0;
    // Any mode other than 1 gives the daily rate; 0.1 a day in January shows as 3.1 a month.
    return mode == 1 ? m_months[i].average * kTableDays[i] : m_months[i].average;
}
