// The main window's commands by menu, button and key, with their questions and files.
#include "KovenaHarness.h"

#include "kovenwin/core/ProgramState.h"
#include "platform/base/Clock.h"
#include "platform/base/Cp1252.h"

#include <QListWidget>

namespace {

using platform::Answer;

TEST_F(KovenaTest, NewAsksForAChangedLogbookAndCancelKeepsIt)
{
    write("a.log", logbook({1, 2}));
    TKovena& k = start({path("a.log")});
    platform::FormDriver d(k);
    // The question depends on this flag alone; the loaded dives are untouched.
    LogbookChanged = true;
    // Answers are queued before the click because the box opens and closes inside it.
    script.answerMessage(Answer::Cancel);
    d.click("NewButton");
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text,
              "The logbook " + path("a.log") + " has been changed.\rSave the changes?");
    EXPECT_EQ(script.messages()[0].caption, "Warning");
    EXPECT_EQ(script.messages()[0].buttonTexts, (std::vector<std::string>{"&Yes", "&No", "Cancel"}));
    // Cancel stops the command before anything is dropped: both dives and the flag stay.
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_TRUE(LogbookChanged);

    script.answerMessage(Answer::No);
    // The menu item this time, where the button was used above; both run the same command.
    d.click("New");
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(k.caption(), "Kovena [NONAME.LOG]");
    EXPECT_FALSE(LogbookChanged);
    // The pointer must not go on naming a dive of the logbook that was dropped.
    EXPECT_EQ(CurrentDive, nullptr);
}

TEST_F(KovenaTest, SaveOfNonameRunsSaveAsAndACancelledOneKeepsTheProgramOpen)
{
    // Started without a file, so the logbook has no name and saving has to ask for one.
    TKovena& k = start();
    platform::FormDriver d(k);
    LogbookChanged = true;
    script.cancelFile();
    // F2 means Save, but with no name to write to it opens the Save as box.
    d.pressKey("DiveList", Qt::Key_F2);
    ASSERT_EQ(script.files().size(), 1u);
    EXPECT_TRUE(script.files()[0].save);
    EXPECT_EQ(script.files()[0].title, "Save logbook as");
    EXPECT_EQ(script.files()[0].filter, "Kovena|*.LOG");

    // Closing: Yes, then a cancelled Save as: the answer is Cancel, nothing is lost.
    script.answerMessage(Answer::Yes).cancelFile();
    // Yes alone is not enough to close: the file box was cancelled, nothing was written, so the
    // window stays and the flag is still set.
    EXPECT_FALSE(k.close());
    EXPECT_TRUE(k.isShown());
    EXPECT_TRUE(LogbookChanged);

    script.answerMessage(Answer::Yes).answerFile(path("new.log"));
    // Asked directly, without closing. Yes comes back only now that the file is written, and the
    // flag and caption follow.
    EXPECT_EQ(k.QuerySave(), Answer::Yes);
    EXPECT_FALSE(LogbookChanged);
    EXPECT_EQ(k.caption(), "Kovena [" + path("new.log") + "]");
    // The length 2 is given because the second byte is zero and would otherwise end the string.
    EXPECT_EQ(read("new.log").substr(0, 2), std::string("\xA1\x00", 2));
}

TEST_F(KovenaTest, OpenRefusedOrMissingFilesChangeNothing)
{
    write("a.log", logbook({1, 2}));
    // Twelve bytes whose first differs from the 0xA1 that a saved logbook begins with, so the file
    // exists but is refused.
    write("bad.log", std::string("\xA2\x00", 2) + std::string(10, '\0'));
    TKovena& k = start({path("a.log")});
    platform::FormDriver d(k);
    LogbookChanged = true;
    // The answers are used in the order the boxes come: No to saving the changes, the name of the
    // missing file, Ok to the message about it.
    script.answerMessage(Answer::No).answerFile(path("nothing.log")).answerMessage(Answer::Ok);
    d.pressKey("DiveList", Qt::Key_F3);
    // Two messages, the question and the refusal; the file box is recorded apart from them.
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[1].text, "The file " + path("nothing.log") + " cannot be opened.");
    EXPECT_EQ(script.messages()[1].caption, "Information");

    script.answerMessage(Answer::No).answerFile(path("bad.log")).answerMessage(Answer::Ok);
    d.click("OpenButton");
    // Two more messages, the same question and then the error.
    ASSERT_EQ(script.messages().size(), 4u);
    EXPECT_EQ(script.messages()[3].caption, "Error");
    EXPECT_EQ(k.caption(), "Kovena [" + path("a.log") + "]");
    EXPECT_EQ(rows().size(), 2u);
    // No was answered to saving, yet the flag stays set, because the changed logbook is still the
    // one in memory.
    EXPECT_TRUE(LogbookChanged);
    // The last of the two dives was current after loading and is still the same object.
    EXPECT_EQ(CurrentDive, Logbook->Items(1));
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(KovenaTest, PathsWithAccentsShowAsTypedInCaptionAndMessages)
{
    // File names are UTF-8 bytes; captions and boxes are Windows-1252 texts.
    write("Plong\xC3\xA9" "es.log", logbook({1}));
    // The two UTF-8 bytes C3 A9 become the single byte E9. The literals are split after the escape
    // because a hex escape takes in every hex digit that follows, and the e of "es" is one.
    const std::string shown = platform::systemTextTo1252(path("Plong\xC3\xA9" "es.log"));
    // The checks below use the same conversion for their expected text, so its result is pinned
    // here first.
    ASSERT_NE(shown.find("Plong\xE9" "es.log"), std::string::npos);
    TKovena& k = start({path("Plong\xC3\xA9" "es.log")});
    EXPECT_EQ(k.caption(), "Kovena [" + shown + "]");
    platform::FormDriver d(k);
    LogbookChanged = true;
    script.answerMessage(Answer::Cancel);
    d.click("NewButton");
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, "The logbook " + shown + " has been changed.\rSave the changes?");

    script.answerMessage(Answer::No).answerFile(path("n\xC3\xA9" "ant.log")).answerMessage(Answer::Ok);
    d.pressKey("DiveList", Qt::Key_F3);
    ASSERT_EQ(script.messages().size(), 3u);
    EXPECT_EQ(script.messages()[2].text,
              "The file " + platform::systemTextTo1252(path("n\xC3\xA9" "ant.log")) + " cannot be opened.");

    // A refused logbook is named as typed too.
    const std::string whole = logbook({1, 2});
    // Ten bytes are cut from the end, so the file starts like a good logbook but is incomplete.
    write("ab\xC3\xAEm\xC3\xA9.log", whole.substr(0, whole.size() - 10));
    // With the flag clear no question comes first, so the fourth message is the refusal itself.
    LogbookChanged = false;
    script.answerFile(path("ab\xC3\xAEm\xC3\xA9.log")).answerMessage(Answer::Ok);
    d.pressKey("DiveList", Qt::Key_F3);
    ASSERT_EQ(script.messages().size(), 4u);
    // Finding the text at position 0 tests the beginning only; the reason that follows the name is
    // left open.
    EXPECT_EQ(script.messages()[3].text.rfind("The logbook " + platform::systemTextTo1252(path("ab\xC3\xAEm\xC3\xA9.log")) + " ", 0), 0u)
        << script.messages()[3].text;
}

TEST_F(KovenaTest, ExportOfThreeRowsLeavesCaptionAndChangedFlag)
{
    write("a.log", logbook({1, 2, 3, 4, 5}));
    TKovena& k = start({path("a.log")});
    platform::FormDriver d(k);
    // Choosing marks row 0 and the next two calls add rows 2 and 4, so three of the five dives are
    // exported.
    d.choose("DiveList", 0);
    d.addToSelection("DiveList", 2);
    d.addToSelection("DiveList", 4);
    LogbookChanged = true;
    script.answerFile(path("out.log"));
    d.click("Export");
    std::string out = read("out.log");
    // Stops here if the file is too short for the bytes read next.
    ASSERT_GE(out.size(), 8u);
    EXPECT_EQ(static_cast<unsigned char>(out[6]), 3);  // the count word
    EXPECT_EQ(out[7], 0);
    EXPECT_EQ(k.caption(), "Kovena [" + path("a.log") + "]");
    // Exporting writes a copy of some dives and does not count as saving: the logbook keeps its
    // name and its unsaved changes.
    EXPECT_TRUE(LogbookChanged);
    EXPECT_EQ(script.files()[0].title, "Export dives");
}

TEST_F(KovenaTest, DeleteRenumbersUnlessTheNumberingHasGaps)
{
    // A loaded logbook is numbered without gaps; the second case numbers its dives anew.
    struct Case {
        std::vector<int> numbers;
        // Rows of the list, counted from 0, that are marked for deletion.
        std::vector<int> rows;
        std::vector<std::string> left;
    };
    // In the first case rows 4 and 5 are dives 5 and 6; the eight left close up to 1 to 8. In the
    // second, 3 is missing beforehand, rows 2 and 3 are dives 4 and 5, and what is left keeps its
    // numbers 1, 2 and 6.
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {4, 5}, {"0001", "0002", "0003", "0004", "0005", "0006", "0007", "0008"}},
        {{1, 2, 4, 5, 6}, {2, 3}, {"0001", "0002", "0006"}},
    };
    for (const Case& c : cases) {
        // Only the number of dives matters in the file, as the wanted numbers are set after
        // loading.
        write("a.log", logbook(std::vector<int>(c.numbers.size(), 1)));
        TKovena& k = start({path("a.log")});
        for (size_t i = 0; i < c.numbers.size(); ++i)
            Logbook->Items(int(i))->Number = std::int16_t(c.numbers[i]);
        // The list was filled before the numbers were changed, so it is filled again.
        k.FillDiveList(0);
        platform::FormDriver d(k);
        d.choose("DiveList", c.rows[0]);
        d.addToSelection("DiveList", c.rows[1]);
        script.answerMessage(Answer::No);
        d.pressKey("DiveList", Qt::Key_F8);
        // No keeps all the dives, so the same marked rows are still there for the second try.
        EXPECT_EQ(rows().size(), c.numbers.size());
        script.answerMessage(Answer::Yes);
        d.click("DeleteButton");
        EXPECT_EQ(script.messages().back().text, "Delete 2 dives?");
        EXPECT_EQ(rows(), c.left);
        EXPECT_TRUE(LogbookChanged);
        // The current dive was among the list that shrank; afterwards it is the last one left.
        EXPECT_EQ(CurrentDive, Logbook->Last());
        // Ends the program before the next round. Otherwise start would build the new one while
        // the old one still exists.
        program.reset();
    }
}

TEST_F(KovenaTest, InsertIntoAnEmptyLogbookAsksTheStartNumber)
{
    TKovena& k = start();
    platform::FormDriver d(k);
    EXPECT_TRUE(d.isEnabled("InsertButton"));  // the edit dialog is there
    int edits = 0;
    // Stands in for the edit dialog: it changes the dive and returns true, as if the user had
    // accepted.
    k.links.EditDive = [&](TDiveRec& dive) {
        ++edits;
        dive.MaxDepth = 1200;
        return true;
    };
    // False means the number was not given. The 1 put in n must then be ignored.
    TDiveCollection::SetStartNumberAsker([](int& n, int) {
        n = 1;
        return false;
    });
    k.SelectDive(-1);
    k.FillDiveList(0);
    d.pressKey("DiveList", Qt::Key_F7);
    EXPECT_EQ(edits, 1);
    // The dive was edited, but without a start number it is not added.
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(CurrentDive, nullptr);

    TDiveCollection::SetStartNumberAsker([](int& n, int) {
        n = 40;
        return true;
    });
    d.click("InsertButton");
    // The first dive takes the number given, 40, shown with four digits.
    EXPECT_EQ(rows(), (std::vector<std::string>{"0040"}));
    EXPECT_EQ(CurrentDive, Logbook->Items(0));
    EXPECT_EQ(CurrentDive->MaxDepth, 1200);
    EXPECT_TRUE(LogbookChanged);
    // The asker is static and would otherwise stay set for later tests.
    TDiveCollection::SetStartNumberAsker({});
}

TEST_F(KovenaTest, CountrySwitchesLanguageAndUnits)
{
    write("a.log", logbook({1}));
    TKovena& k = start({path("a.log")});
    platform::FormDriver d(k);
    EXPECT_EQ(k.text("New"), "&New");
    EXPECT_EQ(d.hint("OpenButton"), "Open logbook");
    int refills = 0, shown = 0;
    k.links.RefillLanguageLists = [&] { ++refills; };
    // Counts only calls with a dive, so clearing the display does not add to it.
    k.links.ShowData = [&](TDiveRec* dive) { shown += dive != nullptr; };
    // French and imperial.
    platform::UiScript round;
    round.handleForm([](platform::Form& f) {
        platform::FormDriver o(f);
        o.click("LangFrench");
        o.click("UnitImperial");
        o.click("OKBtn");
    });
    d.click("Country");
    // French is language 2 and imperial is units 1 in the settings.
    EXPECT_EQ(Desktop.Language, 2);
    EXPECT_EQ(Desktop.Units, 1);
    EXPECT_EQ(LanguageName, "Fran\xE7" "ais");
    EXPECT_EQ(k.text("New"), "&Nouveau");
    EXPECT_EQ(k.text("DivesMenu"), "&Plong\xE9" "es");
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(shown, 1);  // the current dive shown again, in the new units
    EXPECT_EQ(round.forms()[0].caption, "Country settings");  // as it opened
    // Cancel changes nothing.
    round.handleForm([](platform::Form& f) {
        platform::FormDriver o(f);
        o.click("LangGerman");
        o.click("CancelBtn");
    });
    d.click("Country");
    // German was chosen but cancelled, so French from the first round stays.
    EXPECT_EQ(Desktop.Language, 2);
}

TEST_F(KovenaTest, InfoBoxAndDisabledCommandsOfLaterParts)
{
    TKovena& k = start();
    platform::FormDriver d(k);
    // The checks are made inside the handler, as the box is open only while it runs.
    script.handleForm([](platform::Form& f) {
        EXPECT_EQ(f.caption(), "Info");
        EXPECT_EQ(f.text("Version"), " Version 2.10");
        platform::FormDriver(f).click("OKButton");
    });
    d.click("Info");
    ASSERT_EQ(script.forms().size(), 1u);
    EXPECT_EQ(script.forms()[0].result, platform::kModalOk);
    for (const char* name : {"Print", "Graph", "DiveComp", "FaktData", "TissData"})
        EXPECT_FALSE(d.isEnabled(name)) << name;
    for (const char* name : {"Transfer", "TransferButton", "Interface"})
        EXPECT_TRUE(d.isEnabled(name)) << name;
    // The clock shows the time of the platform's clock when the program falls idle.
    platform::Clock::setFixed(platform::fromLocalTime(2024, 5, 6, 7, 8, 9));
    // The fixed local time makes the clock's text the same at any hour and in any time zone.
    EXPECT_FALSE(platform::runIdleHandler());
    EXPECT_EQ(d.text("Uhr"), "07:08:09");
    // The clock serves the whole process, so later tests need the real time back.
    platform::Clock::clearFixed();
}

} // namespace
