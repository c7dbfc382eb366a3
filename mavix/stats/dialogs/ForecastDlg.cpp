/*
 * Runs the forecast dialog: inputs go from the controls into the members of CForecast, its
 * Calculate works on them, and the result is shown. A calculation that works is also copied into
 * m_calculated, and the Add button writes that copy to the history, not the present inputs. A
 * forecast takes two lines in the history list, which is why removal halves the selected row. Add
 * is enabled by a successful calculation and switched off when pressed, so one result is not added
 * twice.
 */
#include "mavix/stats/dialogs/ForecastDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/ui/UiHelper.h"
#include "platform/base/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

#include "ui_dlg157.h"

#include <climits>
#include <cstdio>

namespace {

const platform::DialogTemplate kTemplate157 = platform::formTemplate<Ui::Dlg157>(157);

enum : int {
    IDC_HISTORY = 1039,
    IDC_DIVE_COUNT = 1170,
    IDC_FIRST_DATE = 1171,
    IDC_LAST_DATE = 1172,
    IDC_TARGET = 1173,
    IDC_START = 1174,
    IDC_INCLUDE = 1175,
    IDC_RESULT = 1176,
    IDC_CALCULATE = 1177,
    IDC_ADD = 1178,
    IDC_REMOVE = 1179,
    IDC_JANUARY = 1339,
    IDC_TABLE_GROUP = 1351,
    IDC_PER_DAY = 1024,
    IDC_PER_MONTH = 1026,
};

enum : unsigned {
    IDS_PER_MONTH = 62622,
    IDS_PER_DAY = 62623,
    IDS_CALCULATION = 62624,
    IDS_WITH = 62625,
    IDS_WITHOUT = 62626,
    IDS_REACHED = 62627,
    IDS_REALLY_REMOVE = 62628,
};

// The history's tab stop, in dialog units.
constexpr int kHistoryTab = 44;

void ShowProblem(QWidget* parent, const std::string& text)
{
    platform::showMessage(parent, text, platform::MessageButtons::Ok, platform::MessageIcon::Warning);
}

} // namespace

CForecastDlg::CForecastDlg(QWidget* parent)
    : platform::Dialog(kTemplate157, parent), m_history(theLogbook.m_prgPath)
{
}

std::string CForecastDlg::FirstLine(const Calculation& c)
{
    char text[128];
    // The loaded string serves as the format, so each translation must take two integers and then
    // a string, in this order. The loaded temporaries live until the call ends, which keeps the
    // c_str pointers valid. Text beyond 127 bytes is cut.
    std::snprintf(text, sizeof text, StringTable::Load(IDS_CALCULATION).c_str(), c.startMonth,
                  c.startYear, StringTable::Load(c.include ? IDS_WITH : IDS_WITHOUT).c_str());
    return text;
}

std::string CForecastDlg::SecondLine(const Calculation& c)
{
    char text[128];
    // This format has to take four integers: target, day, month and year.
    std::snprintf(text, sizeof text, StringTable::Load(IDS_REACHED).c_str(), c.target, c.day,
                  c.month, c.year);
    return text;
}

bool CForecastDlg::initDialog()
{
    const ColorRef background = theSettings.m_profileColors[2];  // Hintergrund
    const ColorRef text = theSettings.m_profileColors[4];        // Text
    platform::setControlColors(control(IDC_RESULT), text, background);
    platform::setControlColors(control(IDC_HISTORY), text, background);

    onClicked(IDC_CALCULATE, [this] { OnCalculate(); });
    onClicked(IDC_ADD, [this] { OnAdd(); });
    onClicked(IDC_REMOVE, [this] { OnRemove(); });
    onClicked(IDC_PER_DAY, [this] { OnMode(); });
    onClicked(IDC_PER_MONTH, [this] { OnMode(); });

    exchangeData(false);
    enableItem(IDC_ADD, false);
    // This has to come before FillHistoryList, which turns Remove on again when the history has
    // lines.
    enableItem(IDC_REMOVE, false);
    focusItem(IDC_TARGET);
    FillHistoryList();
    return false;
}

void CForecastDlg::exchange(platform::DataExchange& dx)
{
    dx.check(IDC_INCLUDE, m_include);
    dx.number(IDC_TARGET, m_target, INT_MIN, INT_MAX);
    dx.text(IDC_RESULT, m_result);
    // A failed field ends the exchange here, so the start date and the mode keep their earlier
    // values.
    if (dx.failed())
        return;
    if (dx.fromControls()) {
        std::string start;
        dx.text(IDC_START, start);
        int month = 0;
        int year = 0;
        // A part that the scan leaves at 0 gets a default: month 1, year 1990. If both stay 0, the
        // forecast starts in January 1990.
        ScanMonthYear(start, month, year);
        m_startMonth = month == 0 ? 1 : month;
        m_startYear = year == 0 ? 1990 : year;
        // Starting from -1 shows whether a button was found chosen; if none was, m_mode stays.
        int mode = -1;
        dx.radio({IDC_PER_DAY, IDC_PER_MONTH}, mode);
        if (mode >= 0)
            m_mode = mode;
        return;
    }
    dx.show(IDC_TABLE_GROUP, StringTable::Load(m_mode == 0 ? IDS_PER_DAY : IDS_PER_MONTH));
    dx.show(IDC_DIVE_COUNT, std::to_string(theLogbook.m_diveCount));
    dx.show(IDC_FIRST_DATE, m_firstDate);
    dx.show(IDC_LAST_DATE, m_lastDate);
    char start[32];
    std::snprintf(start, sizeof start, "%02d.%04d", m_startMonth, m_startYear);
    dx.show(IDC_START, start);
    int mode = m_mode;
    dx.radio({IDC_PER_DAY, IDC_PER_MONTH}, mode);
    // The month fields stay as they are until there is a result text. Their ids follow each other,
    // so December is 1339 + 11 = 1350. Rates per day are small numbers and get three decimals,
    // rates per month two.
    if (!m_result.empty())
        for (int i = 0; i < 12; ++i)
            theUiHelper.DdxDouble(dx, IDC_JANUARY + i, MonthValue(i, m_mode), m_mode == 0 ? 3 : 2);
}

void CForecastDlg::OnCalculate()
{
    int day = 0;
    int month = 0;
    int year = 0;
    theDateUtil.GetToday(&day, &month, &year);
    // The order matters: Calculate works on the members that exchangeData(true) fills, and is not
    // called when reading fails. In both failures Add goes off, so the older copy in m_calculated
    // cannot be added.
    if (!exchangeData(true) || !Calculate(day, month, year)) {
        enableItem(IDC_ADD, false);
        return;
    }
    // A copy is needed because the members change as soon as the controls are read again, for
    // instance by OnMode. A target typed later thus does not alter what Add writes.
    m_calculated = Calculation{m_target,      m_startMonth,   m_startYear, m_include,
                               m_reachedDay, m_reachedMonth, m_reachedYear};
    enableItem(IDC_ADD, true);
    exchangeData(false);
}

void CForecastDlg::OnAdd()
{
    // The two lines form one entry: the first carries the current time and a 1, the second zeros
    // for both.
    const std::vector<CForecastHistory::NewLine> lines = {
        {platform::Clock::now(), FirstLine(m_calculated), 1},
        {0, SecondLine(m_calculated), 0},
    };
    // Switched off before writing, so it also stays off after a failed write, until the next
    // successful calculation.
    enableItem(IDC_ADD, false);
    if (!m_history.AppendLines(lines)) {
        ShowProblem(this, m_history.Message());
        return;
    }
    FillHistoryList(false);
}

void CForecastDlg::OnRemove()
{
    const int line = platform::ListBox(control(IDC_HISTORY)).currentSelection();
    if (line < 0)
        return;
    if (platform::showMessageId(this, IDS_REALLY_REMOVE, platform::MessageButtons::YesNo,
                                platform::MessageIcon::Question) != platform::Answer::Yes)
        return;
    // Both lines of an entry lead to the same index: rows 4 and 5 give entry 2.
    if (!m_history.RemoveEntry(line / 2)) {
        ShowProblem(this, m_history.Message());
        return;
    }
    FillHistoryList(false);
}

void CForecastDlg::FillHistoryList(bool report)
{
    // Read stands first in the condition, so it runs whatever report says; report decides just
    // about the message. OnAdd and OnRemove pass false, having already shown their own failures.
    if (!m_history.Read() && report)
        ShowProblem(this, m_history.Message());
    platform::ListBox list(control(IDC_HISTORY));
    list.setTabStops({kHistoryTab});
    list.resetContent();
    std::vector<std::string> texts;
    for (int i = 0; i < m_history.GetLineCount(); ++i)
        texts.push_back(m_history.GetLineText(i));
    list.addStrings(texts);
    const int count = list.count();
    // An empty list gets no selection, and Remove is off for it.
    if (count > 0)
        list.setCurrentSelection(count - 1);
    enableItem(IDC_REMOVE, count > 0);
}

void CForecastDlg::OnMode()
{
    // Reading first keeps what the user has typed; showing then brings the table in the new unit
    // without a new calculation. If reading fails nothing is shown again, so the typed text stays
    // for correction.
    if (exchangeData(true))
        exchangeData(false);
}
