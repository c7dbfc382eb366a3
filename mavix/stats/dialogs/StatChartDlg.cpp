/*
 * Ties a chart object to a window that can be created and destroyed many times while the chart
 * lives on. The inner ChartWindow passes initialization and data exchange on to the chart's
 * virtual methods. User changes run through one cycle: read the controls, gather, paint, write
 * back. The m_writing flag keeps that last write from starting the cycle again.
 */
#include "mavix/stats/dialogs/StatChartDlg.h"

#include "mavix/core/StringTable.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UpDown.h"

namespace {

enum : int {
    IDC_ALL = 1024,
    IDC_YEAR_MODE = 1026,
    IDC_YEAR = 1416,
    IDC_YEAR_SPIN = 1417,
};

} // namespace

// The window of a chart: its template, and the chart's handlers behind it.
class CStatChartDlg::ChartWindow : public platform::Dialog {
public:
    ChartWindow(const platform::DialogTemplate& tmpl, CStatChartDlg& chart)
        : platform::Dialog(tmpl), m_chart(chart)
    {
        makeCaptionOnly();
    }

protected:
    // The base runs first, so the chart's handler finds the dialog initialized.
    bool initDialog() override
    {
        const bool r = platform::Dialog::initDialog();
        m_chart.OnInitDialog();
        return r;
    }
    void exchange(platform::DataExchange& dx) override
    {
        // The old value is put back rather than false, so an exchange nested in a write does not
        // end the outer one's protection.
        const bool writing = m_chart.m_writing;
        if (!dx.fromControls())
            m_chart.m_writing = true;
        m_chart.DoDataExchange(dx);
        m_chart.m_writing = writing;
    }

private:
    CStatChartDlg& m_chart;
};

CStatChartDlg::CStatChartDlg(const platform::DialogTemplate& tmpl) : m_template(tmpl) {}

CStatChartDlg::~CStatChartDlg() = default;

bool CStatChartDlg::Create()
{
    if (m_window)
        return false;
    // Stored before the window opens, because OnInitDialog reaches it through Wnd.
    m_window = std::make_unique<ChartWindow>(m_template, *this);
    m_window->openModeless();
    return true;
}

void CStatChartDlg::DestroyWindow()
{
    if (!m_window)
        return;
    // Runs while the window still exists, so an override may use Wnd.
    OnDestroy();
    m_window.reset();
}

platform::Dialog* CStatChartDlg::Window() const { return m_window.get(); }

// Dereferences without a test; callers need an existing window.
platform::Dialog& CStatChartDlg::Wnd() const { return *m_window; }

bool CStatChartDlg::GetCorner(QPoint& corner) const
{
    if (!m_window)
        return false;
    corner = m_window->corner();
    return true;
}

void CStatChartDlg::OnInitDialog() { Wnd().moveCorner(m_placement.topLeft()); }

bool CStatChartDlg::UpdateData(bool fromControls)
{
    return m_window && m_window->exchangeData(fromControls);
}

void CStatChartDlg::ExchangeYearChoice(platform::DataExchange& dx)
{
    CStatAccumulator& s = Stats();
    if (dx.fromControls()) {
        // Stays -1 if no button is reported, and then the mode is kept.
        int mode = -1;
        dx.radio({IDC_ALL, IDC_YEAR_MODE}, mode);
        if (mode == 0 || mode == 1)
            s.m_yearMode = mode;
    } else {
        dx.radio({IDC_ALL, IDC_YEAR_MODE}, s.m_yearMode);
    }
    // Another text than a year of the logbook leaves the year as it was.
    dx.numberOrKeep(IDC_YEAR, s.m_year, s.m_firstYear, s.m_currentYear);
}

void CStatChartDlg::InitYearChoice()
{
    CStatAccumulator& s = Stats();
    if (auto* spin = Wnd().controlAs<platform::UpDownControl>(IDC_YEAR_SPIN))
        spin->setRange(s.m_firstYear, s.m_currentYear);
    Wnd().enableItem(IDC_YEAR_SPIN, s.m_yearMode != 0);
    Wnd().focusItem(IDC_ALL);
}

void CStatChartDlg::InstallYearChoice()
{
    for (int id : {IDC_ALL, IDC_YEAR_MODE}) {
        // Reads first, so the enabling and Collect see the new mode.
        Wnd().onClicked(id, [this] {
            UpdateData(true);
            Wnd().enableItem(IDC_YEAR_SPIN, Stats().m_yearMode != 0);
            Collect();
            PaintBars();
            UpdateData(false);
        });
    }
    Wnd().onTextChanged(IDC_YEAR, [this] {
        // Without the m_writing test, the write that ends Regather could call Regather again.
        if (Stats().m_shown && !m_writing)
            Regather();
    });
}

void CStatChartDlg::Regather()
{
    UpdateData(true);
    // Gathering comes before painting and writing, which both show its results.
    Collect();
    PaintBars();
    UpdateData(false);
}

std::string StatText(unsigned id, const std::vector<std::string>& args)
{
    return platform::fillPlaceholders(StringTable::Load(id), args);
}

// The units are looked up at each call, so the text follows the current setting.
std::string StatDepthUnit() { return StringTable::Load(CStatAccumulator::Imperial() ? 62447 : 62446); }
std::string StatTempUnit() { return StringTable::Load(CStatAccumulator::Imperial() ? 62449 : 62448); }
std::string StatAirUnit() { return StringTable::Load(CStatAccumulator::Imperial() ? 62455 : 62454); }
