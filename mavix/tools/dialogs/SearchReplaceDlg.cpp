/*
 * Lets the user find a text in one chosen field of the dives and replace it with another.
 * OnSearch() reads the controls into the members and lists the lines found; OnReplace() then works
 * from those same members without reading the controls again. The Replace button links the two
 * steps: it is enabled by a search with hits and disabled once a replacement has run.
 */
#include "mavix/tools/dialogs/SearchReplaceDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "platform/ui/Controls.h"

#include "ui_dlg195.h"

namespace {

const platform::DialogTemplate kTemplate195 = platform::formTemplate<Ui::Dlg195>(195);

enum {
    IDC_OLD = 1388,
    IDC_NEW = 1391,
    IDC_LIST = 1039,
    IDC_SEARCH = 1386,
    IDC_REPLACE = 1387,
    IDC_SUIT_MODEL_FIELD = 1028,
};

// The list's one tab stop, in dialog units.
constexpr int kTabStop = 24;

// Radio position to field; an index outside 0-4, such as -1 for no button, falls back to Place.
ReplaceField FieldOf(int index)
{
    return index >= 0 && index <= 4 ? static_cast<ReplaceField>(index) : ReplaceField::Place;
}

} // namespace

CSearchReplaceDlg::CSearchReplaceDlg(QWidget* parent) : platform::Dialog(kTemplate195, parent) {}

std::string CSearchReplaceDlg::ReplaceInText(const std::string& text) const
{
    // The leading :: is needed because the member function hides the free function of the same
    // name.
    return ::ReplaceInText(text, m_oldText, m_newText);
}

bool CSearchReplaceDlg::initDialog()
{
    platform::ListBox(control(IDC_LIST)).setTabStops({kTabStop});
    enableItem(IDC_REPLACE, false);
    if (theSettings.m_advanced == 0)
        showItem(IDC_SUIT_MODEL_FIELD, false);
    onClicked(IDC_SEARCH, [this] { OnSearch(); });
    onClicked(IDC_REPLACE, [this] { OnReplace(); });
    return platform::Dialog::initDialog();
}

void CSearchReplaceDlg::exchange(platform::DataExchange& dx)
{
    dx.text(IDC_OLD, m_oldText);
    dx.text(IDC_NEW, m_newText);
    dx.radio({1024, 1025, 1026, 1027, 1028}, m_field);
    if (dx.fromControls() && m_field < 0)
        m_field = 0;
}

void CSearchReplaceDlg::OnSearch()
{
    exchangeData(true);
    if (m_oldText.empty())
        return;
    platform::ListBox list(control(IDC_LIST));
    list.resetContent();
    enableItem(IDC_REPLACE, false);
    int hits = 0;
    for (const std::string& line : SearchFieldLines(FieldOf(m_field), m_oldText, m_newText, hits))
        list.addString(line);
    if (list.count() > 0)
        list.setCurrentSelection(0);
    // An empty new text leaves the button disabled, so a search can list hits without offering to
    // delete them.
    enableItem(IDC_REPLACE, hits > 0 && !m_newText.empty());
}

void CSearchReplaceDlg::OnReplace()
{
    platform::ListBox(control(IDC_LIST)).resetContent();
    ReplaceInDives(FieldOf(m_field), m_oldText, m_newText);
    theViewListRefill = 1;
    enableItem(IDC_REPLACE, false);
}
