/*
 * Edits a set of dive search criteria that outlives the dialog, lists the matching dives, and
 * turns them into a logbook file or a jump to one dive. exchange() moves values between the
 * controls and the global theSearchCriteria by way of a CriteriaTexts. Search() reads the
 * controls, then rebuilds the list and m_lineDives together; GoToSelected() depends on that
 * pairing, and CreateSelectionFile() starts with a fresh search. OK and cancel meet in Close(),
 * which may ask about opening a created file and leaves a yes in m_open.
 */
#include "mavix/tools/dialogs/SelectionDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/CountedStrings.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/tools/SearchCriteria.h"
#include "mavix/tools/SelectionFile.h"
#include "mavix/tools/dialogs/ToolDialogHelpers.h"
#include "mavix/ui/DiveDialogParts.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileIo.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

#include "ui_dlg155.h"

namespace {

const platform::DialogTemplate kTemplate155 = platform::formTemplate<Ui::Dlg155>(155);

enum {
    IDC_GO_TO = 11,
    IDC_DATE_FROM = 1155,
    IDC_DATE_TO = 1156,
    IDC_PLACE = 1044,
    IDC_SITE = 1045,
    IDC_ALTITUDE = 1047,
    IDC_WEATHER = 1049,
    IDC_SUIT = 1051,
    IDC_PARTNER = 1053,
    IDC_DEPTH_MIN = 1161,
    IDC_DEPTH_MAX = 1162,
    IDC_DEPTH_UNIT = 1364,
    IDC_TIME_MIN = 1164,
    IDC_TIME_MAX = 1165,
    IDC_CONSUMPTION_MIN = 1166,
    IDC_CONSUMPTION_MAX = 1167,
    IDC_CONSUMPTION_UNIT = 1360,
    IDC_TANK_VOLUME = 1052,
    IDC_TANK_VOLUME_UNIT = 1363,
    IDC_NITROX = 1075,
    IDC_SCR = 1095,
    IDC_OTHER_ACTIVITY = 1046,
    IDC_MODE_AND = 1139,
    IDC_MODE_OR = 1140,
    IDC_LIST = 1039,
    IDC_HITS = 1158,
    IDC_HITS_LABEL = 1159,
    IDC_SEARCH = 1157,
    IDC_CREATE = 1160,
};

enum : unsigned {
    IDS_LOAD_FILE = 62499,
    IDS_NOTHING_FOUND = 62500,
    IDS_OVERWRITE = 62501,
    IDS_SEARCH_CAPTION = 62784,
};

// The position in the array is the bit number in the activity word, so the order must not change:
// box 1078 is bit 2.
constexpr int kActivityBoxes[12] = {1076, 1077, 1078, 1079, 1080, 1081,
                                    1082, 1083, 1084, 1085, 1086, 1087};
// Again position is bit number, and here the ids do not run in sequence: bit 2 is box 1093, bit 4
// is box 1092.
constexpr int kSpecialBoxes[7] = {1088, 1089, 1093, 1096, 1092, 1090, 1091};

// Exchanges a row of check boxes with the low bits of a word, in either direction. With word 5
// (binary 101), boxes 0 and 2 are shown checked; if the user clears box 2, reading back gives 1.
// Bits from count upwards are left as they were.
void Bits(platform::DataExchange& dx, const int* ids, int count, std::uint32_t& word)
{
    for (int bit = 0; bit < count; ++bit) {
        int on = (word >> bit) & 1;
        dx.check(ids[bit], on);
        if (dx.fromControls())
            word = on ? word | (1u << bit) : word & ~(1u << bit);
    }
}

void Index(platform::DataExchange& dx, int id, int& index)
{
    dx.listIndex(id, index);
    // A list with nothing selected reads as a negative index; it becomes entry 0, which for the
    // altitude list is the blank line.
    if (dx.fromControls() && index < 0)
        index = 0;
}

void Radio(platform::DataExchange& dx, std::initializer_list<int> ids, int& state)
{
    dx.radio(ids, state);
    // With no button chosen the state becomes 2, the position of the third button in ids.
    if (dx.fromControls() && state < 0)
        state = 2;
}

} // namespace

CSelectionDlg::CSelectionDlg(QWidget* parent, bool searchForm)
    : platform::Dialog(kTemplate155, parent), m_searchForm(searchForm ? 1 : 0)
{
}

bool CSelectionDlg::initDialog()
{
    // The criteria are global and are reset only while the flag is unset, so a later opening of
    // the dialog finds the criteria of the previous one.
    if (!theSearchCriteriaCleared) {
        theSearchCriteria = CLogbook::SearchCriteria();
        theSearchCriteriaCleared = true;
    }
    enableItem(IDC_HITS, false);
    enableItem(IDC_HITS_LABEL, false);
    enableItem(IDC_GO_TO, false);
    // The SCR box has no criterion of its own.
    enableItem(IDC_SCR, false);
    if (m_searchForm) {
        enableItem(IDC_CREATE, false);
        setWindowTitle(platform::toQString1252(StringTable::Load(IDS_SEARCH_CAPTION)));
    }
    const bool metric = theSettings.m_metric != 0;
    platform::ComboBox altitude(control(IDC_ALTITUDE));
    altitude.resetContent();
    altitude.addString("");
    // Four consecutive string ids per unit system: 62456-62459 for metric, 62460-62463 otherwise.
    // After the blank line added above, they take indexes 1-4.
    for (unsigned id = 0; id < 4; ++id)
        altitude.addString(StringTable::Load((metric ? 62456 : 62460) + id));
    setItemText(IDC_DEPTH_UNIT, StringTable::Load(metric ? 62446 : 62447));
    setItemText(IDC_CONSUMPTION_UNIT, StringTable::Load(metric ? 62454 : 62455));
    setItemText(IDC_TANK_VOLUME_UNIT, StringTable::Load(metric ? 62452 : 62453));
    platform::ListBox(control(IDC_LIST)).setTabStops({31, 63});

    onFocusLost(IDC_PLACE, [this] { RefreshSites(); });
    onClicked(IDC_SEARCH, [this] { Search(); });
    onClicked(IDC_CREATE, [this] { CreateSelectionFile(); });
    onClicked(IDC_GO_TO, [this] { GoToSelected(); });
    onItemDoubleClicked(IDC_LIST, [this](int) { GoToSelected(); });

    // Comes after the altitude list has been filled, because the exchange selects an entry there
    // by index.
    exchangeData(false);
    focusItem(IDC_DATE_FROM);
    return false;
}

void CSelectionDlg::exchange(platform::DataExchange& dx)
{
    // The value lists are loaded once, ahead of the first transfer to the controls, so that the
    // texts set below meet filled combo boxes. The sites depend on the place in the stored
    // criteria; noting that place in m_sitesPlace spares RefreshSites() a refill until another
    // place is entered.
    if (!dx.fromControls() && m_firstExchange) {
        m_firstExchange = 0;
        FillComboFromList(*this, IDC_PLACE, thePlaces);
        FillComboFromList(*this, IDC_PARTNER, thePartners);
        FillComboFromList(*this, IDC_TANK_VOLUME, theTankVolumes);
        FillComboFromList(*this, IDC_OTHER_ACTIVITY, theOtherActivities);
        CriteriaTexts shown;
        CriteriaToTexts(theSearchCriteria, shown);
        m_sitesPlace = shown.place;
        theLogbook.CollectSitesOfPlace(m_sitesPlace);
        FillComboFromList(*this, IDC_SITE, theSitesOfPlace);
    }

    // When reading, t starts out with its defaults and is filled from the controls; when showing,
    // it starts from the stored criteria.
    CriteriaTexts t;
    if (!dx.fromControls())
        CriteriaToTexts(theSearchCriteria, t);
    dx.text(IDC_DATE_FROM, t.dateFrom);
    dx.text(IDC_DATE_TO, t.dateTo);
    dx.text(IDC_PLACE, t.place, 60);
    dx.text(IDC_SITE, t.site, 60);
    Index(dx, IDC_ALTITUDE, t.altitudeClass);
    Index(dx, IDC_WEATHER, t.weather);
    Index(dx, IDC_SUIT, t.suit);
    dx.text(IDC_PARTNER, t.partner, 80);
    dx.text(IDC_DEPTH_MIN, t.depthMin);
    dx.text(IDC_DEPTH_MAX, t.depthMax);
    dx.text(IDC_TIME_MIN, t.timeMin);
    dx.text(IDC_TIME_MAX, t.timeMax);
    dx.text(IDC_CONSUMPTION_MIN, t.consumptionMin);
    dx.text(IDC_CONSUMPTION_MAX, t.consumptionMax);
    dx.text(IDC_TANK_VOLUME, t.tankVolume);
    Radio(dx, {1024, 1026, 1027}, t.decoState);
    Radio(dx, {1028, 1029, 1030}, t.ascentState);
    Radio(dx, {1031, 1033, 1032}, t.waterState);
    dx.check(IDC_NITROX, t.nitrox);
    // Bits() needs a 32-bit word, while the criterion is stored in 16. Only bits 0-11 have boxes,
    // so narrowing back loses none of them.
    std::uint32_t activities = t.activityBits;
    Bits(dx, kActivityBoxes, 12, activities);
    t.activityBits = static_cast<std::uint16_t>(activities);
    Bits(dx, kSpecialBoxes, 7, t.specialActivities);
    dx.text(IDC_OTHER_ACTIVITY, t.activityText, 40);
    // The mode has no place in CriteriaTexts: the radio position goes straight into the global, 0
    // for AND and 1 for OR, even when a criterion is refused further down.
    dx.radio({IDC_MODE_AND, IDC_MODE_OR}, theSearchMode);
    dx.show(IDC_HITS, std::to_string(m_hits));

    if (dx.fromControls()) {
        if (theSearchMode < 0)
            theSearchMode = 0;
        CriteriaField bad = CriteriaField::None;
        if (!CriteriaFromTexts(t, theSearchCriteria, &bad)) {
            const int id = bad == CriteriaField::DateTo ? IDC_DATE_TO : IDC_DATE_FROM;
            divedlg::RefuseValue(dx, id, id == IDC_DATE_TO ? t.dateTo : t.dateFrom);
        }
    }
}

// Reads the controls before touching anything, so a refused criterion leaves the previous list and
// hit count in place.
bool CSelectionDlg::Search()
{
    if (!exchangeData(true))
        return false;
    platform::ListBox list(control(IDC_LIST));
    list.resetContent();
    m_hits = 0;
    m_lineDives.clear();
    enableItem(IDC_GO_TO, false);
    // Each listed line gets its dive number pushed at the same index. GoToSelected() relies on
    // this: the list must not be sorted or changed without m_lineDives.
    for (int n : FindMatchingDives(theSearchCriteria, theSearchMode)) {
        list.addString(SelectionLine(n));
        m_lineDives.push_back(n);
        ++m_hits;
    }
    if (list.count() > 0)
        list.setCurrentSelection(0);
    enableItem(IDC_HITS, true);
    enableItem(IDC_HITS_LABEL, true);
    enableItem(IDC_GO_TO, m_hits > 0);
    // Shows the new m_hits, and also writes the criteria back to the controls as they were
    // understood.
    exchangeData(false);
    return true;
}

// Searches again first, so the file follows the controls as they stand now and not an older list.
// Every early return leaves without writing a file.
void CSelectionDlg::CreateSelectionFile()
{
    if (!Search())
        return;
    if (m_hits == 0) {
        platform::showMessageId(this, IDS_NOTHING_FOUND);
        return;
    }
    platform::FileDialogOptions options;
    options.save = true;
    options.defaultExt = "log";
    options.initialName = "*.log";
    // The question below is this dialog's own.
    options.overwritePrompt = false;
    const std::optional<std::string> chosen = platform::runFileDialog(this, options);
    if (!chosen)
        return;
    const std::string path = *chosen;
    // Checked before the overwrite question: writing the selection over the open logbook would
    // replace the very dives it is taken from.
    if (IsOpenLogbookFile(path)) {
        platform::showMessage(
            this,
            platform::fillPlaceholders(
                "\xB4%s\xB4 est le carnet ouvert: la s\xE9lection doit aller dans un autre fichier.",
                {platform::systemTextTo1252(path)}),
            platform::MessageButtons::Ok, platform::MessageIcon::Warning);
        return;
    }
    if (platform::fileExists(path) &&
        platform::showMessageId(this, IDS_OVERWRITE, platform::MessageButtons::YesNo,
                                platform::MessageIcon::Question,
                                {platform::systemTextTo1252(path)}) != platform::Answer::Yes) {
        // Declining to overwrite also forgets a file created earlier in this dialog, so Close()
        // will not offer to open it.
        m_path.clear();
        m_created = 0;
        return;
    }
    const std::vector<int> dives = FindMatchingDives(theSearchCriteria, theSearchMode);
    std::string error;
    std::string failed;
    if (!WriteSelectionFile(path, dives, &error, &failed)) {
        ShowSaveFailed(this, failed, error);
        return;
    }
    // Set only after a successful write; Close() uses the pair to decide whether to ask about
    // opening the file.
    m_path = path;
    m_created = 1;
}

void CSelectionDlg::GoToSelected()
{
    const int row = platform::ListBox(control(IDC_LIST)).currentSelection();
    // Covers an empty list and no selection, where the row is negative.
    if (row < 0 || row >= static_cast<int>(m_lineDives.size()))
        return;
    if (m_goToDive)
        m_goToDive(m_lineDives[static_cast<std::size_t>(row)]);
    // The jump is made first, then the search form closes and keeps its criteria; the
    // selection-file form stays open for further jumps.
    if (m_searchForm)
        Close(true);
}

void CSelectionDlg::RefreshSites()
{
    RefreshSiteCombo(*this, IDC_PLACE, IDC_SITE, m_sitesPlace);
}

// Both ways out end with kResultOk, so the result does not tell OK from cancel; a caller learns
// from m_open and m_path whether to open a file. Cancel skips reading the controls, which drops
// edits made since the last exchange, but the question about the created file is still asked.
void CSelectionDlg::Close(bool readValues)
{
    // The criteria are kept for the next opening; a refused one keeps the dialog open.
    if (readValues && !exchangeData(true))
        return;
    if (m_created && platform::fileExists(m_path) &&
        platform::showMessageId(this, IDS_LOAD_FILE, platform::MessageButtons::YesNo,
                                platform::MessageIcon::Question) == platform::Answer::Yes)
        m_open = 1;
    endDialog(platform::kResultOk);
}

void CSelectionDlg::okPressed() { Close(true); }

void CSelectionDlg::cancelPressed() { Close(false); }

void CSelectionDlg::closing()
{
    // The site list is a global shared with other code and was filled for this dialog's place, so
    // it is emptied on the way out.
    theSitesOfPlace.Clear();
}
