// The dive edit dialog (139) driven by control id as a user would: the locks and what
// shows, untouched fields that keep their bytes, the partner, special-activity, site,
// consumption, previous-dive, alarm and computer-type actions, and refused entries.
#include "DiveDlgFixture.h"

#include "mavix/core/CodePage.h"
#include "mavix/core/CountedStrings.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

using platform::DialogDriver;
using platform::UiScript;

namespace {

// Opens the edit dialog on a dive from theLogbook, types and clicks by control id, confirms with
// button 1 or cancels with 2, and compares the record it gives back with the one it received.
// GetRecord returns 1 when something changed and 0 when nothing did. Settings, free entry,
// abbreviations and the partner list are globals, so a test sets them before opening the dialog.
// The logbook itself is not changed by a confirmed dialog, so the same dive can be opened again in
// its first state.
enum {
    kDate = 1042, kTime = 1043, kPlace = 1044, kSite = 1045, kOther = 1046, kAltitude = 1047,
    kInterval = 1048, kWeather = 1049, kAirTemp = 1050, kSuit = 1051, kTank = 1052,
    kPartnerList = 1053, kTankMaterial = 1054, kImportTypes = 1055, kDepth = 1056,
    kDuration = 1057, kWaterTemp = 1058, kPressure = 1059, kConsumption = 1060,
    kAirTypes = 1061, kStartPressure = 1067, kVisibility = 1068, kWeights = 1069,
    kNumber = 1070, kSuitModel = 1071, kNotes = 1097, kResult = 1099, kAbbreviations = 1100,
    kAddPartner = 1101, kPartners = 1102, kFreeData = 1103, kPrevious = 1359, kAlarms = 1439,
    kSolo = 1089, kWork = 1088,
};

// Compares the whole record, including what lies behind the end of a text, so leftovers in a field
// count as a change too.
inline bool SameBytes(const DiveRecord& a, const DiveRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The record's bytes with one field put back from another record, to see that an edit
// changed that field alone.
template <class T>
DiveRecord WithField(DiveRecord rec, const DiveRecord& from, T DiveRecord::*field)
{
    // rec is a copy, so the caller's record stays as it was.
    rec.*field = from.*field;
    return rec;
}

class DiveEditDlgTest : public DiveDlgTest {
protected:
    // Opens the dialog on dive n of the logbook (0: on rec, a dive not in it).
    std::unique_ptr<CDiveEditDlg> Open(int n, const DiveRecord* rec = nullptr)
    {
        // Dives count from 1. With n = 0 the dialog treats the record as a new dive, which has no
        // previous one to copy from.
        auto dlg = std::make_unique<CDiveEditDlg>();
        DiveRecord r;
        if (rec)
            r = *rec;
        else
            theLogbook.GetDive(r, n);
        dlg->SetRecord(r, n);
        // The driver is bound to the dialog opened last and is used only while that dialog lives;
        // each Open replaces it.
        drv = std::make_unique<DialogDriver>(*dlg);
        return dlg;
    }
    std::unique_ptr<DialogDriver> drv;
};

} // namespace

// ---------------------------------------------------------------- locks and what shows

TEST_F(DiveEditDlgTest, LockAndVisibilityFollowTheDiveTheModeAndFreeEntry)
{
    // locked and import are the expected results; the three fields before them are what the dialog
    // has to derive them from.
    struct Kind {
        const char* name;
        int code;
        int rawLength;
        std::uint16_t header0;  // 2927: the hand-made signature, 2926: an import's
        bool locked;
        bool import;
    };
    // Code 31 appears twice to show that the code alone does not lock a dive: with the hand-made
    // signature in the header its fields stay open.
    const Kind kinds[] = {
        {"computer dive with its profile", 31, 40, 1, true, false},
        {"computer dive with a hand-made profile", 31, 40, 2927, false, false},
        {"hand entry without profile", 0, 0, 0, false, false},
        {"import", 177, 40, 2926, true, true},
    };
    const int recorded[] = {kDate, kTime, kAltitude, kInterval, kDepth, kDuration, kWaterTemp,
                            kNumber, kAlarms};
    const int advancedOnly[] = {kWeights, kVisibility, kStartPressure, kTankMaterial, kSuitModel,
                                1025, 1036};
    // Four kinds with two values each of free entry, mode and flag bit 0 make 32 combinations,
    // since the rules overlap.
    for (const Kind& kind : kinds)
        for (int free : {0, 1})
            for (int advanced : {0, 1})
                for (int noPressureDrop : {0, 1}) {
                    SCOPED_TRACE(std::string(kind.name) + (free ? ", free entry" : "") +
                                 (advanced ? ", advanced" : ", simple") +
                                 (noPressureDrop ? ", flags bit 0" : ""));
                    DiveRecord rec = HandDive(2, 6);
                    rec.computerType = static_cast<std::uint8_t>(kind.code);
                    rec.rawLength = static_cast<std::int16_t>(kind.rawLength);
                    // A signature runs upwards over eight words, so 2927 gives 2927 to 2934 and
                    // 2926 gives 2926 to 2933. The values 0 and 1 are simply repeated and match
                    // neither.
                    for (int i = 0; i < 8; ++i)
                        rec.rawHeader[i] = kind.header0 > 2 ? kind.header0 + i : kind.header0;
                    rec.flags = static_cast<std::uint8_t>(noPressureDrop);
                    // The dive under test is number 2, so that the button for the previous dive is
                    // enabled in every combination.
                    Fill({HandDive(1, 5), rec});
                    FreeDataEntry = free;
                    theSettings.m_advanced = advanced;
                    auto dlg = Open(2);

                    const bool unlocked = free || !kind.locked;
                    for (int id : recorded)
                        EXPECT_EQ(drv->isEnabled(id), unlocked) << id;
                    // Bit 0 of the flags opens the pressure field even on a locked dive, so that a
                    // missing pressure can be entered without free entry.
                    EXPECT_EQ(drv->isEnabled(kPressure), unlocked || noPressureDrop);
                    // The air temperature is closed only for imports; a locked computer dive still
                    // lets it be typed.
                    EXPECT_EQ(drv->isEnabled(kAirTemp), !kind.import || free);
                    // Free entry replaces the import types with the air types; a dive that is no
                    // import shows neither list without it.
                    EXPECT_EQ(drv->isVisible(kImportTypes), kind.import && !free);
                    EXPECT_EQ(drv->isVisible(kAirTypes), free == 1);
                    for (int id : advancedOnly)
                        EXPECT_EQ(drv->isVisible(id), advanced == 1) << id;
                    EXPECT_EQ(drv->isVisible(kAbbreviations), advanced == 0);
                    EXPECT_TRUE(drv->isEnabled(kPrevious));
                    // The date is disabled on a locked dive and cannot take the focus, so the
                    // place gets it.
                    EXPECT_EQ(dlg->focusWidget(), dlg->control(unlocked ? kDate : kPlace));
                    EXPECT_TRUE(drv->isChecked(kFreeData) == (free == 1));
                }
}

TEST_F(DiveEditDlgTest, FreeEntryUnlocksAtOnceAndStaysForTheRun)
{
    Fill({ComputerDive(1, 5)});
    {
        auto dlg = Open(1);
        EXPECT_FALSE(drv->isEnabled(kDepth));
        EXPECT_FALSE(drv->isEnabled(kPressure));
        EXPECT_FALSE(drv->isEnabled(kPrevious));  // dive 1 has none before it
        drv->click(kFreeData);
        EXPECT_TRUE(drv->isEnabled(kDepth));
        EXPECT_TRUE(drv->isEnabled(kPressure));
        EXPECT_TRUE(drv->isEnabled(kNumber));
        EXPECT_TRUE(drv->isVisible(kAirTypes));
        // The dialog is cancelled, yet free entry stays on: it is a mode held in a global and not
        // part of the record.
        drv->click(2);
    }
    EXPECT_EQ(FreeDataEntry, 1);
    auto dlg = Open(1);
    EXPECT_TRUE(drv->isChecked(kFreeData));
    EXPECT_TRUE(drv->isEnabled(kDepth));
}

// ---------------------------------------------------------------- untouched fields

namespace {

// A DOS byte whose way to the screen and back gives another byte.
char OneWayByte()
{
    // Gives the first byte from 0x80 up that changes on the way to the Windows code page and back,
    // or '\0' if there is none; the caller checks for that before relying on it.
    for (int b = 0x80; b < 0x100; ++b)
        if (CCodePage::OemOf(CCodePage::AnsiOf(static_cast<unsigned char>(b))) != b)
            return static_cast<char>(b);
    return '\0';
}

// A dive whose numbers all show rounded and whose texts do not survive the way back.
DiveRecord RoundedDive(int number, int day)
{
    // Starts from HandDive, whose numbers already have more digits than the screen shows, and adds
    // texts and bits that cannot be rebuilt from the controls.
    DiveRecord rec = HandDive(number, day);
    const std::string odd(1, OneWayByte());
    CopyText(rec.place, sizeof rec.place, "Calanque" + odd);
    CopyText(rec.site, sizeof rec.site, "Sec" + odd);
    CopyText(rec.partners, sizeof rec.partners, "Paul" + odd + " & Anna");
    CopyText(rec.activityText, sizeof rec.activityText, "Epave+ Nuit" + odd);
    CopyText(rec.suitModel, sizeof rec.suitModel, "Semi" + odd);
    CopyText(rec.notes1, sizeof rec.notes1, "Ligne" + odd + "\r\nsuite");
    rec.startTime = 0;           // midnight shows "00:00", which would read as empty
    rec.diveTypeBits = 0x000C;   // both deco bits: the state reads as a deco dive
    rec.weather = 9;             // outside the list
    rec.specialActivityBits = 0x0F00;
    rec.airConsumption = 17.3f;  // as a load computed it
    return rec;
}

} // namespace

// The depth 3234 shows as 32.3, and reading it back would give 3230. Equal bytes therefore show
// that an untouched field keeps its stored value, also after an action that fills controls again.
TEST_F(DiveEditDlgTest, UntouchedFieldsKeepTheirBytesAfterEveryRefresh)
{
    ASSERT_NE(OneWayByte(), '\0');
    struct Refresh {
        const char* name;
        std::function<void(DialogDriver&)> act;
    };
    // Leaving a field or clicking free entry makes the dialog refresh other controls. Such a
    // refresh must not count as typing by the user.
    const std::vector<Refresh> refreshes = {
        {"none", [](DialogDriver&) {}},
        {"place left", [](DialogDriver& d) { d.leave(kPlace); }},
        {"pressure used left", [](DialogDriver& d) { d.leave(kPressure); }},
        {"tank volume left", [](DialogDriver& d) { d.leave(kTank); }},
        {"other activities left", [](DialogDriver& d) { d.leave(kOther); }},
        {"free entry on and off", [](DialogDriver& d) { d.click(kFreeData); d.click(kFreeData); }},
        {"previous dive alike", [](DialogDriver& d) { d.click(kPrevious); }},
    };
    for (int metric : {1, 0})
        for (int advanced : {0, 1})
            for (const Refresh& refresh : refreshes) {
                SCOPED_TRACE(std::string(metric ? "metric, " : "imperial, ") +
                             (advanced ? "advanced, " : "simple, ") + refresh.name);
                theSettings.m_metric = metric;
                theSettings.m_advanced = advanced;
                // Both dives differ only in number and day, so the button for the previous dive
                // copies values equal to those already there and the record must stay the same.
                Fill({RoundedDive(1, 5), RoundedDive(2, 6)});
                DiveRecord entry;
                theLogbook.GetDive(entry, 2);
                auto dlg = Open(2);
                refresh.act(*drv);
                drv->click(1);
                ASSERT_TRUE(drv->ended());
                DiveRecord out;
                // 0 reports that nothing changed, although the dialog was closed with OK.
                EXPECT_EQ(dlg->GetRecord(out), 0);
                EXPECT_TRUE(SameBytes(out, entry));
            }
}

TEST_F(DiveEditDlgTest, AnEditedFieldChangesOnlyItself)
{
    // The pointer to member lets one loop check fields that differ only in name; stored is the
    // value in the record's own unit.
    struct Edit {
        int metric;
        int id;
        const char* typed;
        std::int16_t DiveRecord::*field;
        int stored;
    };
    // Metric values are stored in hundredths, so 20.5 becomes 2050. The two fields in feet convert
    // differently: 33 ft of depth gives 1004, about 30.4 for a foot, while 50 ft of visibility
    // gives 1500, exactly 30. A duration of "1:30" is 90 minutes, and an empty one is stored as
    // kEmpty and not as 0.
    const Edit edits[] = {
        {1, kDepth, "20.5", &DiveRecord::maxDepth, 2050},
        {0, kDepth, "33", &DiveRecord::maxDepth, 1004},
        {1, kWaterTemp, "9", &DiveRecord::waterTemperature, 900},
        {1, kPressure, "180", &DiveRecord::pressureUsed, 18000},
        {1, kVisibility, "15", &DiveRecord::visibility, 1500},
        {0, kVisibility, "50", &DiveRecord::visibility, 1500},
        {1, kDepth, "abc", &DiveRecord::maxDepth, 0},      // no number reads as 0
        {1, kDuration, "1:30", &DiveRecord::diveTime, 90},
        {1, kDuration, "", &DiveRecord::diveTime, DiveRecord::kEmpty},
    };
    // Visibility shows only in advanced mode, and two of the cases type into it.
    theSettings.m_advanced = 1;
    for (const Edit& e : edits) {
        SCOPED_TRACE(std::string(e.typed) + " into " + std::to_string(e.id));
        theSettings.m_metric = e.metric;
        Fill({RoundedDive(1, 5)});
        DiveRecord entry;
        theLogbook.GetDive(entry, 1);
        auto dlg = Open(1);
        EXPECT_EQ(drv->text(1364), e.metric ? "m" : "ft");
        EXPECT_EQ(drv->itemText(kAltitude, 1), e.metric ? "0 m ... 900 m" : "0 ft ... 3000 ft");
        drv->setText(e.id, e.typed);
        // The field is not left before OK, so confirming has to take the text as it stands.
        drv->click(1);
        DiveRecord out;
        EXPECT_EQ(dlg->GetRecord(out), 1);
        EXPECT_EQ(out.*e.field, e.stored);
        // The pressure is an input of the consumption, which follows it.
        DiveRecord expected = WithField(entry, out, e.field);
        expected.airConsumption = out.airConsumption;
        EXPECT_TRUE(SameBytes(out, expected));
    }
}

TEST_F(DiveEditDlgTest, NotesLongerThanTheSimpleLimitStayWhole)
{
    // The two note fields show as one text of 255 + 45 = 300 characters, more than simple mode
    // lets anyone type.
    DiveRecord rec = HandDive(1, 5);
    CopyText(rec.notes1, sizeof rec.notes1, std::string(255, 'a'));
    CopyText(rec.notes2, sizeof rec.notes2, std::string(45, 'b'));
    Fill({rec});
    auto dlg = Open(1);
    EXPECT_EQ(drv->text(kNotes).size(), 300u);
    drv->click(1);
    DiveRecord out;
    // Left alone, the long text goes back in its two parts; the limit applies to typing and must
    // not shorten a stored note.
    EXPECT_EQ(dlg->GetRecord(out), 0);
    EXPECT_TRUE(SameBytes(out, rec));

    // A text typed over it is cut at the limit; a shorter one replaces it.
    dlg = Open(1);
    drv->setText(kNotes, std::string(300, 'c'));
    EXPECT_EQ(drv->text(kNotes), std::string(255, 'c'));
    drv->setText(kNotes, "court");
    drv->click(1);
    // The second note field must be emptied as well, or the 45 old characters would follow the
    // short text.
    dlg->GetRecord(out);
    EXPECT_STREQ(out.notes1, "court");
    EXPECT_STREQ(out.notes2, "");
}

// ---------------------------------------------------------------- actions

TEST_F(DiveEditDlgTest, PartnerButtonJoinsNamesWithinEightyCharacters)
{
    // The limit is 80. With 76 characters, "Anna" needs 82 with ", " and 81 with ",", so it is
    // refused; with 75 it needs 81 and 80, so the comma alone fits.
    const std::string long76(76, 'x');
    const std::string long75(75, 'y');
    struct Case {
        std::string partners;
        const char* chosen;  // nullptr: nothing chosen
        std::string result;
    };
    const Case cases[] = {
        {"Paul", "Anna", "Paul, Anna"},
        {"Paul, Anna", "Anna", "Paul, Anna"},     // already there
        {"Paula", "Paul", "Paula"},               // contained, so not added
        {"", "Anna", "Anna"},
        {long76, "Anna", long76},                 // neither ", " nor "," fits
        {long75, "Anna", long75 + ",Anna"},       // ", Anna" would make 81
        {"Paul", nullptr, "Paul"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partners + " + " + (c.chosen ? c.chosen : "(none)"));
        DiveRecord rec = HandDive(1, 5);
        CopyText(rec.partners, sizeof rec.partners, c.partners);
        Fill({rec, HandDive(2, 6)});
        // The list is cleared after Fill and before Open, so that it holds just these names in
        // this order: "Paul" is entry 0 and "Anna" entry 1.
        thePartners.Clear();
        thePartners.Init(0);
        for (const char* name : {"Paul", "Anna"})
            thePartners.Add(name);
        auto dlg = Open(1);
        EXPECT_TRUE(drv->isEnabled(kAddPartner));  // enabled from the start
        if (c.chosen) {
            // Chosen while the text is short, then the text typed: the button stays on.
            drv->setText(kPartners, "");
            // Choosing checks the room for the name and two more characters. With the 75
            // characters in place, 75 + 4 + 2 = 81 would switch the button off and the join with a
            // bare comma could not be tried.
            drv->choose(kPartnerList, std::string(c.chosen) == "Paul" ? 0 : 1);
            drv->setText(kPartners, c.partners);
        }
        drv->click(kAddPartner);
        // Checked on screen first and in the record after OK, as the button changes only the text
        // field.
        EXPECT_EQ(drv->text(kPartners), c.result);
        drv->click(1);
        DiveRecord out;
        dlg->GetRecord(out);
        EXPECT_EQ(std::string(out.partners), c.result);
    }

    // Choosing an entry enables the button only when the text, the name and two
    // characters fit in 80.
    DiveRecord rec = HandDive(1, 5);
    CopyText(rec.partners, sizeof rec.partners, long76);
    Fill({rec});
    thePartners.Clear();
    thePartners.Init(0);
    thePartners.Add("Paul");
    auto dlg = Open(1);
    drv->choose(kPartnerList, 0);  // "Paul": 76 + 4 + 2 > 80
    EXPECT_FALSE(drv->isEnabled(kAddPartner));
    drv->setText(kPartners, std::string(74, 'x'));
    // The entry is chosen again because the room is worked out at the moment of choosing.
    drv->choose(kPartnerList, 0);  // 74 + 4 + 2 = 80
    EXPECT_TRUE(drv->isEnabled(kAddPartner));
}

TEST_F(DiveEditDlgTest, SpecialActivitiesAsWordsOrBits)
{
    // Simple mode with long names: the word goes into the text and shows as the result.
    DiveRecord rec = HandDive(1, 5);
    CopyText(rec.activityText, sizeof rec.activityText, "Epave");
    Fill({rec});
    {
        auto dlg = Open(1);
        EXPECT_EQ(drv->text(kSolo), "Pl. solo");
        drv->click(kSolo);
        // The result puts the box's word before the typed ones, while the list field keeps only
        // the words that have no box.
        EXPECT_EQ(drv->text(kResult), "Pl. solo, Epave");
        EXPECT_EQ(drv->text(kOther), "Epave");
        // Short names relabel the boxes and rewrite the text.
        drv->click(kAbbreviations);
        EXPECT_EQ(drv->text(kSolo), "Solo");
        EXPECT_EQ(drv->text(kResult), "Solo, Epave");
        drv->click(1);
        DiveRecord out;
        dlg->GetRecord(out);
        EXPECT_EQ(std::string(out.activityText), "Solo, Epave");
        // In simple mode the activity is stored as a word in the text, so the bits must stay as
        // they were.
        EXPECT_EQ(out.specialActivityBits, rec.specialActivityBits);
    }
    // The choice of short names is a global and would carry over into the dialogs below.
    UseActivityAbbreviations = 0;

    // Advanced mode: bit 1 of the word, the text keeps the other words.
    theSettings.m_advanced = 1;
    {
        // The earlier dialog's result was never put into the logbook, so this one starts again
        // from "Epave".
        auto dlg = Open(1);
        drv->click(kSolo);
        EXPECT_EQ(drv->text(kResult), "Epave");
        drv->click(1);
        DiveRecord out;
        dlg->GetRecord(out);
        // Only the low byte is compared, and it must be exactly 2, so no other activity bit in it
        // may be set.
        EXPECT_EQ(out.specialActivityBits & 0xFF, 1 << 1);
        EXPECT_EQ(std::string(out.activityText), "Epave");
    }

    // Words typed into the list reach the text when the field is left, and also with
    // Enter, which presses OK at once.
    theSettings.m_advanced = 0;
    {
        auto dlg = Open(1);
        drv->enter(kOther, "Epave+ Nuit");
        // The result keeps the typed "+", while the list field shows the same words separated by a
        // comma.
        EXPECT_EQ(drv->text(kResult), "Epave+ Nuit");
        EXPECT_EQ(drv->text(kOther), "Epave,Nuit");
        // setText does not leave the field, so the word is still pending when Return is pressed;
        // it has to be taken before the dialog closes.
        drv->setText(kOther, "Grotte");
        drv->pressKey(kOther, Qt::Key_Return);
        ASSERT_TRUE(drv->ended());
        DiveRecord out;
        dlg->GetRecord(out);
        EXPECT_EQ(std::string(out.activityText), "Grotte");
    }
}

TEST_F(DiveEditDlgTest, PreviousDiveCopiesItsFieldsInEachMode)
{
    std::vector<DiveRecord> dives;
    for (int i = 1; i <= 5; ++i)
        dives.push_back(HandDive(i, i));
    // A reference into the vector, which is valid because no dive is added after this point.
    DiveRecord& fourth = dives[3];
    CopyText(fourth.place, sizeof fourth.place, "Port-Cros");
    CopyText(fourth.site, sizeof fourth.site, "La Gabini\x8Are");
    // 0x8A is the letter è in the DOS code page the record uses; the field below must show it as
    // 0xE8, the same letter in Windows-1252.
    CopyText(fourth.partners, sizeof fourth.partners, "Dora");
    CopyText(fourth.suitModel, sizeof fourth.suitModel, "Etanche 4mm");
    fourth.suit = 6;
    fourth.visibility = 2500;
    fourth.diveTypeBits = 0x0088;
    Fill(dives);

    for (int advanced : {0, 1}) {
        SCOPED_TRACE(advanced ? "advanced" : "simple");
        theSettings.m_advanced = advanced;
        auto dlg = Open(5);
        ASSERT_TRUE(drv->isEnabled(kPrevious));
        drv->click(kPrevious);
        EXPECT_EQ(drv->text(kPlace), "Port-Cros");
        EXPECT_EQ(drv->text(kSite), "La Gabini\xE8re");
        EXPECT_EQ(drv->text(kPartners), "Dora");
        EXPECT_EQ(drv->selected(kSuit), 6);
        EXPECT_TRUE(drv->isChecked(1033));  // sea water
        drv->click(1);
        DiveRecord out;
        dlg->GetRecord(out);
        EXPECT_EQ(out.diveTypeBits, 0x0088);
        // Visibility and suit model are hidden in simple mode, so the dive keeps its own values
        // there instead of taking over something the user cannot see.
        EXPECT_EQ(out.visibility, advanced ? 2500 : dives[4].visibility);
        EXPECT_EQ(std::string(out.suitModel), advanced ? "Etanche 4mm" : "Semi 7mm");
        // The dive number belongs to the dive itself and is not copied.
        EXPECT_EQ(out.diveNumber, 5);
    }
    // Not on the first dive, nor on a new one.
    auto first = Open(1);
    EXPECT_FALSE(drv->isEnabled(kPrevious));
    DiveRecord fresh = HandDive(9, 9);
    // The record is passed in directly with n = 0, so the button stays off although the logbook
    // has five dives.
    auto added = Open(0, &fresh);
    EXPECT_FALSE(drv->isEnabled(kPrevious));
}

TEST_F(DiveEditDlgTest, SiteListIsRebuiltOnlyForAnotherPlace)
{
    Fill({HandDive(1, 5, "Marseille", "Planier"), HandDive(2, 6, "Cassis", "Figuier"),
          HandDive(3, 7, "Marseille", "Impérial")});
    auto dlg = Open(1);
    ASSERT_EQ(drv->count(kSite), 2);
    EXPECT_EQ(drv->itemText(kSite, 0), "Planier");

    // Another site of the same place appears in the logbook: leaving the place untouched
    // does not gather again.
    CopyText(theLogbook.m_dives[1].place, sizeof theLogbook.m_dives[1].place, "Marseille");
    // Still 2, although the logbook now has three sites for Marseille: the place text is the same
    // as when the list was built.
    drv->leave(kPlace);
    EXPECT_EQ(drv->count(kSite), 2);
    // The only dive at Cassis was moved to Marseille above, so the new list is empty.
    drv->enter(kPlace, "Cassis");
    EXPECT_EQ(drv->count(kSite), 0);
    // Coming back from another place gathers again, and now finds Planier, Figuier and Impérial.
    drv->enter(kPlace, "Marseille");
    EXPECT_EQ(drv->count(kSite), 3);
    // The site field keeps what it shows.
    EXPECT_EQ(drv->text(kSite), "Planier");
    // The list of sites is a global filled by the dialog, and destroying the dialog must empty it.
    dlg.reset();
    EXPECT_EQ(theSitesOfPlace.GetCount(), 0);
}

TEST_F(DiveEditDlgTest, ConsumptionFollowsPressureAndTankWhenLeft)
{
    DiveRecord rec = HandDive(1, 5);
    // Sample 0 stays at the surface and the loop sets samples 1 to 30. Depths below the surface
    // are negative here, while meanDepth is positive.
    rec.sampleCount = 31;  // 30 samples under water: 9.67 minutes
    for (int i = 1; i < 31; ++i)
        rec.samples[i].depth = -10.0f;
    rec.meanDepth = 10.0f;
    rec.tankVolume = 1000;
    rec.pressureUsed = 10000;
    // Computed before Fill, so that the dialog opens with a consumption that matches the pressure
    // and tank it shows.
    theLogbook.ComputeAirConsumption(rec);
    Fill({rec});
    auto dlg = Open(1);
    EXPECT_EQ(drv->text(kConsumption), "51.7");  // 100 bar * 10 l / 2 bar / 9.67 min
    drv->enter(kPressure, "200");
    // Twice the pressure gives twice the consumption; the tank of 5 l, half the old one, then
    // brings it back to 51.7.
    EXPECT_EQ(drv->text(kConsumption), "103.4");
    drv->enter(kTank, "5");
    EXPECT_EQ(drv->text(kConsumption), "51.7");
    drv->setText(kPressure, "");
    // The consumption is worked out again when the field is left. Without a pressure it goes
    // blank, which differs from a consumption of 0.
    drv->leave(kPressure);
    EXPECT_EQ(drv->text(kConsumption), "");
}

TEST_F(DiveEditDlgTest, AlarmsSetTheirBitsAndKeepTheOthers)
{
    DiveRecord rec = HandDive(1, 5);
    rec.alarmBits = 0x00C3;  // bits 0, 1, 6, 7
    Fill({rec});
    auto dlg = Open(1);
    UiScript script;
    // The two handlers are used in the order given, one for each click on the alarm button.
    script.handleModal([](platform::Dialog& d) {
        DialogDriver alarms(d);
        EXPECT_TRUE(alarms.isChecked(1440));
        EXPECT_FALSE(alarms.isChecked(1441));
        alarms.click(1440);  // bit 0 off
        alarms.click(1441);  // bit 3 on
        alarms.click(1442);  // bit 4 on
        alarms.click(1443);  // bit 5 on
        alarms.click(1);
    });
    script.handleModal([](platform::Dialog& d) {
        DialogDriver alarms(d);
        // Were this cancelled click kept, bit 5 would be cleared and the word would end as 0xDA.
        alarms.click(1443);
        alarms.click(2);  // "Annuler" keeps the word
    });
    drv->click(kAlarms);
    // The second opening starts from the word the first one confirmed, before the dive itself is
    // confirmed.
    drv->click(kAlarms);
    drv->click(1);
    DiveRecord out;
    dlg->GetRecord(out);
    // 0xC3 without bit 0 is 0xC2, and bits 3, 4 and 5 add 0x38, which makes 0xFA. Bits 1, 6 and 7
    // have no box changed here and must survive.
    EXPECT_EQ(out.alarmBits, 0x00FA);
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(DiveEditDlgTest, ComputerTypeListsShowNameAndCodeAndTakeTheChoice)
{
    // An import: the import types, the dive's own chosen; another one becomes the dive's
    // code and the default import type.
    DiveRecord imported = HandDive(1, 5);
    imported.computerType = 177;
    imported.rawLength = 40;
    // These words, 2926 to 2933, mark the dive as an import; the code 177 alone is not what the
    // dialog is given to go by.
    for (int i = 0; i < 8; ++i)
        imported.rawHeader[i] = static_cast<std::uint16_t>(2926 + i);
    Fill({imported});
    theSettings.m_importType = 177;
    {
        auto dlg = Open(1);
        ASSERT_EQ(drv->count(kImportTypes), 3);
        EXPECT_EQ(drv->itemText(kImportTypes, 0), "Citizen Hyper Aqualand [177]");
        EXPECT_EQ(drv->itemText(kImportTypes, 2), "Mares Guardian [179]");
        EXPECT_EQ(drv->selected(kImportTypes), 0);
        drv->click(1);
        EXPECT_EQ(theSettings.m_importType, 177);
        DiveRecord out;
        // Confirming with the dive's own type still selected must not count as a change.
        EXPECT_EQ(dlg->GetRecord(out), 0);
    }
    {
        auto dlg = Open(1);
        drv->choose(kImportTypes, 2);
        drv->click(1);
        DiveRecord out;
        dlg->GetRecord(out);
        EXPECT_EQ(out.computerType, 179);
        EXPECT_EQ(theSettings.m_importType, 179);
    }
    // A hand entry with free entry: the air types.
    Fill({HandDive(1, 5)});
    // Free entry has to be on before the dialog opens, since it is what makes the air types
    // visible.
    FreeDataEntry = 1;
    auto dlg = Open(1);
    EXPECT_EQ(drv->count(kAirTypes), 14);
    EXPECT_EQ(drv->itemText(kAirTypes, 8), "Handeintrag [0]");
    EXPECT_EQ(drv->selected(kAirTypes), 8);
    drv->choose(kAirTypes, 4);
    drv->click(1);
    DiveRecord out;
    dlg->GetRecord(out);
    EXPECT_EQ(out.computerType, 31);
    // A type chosen from the air types changes the dive only; the default import type stays as the
    // earlier choice left it.
    EXPECT_EQ(theSettings.m_importType, 179);
}

// ---------------------------------------------------------------- refused entries

TEST_F(DiveEditDlgTest, RefusedEntriesKeepTheDialogOpenAndTheRecord)
{
    struct Case {
        int id;
        const char* typed;
        const char* message;
    };
    // The number field refuses letters and values outside 16 bits. The measures are stored in
    // hundredths in 16 bits, so 400 m would be 40000 and 350 bar 35000, both above 32767. The
    // literals are split after \xB4 because the digits would otherwise belong to the escape.
    const Case cases[] = {
        {kNumber, "12a", "Entrez un nombre entier."},
        {kNumber, "40000", "Entrez un nombre entier entre -32768 et 32767."},
        {kDepth, "400", "La valeur \xB4" "400\xB4 ne tient pas dans ce champ."},
        {kPressure, "350", "La valeur \xB4" "350\xB4 ne tient pas dans ce champ."},
        {kAirTemp, "1e9", "La valeur \xB4" "1e9\xB4 ne tient pas dans ce champ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Fill({HandDive(1, 5)});
        DiveRecord entry;
        theLogbook.GetDive(entry, 1);
        auto dlg = Open(1);
        // The note is a valid change waiting beside the bad one, so the record check below would
        // catch fields taken over one by one before the refusal.
        drv->setText(kNotes, "Autre note");  // read after the refused field
        drv->setText(c.id, c.typed);
        UiScript script;
        script.answerMessage(platform::Answer::Ok);
        drv->click(1);
        EXPECT_FALSE(drv->ended());
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].text, c.message);
        // The focus goes to the refused field, so the user sees which entry the message is about.
        EXPECT_EQ(dlg->focusWidget(), dlg->control(c.id));
        EXPECT_TRUE(SameBytes(dlg->Record(), entry));
        // Corrected, the dialog closes with every field taken.
        drv->setText(c.id, "1");
        drv->click(1);
        EXPECT_TRUE(drv->ended());
        // The note typed before the refusal is still in its control and is taken on the second
        // try.
        EXPECT_STREQ(dlg->Record().notes1, "Autre note");
        EXPECT_TRUE(script.unexpected().empty());
    }
}

TEST_F(DiveEditDlgTest, EditorConfirmsOnlyChangesAndCancelLeavesTheRecord)
{
    Fill({HandDive(1, 5)});
    DiveRecord rec;
    theLogbook.GetDive(rec, 1);
    const DiveRecord before = rec;
    UiScript script;
    // The handlers serve the calls of Edit in turn: one cancels, one confirms without a change and
    // one confirms a new site.
    script.handleModal([](platform::Dialog& d) {
        DialogDriver edit(d);
        edit.setText(kSite, "Autre");
        edit.click(2);
    });
    script.handleModal([](platform::Dialog& d) { DialogDriver(d).click(1); });
    script.handleModal([](platform::Dialog& d) {
        DialogDriver edit(d);
        edit.setText(kSite, "Autre");
        edit.click(1);
    });
    // Edit works on the caller's record and returns whether it has to be stored. Cancelling and
    // confirming without a change both give false and leave the bytes alone.
    EXPECT_FALSE(theDiveEditDlgEditor.Edit(rec, 1));  // cancelled
    EXPECT_TRUE(SameBytes(rec, before));
    EXPECT_FALSE(theDiveEditDlgEditor.Edit(rec, 1));  // confirmed, nothing changed
    EXPECT_TRUE(SameBytes(rec, before));
    EXPECT_TRUE(theDiveEditDlgEditor.Edit(rec, 1));
    EXPECT_STREQ(rec.site, "Autre");
    script.handleModal([](platform::Dialog& d) { DialogDriver(d).click(1); });
    EXPECT_TRUE(theDiveEditDlgEditor.Edit(rec, 0));  // a new dive is always taken

    // Letters outside Windows-1252 become '?'; the others go to the DOS code page.
    script.handleModal([](platform::Dialog& d) {
        platform::DialogDriver edit(d);
        // The text is set through Qt because the driver takes byte strings, which cannot hold
        // these two letters.
        d.controlAs<QComboBox>(kSite)->lineEdit()->setText(QStringLiteral("\u0141\u00F3d\u017A"));
        edit.click(1);
    });
    EXPECT_TRUE(theDiveEditDlgEditor.Edit(rec, 1));
    // The first and last letters are outside Windows-1252 and become '?', while ó is 0xA2 in the
    // DOS code page. The literal is split because the d that follows is a hex digit.
    EXPECT_STREQ(rec.site, "?\xA2" "d?");
}
