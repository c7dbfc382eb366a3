#pragma once
// Template 157: the dive-count forecast. "&Calculer" learns the monthly rates and shows
// the day the target is reached with the table of months, per day ("pT") or per month
// ("pM"); "<< &Ajouter" writes that forecast into the history of the logbook's .prg file
// and ">> &Enlever" removes the selected one.

#include "mavix/stats/Forecast.h"
#include "mavix/stats/ForecastHistory.h"
#include "platform/ui/Dialog.h"

class CForecastDlg : public CForecast, public platform::Dialog {
public:
    explicit CForecastDlg(QWidget* parent = nullptr);

    void OnCalculate();
    void OnAdd();
    void OnRemove();
    // Reads the history into list box 1039; with report, a refused file is named in a
    // message.
    void FillHistoryList(bool report = true);

    // The forecast that "<< &Ajouter" writes: that of the last calculation that worked.
    struct Calculation {
        int target = 0;
        int startMonth = 0;
        int startYear = 0;
        int include = 0;
        int day = 0;
        int month = 0;
        int year = 0;
    };
    // The two history lines of a forecast (Windows code page).
    static std::string FirstLine(const Calculation& c);
    static std::string SecondLine(const Calculation& c);

    CForecastHistory m_history;
    int m_mode = 0;  // 0 dives per day, 1 dives per month
    Calculation m_calculated;

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;

private:
    void OnMode();
};
