/*
 * Tests the edit dialog for a dive, together with the dive type and activity dialogs it opens.
 * Edit does not return until the form is closed, so each test first queues a handler in the script
 * that operates the form, then calls Edit and checks the record. Handlers are used up in the order
 * in which forms open. Two rules run through the tests: a text the user did not change leaves the
 * stored value exact, and fields measured by a dive computer cannot be edited.
 */
#include "DialogsHarness.h"

#include "kovenwin/core/Convert.h"
#include "platform/base/DayCalendar.h"

using platform::Form;
using platform::FormDriver;

namespace {

std::int32_t day(int y, int m, int d)
{
    return static_cast<std::int32_t>(platform::dayNumberOf(y, m, d));
}

// A typed dive with a value in every field.
void fill(TDiveRec& d)
{
    d.Date = day(2021, 6, 12);
    d.Time = 10 * 60 + 5;
    d.Location.load("Z\x81rich", true);
    // load takes the bytes of a file and keeps them, where set takes a text; the tests for
    // unchanged bytes need the former. The literal is split because the e would be read as a hex
    // digit.
    d.Site.load("Stra\xE1" "e", true);  // Mavix's DOS sharp s, read as a-acute
    d.AltitudeClass = 1;
    d.Interval = 95;
    d.Weather = 2;
    d.AirTemp = 2150;
    d.Suit = 4;
    d.TankVolume = 1200;
    d.MaxDepth = 1234;
    d.DiveTime = 48;
    d.MinTemp = 1275;
    d.AirUsed = 15000;
    d.DiveType = 0x0284 | 0x02;  // SCR, no-stop, salt water; repetitive mark
    d.Activity = 0x0011;
    d.OtherActivity.set("Fotos");
    d.Buddy.set("Anna");
    d.Remarks.load("Erste Zeile\r\nzweite Zeile", true);
    d.Number = 12;
}

} // namespace

TEST_F(DialogsTest, EditChecksRefuseWithTheirHintAndABeep)
{
    struct Case {
        const char* field;
        const char* text;
        const char* hint;  // nullptr: accepted
        bool imperial = false;
    };
    // Limits come from the field and from its storage. 400 m would be 40000 hundredths and 600:00
    // would be 36000 minutes, both above 32767, whereas 25:00 is 1500 minutes and fits. An empty
    // text is refused for the time, depth and dive time but accepted for interval and temperature.
    const Case cases[] = {
        {"eImmers", "24:00", "HH:MM"},
        {"eImmers", "23:59", nullptr},
        {"eImmers", "-0:10", "HH:MM"},
        {"eImmers", "-1:30", "HH:MM"},
        {"eImmers", "", "HH:MM"},
        {"eMax", "", "##.# m"},
        {"eMax", "", "### ft", true},
        {"eMax", "400 m", "##.# m"},          // does not fit its 16 bits
        {"eTime", "", "HH:MM"},
        {"eTime", "25:00", nullptr},          // a dive time of a day and more is taken
        {"eTime", "-1:00", "HH:MM"},
        {"eInterv", "", nullptr},             // no interval
        {"eInterv", "600:00", "HH:MM"},
        {"eDate", "31.02.2023", "dd.MM.yyyy"},  // the profile's pattern
        {"eDate", "1.3.23", nullptr},
        {"eTemp", "900", "## \xB0" "C"},
        {"eTemp", "", nullptr},
        {"eUsed", "abc", "### bar"},
        {"eVolume", "4000", "##.# cft", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.text + "'");
        Desktop.Units = c.imperial ? 1 : 0;
        TDiveRec& dive = addDive(day(2021, 6, 12), 3);
        fill(dive);
        // The script counts beeps over the whole test, so only the difference belongs to this
        // case.
        const int beepsBefore = script.beeps();
        bool stayed = false;
        std::string shown;
        // Has to be queued before Edit is called, since Edit returns only after the form has
        // closed.
        script.handleForm([&](Form& f) {
            FormDriver d(f);
            d.setText(c.field, c.text);
            d.click("OkBtn");
            // A refused OK leaves the form open with the hint in place of the text typed. It must
            // then be cancelled, or Edit would never return.
            stayed = f.isShown();
            shown = d.text(c.field);
            if (stayed)
                d.click("CancelBtn");
        });
        const bool ok = EditDlg->Edit(dive);
        EXPECT_EQ(ok, c.hint == nullptr);
        EXPECT_EQ(stayed, c.hint != nullptr);
        EXPECT_EQ(script.beeps() - beepsBefore, c.hint ? 1 : 0);
        if (c.hint) {
            EXPECT_EQ(shown, c.hint);
        }
    }
    Desktop.Units = 0;
    // What the accepted texts stored.
    TDiveRec& dive = addDive(0, 4);
    fill(dive);
    script.handleForm([](Form& f) {
        FormDriver d(f);
        d.setText("eInterv", "");
        d.setText("eTime", "25:00");
        d.setText("eDate", "1.3.23");
        d.click("OkBtn");
    });
    ASSERT_TRUE(EditDlg->Edit(dive));
    // An empty interval is stored as 32767, the mark for no value, and not as 0.
    EXPECT_EQ(dive.Interval, 32767);
    EXPECT_EQ(dive.DiveTime, 1500);
    EXPECT_EQ(dive.Date, day(2023, 3, 1));
}

TEST_F(DialogsTest, ComputerDivesKeepTheirMeasuredFieldsAndCanAlwaysBeConfirmed)
{
    TDiveRec& dive = addDive(0, 5);  // no date at all
    fill(dive);
    dive.Date = 0;
    // A stamp other than 0 makes this a computer dive, which locks the measured fields.
    dive.Stamp = 4000;
    dive.ComputerType = 0x0044;
    // A typed dive with no depth or dive time would be refused at OK. Here the fields are locked,
    // so the user could not correct them, and the checks must let them pass.
    dive.MaxDepth = 32767;
    dive.DiveTime = 32767;
    for (bool noAirUsed : {false, true}) {
        // The two values differ in bit 0x0100 alone. When it is set the computer supplied no air
        // consumption, so that field is open for typing.
        dive.ComputerType = noAirUsed ? 0x0144 : 0x0044;
        script.handleForm([&](Form& f) {
            FormDriver d(f);
            for (const char* field : {"eDate", "eImmers", "eRange", "eInterv", "eMax", "eTime", "eMintemp"})
                EXPECT_FALSE(d.isEnabled(field)) << field;
            for (const char* field : {"eLocation", "eSite", "eCond", "eTemp", "eSuit", "eVolume", "eBuddy", "eRemarks"})
                EXPECT_TRUE(d.isEnabled(field)) << field;
            EXPECT_EQ(d.isEnabled("eUsed"), noAirUsed);
            d.setText("eBuddy", "Beat");
            d.click("OkBtn");
        });
        EXPECT_TRUE(EditDlg->Edit(dive));
        // Confirming a missing date or depth stores neither a default nor a parsed empty text;
        // only the buddy changes.
        EXPECT_EQ(dive.Date, 0);
        EXPECT_EQ(dive.MaxDepth, 32767);
        EXPECT_EQ(dive.Buddy.text(), "Beat");
    }
    // A typed dive has them all.
    TDiveRec& typed = addDive(day(2021, 6, 12), 6);
    fill(typed);
    script.handleForm([](Form& f) {
        FormDriver d(f);
        for (const char* field : {"eDate", "eImmers", "eRange", "eInterv", "eMax", "eTime", "eMintemp", "eUsed"})
            EXPECT_TRUE(d.isEnabled(field)) << field;
        d.click("CancelBtn");
    });
    EXPECT_FALSE(EditDlg->Edit(typed));
}

TEST_F(DialogsTest, UnchangedFieldsKeepTheirStoredValuesAndBytes)
{
    TDiveRec& dive = addDive(0, 7);
    fill(dive);
    dive.Weather = 9;  // outside its list: shows empty and is kept
    DispDlg->ShowDive(&dive);
    // Taken before Edit runs, as the handler compares it with the place of the open dialog. Both
    // must be screen coordinates, while the bounds of the data window are relative to the main
    // window.
    const QPoint data = main->clientToScreen(DispDlg->bounds().topLeft());
    script.handleForm([&](Form& f) {
        FormDriver d(f);
        EXPECT_EQ(f.bounds().topLeft(), data);  // over the data window
        EXPECT_EQ(d.text("eMax"), "12.3 m");
        EXPECT_EQ(d.text("eMintemp"), "13 \xB0" "C");
        EXPECT_EQ(d.text("eCond"), "");
        EXPECT_EQ(d.text("eSite"), "Stra\xE1" "e");
        EXPECT_EQ(d.text("eRemarks"), "Erste Zeile\nzweite Zeile");
        EXPECT_EQ(f.caption(), "Tauchgang Nr. 12 bearbeiten");
        // The only change in this pass. The other fields are confirmed with the rounded texts
        // shown, which must not find their way back into the record.
        d.setText("eLocation", "Zug");
        d.click("OkBtn");
    });
    ASSERT_TRUE(EditDlg->Edit(dive));
    EXPECT_EQ(dive.MaxDepth, 1234);  // not 1230
    EXPECT_EQ(dive.MinTemp, 1275);   // not 1300
    EXPECT_EQ(dive.Weather, 9);
    EXPECT_EQ(dive.DiveType, 0x0286);
    // Encoding the text again would give 0xA0 for the a-acute, so the old byte proves that the
    // field was not stored anew.
    EXPECT_EQ(dive.Site.fileBytes(true), "Stra\xE1" "e");
    EXPECT_EQ(dive.Remarks.fileBytes(true), "Erste Zeile\r\nzweite Zeile");
    EXPECT_EQ(dive.Location.text(), "Zug");

    // What the user changes is taken at the shown precision; the notes keep their lines.
    script.handleForm([](Form& f) {
        FormDriver d(f);
        d.setText("eMax", "12.3");  // another text than the one shown, the same value
        d.setText("eMintemp", "13");
        d.choose("eCond", 3);
        d.setText("eRemarks", "Erste Zeile\nzweite Zeile, korrigiert");
        d.click("OkBtn");
    });
    ASSERT_TRUE(EditDlg->Edit(dive));
    // The comparison is between texts, not values: 12.3 differs from the 12.3 m on show, so it is
    // parsed and the stored 1234 becomes 1230. In the same way 13 replaces 1275 with 1300.
    EXPECT_EQ(dive.MaxDepth, 1230);
    EXPECT_EQ(dive.MinTemp, 1300);
    EXPECT_EQ(dive.Weather, 3);
    // The edit field separates lines with a single line feed; the record gets its carriage returns
    // back.
    EXPECT_EQ(dive.Remarks.text(), "Erste Zeile\r\nzweite Zeile, korrigiert");
}

TEST_F(DialogsTest, DiveTypeAndActivitiesThroughTheirDialogs)
{
    TDiveRec& dive = addDive(day(2021, 6, 12), 8);
    fill(dive);
    // This handler is still running when its button clicks open the other two dialogs, which are
    // served by the next handlers in the queue. The texts can be checked right after each click
    // because the click returns once the inner dialog is closed.
    script.handleForm([](Form& f) {
        FormDriver d(f);
        EXPECT_EQ(d.text("eType"), "SCR, Nullzeit, Salzwasser");
        EXPECT_EQ(d.text("eActivity"), "Plausch-TG, Nacht-TG, Fotos");
        d.click("TypeBtn");
        EXPECT_EQ(d.text("eType"), "Dekompression, Mehrfachaufstieg");
        d.click("ActivityBtn");
        EXPECT_EQ(d.text("eActivity"), "Wrack-TG");
        d.click("OkBtn");
    });
    script.handleForm([](Form& f) {
        FormDriver d(f);
        EXPECT_EQ(f.name(), "TDiveType");
        EXPECT_TRUE(d.isChecked("SCR"));
        EXPECT_TRUE(d.isChecked("Nostop"));
        EXPECT_TRUE(d.isChecked("RB3"));
        // From 0x0286 the bits for SCR, no-stop and salt water (0x80, 0x04, 0x200) go, and
        // decompression 0x08 and multilevel 0x20 come. Decomp displaces Nostop by itself, without
        // a click to clear it.
        d.click("RB1");
        d.click("Decomp");
        d.click("Multil");
        d.click("RB4");
        d.click("OkBtn");
    });
    script.handleForm([](Form& f) {
        FormDriver d(f);
        EXPECT_EQ(f.name(), "TActivity");
        EXPECT_TRUE(d.isChecked("CheckBox1"));
        EXPECT_EQ(d.text("eOther"), "Fotos");
        // Boxes map to bits from 0 up: the first and fifth clear 0x01 and 0x10 of the stored
        // 0x0011, and the ninth sets bit 8.
        d.click("CheckBox1");
        d.click("CheckBox5");
        d.click("CheckBox9");
        d.setText("eOther", "");
        d.click("OkBtn");
    });
    ASSERT_TRUE(EditDlg->Edit(dive));
    EXPECT_EQ(dive.DiveType, 0x0028 | 0x02);  // the repetitive mark no group shows stays
    EXPECT_EQ(dive.Activity, 1 << 8);
    EXPECT_EQ(dive.OtherActivity.text(), "");
}

TEST_F(DialogsTest, FlagTextsAndAlarmsInTwoLanguages)
{
    TDiveType& type = *DiveType;
    TActivity& activity = *Activity;
    EXPECT_EQ(type.FlagsText(0x0284), "SCR, Nullzeit, Salzwasser");
    EXPECT_EQ(type.FlagsText(0x0141), "Nitrox, S\xFCsswasser");
    EXPECT_EQ(type.FlagsText(0), "");
    EXPECT_EQ(type.FlagsText(0x030C), "");  // pairs with both bits say nothing
    EXPECT_EQ(activity.Text(0x0011, "Fotos"), "Plausch-TG, Nacht-TG, Fotos");
    EXPECT_EQ(activity.Text(0, ""), "");
    TDiveRec dive;
    // Made of 0x01, 0x08, 0x10 and 0x20, which have a text each. Bits 0x02 and 0x04, tried next,
    // have none and leave the result empty.
    dive.Alarms = 0x39;
    EXPECT_EQ(AlarmText(dive), "Aufstieg, Dekompression, Arbeit, SOS");
    dive.Alarms = 0x06;
    EXPECT_EQ(AlarmText(dive), "");

    speak(1);
    dive.Alarms = 0x39;
    EXPECT_EQ(AlarmText(dive), "Ascent, Decompression, Workload, SOS");
    EXPECT_EQ(type.FlagsText(0x0284), "SCR, No-stop, Salt water");
    // Only the texts for the bits are translated; the user's own Fotos is appended as typed.
    EXPECT_EQ(activity.Text(0x0011, "Fotos"), "Leisure dive, Night dive, Fotos");
    EXPECT_EQ(EditDlg->ListText("eCond", 1), "clear");
    EXPECT_EQ(EditDlg->ListText("eSuit", 6), "dry suit");
}

TEST_F(DialogsTest, AltitudeRangesFollowTheUnits)
{
    EXPECT_EQ(EditDlg->ListText("eRange", 2), "900 m...1750 m");
    Desktop.Units = 1;
    // The ranges are finished texts in the list, so a change of units shows only after the lists
    // are filled again.
    dialogs->RefillLanguageLists();
    EXPECT_EQ(EditDlg->ListText("eRange", 4), "8800 ft ...13300 ft");
    EXPECT_EQ(EditDlg->itemCount("eRange"), 5);
    // The entries run from 0 to 4. An index past the end gives an empty text, as with the stored
    // weather 9 that shows as empty.
    EXPECT_EQ(EditDlg->ListText("eRange", 5), "");
}
