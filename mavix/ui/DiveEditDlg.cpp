// The dive edit dialog: opening, the lock and visibility state, and the two directions of
// the data exchange. The actions of its buttons and fields are in DiveEditDlgActions.cpp.
#include "mavix/ui/DiveEditDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/CodePage.h"
#include "mavix/core/ComputerTypes.h"
#include "mavix/core/CountedStrings.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/ui/DiveDialogParts.h"
#include "mavix/ui/UnitLabels.h"
#include "platform/ui/Controls.h"

#include "ui_dlg139.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>

#include <cstring>

// Nonzero opens the fields a dive computer recorded to typing. Being global, it outlives the
// dialog: the next dive opens with the same choice. SetLockState reads it, ReadFields sets it from
// its check box.
int FreeDataEntry = 0;
CDiveEditDlgEditor theDiveEditDlgEditor;

namespace {

const platform::DialogTemplate kTemplate139 = platform::formTemplate<Ui::Dlg139>(139);

// These numbers hold for template 139 only. The data window's template 153 gives some of them to
// other fields: 1053 is the maximum depth there and the partner list here.
enum {
    IDC_DATE = 1042,
    IDC_TIME = 1043,
    IDC_PLACE = 1044,
    IDC_SITE = 1045,
    IDC_OTHER_ACTIVITIES = 1046,
    IDC_ALTITUDE = 1047,
    IDC_INTERVAL = 1048,
    IDC_WEATHER = 1049,
    IDC_AIR_TEMP = 1050,
    IDC_SUIT = 1051,
    IDC_TANK_VOLUME = 1052,
    IDC_PARTNER_LIST = 1053,
    IDC_TANK_MATERIAL = 1054,
    IDC_IMPORT_TYPES = 1055,
    IDC_MAX_DEPTH = 1056,
    IDC_DURATION = 1057,
    IDC_WATER_TEMP = 1058,
    IDC_PRESSURE_USED = 1059,
    IDC_CONSUMPTION = 1060,
    IDC_AIR_TYPES = 1061,
    IDC_START_PRESSURE = 1067,
    IDC_VISIBILITY = 1068,
    IDC_WEIGHTS = 1069,
    IDC_NUMBER = 1070,
    IDC_SUIT_MODEL = 1071,
    IDC_NITROX = 1075,
    IDC_FIRST_ACTIVITY = 1076,  // ... 1087, activity bits 0-11
    IDC_SCR = 1095,
    IDC_NOTES = 1097,
    IDC_RESULT = 1099,
    IDC_ABBREVIATIONS = 1100,
    IDC_ADD_PARTNER = 1101,
    IDC_PARTNERS = 1102,
    IDC_FREE_DATA = 1103,
    IDC_PREVIOUS_DIVE = 1359,
    IDC_ALARMS = 1439,
};

// The eight special-activity boxes, by mask bit 0-7.
constexpr int kSpecialBoxes[8] = {1088, 1089, 1093, 1096, 1092, 1090, 1091, 1094};

// The fields that only an unlocked dive lets the user change.
constexpr int kLockedFields[] = {IDC_DATE,     IDC_TIME,       IDC_ALTITUDE,
                                 IDC_INTERVAL, IDC_MAX_DEPTH,  IDC_DURATION,
                                 IDC_WATER_TEMP, IDC_PRESSURE_USED, IDC_NUMBER, IDC_ALARMS};

// The fields of the advanced mode, each with its caption and unit.
constexpr int kAdvancedFields[] = {IDC_WEIGHTS, 1368, IDC_VISIBILITY, 1365,
                                   IDC_START_PRESSURE, 1385, IDC_TANK_MATERIAL,
                                   IDC_SUIT_MODEL};

constexpr UnitLabel kUnitLabels[] = {
    {1364, 62446, 62447}, {1365, 62446, 62447}, {1362, 62448, 62449}, {1366, 62448, 62449},
    {1367, 62450, 62451}, {1385, 62450, 62451}, {1363, 62452, 62453}, {1360, 62454, 62455},
    {1368, 62464, 62465},
};

// The mode sets only how much can be typed. ReadFields cuts edited notes at 510 in both modes, so
// a longer stored note edited in simple mode is not cut to 255.
constexpr int kNotesLimitAdvanced = 510;
constexpr int kNotesLimitSimple = 255;

// A typed text into a fixed DOS field: cut to the field, converted, terminated.
void CopyDos(char* field, std::size_t size, std::string text)
{
    if (text.size() > size - 1)
        text.resize(size - 1);
    theCodePage.ToOemStr(text);
    // Zeroing the whole field removes the tail of a longer earlier text. GetRecord compares
    // records byte by byte, so such leftovers would count as a change. The copy leaves the last
    // byte zero: a field of 26 takes 25 characters.
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

bool IsAdvanced() { return theSettings.m_advanced != 0; }

} // namespace

// ---------------------------------------------------------------- record in and out

CDiveEditDlg::CDiveEditDlg(QWidget* parent) : platform::Dialog(kTemplate139, parent)
{
    // Both copies start out equal, so a dialog without SetRecord has no difference to report until
    // something is edited.
    CLogbook::InitDive(m_rec);
    m_entry = m_rec;
}

// The site list is a global that belongs to the place being edited, so it is emptied along with
// the dialog.
CDiveEditDlg::~CDiveEditDlg() { theSitesOfPlace.Clear(); }

// Call this before the dialog runs, since initDialog derives locks, lists and texts from m_rec.
// m_entry keeps the record as it came in, and GetRecord and okPressed measure changes against it.
// Dive 0 stands for a record not yet in the logbook.
void CDiveEditDlg::SetRecord(const DiveRecord& rec, int dive)
{
    m_rec = rec;
    m_entry = rec;
    m_dive = dive;
}

// Fills out in every case; the result says whether there is anything to store. A new dive (0)
// gives 1 even when nothing was typed, an existing one only when at least one byte differs from
// m_entry.
int CDiveEditDlg::GetRecord(DiveRecord& out) const
{
    out = m_rec;
    return m_dive == 0 || std::memcmp(&m_rec, &m_entry, sizeof m_rec) != 0 ? 1 : 0;
}

// After a cancel rec is untouched. After OK without a change the result is also false, and rec has
// received the same contents again. True thus means that the caller has a record to store.
bool CDiveEditDlgEditor::Edit(DiveRecord& rec, int dive)
{
    CDiveEditDlg dlg(QApplication::activeWindow());
    dlg.SetRecord(rec, dive);
    if (dlg.runModal() != platform::kResultOk)
        return false;
    return dlg.GetRecord(rec) != 0;
}

// ---------------------------------------------------------------- opening

bool CDiveEditDlg::initDialog()
{
    onClicked(IDC_FREE_DATA, [this] { OnFreeDataEntry(); });
    for (int id : kSpecialBoxes)
        onClicked(id, [this] { OnSpecialActivity(); });
    onClicked(IDC_ABBREVIATIONS, [this] { OnSpecialActivity(); });
    onFocusLost(IDC_OTHER_ACTIVITIES, [this] { OnOtherActivitiesLeft(); });
    onFocusLost(IDC_PLACE, [this] { OnPlaceLeft(); });
    onClicked(IDC_ADD_PARTNER, [this] { OnAddPartner(); });
    onSelectionChanged(IDC_PARTNER_LIST, [this] { OnPartnerSelected(); });
    onFocusLost(IDC_PRESSURE_USED, [this] { OnConsumptionInputLeft(); });
    onFocusLost(IDC_TANK_VOLUME, [this] { OnConsumptionInputLeft(); });
    onClicked(IDC_PREVIOUS_DIVE, [this] { UsePreviousDive(); });
    onClicked(IDC_ALARMS, [this] { OnAlarms(); });

    // 1. Locks and visibility.
    SetLockState();
    // 2. Typing limits; longer notes already stored stay whole.
    limitItemText(IDC_PLACE, 60);
    limitItemText(IDC_SITE, 60);
    limitItemText(IDC_PARTNER_LIST, 80);
    limitItemText(IDC_OTHER_ACTIVITIES, 40);
    limitItemText(IDC_NOTES, IsAdvanced() ? kNotesLimitAdvanced : kNotesLimitSimple);
    limitItemText(IDC_PARTNERS, 80);
    limitItemText(IDC_SUIT_MODEL, 25);
    // 3. Units, then the fields.
    SetUnitLabels();
    // The altitude entries must be in place before the fields are shown, because the class is
    // selected by its index.
    divedlg::FillAltitudeList(*this, IDC_ALTITUDE);
    ShowControls();
    // 4. The special activities' captions.
    RelabelSpecialActivities();
    // 5. The focus.
    focusItem(m_locked ? IDC_PLACE : IDC_DATE);
    // 6. The computer types.
    FillTypeLists();
    return false;
}

void CDiveEditDlg::SetUnitLabels() { SetUnitLabelsOf(*this, kUnitLabels); }

// Runs once, from the first showing exchange. The site list depends on the place, so it is built
// last, from the record's DOS text converted to Windows-1252.
void CDiveEditDlg::FillValueLists()
{
    divedlg::FillFromValueList(*this, IDC_PLACE, thePlaces);
    divedlg::FillFromValueList(*this, IDC_TANK_VOLUME, theTankVolumes);
    divedlg::FillFromValueList(*this, IDC_PARTNER_LIST, thePartners);
    divedlg::FillFromValueList(*this, IDC_OTHER_ACTIVITIES, theOtherActivities);
    divedlg::FillFromValueList(*this, IDC_SUIT_MODEL, theSuitModels);
    RebuildSiteList(divedlg::Ansi(m_rec.place));
}

void CDiveEditDlg::FillTypeLists()
{
    // Each list holds the rows its getter accepts, in table order, so that an index is a
    // position: "name [code]".
    auto fill = [this](int id, int (CComputerTypes::*nameAt)(char*, int) const) {
        platform::ComboBox list(control(id));
        list.resetContent();
        char name[CComputerTypes::kNameSize];
        // A rejected row adds no entry and takes no position: if the second of three rows is
        // rejected, the third stands at position 1. ShowFields and ReadFields translate between
        // code and position on this basis, so the list must not be sorted or filtered differently.
        for (int row = 0; row < theComputerTypes.GetCount(); ++row)
            if ((theComputerTypes.*nameAt)(name, row))
                list.addString(std::string(name) + " [" +
                               std::to_string(theComputerTypes.GetCodeAt(row)) + "]");
        // The earlier showing in initDialog met an empty list and could select nothing. Showing
        // again selects the dive's type now that its entry exists.
        ShowControls();
    };
    const int code = m_rec.computerType;
    if (theComputerTypes.IsImport(code))
        fill(IDC_IMPORT_TYPES, &CComputerTypes::GetImportNameAt);
    if (theComputerTypes.IsAir(code))
        fill(IDC_AIR_TYPES, &CComputerTypes::GetAirNameAt);
}

void CDiveEditDlg::RelabelSpecialActivities()
{
    const auto& names = UseActivityAbbreviations ? SpecialActivityShortNames
                                                 : SpecialActivityLongNames;
    // The names are indexed by mask bit, while the box numbers do not ascend with it: bit 2 is box
    // 1093 and bit 5 is box 1090. Going through kSpecialBoxes keeps each caption beside the right
    // bit.
    for (int bit = 0; bit < 8; ++bit)
        setItemText(kSpecialBoxes[bit], names[static_cast<std::size_t>(bit)]);
}

// Derives everything from the record's computer type, its data and flags, FreeDataEntry and the
// advanced mode, so it must run again when one of them changes. It leaves m_locked and
// m_pressureEditable behind, by which ReadFields decides what it may take.
void CDiveEditDlg::SetLockState()
{
    // 1. The previous dive exists from dive 2 on.
    enableItem(IDC_PREVIOUS_DIVE, m_dive > 1);

    // 2. The type lists and the air temperature of an import.
    const int code = m_rec.computerType;
    const bool import = theComputerTypes.IsImport(code) != 0;
    enableItem(IDC_AIR_TEMP, !import || FreeDataEntry);
    // At most one of the two type lists is visible: imports need FreeDataEntry off, the air list
    // needs it on. ReadFields repeats these conditions, so change both together.
    showItem(IDC_IMPORT_TYPES, import && !FreeDataEntry);
    showItem(IDC_AIR_TYPES, FreeDataEntry != 0);
    if (auto* caption = findChild<QLabel*>(QStringLiteral("labelComputer")))
        caption->setVisible(isItemShown(IDC_IMPORT_TYPES) || isItemShown(IDC_AIR_TYPES));

    // 3./4. What the computer recorded.
    const bool unlocked = FreeDataEntry || (code == 0 && m_rec.rawLength == 0) ||
                          IsManualProfileHeader(m_rec);
    // One reason is enough to unlock: free data entry, a manual profile, or a dive with neither
    // computer type nor raw data. Type 0 with a rawLength of 120 therefore stays locked unless one
    // of the other two applies.
    m_locked = unlocked ? 0 : 1;
    for (int id : kLockedFields)
        enableItem(id, unlocked);
    // A computer that gave no pressure drop leaves the pressure used to the user.
    m_pressureEditable = unlocked || (m_rec.flags & 1) ? 1 : 0;
    // This must follow the loop above, which has just disabled the field on a locked dive. With
    // bit 0 of flags set it is opened again while the other recorded fields stay closed.
    enableItem(IDC_PRESSURE_USED, m_pressureEditable != 0);

    // 5. The advanced mode's fields.
    const bool advanced = IsAdvanced();
    for (int id : kAdvancedFields)
        divedlg::ShowWithCaption(*this, id, advanced);
    // Hiding the group box that holds the first button hides the shore or role group whole. A
    // button whose parent is no group box is left alone.
    for (int radio : {1025, 1036})
        if (QWidget* w = control(radio))
            if (auto* group = qobject_cast<QGroupBox*>(w->parentWidget()))
                group->setVisible(advanced);
    showItem(IDC_ABBREVIATIONS, !advanced);
}

// ---------------------------------------------------------------- data exchange

void CDiveEditDlg::exchange(platform::DataExchange& dx)
{
    if (dx.fromControls()) {
        // Into a copy: a refused entry leaves the record as it was.
        DiveRecord work = m_rec;
        // Cleared for each read, so that a choice from an earlier read is not stored again in the
        // settings.
        m_importTypeChosen = -1;
        ReadFields(dx, work);
        if (!dx.failed()) {
            // Record and import setting are committed together, only after the whole read
            // succeeded. One bad field therefore discards the good ones read before it; their
            // texts remain in the controls for the next attempt.
            m_rec = work;
            if (m_importTypeChosen >= 0)
                theSettings.m_importType = m_importTypeChosen;
        }
    } else {
        if (m_listsNotFilled) {
            // The lists go in before ShowFields writes the values, and only once, as later
            // showings need nothing but new texts and selections.
            FillValueLists();
            m_listsNotFilled = 0;
        }
        ShowFields(dx);
    }
}

bool CDiveEditDlg::ReadControls() { return exchangeData(true); }

// Inverse of the loop in ShowFields that checks the boxes. Boxes 1088 and 1093 checked set bits 0
// and 2, giving mask 5.
std::uint16_t CDiveEditDlg::SpecialMaskOfBoxes() const
{
    std::uint16_t mask = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (isItemChecked(kSpecialBoxes[bit]))
            mask = static_cast<std::uint16_t>(mask | (1u << bit));
    return mask;
}

// Only writes to the controls, so the results of the Exchange helpers are dropped here. Texts
// stored in the DOS code page pass through Ansi or a formatter first.
void CDiveEditDlg::ShowFields(platform::DataExchange& dx)
{
    const DiveRecord& r = m_rec;
    std::string s;
    m_fields.FormatDate(s, r);
    dx.show(IDC_DATE, s);
    m_fields.FormatStartTime(s, r);
    dx.show(IDC_TIME, s);
    dx.show(IDC_NUMBER, std::to_string(r.diveNumber));
    dx.show(IDC_PLACE, divedlg::Ansi(r.place));
    dx.show(IDC_SITE, divedlg::Ansi(r.site));
    divedlg::ExchangeIndex(dx, IDC_ALTITUDE, r.altitudeClass);
    m_fields.FormatSurfaceInterval(s, r);
    dx.show(IDC_INTERVAL, s);
    divedlg::ExchangeIndex(dx, IDC_WEATHER, r.weather);
    divedlg::ExchangeIndex(dx, IDC_SUIT, r.suit);
    divedlg::ExchangeIndex(dx, IDC_TANK_MATERIAL, r.tankMaterial);
    m_fields.FormatAirTemp(s, r);
    dx.show(IDC_AIR_TEMP, s);
    m_fields.FormatWaterTemp(s, r);
    dx.show(IDC_WATER_TEMP, s);
    m_fields.FormatTankVolume(s, r);
    dx.show(IDC_TANK_VOLUME, s);
    m_fields.FormatMaxDepth(s, r);
    dx.show(IDC_MAX_DEPTH, s);
    m_fields.FormatDuration(s, r);
    dx.show(IDC_DURATION, s);
    m_fields.FormatPressureUsed(s, r);
    dx.show(IDC_PRESSURE_USED, s);
    m_fields.FormatAirConsumption(s, r);
    dx.show(IDC_CONSUMPTION, s);
    m_fields.FormatStartPressure(s, r);
    dx.show(IDC_START_PRESSURE, s);
    m_fields.FormatVisibility(s, r);
    dx.show(IDC_VISIBILITY, s);
    m_fields.FormatWeights(s, r);
    dx.show(IDC_WEIGHTS, s);
    dx.show(IDC_SUIT_MODEL, divedlg::Ansi(r.suitModel));

    divedlg::ExchangeCheck(dx, IDC_NITROX, m_fields.IsNitrox(r));
    divedlg::ExchangeCheck(dx, IDC_SCR, m_fields.IsScr(r));
    divedlg::ExchangeRadio(dx, {1024, 1026, 1027}, m_fields.GetDecoState(r));
    divedlg::ExchangeRadio(dx, {1028, 1029, 1030}, m_fields.GetAscentState(r));
    // The order of the numbers is the order of the states: state 1 is button 1033 and state 2 is
    // 1032. ReadFields must list them in the same order, or showing and saving would swap two
    // states.
    divedlg::ExchangeRadio(dx, {1031, 1033, 1032}, m_fields.GetWaterState(r));
    // The twelve boxes are numbered consecutively, so bit 5 is control 1081.
    for (int bit = 0; bit < 12; ++bit)
        divedlg::ExchangeCheck(dx, IDC_FIRST_ACTIVITY + bit, (r.activityBits >> bit) & 1);

    m_specialMask = m_fields.GetSpecialActivityBits(r);
    for (int bit = 0; bit < 8; ++bit)
        divedlg::ExchangeCheck(dx, kSpecialBoxes[bit], (m_specialMask >> bit) & 1);
    m_fields.NormalizeActivityText(s, r.activityText);
    dx.show(IDC_OTHER_ACTIVITIES, s);
    m_fields.FormatActivityText(s, r);
    dx.show(IDC_RESULT, s);
    divedlg::ExchangeRadio(dx, {1025, 1034, 1035}, m_fields.GetShoreState(r));
    divedlg::ExchangeRadio(dx, {1036, 1037, 1038}, m_fields.GetRoleState(r));

    // This text is not part of the record. It is kept from the last read so that showing the
    // fields again does not wipe out what was typed.
    dx.show(IDC_PARTNER_LIST, m_partnerText);
    m_fields.FormatPartners(s, r);
    dx.show(IDC_PARTNERS, s);
    // Shown whole, whatever the typing limit.
    m_fields.FormatNotes(s, r);
    dx.show(IDC_NOTES, s);
    divedlg::ExchangeCheck(dx, IDC_FREE_DATA, FreeDataEntry);
    divedlg::ExchangeCheck(dx, IDC_ABBREVIATIONS, UseActivityAbbreviations);

    const int code = r.computerType;
    if (theComputerTypes.IsImport(code)) {
        int position = theComputerTypes.GetImportPosition(code);
        dx.listIndex(IDC_IMPORT_TYPES, position);
    }
    if (theComputerTypes.IsAir(code)) {
        int position = theComputerTypes.GetAirPosition(code);
        dx.listIndex(IDC_AIR_TYPES, position);
    }
}

// Parses a field only if the user edited it, so a value shown with fewer digits than the record
// holds is not rounded by a mere OK. Once a field has failed, later calls do nothing: one message
// appears, and it concerns the first refused field.
void CDiveEditDlg::ReadParsed(platform::DataExchange& dx, int id, DiveRecord& rec,
                              bool (CDiveFields::*parse)(const std::string&, DiveRecord&) const)
{
    if (dx.failed() || !dx.edited(id))
        return;
    if (!(m_fields.*parse)(itemText(id), rec))
        divedlg::RefuseValue(dx, id);
}

// Follows the same rule for edited fields, but refuses nothing: a text that is too long is cut to
// fit.
void CDiveEditDlg::ReadText(platform::DataExchange& dx, int id, char* field, std::size_t size)
{
    if (!dx.failed() && dx.edited(id))
        CopyDos(field, size, itemText(id));
}

// Works on the copy that exchange passes in, so fields may be changed before a later one fails.
// All steps that can refuse a value come before the early return; what follows it also writes
// members and globals directly, which discarding the copy could not undo.
void CDiveEditDlg::ReadFields(platform::DataExchange& dx, DiveRecord& rec)
{
    // 1. What only an unlocked dive takes.
    if (!m_locked) {
        ReadParsed(dx, IDC_DATE, rec, &CDiveFields::ParseDate);
        ReadParsed(dx, IDC_TIME, rec, &CDiveFields::ParseStartTime);
        rec.altitudeClass =
            static_cast<std::uint8_t>(divedlg::ExchangeIndex(dx, IDC_ALTITUDE, rec.altitudeClass));
        ReadParsed(dx, IDC_INTERVAL, rec, &CDiveFields::ParseSurfaceInterval);
        ReadParsed(dx, IDC_MAX_DEPTH, rec, &CDiveFields::ParseMaxDepth);
        ReadParsed(dx, IDC_WATER_TEMP, rec, &CDiveFields::ParseWaterTemp);
        ReadParsed(dx, IDC_DURATION, rec, &CDiveFields::ParseDuration);
        // The number has to fit a signed 16-bit value, and SetDiveNumber is reached only when
        // dx.number accepted it.
        if (!dx.failed() && dx.edited(IDC_NUMBER)) {
            int number = rec.diveNumber;
            dx.number(IDC_NUMBER, number, -32768, 32767);
            if (!dx.failed())
                m_fields.SetDiveNumber(number, rec);
        }
    }
    // 2. The pressure used while it may be edited.
    if (m_pressureEditable)
        ReadParsed(dx, IDC_PRESSURE_USED, rec, &CDiveFields::ParsePressureUsed);

    // 3. Always.
    ReadParsed(dx, IDC_START_PRESSURE, rec, &CDiveFields::ParseStartPressure);
    ReadParsed(dx, IDC_VISIBILITY, rec, &CDiveFields::ParseVisibility);
    ReadParsed(dx, IDC_WEIGHTS, rec, &CDiveFields::ParseWeights);
    rec.tankMaterial =
        static_cast<std::int16_t>(divedlg::ExchangeIndex(dx, IDC_TANK_MATERIAL, rec.tankMaterial));
    // 26 is the typing limit of 25 set in initDialog plus the terminator.
    ReadText(dx, IDC_SUIT_MODEL, rec.suitModel, 26);
    rec.weather = static_cast<std::uint8_t>(divedlg::ExchangeIndex(dx, IDC_WEATHER, rec.weather));
    rec.suit = static_cast<std::uint8_t>(divedlg::ExchangeIndex(dx, IDC_SUIT, rec.suit));
    ReadText(dx, IDC_PLACE, rec.place, sizeof rec.place);
    ReadText(dx, IDC_SITE, rec.site, sizeof rec.site);
    ReadParsed(dx, IDC_AIR_TEMP, rec, &CDiveFields::ParseAirTemp);
    ReadParsed(dx, IDC_TANK_VOLUME, rec, &CDiveFields::ParseTankVolume);
    if (dx.failed())
        return;
    if (dx.edited(IDC_NOTES)) {
        std::string notes = itemText(IDC_NOTES);
        if (notes.size() > kNotesLimitAdvanced)
            notes.resize(kNotesLimitAdvanced);
        m_fields.ParseNotes(notes, rec);
    }
    m_fields.SetNitrox(divedlg::ExchangeCheck(dx, IDC_NITROX, m_fields.IsNitrox(rec)), rec);
    m_fields.SetScr(divedlg::ExchangeCheck(dx, IDC_SCR, m_fields.IsScr(rec)), rec);
    auto tristate = [&](std::initializer_list<int> ids, int (CDiveFields::*get)(const DiveRecord&) const,
                        void (CDiveFields::*set)(int, DiveRecord&) const) {
        // The setter runs only when another button was chosen, so an untouched group leaves its
        // part of the record exactly as stored.
        const int shown = (m_fields.*get)(rec);
        const int now = divedlg::ExchangeRadio(dx, ids, shown);
        if (now != shown)
            (m_fields.*set)(now, rec);
    };
    tristate({1024, 1026, 1027}, &CDiveFields::GetDecoState, &CDiveFields::SetDecoState);
    tristate({1028, 1029, 1030}, &CDiveFields::GetAscentState, &CDiveFields::SetAscentState);
    tristate({1031, 1033, 1032}, &CDiveFields::GetWaterState, &CDiveFields::SetWaterState);
    for (int bit = 0; bit < 12; ++bit) {
        const int on = divedlg::ExchangeCheck(dx, IDC_FIRST_ACTIVITY + bit, (rec.activityBits >> bit) & 1);
        // Each pass changes one bit: with activityBits 5 and the box of bit 2 cleared, 5 & ~4
        // leaves 1. Bits 12 to 15 have no box here and keep their values.
        rec.activityBits = static_cast<std::uint16_t>(on ? rec.activityBits | (1u << bit)
                                                         : rec.activityBits & ~(1u << bit));
    }
    if (dx.edited(IDC_PARTNERS))
        m_fields.ParsePartners(itemText(IDC_PARTNERS), rec);

    // The special activities: applied when the words or the boxes changed.
    std::string other = itemText(IDC_OTHER_ACTIVITIES);
    // The cut matches the typing limit of the field and comes before the conversion to the DOS
    // code page, in which m_otherActivities is kept.
    if (other.size() > 40)
        other.resize(40);
    theCodePage.ToOemStr(other);
    m_otherActivities = other;
    m_specialMask = SpecialMaskOfBoxes();
    // Only bits 0 to 7 have boxes. Without the 0xFF a higher bit would make the masks differ on
    // every read: 0x105 in the record against 5 from the boxes.
    const int shownMask = m_fields.GetSpecialActivityBits(rec) & 0xFF;
    if (dx.edited(IDC_OTHER_ACTIVITIES) || m_specialMask != shownMask)
        m_fields.SetSpecialActivities(m_otherActivities, static_cast<std::uint16_t>(m_specialMask),
                                      rec);

    tristate({1025, 1034, 1035}, &CDiveFields::GetShoreState, &CDiveFields::SetShoreState);
    tristate({1036, 1037, 1038}, &CDiveFields::GetRoleState, &CDiveFields::SetRoleState);
    m_partnerText = itemText(IDC_PARTNER_LIST);
    // Set before the computer type is read, whose conditions test the new value. The locks used
    // further up still come from the last SetLockState.
    FreeDataEntry = divedlg::ExchangeCheck(dx, IDC_FREE_DATA, FreeDataEntry);
    UseActivityAbbreviations = divedlg::ExchangeCheck(dx, IDC_ABBREVIATIONS, UseActivityAbbreviations);

    // 4. The computer type, from the list the dive's kind shows.
    const int code = rec.computerType;
    if (theComputerTypes.IsImport(code) && !FreeDataEntry && dx.edited(IDC_IMPORT_TYPES)) {
        const int position = platform::ComboBox(control(IDC_IMPORT_TYPES)).currentSelection();
        // With no entry selected the position is negative and the type stays. A chosen import type
        // is also noted in m_importTypeChosen, which exchange copies to the settings; an air type
        // is not remembered.
        if (position >= 0) {
            rec.computerType = static_cast<std::uint8_t>(theComputerTypes.CodeAtImportPosition(position));
            m_importTypeChosen = rec.computerType;
        }
    } else if (theComputerTypes.IsAir(code) && FreeDataEntry && dx.edited(IDC_AIR_TYPES)) {
        const int position = platform::ComboBox(control(IDC_AIR_TYPES)).currentSelection();
        if (position >= 0)
            rec.computerType = static_cast<std::uint8_t>(theComputerTypes.CodeAtAirPosition(position));
    }
}

void CDiveEditDlg::okPressed()
{
    // A refused entry has already been reported and given the focus, so the dialog simply stays
    // open.
    if (!ReadControls())
        return;
    // The consumption follows its inputs; untouched, the stored value stays.
    const bool inputsChanged = m_rec.pressureUsed != m_entry.pressureUsed ||
                               m_rec.tankVolume != m_entry.tankVolume ||
                               m_rec.diveTime != m_entry.diveTime ||
                               ((m_rec.diveTypeBits ^ m_entry.diveTypeBits) & (1u << 9));
    // Runs after the read, since it computes from the new values in m_rec. The inputs are compared
    // with m_entry, so a value changed and then restored does not count. The XOR isolates bit 9 of
    // the dive type: 0x200 against 0 gives 0x200, equal bits give 0.
    if (inputsChanged)
        theLogbook.ComputeAirConsumption(m_rec);
    endDialog(platform::kResultOk);
}
