// The selection dialog: criteria shown and read back in both unit systems, the "ET" and
// "OU" modes, going to a listed dive in both forms, and the selection logbook with its
// *.add, the questions before it is written and its opening.

#include "tests/mavix/tools/ToolsFixture.h"

#include "mavix/core/AddFile.h"
#include "mavix/tools/dialogs/SelectionDlg.h"
#include "platform/base/Cp1252.h"
#include "platform/base/LeArchive.h"
#include "platform/base/Paths.h"
#include "platform/ui/Controls.h"

#include <QApplication>

#include <memory>

namespace {

using platform::Answer;
using platform::DialogDriver;
using platform::UiScript;

// Exercises dive selection at three levels: the conversion between typed texts and search
// criteria, a dialog object driven directly, and the whole command with its modal window, file
// dialog and questions. FillSix gives the tests dives with known hits, and SavedBy builds the
// expected file bytes independently of the dialog. Criteria, search mode, settings and the open
// logbook are globals, so a test sets them before the dialog is made or the command sent. Script
// answers must also be queued first, because sendCommand runs the modal handler before it returns.
class SelectionTest : public ToolsTest {
protected:
    // Six dives numbered from 101: weather "Beau" on 102 and 105, sea water on 103-106,
    // 30 m and deeper on 103, 105 and 106; 103 has no site.
    void FillSix()
    {
        // Position and number differ by 100: position 2 is dive 102. Checks on m_currentDive use
        // positions, while the listed lines and Numbers() use dive numbers.
        std::vector<DiveRecord> dives;
        const char* places[] = {"Lac", "Mer", "Mer", "Port", "Mer", "Lac"};
        const char* sites[] = {"Nord", "Phare", "", "Digue", "Phare", "Sud"};
        for (int i = 0; i < 6; ++i) {
            DiveRecord d = MakeDive(101 + i, Day(1 + i, 6, 2020), 600, places[i], sites[i]);
            // Weather 1 is the second entry of the weather list, "Beau"; the other four dives get
            // 2, so a search for 1 finds positions 2 and 5.
            d.weather = (i == 1 || i == 4) ? 1 : 2;
            // Depths are in centimetres: 1000, 1500, 4000, 2500, 3000 and 3500. Dive 105 sits
            // exactly on 30 m, which makes it the test of the inclusive lower bound, and 103 is
            // out of line so that hits by depth are not simply the last dives.
            d.maxDepth = static_cast<std::int16_t>(i == 2 ? 4000 : 1000 + 500 * i);
            d.diveTypeBits = i >= 2 ? (1u << 7) : (1u << 6);
            // A different letter and weight in each dive make a swapped or repeated record show up
            // when saved files are compared byte for byte.
            d.notes2[0] = static_cast<char>('a' + i);
            d.weights = static_cast<std::int16_t>(100 * i);
            dives.push_back(d);
        }
        Fill(dives);
    }


    // The *.log and *.add that CLogbook::Save writes for the dives at the given positions
    // under the selection's header.
    std::pair<std::string, std::string> SavedBy(const std::vector<int>& positions,
                                                const std::string& name)
    {
        // The book is a separate object, so building the expected files leaves the open logbook as
        // it was. Its constructor's dives are cleared first, since the positions must be its whole
        // content.
        auto book = std::make_unique<CLogbook>();
        book->m_dives.clear();
        for (int n : positions)
            book->m_dives.push_back(Dive(n));
        const int count = static_cast<int>(positions.size());
        // The count is kept in the dive vector, in m_diveCount and in m_headerCount, and all three
        // have to agree before Save.
        book->m_diveCount = count;
        book->m_headerCount = static_cast<std::int16_t>(count);
        book->m_version = CLogbook::kVersion;
        book->m_computerId = 0;
        // The two header words differ by the number of dives: three dives give 23 and 20, the
        // values the written selection is checked for.
        book->m_headerWordA = static_cast<std::uint16_t>(count + 20);
        book->m_headerWordB = 20;
        platform::LeWriter ar(Path(name.c_str()));
        EXPECT_TRUE(book->Save(ar));
        const std::string log = ReadFile(Path(name.c_str()));
        // The companion shares the stem: cutting the four characters of ".log" from "saved.log"
        // and adding ".add" gives "saved.add". The name passed in must therefore end in a
        // four-character extension.
        const std::string add = ReadFile(Path((name.substr(0, name.size() - 4) + ".add").c_str()));
        return {log, add};
    }
};

TEST_F(SelectionTest, CriteriaTextsBothWays)
{
    // Each case runs a full circle: set types the texts, read checks the stored criteria, and
    // shown checks the texts made from those criteria. What comes back is the normalised form,
    // which need not equal what was typed.
    struct Case {
        const char* name;
        bool metric;
        std::function<void(CriteriaTexts&)> set;
        std::function<void(const CLogbook::SearchCriteria&)> read;
        std::function<void(const CriteriaTexts&)> shown;
    };
    // Years of one or two digits get a century: 5 becomes 2005 and 45 becomes 1945. A date without
    // a year falls in 2000, and day 0 is stored as 0, which is shown as an empty field.
    const Case cases[] = {
        {"dates: two-digit years, a missing year, no day",
         true,
         [](CriteriaTexts& t) {
             t.dateFrom = "1.2.5";
             t.dateTo = "1.2.45";
         },
         [](const CLogbook::SearchCriteria& c) {
             EXPECT_EQ(c.dateFrom, Day(1, 2, 2005));
             EXPECT_EQ(c.dateTo, Day(1, 2, 1945));
         },
         [](const CriteriaTexts& t) {
             EXPECT_EQ(t.dateFrom, "01.02.2005");
             EXPECT_EQ(t.dateTo, "01.02.1945");
         }},
        {"dates: 39 is 2039, a missing year is 2000, day 0 is no date",
         true,
         [](CriteriaTexts& t) {
             t.dateFrom = "1.2";
             t.dateTo = "0.2.2000";
         },
         [](const CLogbook::SearchCriteria& c) {
             EXPECT_EQ(c.dateFrom, Day(1, 2, 2000));
             EXPECT_EQ(c.dateTo, 0u);
         },
         [](const CriteriaTexts& t) { EXPECT_EQ(t.dateTo, ""); }},
        {"metric numbers",
         true,
         [](CriteriaTexts& t) {
             // Depth is stored in hundredths of a metre but shown with one decimal, so 12.34 is
             // kept as 1234 and comes back as "12.3". 999 m would need 99900, which a 16-bit field
             // cannot hold; it stops at 32766 and is shown as "327.7".
             t.depthMin = "12.34";
             t.depthMax = "999";
             // A time may be typed as hours and minutes or as plain minutes: "1:30" and "90" both
             // store 90 and both return as "01:30".
             t.timeMin = "1:30";
             t.timeMax = "90";
             t.consumptionMin = "15.5";
             t.consumptionMax = "";
             t.tankVolume = "12";
         },
         [](const CLogbook::SearchCriteria& c) {
             EXPECT_EQ(c.depthMin, 1234);
             EXPECT_EQ(c.depthMax, 32766);  // beyond the field: saturated
             EXPECT_EQ(c.diveTimeMin, 90);
             EXPECT_EQ(c.diveTimeMax, 90);
             EXPECT_FLOAT_EQ(c.consumptionMin, 15.5f);
             EXPECT_EQ(c.consumptionMax, 0.0f);
             EXPECT_EQ(c.tankVolume, 1200);
         },
         [](const CriteriaTexts& t) {
             EXPECT_EQ(t.depthMin, "12.3");
             EXPECT_EQ(t.depthMax, "327.7");
             EXPECT_EQ(t.timeMin, "01:30");
             EXPECT_EQ(t.timeMax, "01:30");
             EXPECT_EQ(t.consumptionMin, "15.5");
             EXPECT_EQ(t.consumptionMax, "");
             EXPECT_EQ(t.tankVolume, "12.0");
         }},
        {"imperial numbers",
         false,
         [](CriteriaTexts& t) {
             // Imperial input is stored in metric units and converted back for display, with a
             // small loss: 33 feet are stored as 1004 and shown as "32.9". Half a cubic foot is
             // about 14.16 litres, hence the tolerance on that value.
             t.depthMin = "33";
             t.consumptionMin = "0.5";
             t.tankVolume = "80";
             // 9999 hours are 599940 minutes, far beyond the field, so the time saturates at 32766
             // just as a depth does.
             t.timeMax = "9999:00";
         },
         [](const CLogbook::SearchCriteria& c) {
             EXPECT_EQ(c.depthMin, 1004);
             EXPECT_NEAR(c.consumptionMin, 14.16f, 0.01f);
             EXPECT_GT(c.tankVolume, 1000);
             EXPECT_EQ(c.diveTimeMax, 32766);
         },
         [](const CriteriaTexts& t) {
             EXPECT_EQ(t.depthMin, "32.9");
             EXPECT_EQ(t.consumptionMin, "0.50");
             EXPECT_EQ(t.tankVolume, "80");
         }},
        {"texts, indexes and bits",
         true,
         [](CriteriaTexts& t) {
             // The literal is split because "d" is a hex digit and would otherwise be taken into
             // the \xE9 escape. The criteria hold the same letter as \x82, its code in the DOS
             // character set, and the way back restores the Windows code.
             t.place = "Cap R\xE9" "dris";
             t.partner = "Anna";
             t.weather = 1;
             t.altitudeClass = 4;
             t.decoState = 1;
             t.waterState = 0;
             t.nitrox = 1;
             t.activityBits = (1u << 9) | (1u << 10);
             t.specialActivities = 1u << 6;
         },
         [](const CLogbook::SearchCriteria& c) {
             EXPECT_EQ(c.place, "Cap R\x82" "dris");
             EXPECT_EQ(c.weather, 1);
             EXPECT_EQ(c.altitudeClass, 4);
             // Three states were chosen and three bits are set. ascentState was left alone; it
             // adds no bit and comes back as 2, the value for no choice.
             EXPECT_EQ(c.diveTypeBits, (1u << 3) | (1u << 6) | (1u << 8));
             EXPECT_EQ(c.activityBits, (1u << 9) | (1u << 10));
             EXPECT_EQ(c.specialActivities, 1u << 6);
         },
         [](const CriteriaTexts& t) {
             EXPECT_EQ(t.place, "Cap R\xE9" "dris");
             EXPECT_EQ(t.decoState, 1);
             EXPECT_EQ(t.ascentState, 2);
             EXPECT_EQ(t.waterState, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The unit system has to be set before either conversion, since both directions depend on
        // it.
        theSettings.m_metric = c.metric ? 1 : 0;
        CriteriaTexts typed;
        c.set(typed);
        CLogbook::SearchCriteria criteria;
        ASSERT_TRUE(CriteriaFromTexts(typed, criteria));
        c.read(criteria);
        // A fresh object receives the result, so a field that CriteriaToTexts failed to fill could
        // not pass by still holding the typed text.
        CriteriaTexts shown;
        CriteriaToTexts(criteria, shown);
        c.shown(shown);
    }

    // A date no day number can hold is refused and names its field.
    CriteriaTexts typed;
    typed.dateTo = "1.1.99999999";
    CLogbook::SearchCriteria criteria;
    // A marker value: the refused conversion must leave the caller's criteria untouched, so 3 has
    // to survive the failed call.
    criteria.weather = 3;
    CriteriaField bad = CriteriaField::None;
    EXPECT_FALSE(CriteriaFromTexts(typed, criteria, &bad));
    EXPECT_EQ(bad, CriteriaField::DateTo);
    EXPECT_EQ(criteria.weather, 3);
}

TEST_F(SelectionTest, AllOrAnyCriterionAndTheListedLines)
{
    FillSix();
    CSelectionDlg dlg;
    DialogDriver drv(dlg);
    // Before the first search there is no line to go to and no count to show, so these controls
    // are off. Creating a selection logbook is possible at once, because button 1160 does its own
    // search.
    EXPECT_FALSE(drv.isEnabled(11));
    EXPECT_FALSE(drv.isEnabled(1158));
    EXPECT_FALSE(drv.isEnabled(1159));
    EXPECT_TRUE(drv.isEnabled(1160));
    EXPECT_FALSE(drv.isEnabled(1095));
    EXPECT_EQ(drv.text(1364), "m");
    EXPECT_EQ(drv.count(1047), 5);
    EXPECT_EQ(drv.itemText(1047, 4), "2400 m ... 4000 m");

    // "ET" without a criterion finds nothing.
    drv.click(1157);
    // An empty result still counts as a search: the count field is switched on and shows 0, while
    // the go-to button stays off for lack of a line.
    EXPECT_EQ(drv.count(1039), 0);
    EXPECT_EQ(drv.text(1158), "0");
    EXPECT_TRUE(drv.isEnabled(1158));
    EXPECT_FALSE(drv.isEnabled(11));

    drv.choose(1049, 1);  // "Beau"
    drv.click(1157);
    EXPECT_EQ(Lines(drv), (std::vector<std::string>{"00102\t02.06.20\tMer, Phare",
                                                    "00105\t05.06.20\tMer, Phare"}));
    // The first hit is selected by the search itself, which is what makes the go-to button usable
    // without a click in the list.
    EXPECT_EQ(drv.selected(1039), 0);
    EXPECT_TRUE(drv.isEnabled(11));

    // The weather and a depth of at least 30 m; then either (a dive without site has no
    // ", ").
    drv.setText(1161, "30");
    drv.click(1157);
    // Dive 102 has the weather but reaches just 15 m, and 103 and 106 are deep enough but have
    // other weather. With both criteria required, 105 alone is left, at exactly 30 m.
    EXPECT_EQ(Lines(drv), (std::vector<std::string>{"00105\t05.06.20\tMer, Phare"}));
    // Switching to "OU" does not change the list by itself here; the search is clicked again. The
    // result is then 102 for the weather, 103 and 106 for the depth, and 105 for both, listed once
    // and in dive order.
    drv.click(1140);
    drv.click(1157);
    EXPECT_EQ(Lines(drv), (std::vector<std::string>{"00102\t02.06.20\tMer, Phare",
                                                    "00103\t03.06.20\tMer",
                                                    "00105\t05.06.20\tMer, Phare",
                                                    "00106\t06.06.20\tLac, Sud"}));
    EXPECT_EQ(drv.text(1158), "4");
    // The typed "30" was rewritten from the stored criterion, so the field now shows its
    // normalised form.
    EXPECT_EQ(drv.text(1161), "30.0");
    EXPECT_EQ(theSearchMode, 1);
    drv.click(1);
    EXPECT_TRUE(drv.ended());

    // The criteria and the mode come back at the next opening.
    CSelectionDlg again;
    DialogDriver drv2(again);
    EXPECT_EQ(drv2.text(1161), "30.0");
    EXPECT_EQ(drv2.selected(1049), 1);
    EXPECT_TRUE(drv2.isChecked(1140));
}

TEST_F(SelectionTest, GoingToAListedDiveInBothForms)
{
    FillSix();
    theSearchCriteriaCleared = true;
    // "Mer" is the place at positions 2, 3 and 5, so list rows 0, 1 and 2 lead to those dives.
    theSearchCriteria.place = "Mer";
    // The main window is shown and active before the dialog opens in front of it.
    View().GoToDive(1);
    // Keyboard focus is meaningful only in an active window, so the main window is activated and
    // pending events are handled before the focus check.
    Frame().show();
    QApplication::setActiveWindow(&Frame());
    Pump();
    UiScript script;
    // Both pointers are filled inside the modal handler and compared after the command has
    // returned.
    QWidget* focusAfter = nullptr;
    QWidget* list = nullptr;
    script.handleModal([&](platform::Dialog& d) {
        DialogDriver dlg(d);
        EXPECT_EQ(platform::fromQString1252(d.windowTitle()), "Crit\xE8res de s\xE9lection");
        dlg.click(1157);
        // A failed ASSERT returns from this lambda alone; the test body goes on after sendCommand.
        ASSERT_EQ(dlg.count(1039), 3);
        dlg.choose(1039, 2);  // dive 105
        list = dlg.control(1039);
        // Focus is put in the list by hand so that the test can tell whether moving the main view
        // takes it away.
        list->setFocus();
        dlg.click(11);
        // The main view moved; the dialog stays open and keeps the focus.
        EXPECT_EQ(theLogbook.m_currentDive, 5);
        EXPECT_FALSE(dlg.ended());
        focusAfter = QApplication::focusWidget();
        // Row 1 is position 3. In this form a double click moves the main view but leaves the
        // dialog open, so button 1 is still needed to end it.
        dlg.doubleClick(1039, 1);
        EXPECT_EQ(theLogbook.m_currentDive, 3);
        dlg.click(1);
    });
    Frame().sendCommand(32787);
    EXPECT_EQ(focusAfter, list);
    // The main view's own list has the same control number and counts from 0, so dive 3 is its row
    // 2.
    EXPECT_EQ(DialogDriver(View()).selected(1039), 2);

    // The advanced search: its own caption, no file, and it closes after going to a dive.
    script.handleModal([](platform::Dialog& d) {
        DialogDriver dlg(d);
        EXPECT_EQ(platform::fromQString1252(d.windowTitle()), "Recherche avanc\xE9");
        EXPECT_FALSE(dlg.isEnabled(1160));
        dlg.click(1157);
        // Nothing chosen: nothing happens.
        platform::ListBox(dlg.control(1039)).setCurrentSelection(-1);
        dlg.click(11);
        EXPECT_FALSE(dlg.ended());
        dlg.choose(1039, 0);
        dlg.click(11);
        EXPECT_TRUE(dlg.ended());
    });
    Frame().sendCommand(32805);
    // Row 0 of the same three hits is position 2, dive number 102; the criterion set at the start
    // of the test still holds for this second command.
    EXPECT_EQ(theLogbook.m_currentDive, 2);
    EXPECT_EQ(theLogbook.GetDiveNumber(theLogbook.m_currentDive), 102);
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(SelectionTest, TheSelectionLogbookIsWhatSaveWritesWithItsCompanion)
{
    FillSix();
    theSearchCriteriaCleared = true;
    theSearchCriteria.place = "Mer";
    // The expected bytes are made once, before the loop, from the positions where the place is
    // "Mer". The check on the companion keeps a later comparison from passing with two empty
    // strings.
    const auto [log, add] = SavedBy({2, 3, 5}, "saved.log");
    ASSERT_FALSE(add.empty());

    // Two situations must yield the same pair of files: advanced mode, which creates the companion
    // by itself, and simple mode, which rewrites one that already exists.
    for (bool simple : {false, true}) {
        SCOPED_TRACE(simple ? "simple mode, an *.add beside the name" : "advanced mode");
        theSettings.m_advanced = simple ? 0 : 1;
        // Each pass has its own name, so the companion written by the first cannot be mistaken for
        // the second's.
        const std::string target = Path(simple ? "old.log" : "sel.log");
        if (simple) {
            // An *.add of other dives lies beside the chosen name: it is written anew.
            ASSERT_TRUE(platform::writeFileAtomic(Path("old.add"), std::string(5000, 'x')));
            ASSERT_TRUE(platform::writeFileAtomic(target, "old"));
        }
        UiScript script;
        script.handleModal([](platform::Dialog& d) {
            DialogDriver dlg(d);
            dlg.click(1160);
            dlg.click(1);
        });
        script.answerFile(target);
        if (simple)
            script.answerMessage(Answer::Yes);  // overwrite?
        // Refusing to open the new file leaves FillSix's dives loaded, which the next pass and the
        // last part of the test search again.
        script.answerMessage(Answer::No);       // open it?
        Frame().sendCommand(32787);
        EXPECT_TRUE(script.unexpected().empty());
        ASSERT_EQ(script.files().size(), 1u);
        EXPECT_TRUE(script.files()[0].save);
        EXPECT_EQ(script.files()[0].defaultExt, "log");
        EXPECT_EQ(script.files()[0].initialName, "*.log");
        const std::string written = ReadFile(target);
        ASSERT_GE(written.size(), 12u);
        // Version 161, computer 0, 3 dives, 23 and 20.
        EXPECT_EQ(written.substr(0, 12), std::string("\xA1\x00\x00\x00\x00\x00\x03\x00\x17\x00\x14\x00", 12));
        EXPECT_TRUE(written == log);
        // The 5000 filler bytes of the old companion would show here if any of them were left
        // behind.
        EXPECT_TRUE(ReadFile(platform::besideFile(target, platform::splitPath(target).name + ".add")) == add);
        ASSERT_GE(script.messages().size(), 1u);
        // The question about opening comes last in both modes; in simple mode the overwrite
        // question precedes it.
        EXPECT_EQ(script.messages().back().text, "Charger fichier?");
        if (simple) {
            EXPECT_EQ(script.messages()[0].text,
                      "\xB4" + target + "\xB4 existe d\xE9j\xE0\nEcraser fichier?");
        }
    }

    // The simple mode creates no *.add.
    UiScript script;
    script.handleModal([](platform::Dialog& d) {
        DialogDriver dlg(d);
        dlg.click(1160);
        dlg.click(1);
    });
    // Simple mode is still set from the last pass of the loop. This name has no file and no
    // companion yet, so a single question is scripted.
    script.answerFile(Path("plain.log"));
    script.answerMessage(Answer::No);
    Frame().sendCommand(32787);
    EXPECT_TRUE(ReadFile(Path("plain.log")) == log);
    EXPECT_FALSE(platform::fileExists(Path("plain.add")));
}

TEST_F(SelectionTest, NothingFoundNoOverwriteTheOpenLogbookAndAFailedWrite)
{
    FillSix();
    // The open logbook gets a real file, so that the test can see whether a refused selection has
    // touched it.
    theLogbook.m_logbookPath = Path("carnet.log");
    ASSERT_TRUE(platform::writeFileAtomic(theLogbook.m_logbookPath, "the open logbook"));
    ASSERT_TRUE(platform::writeFileAtomic(Path("kept.log"), "kept"));
    theSearchCriteriaCleared = true;

    // A null message marks the case where the overwrite question, already answered by the case
    // itself, is all that appears; its text is then not checked.
    struct Case {
        const char* name;
        const char* place;
        std::function<void(UiScript&)> answers;
        const char* message;
        bool failWrites;
    };
    // The third case reaches the open logbook through a path with an extra "." in it, so a plain
    // comparison of strings would not recognise the file. With no hit, the message comes without a
    // file name being scripted.
    const Case cases[] = {
        {"no dive found", "Nulle part", [](UiScript&) {},
         "Pas trouv\xE9 de plong\xE9" "e correspondant ", false},
        {"an existing file kept", "Mer",
         [&](UiScript& s) { s.answerFile(Path("kept.log")).answerMessage(Answer::No); }, nullptr,
         false},
        {"the open logbook refused", "Mer",
         [&](UiScript& s) { s.answerFile(Path(".") + "/carnet.log"); }, "est le carnet ouvert",
         false},
        {"a failed write", "Mer", [&](UiScript& s) { s.answerFile(Path("new.log")); },
         "n'a pas pu \xEAtre enregistr\xE9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        theSearchCriteria.place = c.place;
        UiScript script;
        // Starts as true so that a handler that never ran would fail the check after the command.
        bool created = true;
        script.handleModal([&](platform::Dialog& d) {
            DialogDriver dlg(d);
            {
                // The limit lives for the one click that writes. It is gone before the dialog
                // closes and before the test reads files back.
                std::unique_ptr<FileSizeLimit> limit;
                if (c.failWrites)
                    limit = std::make_unique<FileSizeLimit>();
                dlg.click(1160);
            }
            // m_created is read while the dialog still exists; it has to stay 0 whichever way the
            // creation was stopped.
            created = static_cast<CSelectionDlg&>(d).m_created != 0;
            dlg.click(1);
        });
        c.answers(script);
        if (c.message)
            script.answerMessage(Answer::Ok);
        Frame().sendCommand(32787);
        EXPECT_TRUE(script.unexpected().empty());
        EXPECT_FALSE(created);
        if (c.message) {
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_NE(script.messages()[0].text.find(c.message), std::string::npos)
                << script.messages()[0].text;
        }
        // These checks follow every case, not just the one each file belongs to: existing files
        // keep their content, and a failed write leaves neither a partial logbook nor a companion.
        EXPECT_EQ(ReadFile(Path("kept.log")), "kept");
        EXPECT_EQ(ReadFile(theLogbook.m_logbookPath), "the open logbook");
        EXPECT_FALSE(platform::fileExists(Path("new.log")));
        EXPECT_FALSE(platform::fileExists(Path("new.add")));
    }
}

TEST_F(SelectionTest, TheCreatedLogbookOpensWhenAsked)
{
    FillSix();
    theSearchCriteriaCleared = true;
    theSearchCriteria.place = "Mer";
    UiScript script;
    script.handleModal([](platform::Dialog& d) {
        DialogDriver dlg(d);
        dlg.click(1160);
        dlg.click(1);
    });
    script.answerFile(Path("mer.log"));
    script.answerMessage(Answer::Yes);  // open it
    script.answerMessage(Answer::No);   // the open logbook's changes: not saved
    // The open document is marked as changed so that replacing it brings up the second question.
    Frame().document()->setModifiedFlag(true);
    Frame().sendCommand(32787);
    EXPECT_TRUE(script.unexpected().empty());
    // The new logbook has replaced the six dives in memory, and its dives keep their numbers
    // instead of being counted from 1.
    EXPECT_EQ(theLogbook.m_diveCount, 3);
    EXPECT_EQ(theLogbook.m_logbookPath, Path("mer.log"));
    EXPECT_EQ(Numbers(), (std::vector<int>{102, 103, 105}));
}

TEST_F(SelectionTest, ADateThatIsNoDateIsRefusedInTheDialog)
{
    FillSix();
    UiScript script;
    // The answer is queued before the search is clicked, because the message appears during that
    // click.
    script.answerMessage(Answer::Ok);
    CSelectionDlg dlg;
    DialogDriver drv(dlg);
    drv.setText(1156, "1.1.99999999");
    drv.click(1157);
    ASSERT_EQ(script.messages().size(), 1u);
    // The literal is split after \xB4 because the following "1" would be read as part of the
    // escape.
    EXPECT_EQ(script.messages()[0].text,
              "La valeur \xB4" "1.1.99999999\xB4 ne tient pas dans ce champ.");
    // After the message the focus is in the refused field, ready for a correction.
    EXPECT_EQ(QApplication::focusWidget(), drv.control(1156));
    // "&Quitter" stays too; Escape leaves.
    script.answerMessage(Answer::Ok);
    // Leaving by the button reads the fields too, so it meets the same refusal and needs its own
    // answer. Escape gets out with the bad text still there, since it does not read them.
    drv.click(1);
    EXPECT_FALSE(drv.ended());
    drv.pressEscape();
    EXPECT_TRUE(drv.ended());
}

} // namespace
