// The forecast dialog under a fixed clock, driven by its control ids: the defaults shown,
// a calculation with its month table in both modes, refused entries, the history added to
// and removed from in the .prg file, a damaged history, and the colours of the result and
// the history.
#include "tests/mavix/stats/CountFixture.h"

#include "mavix/stats/dialogs/ForecastDlg.h"
#include "platform/base/FileIo.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include <QApplication>
#include <QImage>

namespace {

using counttest::CountTest;
using counttest::DayOf;
using counttest::Dive;
using platform::Answer;
using platform::DialogDriver;

// An entry of the history takes two lines here. The tab between the date column and the text stays
// in the string.
std::vector<std::string> Lines(const DialogDriver& drv)
{
    std::vector<std::string> lines;
    for (int i = 0; i < drv.count(1039); ++i)
        lines.push_back(drv.itemText(1039, i));
    return lines;
}

// The twelve month fields have consecutive ids, 1339 to 1350, so index 0 is January and index 11
// is December.
std::vector<std::string> Months(const DialogDriver& drv)
{
    std::vector<std::string> values;
    for (int id = 1339; id <= 1350; ++id)
        values.push_back(drv.text(id));
    return values;
}

class ForecastDlgTest : public CountTest {
protected:
    void SetUp() override
    {
        CountTest::SetUp();
        Today(10, 3, 2024);
        // 31 dives in January (1 a day), 58 in February (2 a day).
        std::vector<DiveRecord> dives;
        for (int i = 0; i < 31; ++i)
            dives.push_back(Dive(DayOf(1 + i, 1, 2024)));
        // Integer division puts two dives on each day: i = 0 and 1 fall on the 1st, i = 56 and 57
        // on the 29th, the leap day.
        for (int i = 0; i < 58; ++i)
            dives.push_back(Dive(DayOf(1 + i / 2, 2, 2024)));
        Fill(dives);
        // Taken after Fill, when the logbook that the dialog will work on is in place.
        prg = theLogbook.m_prgPath;
    }
    // Reads the file again at each call, so a check sees what the dialog has written up to that
    // moment.
    std::string Bytes() const
    {
        std::string bytes;
        platform::readWholeFile(prg, bytes);
        return bytes;
    }

    platform::UiScript script;
    std::string prg;
};

TEST_F(ForecastDlgTest, ShowsTheLogbookAndCalculatesInBothModes)
{
    CForecastDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_EQ(drv.text(1170), "89");
    EXPECT_EQ(drv.text(1171), "01.01.2024");
    EXPECT_EQ(drv.text(1172), "29.02.2024");
    EXPECT_EQ(drv.text(1173), "100");
    EXPECT_EQ(drv.text(1174), "01.2024");
    EXPECT_FALSE(drv.isChecked(1175));
    EXPECT_EQ(drv.text(1176), "");
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break the "e" would become part of \xE9.
    EXPECT_EQ(drv.text(1351), "Plong\xE9" "e par jour");
    EXPECT_TRUE(drv.isChecked(1024));
    EXPECT_FALSE(drv.isEnabled(1178));
    EXPECT_FALSE(drv.isEnabled(1179));
    EXPECT_EQ(drv.count(1039), 0);
    const platform::ListBox history(drv.control(1039));
    // The tab stop is 44 dialog units, which depend on the control's font, so the expected pixels
    // are converted with the same control.
    EXPECT_EQ(history.tabStopsInPixels(),
              std::vector<int>{platform::dialogUnitsToPixels(drv.control(1039), 44)});
    EXPECT_EQ(Months(drv), std::vector<std::string>(12, ""));

    // 89 dives at 1.5 a day from today on (March was left out): 100 on the 17th.
    drv.click(1177);
    // 11 dives are missing; 11 / 1.5 is 7.33 days, which from 10 March leads to the 17th.
    EXPECT_EQ(drv.text(1176), "17.03.2024");
    EXPECT_TRUE(drv.isEnabled(1178));
    EXPECT_EQ(Months(drv), (std::vector<std::string>{"1.000", "2.000", "0.000", "0.000", "0.000",
                                                     "0.000", "0.000", "0.000", "0.000", "0.000",
                                                     "0.000", "0.000"}));
    // Changing the mode redraws the table from the last calculation, with no new click on 1177.
    // February shows 2.000 * 28 = 56, not the 58 dives of its 29 days.
    drv.click(1026);
    EXPECT_EQ(drv.text(1351), "Plong\xE9" "e par mois");
    EXPECT_EQ(Months(drv)[0], "31.00");
    EXPECT_EQ(Months(drv)[1], "56.00");  // February at 28 days
    drv.click(1024);
    EXPECT_EQ(Months(drv)[1], "2.000");

    // The current month with the flag: 0 dives in the 15 days, so no progress in March,
    // and April at the mean of February and March.
    drv.click(1175);
    // A month typed with one digit is accepted and rewritten with two by the calculation. January
    // now lies before the start, so its field falls to 0.000.
    drv.setText(1174, "2.2024");
    drv.click(1177);
    EXPECT_EQ(drv.text(1174), "02.2024");
    EXPECT_EQ(Months(drv)[0], "0.000");
    EXPECT_EQ(Months(drv)[1], "2.000");
    // The mean of 2.000 and 0.000 is 1 dive a day, so the 11 missing dives are reached on the 11th
    // day of April.
    EXPECT_EQ(drv.text(1176), "11.04.2024");
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ForecastDlgTest, RefusedEntriesShowNothingAndDisableAdding)
{
    CForecastDlg dlg;
    DialogDriver drv(dlg);
    drv.click(1177);
    ASSERT_EQ(drv.text(1176), "17.03.2024");
    struct Case {
        const char* what;
        const char* target;
        const char* start;
        const char* message;  // "" when none
    } const cases[] = {
        {"a target that is no number", "cent", "01.2024", "Entrez un nombre entier."},
        {"a target of the dive count", "89", "01.2024", ""},
        {"a start after this month", "100", "04.2024", ""},
        {"a start month of 13", "100", "13.2023", ""},
        {"a start before 1900", "100", "01.1899", ""},
    };
    // Each pass begins with a good calculation, so 1178 is enabled and its change to disabled
    // really comes from the refused entry, not from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drv.click(1177);
        EXPECT_TRUE(drv.isEnabled(1178));
        // Messages add up over the whole test, so each case compares with the number it started
        // from.
        const std::size_t before = script.messages().size();
        drv.setText(1173, c.target);
        drv.setText(1174, c.start);
        drv.click(1177);
        EXPECT_FALSE(drv.isEnabled(1178));
        // A refusal leaves the earlier result on display and the typed text in its field;
        // disabling 1178 keeps that old result from being added for the new entries.
        EXPECT_EQ(drv.text(1176), "17.03.2024");
        EXPECT_EQ(drv.text(1173), c.target);
        if (*c.message) {
            ASSERT_EQ(script.messages().size(), before + 1);
            EXPECT_EQ(script.messages().back().text, c.message);
            EXPECT_EQ(QApplication::focusWidget(), drv.control(1173));
        } else {
            EXPECT_EQ(script.messages().size(), before);
        }
        // The next pass calculates before it sets its own entries, so it needs valid ones here.
        drv.setText(1173, "100");
        drv.setText(1174, "01.2024");
    }
    // A start of 0.0 is January 1990.
    drv.setText(1174, "0.0");
    drv.click(1177);
    EXPECT_EQ(drv.text(1174), "01.1990");
    EXPECT_TRUE(drv.isEnabled(1178));
}

TEST_F(ForecastDlgTest, TheHistoryGetsTheLastCalculationAndLosesTheSelectedEntry)
{
    CForecastDlg dlg;
    DialogDriver drv(dlg);
    drv.click(1177);
    // Fields changed after the calculation are not what is written.
    drv.setText(1173, "500");
    drv.click(1175);
    drv.click(1178);
    // Adding uses up the calculation: the button stays disabled until 1177 is clicked again, so
    // one result is not added twice.
    EXPECT_FALSE(drv.isEnabled(1178));
    // The month is padded to two places, hence the two blanks. The entry says "sans" although 1175
    // is checked by now, because the flag was off when 1177 was clicked.
    const std::string first = "10.03.2024\tCalcul: de  1.2024 (sans mois actuel)";
    const std::string second = "\t     100 plong\xE9" "es atteintes le 17.03.2024";
    EXPECT_EQ(Lines(drv), (std::vector<std::string>{first, second}));
    EXPECT_EQ(drv.selected(1039), 1);
    EXPECT_TRUE(drv.isEnabled(1179));
    ASSERT_EQ(Bytes().size(), 4u + 2 * 54u);
    // The count is 2, the number of lines and not of forecasts, with the low byte first. The
    // length is passed because the zero bytes would otherwise end the string.
    EXPECT_EQ(Bytes().substr(0, 4), std::string("\x02\x00\x00\x00", 4));
    // The file holds the text in the DOS code page, with \x82 for the e-acute that the list shows
    // as \xE9.
    const std::string stored = "     100 plong\x82" "es atteintes le 17.03.2024";
    // The second record starts at 4 + 54 = 58. Its first four bytes are zero, as this line shows
    // no date; the 50 bytes of text follow at 62, filled up with zeros.
    EXPECT_EQ(Bytes().substr(58, 4), std::string(4, '\0'));
    EXPECT_EQ(Bytes().substr(62, 50), stored + std::string(50 - stored.size(), '\0'));

    // 1175 is still checked from before, so this calculation includes the current month and its
    // two lines follow the first entry as 2 and 3.
    drv.click(1177);
    drv.click(1178);
    ASSERT_EQ(drv.count(1039), 4);
    EXPECT_EQ(drv.itemText(1039, 2), "10.03.2024\tCalcul: de  1.2024 (avec mois actuel)");

    // No: nothing goes.
    script.answerMessage(Answer::No);
    drv.choose(1039, 1);
    drv.click(1179);
    EXPECT_EQ(script.messages().back().text, "Vraiment effacer cette donn\xE9" "e?");
    EXPECT_EQ(drv.count(1039), 4);
    // Yes on the second line removes its entry, the first.
    script.answerMessage(Answer::Yes);
    drv.click(1179);
    EXPECT_EQ(drv.count(1039), 2);
    EXPECT_EQ(drv.itemText(1039, 0), "10.03.2024\tCalcul: de  1.2024 (avec mois actuel)");
    // The only entry: the file goes and so does the button.
    script.answerMessage(Answer::Yes);
    drv.click(1179);
    EXPECT_EQ(drv.count(1039), 0);
    // Removing the last entry deletes the file instead of leaving one with a count of 0.
    EXPECT_FALSE(platform::fileExists(prg));
    EXPECT_FALSE(drv.isEnabled(1179));
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(ForecastDlgTest, ADamagedHistoryIsNamedAndLeftAsItIs)
{
    // The count promises 5 records, 270 bytes, but three bytes follow. The literal is split before
    // "abc" because those letters are hex digits too.
    const std::string damaged("\x05\x00\x00\x00" "abc", 7);
    ASSERT_TRUE(platform::writeFileAtomic(prg, damaged));
    // The history is read while the dialog is constructed, so the file must exist by now and the
    // message is already there on the next check.
    CForecastDlg dlg;
    DialogDriver drv(dlg);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_NE(script.messages()[0].text.find("Carnet.prg est refus\xE9"), std::string::npos);
    EXPECT_EQ(drv.count(1039), 0);
    EXPECT_FALSE(drv.isEnabled(1179));
    // The calculation does not depend on the history and still works; it is the adding that is
    // refused, which keeps the unreadable file from being overwritten.
    drv.click(1177);
    drv.click(1178);
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_NE(script.messages()[1].text.find("Le pronostic n'a pas \xE9t\xE9 ajout\xE9."), std::string::npos);
    EXPECT_EQ(Bytes(), damaged);
}

TEST_F(ForecastDlgTest, TheResultAndTheHistoryUseTheProfileColours)
{
    // The colours hold red in the lowest byte: 0x00203040 is red 0x40, green 0x30, blue 0x20, and
    // 0x0000FFFF is yellow. They are set before the dialog is built.
    theSettings.m_profileColors[2] = 0x00203040;  // Hintergrund
    theSettings.m_profileColors[4] = 0x0000FFFF;  // Text
    CForecastDlg dlg;
    DialogDriver drv(dlg);
    for (int id : {1176, 1039}) {
        SCOPED_TRACE(id);
        const QImage image = drv.grabControl(id);
        // With no calculation and no history both controls are empty, so the middle pixel shows
        // the background and not a letter.
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(0x40, 0x30, 0x20));
    }
    EXPECT_EQ(drv.control(1039)->palette().color(QPalette::Text), QColor(0xFF, 0xFF, 0x00));
}

} // namespace
