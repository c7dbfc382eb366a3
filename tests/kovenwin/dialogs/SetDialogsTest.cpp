/*
 * Drives the dialogs for selection, statistics, time zone and start number over small logbooks and
 * checks what they leave behind. A test adds dives, lists them, and queues a handler for the form
 * before making the call that opens it; the handler types, clicks and closes. Afterwards the test
 * looks at the marked rows, the dive records, the results and the beeps. The marks in the main
 * form's list link the dialogs: selection sets them, while statistics and the time shift work on
 * them.
 */
#include "DialogsHarness.h"

#include "platform/base/DayCalendar.h"

using platform::Form;
using platform::FormDriver;

namespace {

// Narrows the calendar's day number to 32 bits, the form in which addDive takes dates and the
// tests compare them.
std::int32_t day(int y, int m, int d)
{
    return static_cast<std::int32_t>(platform::dayNumberOf(y, m, d));
}

} // namespace

TEST_F(DialogsTest, SelectionMarksTheRowsAndKeepsItsCriteria)
{
    addDive(0, 1);  // no date: not in the range shown
    TDiveRec& a = addDive(day(2021, 6, 12), 2);
    // Depths are in centimetres: 2990 is 29.9 m, just below the limit of 30 m typed later, and the
    // 3000 of b lies exactly on it.
    a.MaxDepth = 2990;
    a.DiveType = 0x0108;
    // Bit 4 is what CheckBox5 asks for; b has it too, so only the other text can tell a from b.
    a.Activity = (1 << 4) | (1 << 8);
    a.OtherActivity.set("Wrack Lugano");
    TDiveRec& b = addDive(day(2021, 6, 13), 3);
    b.MaxDepth = 3000;
    b.DiveType = 0x0108;
    b.Activity = 1 << 4;
    TDiveRec& c = addDive(day(2021, 6, 14), 4);
    c.MaxDepth = 1000;
    // Lacks bit 0x08, so the type criteria set later fit a and b but not c.
    c.DiveType = 0x0104;
    listDives();

    script.handleForm([](Form& f) {
        FormDriver d(f);
        EXPECT_EQ(d.text("Date1"), "12.06.2021");
        EXPECT_EQ(d.text("Date2"), "14.06.2021");
        EXPECT_EQ(d.text("Depth1"), "0.0 m");
        EXPECT_FALSE(d.isChecked("EnableDepth"));
        d.setText("Depth1", "10");  // typing a depth takes the depth range
        EXPECT_TRUE(d.isChecked("EnableDepth"));
        // The unit may be typed or left out: "10" and "30 m" are both taken.
        d.setText("Depth2", "30 m");
        d.click("OkBtn");
    });
    dialogs->Select();
    FormDriver list(*main);
    // The range includes its lower end and excludes its upper one: 1000 is in, 3000 is out. The
    // undated dive is row 0, so a, b and c are rows 1 to 3.
    EXPECT_EQ(list.selectedRows("DiveList"), (std::vector<int>{1, 3}));  // 29.9 m and 10.0 m, not 30.0 m
    EXPECT_FALSE(SelectionFromList);

    // Criteria of type and activity are kept; the other text, the dates and the depth range
    // are not.
    script.handleForm([](Form& f) {
        FormDriver d(f);
        d.click("TypeBtn");
        d.click("ActivityBtn");
        d.click("OkBtn");
    });
    // Handlers are queued in the order the forms open: the selection first, then the type and
    // activity dialogs, which open from clicks made while the selection's handler is still
    // running.
    script.handleForm([](Form& f) {
        FormDriver d(f);
        d.click("Nitrox");
        d.click("Decomp");
        d.click("OkBtn");
    });
    script.handleForm([](Form& f) {
        FormDriver d(f);
        d.click("CheckBox5");
        // Part of the stored text is enough: "Wrack" finds "Wrack Lugano".
        d.setText("eOther", "Wrack");
        d.click("OkBtn");
    });
    dialogs->Select();
    EXPECT_EQ(list.selectedRows("DiveList"), (std::vector<int>{1}));
    script.handleForm([](Form& f) {
        FormDriver d(f);
        EXPECT_EQ(d.text("eType"), "Nitrox, Dekompression");
        EXPECT_EQ(d.text("eActivity"), "Nacht-TG");
        EXPECT_EQ(d.text("Date1"), "12.06.2021");
        EXPECT_FALSE(d.isChecked("EnableDepth"));
        d.click("OkBtn");
    });
    dialogs->Select();
    // With the other text gone, b fits again through the kept type and activity.
    EXPECT_EQ(list.selectedRows("DiveList"), (std::vector<int>{1, 2}));
}

TEST_F(DialogsTest, SelectionRefusesWhatIsNoDateOrDepth)
{
    addDive(day(2021, 6, 12), 1);
    listDives();
    script.handleForm([](Form& f) {
        FormDriver d(f);
        d.setText("Date1", "32.13.2021");
        d.setText("Depth2", "tief");
        // OK with unreadable input leaves the dialog open and replaces each bad field with its
        // pattern; the good Date2 keeps its value.
        d.click("OkBtn");
        EXPECT_TRUE(f.isShown());
        EXPECT_EQ(d.text("Date1"), "dd.MM.yyyy");
        EXPECT_EQ(d.text("Date2"), "12.06.2021");
        EXPECT_EQ(d.text("Depth2"), "##.# m");
        d.click("CancelBtn");
    });
    dialogs->Select();
    // One beep for the whole attempt, though two fields were wrong.
    EXPECT_EQ(script.beeps(), 1);
    EXPECT_TRUE(FormDriver(*main).selectedRows("DiveList").empty());
}

TEST_F(DialogsTest, StatisticsCountsAndCaption)
{
    TDiveRec& a = addDive(day(2021, 6, 12), 1);
    a.MaxDepth = 1500;
    a.DiveType = 0x08;
    a.DiveTime = 3000;
    TDiveRec& b = addDive(day(2021, 6, 13), 2);
    b.MaxDepth = 32767;
    b.DiveTime = 3005;
    TDiveRec& c = addDive(0, 3);
    c.MaxDepth = 5200;
    listDives();
    Statistic->Compute(false);
    FormDriver s(*Statistic);
    EXPECT_EQ(s.text("nDives"), "3");
    EXPECT_EQ(s.text("pDives"), "(100 %)");
    EXPECT_EQ(s.text("nDeco"), "1");
    EXPECT_EQ(s.text("pDeco"), "(33 %)");
    EXPECT_EQ(s.text("nR1"), "1");
    EXPECT_EQ(s.text("nR5"), "1");
    EXPECT_EQ(s.text("nTime"), "100:05");
    // Times are in seconds: 3000 + 3005 = 6005, shown as 100:05. Divided by all three dives that
    // is 2001.67, rounded to 2002, or 33:22.
    EXPECT_EQ(s.text("navTime"), "33:22");
    EXPECT_EQ(s.caption(), "Statistik (12.06.2021 - 13.06.2021)");  // dated dives only

    // The marked rows; with nothing counted, empty shares and the bare title.
    FormDriver list(*main);
    list.choose("DiveList", 0);
    // Marks a and b, so one decompression dive in two gives the 50 % expected below.
    list.addToSelection("DiveList", 1);
    script.handleForm([](Form& f) {
        FormDriver d(f);
        EXPECT_TRUE(d.isChecked("RadioSel"));
        EXPECT_EQ(d.text("pDeco"), "(50 %)");
        d.click("RadioAll");
        // Changing the radio button counts anew at once, without OK.
        EXPECT_EQ(d.text("nDives"), "3");
        d.click("OkBtn");
    });
    dialogs->ShowStatistic(true);
    // One flag for each listed dive, none set: the count is 0, and the shares and the average must
    // come out as zero without a division by it.
    Statistic->Compute(true, std::vector<bool>(3, false));
    EXPECT_EQ(s.text("nDives"), "0");
    EXPECT_EQ(s.text("pDives"), "(0 %)");
    EXPECT_EQ(s.text("navTime"), "0:00");
    EXPECT_EQ(s.caption(), "Statistik");

    // After an accepted selection the caption takes the selection's dates.
    script.handleForm([](Form& f) {
        FormDriver d(f);
        d.setText("Date1", "1.1.2021");
        d.click("OkBtn");
    });
    dialogs->Select();
    Statistic->Compute(true);
    // The start date appears as typed, "1.1.2021" without leading zeros, and not as the date of
    // the first dive.
    EXPECT_EQ(s.caption(), "Statistik (1.1.2021 - 13.06.2021)");

    Desktop.Units = 1;
    speak(1);
    EXPECT_EQ(s.text("R3"), "90 ...120 ft:");
    EXPECT_EQ(s.text("Deco"), "Decompression:");
}

TEST_F(DialogsTest, TimeZoneShiftsTheMarkedDives)
{
    TDiveRec& a = addDive(day(2021, 6, 12), 1);
    // Minutes since midnight, so 00:30.
    a.Time = 30;
    TDiveRec& b = addDive(day(2021, 6, 13), 2);
    b.Time = 30;
    listDives();
    FormDriver(*main).choose("DiveList", 0);

    script.handleForm([](Form& f) {
        FormDriver d(f);
        // Just above the largest difference taken, 99:59, which is tried at the end.
        d.setText("Timediff", "100:00");
        d.click("OkBtn");
        EXPECT_TRUE(f.isShown());
        EXPECT_EQ(d.text("Timediff"), "HH:MM");
        d.setText("Timediff", "25:00");
        d.click("Minus");
        d.click("OkBtn");
    });
    EXPECT_TRUE(dialogs->TimeZone());
    EXPECT_EQ(script.beeps(), 1);
    EXPECT_EQ(a.Time, 23 * 60 + 30);
    // 30 - 1500 = -1470 minutes; two days of 1440 bring that to 1410, which is 23:30, and move the
    // date back from the 12th to the 10th.
    EXPECT_EQ(a.Date, day(2021, 6, 10));
    EXPECT_EQ(b.Time, 30);
    EXPECT_TRUE(LogbookChanged);

    // Cleared so that the cancelled dialog can be seen not to set it.
    LogbookChanged = false;
    script.handleForm([](Form& f) { FormDriver(f).click("CancelBtn"); });
    EXPECT_FALSE(dialogs->TimeZone());
    EXPECT_FALSE(LogbookChanged);
    script.handleForm([](Form& f) {
        FormDriver d(f);
        d.setText("Timediff", "99:59");
        d.click("Plus");
        d.click("OkBtn");
    });
    EXPECT_TRUE(dialogs->TimeZone());
    // 1410 + 5999 = 7409, less five days of 1440 leaves 209, which is 03:29.
    EXPECT_EQ(a.Time, (23 * 60 + 30 + 5999) % 1440);
}

TEST_F(DialogsTest, StartNumberDialog)
{
    addDive(day(2021, 6, 12), 5);
    addDive(day(2021, 6, 13), 6);
    // ok is the expected result of AskStartNumber, want the value it leaves in n.
    struct Case {
        const char* typed;
        bool ok;
        int want;
    };
    // Text that is no number counts as 1, and a negative number is accepted. With two dives 32765
    // is the highest start, since the second dive then gets 32766.
    for (const Case& c : {Case{"40", true, 40}, Case{"abc", true, 1}, Case{"", true, 1}, Case{"-3", true, -3},
                          Case{"32765", true, 32765}}) {
        // Capturing c by reference is fine because the handler runs within this same pass, inside
        // AskStartNumber.
        script.handleForm([&](Form& f) {
            FormDriver d(f);
            EXPECT_EQ(d.text("Nr"), "5");
            d.setText("Nr", c.typed);
            d.click("OkBtn");
        });
        int n = 5;
        EXPECT_EQ(Logbook->AskStartNumber(n), c.ok) << c.typed;
        EXPECT_EQ(n, c.want) << c.typed;
    }
    // A number that carries the last dive past 32766 keeps the dialog open.
    script.handleForm([](Form& f) {
        FormDriver d(f);
        d.setText("Nr", "32766");
        d.click("OkBtn");
        EXPECT_TRUE(f.isShown());
        d.click("CancelBtn");
    });
    int n = 5;
    EXPECT_FALSE(Logbook->AskStartNumber(n));
    // Cancelling changes n as well, from 5 to 1, so a caller has to go by the result and not by n.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(script.beeps(), 1);
}
