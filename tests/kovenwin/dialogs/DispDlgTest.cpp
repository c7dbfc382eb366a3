/*
 * Tests the data window, which shows one dive in read-only fields. A test fills a dive in the
 * logbook, passes it to ShowDive and reads the window back through a FormDriver or its Qt widgets.
 * Text depends on the units in Desktop and on the current language, while size and position follow
 * the panel and the window record in Desktop. Passing null hides the window and stores its place
 * for the next dive.
 */
#include "DialogsHarness.h"

#include "kovenwin/core/Convert.h"
#include "platform/base/DayCalendar.h"

#include <QLineEdit>
#include <QMdiArea>

using platform::FormDriver;
using platform::WindowState;

namespace {

// Overwrites the date and number that addDive gave and returns the same record, so the two calls
// can be nested. The values are chosen so that each of the 18 fields has a text.
TDiveRec& sampleDive(TDiveRec& d)
{
    d.Date = static_cast<std::int32_t>(platform::dayNumberOf(2000, 1, 2));  // a Sunday
    d.Time = 605;
    d.Location.set("Z\xFCrich");
    d.Site.set("Mythenquai");
    d.AltitudeClass = 1;
    d.Weather = 1;
    d.Suit = 6;
    d.Interval = 95;
    d.AirTemp = 2150;
    d.TankVolume = 1200;
    d.MaxDepth = 1850;
    d.MinTemp = 1275;
    d.DiveTime = 48;
    d.AirUsed = -25536;  // 40000 as unsigned
    d.DiveType = 0x0284;
    d.Activity = 0x0011;
    d.OtherActivity.set("Fotos");
    d.Alarms = 0x09;
    d.Buddy.set("Anna");
    d.Remarks.set("Eins\r\nZwei");
    d.Number = 12;
    return d;
}

} // namespace

TEST_F(DialogsTest, DataWindowFieldsCarryTheirTags)
{
    TDiveRec& dive = sampleDive(addDive(0, 12));
    DispDlg->ShowDive(&dive);
    FormDriver d(*DispDlg);
    EXPECT_EQ(d.caption(), "Tauchgang 12");
    // Indexed by tag, hence the unused entry 0. The figures show the scales: 1850 is 18.5 m, 2150
    // is 21.5 degrees and rounds to 22, 95 minutes are 01:35, and -25536 read as 40000 gives 400
    // bar. The literals are split before the C because it would otherwise count as a hex digit of
    // the escape.
    const char* want[] = {
        nullptr, "So, 02.01.2000", "10:05", "Z\xFCrich", "Mythenquai", "0 m... 900 m", "klar", "Trockenanzug",
        "01:35", "22 \xB0" "C", "12.0 l", "18.5 m", "13 \xB0" "C", "00:48", "400 bar", "SCR, Nullzeit, Salzwasser",
        "Plausch-TG, Nacht-TG, Fotos", "Aufstieg, Dekompression", "Anna",
    };
    for (int tag = 1; tag <= 18; ++tag) {
        auto* field = DispDlg->controlAs<QLineEdit>(TDispDlg::FieldName(tag));
        ASSERT_TRUE(field) << tag;
        EXPECT_EQ(field->property("Tag").toInt(), tag);
        EXPECT_TRUE(field->isReadOnly());
        EXPECT_EQ(d.text(TDispDlg::FieldName(tag)), want[tag]) << tag;
        // The text has to be available from the record alone too, and agree with what the window
        // shows.
        EXPECT_EQ(TDispDlg::FieldText(dive, tag), want[tag]) << tag;
    }
    EXPECT_EQ(d.text("vRemarks"), "Eins\nZwei");
    EXPECT_EQ(DispDlg->control("Panel")->size(), QSize(532, 390));

    // Imperial units and another language at once.
    Desktop.Units = 1;
    speak(1);
    // The dive is shown again so that the fields are filled under the new settings. 18.5 m are
    // 60.7 ft, shown as 61; the date keeps its pattern from the system profile and only the
    // weekday is translated.
    DispDlg->ShowDive(&dive);
    EXPECT_EQ(d.caption(), "Dive 12");
    EXPECT_EQ(d.text("vDate"), "Sun, 02.01.2000");
    EXPECT_EQ(d.text("vMax"), "61 ft");
    EXPECT_EQ(d.text("vRange"), "0 ft ... 3000 ft");
    EXPECT_EQ(d.text("vSuit"), "dry suit");
    EXPECT_EQ(d.text("vAlarms"), "Ascent, Decompression");
}

TEST_F(DialogsTest, DataWindowIsCutToItsPanel)
{
    TDiveRec& dive = sampleDive(addDive(0, 12));
    DispDlg->ShowDive(&dive);
    ASSERT_TRUE(DispDlg->isMdiChild());
    // setBounds takes the outer rectangle while the limit applies to the inside, so the difference
    // is measured and added to each size asked for.
    const QSize frame = DispDlg->bounds().size() - DispDlg->window()->size();
    DispDlg->setBounds(QRect(QPoint(10, 10), QSize(600, 500) + frame));
    EXPECT_EQ(DispDlg->window()->size(), QSize(532, 390));
    DispDlg->setBounds(QRect(QPoint(10, 10), QSize(300, 200) + frame));
    EXPECT_EQ(DispDlg->window()->size(), QSize(300, 200));
    // Maximising ends as a normal window of the full panel size, 532 by 390, even though it was
    // 300 by 200 before. Pending events have to run before the state can be checked.
    DispDlg->setWindowState(WindowState::Maximized);
    platform::processPendingEvents();
    EXPECT_EQ(DispDlg->windowState(), WindowState::Normal);
    EXPECT_EQ(DispDlg->window()->size(), QSize(532, 390));
}

TEST_F(DialogsTest, DataWindowHidesWithoutADiveAndComesBackInItsPlace)
{
    TDiveRec& dive = sampleDive(addDive(0, 12));
    DispDlg->ShowDive(&dive);
    DispDlg->setBounds(QRect(40, 30, 400, 300));
    DispDlg->ShowDive(nullptr);
    EXPECT_FALSE(DispDlg->isShown());
    EXPECT_FALSE(DispDlg->isMdiChild());
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    // The record holds edges, not a size: 40 + 400 = 440 and 30 + 300 = 330. It is kept as a
    // reference, so the last check sees what SaveWindowPlacements wrote.
    const TWinRec& rec = Desktop.Windows[TDesktopRec::kDataWindow];
    EXPECT_EQ(rec, (TWinRec{40, 30, 440, 330, 0}));

    DispDlg->ShowDive(&dive);
    EXPECT_TRUE(DispDlg->isShown());
    EXPECT_TRUE(DispDlg->isMdiChild());
    EXPECT_EQ(DispDlg->bounds(), QRect(40, 30, 400, 300));

    // The Data command brings back a minimised window; the placement goes to record 1.
    DispDlg->setWindowState(WindowState::Minimized);
    dialogs->RestoreData();
    EXPECT_EQ(DispDlg->windowState(), WindowState::Normal);
    DispDlg->setBounds(QRect(50, 20, 300, 200));
    dialogs->SaveWindowPlacements();
    EXPECT_EQ(rec, (TWinRec{50, 20, 350, 220, 0}));
}
