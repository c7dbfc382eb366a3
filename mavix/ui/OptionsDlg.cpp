/*
 * Edits a copy of the program options and hands it to theSettings on OK. The constructor fills the
 * members, exchange carries them to and from the controls, and okPressed commits them after a
 * successful read. The two browse buttons share ChooseProgram, which changes only the member it is
 * given. The button for the new-dive defaults opens a dialog that stores its own values,
 * independently of how this one is closed.
 */
#include "mavix/ui/OptionsDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/ui/NewDiveDlg.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/UpDown.h"

#include "ui_dlg205.h"

namespace {

const platform::DialogTemplate kTemplate205 = platform::formTemplate<Ui::Dlg205>(205);

enum {
    IDC_CURRENCY = 1176,
    IDC_IMPERIAL = 1024,
    IDC_METRIC = 1025,
    IDC_ADVANCED = 1419,
    IDC_RESTORE_PLACES = 1420,
    IDC_BROWSER = 1435,
    IDC_EXTERN_FILE = 1436,
    IDC_EXTERN_NAME = 1437,
    IDC_BROWSE_BROWSER = 1438,
    IDC_BROWSE_EXTERN = 1439,
    IDC_PORT_SPIN = 1417,
    IDC_PORT = 1422,
    IDC_RAW_DUMP = 1454,
    IDC_DEFAULTS = 1455,
};

// The spin control and the final check in okPressed use both bounds; exchange itself also admits
// 0.
constexpr int kLowestPort = 1;
constexpr int kHighestPort = 8;

} // namespace

COptionsDlg::COptionsDlg(QWidget* parent) : platform::Dialog(kTemplate205, parent)
{
    m_currency = theSettings.m_currency;
    m_metric = theSettings.m_metric;
    m_advanced = theSettings.m_advanced;
    m_restorePlaces = theSettings.m_restorePlaces;
    m_browser = theSettings.m_browser;
    m_externFile = theSettings.m_externFile;
    m_externName = theSettings.m_externName;
    m_comPort = theSettings.m_comPort;
    m_rawDump = theSettings.m_rawDump;
}

bool COptionsDlg::initDialog()
{
    // The range is set only if the template has the control in this type.
    if (auto* spin = controlAs<platform::UpDownControl>(IDC_PORT_SPIN))
        spin->setRange(kLowestPort, kHighestPort);
    onClicked(IDC_BROWSE_BROWSER, [this] {
        // The member is passed by reference, so a chosen file lands directly in the value that
        // exchange shows and okPressed stores.
        ChooseProgram(m_browser, "Internet Browser (*.exe)|*.exe|Alle Dateien (*.*)|*.*||");
    });
    onClicked(IDC_BROWSE_EXTERN, [this] {
        ChooseProgram(m_externFile,
                      "Ausf\xFChrbare Dateien (*.exe)|*.exe|Alle Dateien (*.*)|*.*||");
    });
    onClicked(IDC_DEFAULTS, [this] { OnNewDiveDefaults(); });
    return platform::Dialog::initDialog();
}

void COptionsDlg::exchange(platform::DataExchange& dx)
{
    dx.text(IDC_CURRENCY, m_currency);
    // The position in the list is the value: imperial gives 0, metric 1.
    dx.radio({IDC_IMPERIAL, IDC_METRIC}, m_metric);
    dx.check(IDC_ADVANCED, m_advanced);
    dx.check(IDC_RESTORE_PLACES, m_restorePlaces);
    dx.path(IDC_BROWSER, m_browser);
    dx.path(IDC_EXTERN_FILE, m_externFile);
    dx.text(IDC_EXTERN_NAME, m_externName);
    // 0 passes and keeps the port; anything else outside 1 ... 8 is refused.
    dx.number(IDC_PORT, m_comPort, 0, kHighestPort, true);
    dx.check(IDC_RAW_DUMP, m_rawDump);
}

void COptionsDlg::ChooseProgram(std::string& path, const char* filter)
{
    // Typed entries are read before the file dialog opens; otherwise the refresh after a choice
    // would replace them with older member values. A refused entry keeps the file dialog from
    // opening.
    if (!exchangeData(true))
        return;
    platform::FileDialogOptions options;
    options.filter = filter;
    // Programs here have no extension: none is added, and every file is listed first.
    options.defaultExt = "exe";
    options.addDefaultExt = false;
    options.initialFilter = 1;
    // Cancelling yields no value and leaves both path and controls alone.
    if (std::optional<std::string> chosen = platform::runFileDialog(this, options)) {
        path = *chosen;
        exchangeData(false);
    }
}

void COptionsDlg::OnNewDiveDefaults()
{
    // The result is not needed, since an OK there has already written theSettings; cancelling this
    // dialog afterwards does not undo it.
    CNewDiveDlg dlg(this);
    dlg.runModal();
}

void COptionsDlg::okPressed()
{
    if (!exchangeData(true))
        return;
    theSettings.m_currency = m_currency;
    // A value other than 0 or 1 leaves the stored unit system unchanged.
    if (m_metric == 0 || m_metric == 1)
        theSettings.m_metric = m_metric;
    theSettings.m_advanced = m_advanced;
    theSettings.m_restorePlaces = m_restorePlaces;
    theSettings.m_browser = m_browser;
    theSettings.m_externFile = m_externFile;
    theSettings.m_externName = m_externName;
    // This is where an entry of 0 keeps the port: it passes exchange but fails this test, so a
    // stored port 3 stays 3.
    if (m_comPort >= kLowestPort && m_comPort <= kHighestPort)
        theSettings.m_comPort = m_comPort;
    theSettings.m_rawDump = m_rawDump;
    endDialog(platform::kResultOk);
}
