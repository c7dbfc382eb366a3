// The fill dialog through the frame's command: values written into the dives of a range,
// bits added, empty values left out, texts cut, refused values, the simple mode, and the
// values kept for the next opening.

#include "tests/mavix/tools/ToolsFixture.h"

#include "mavix/core/CountedStrings.h"
#include "mavix/tools/dialogs/FillDivesDlg.h"

#include <QApplication>

#include <functional>

namespace {

using platform::Answer;
using platform::DialogDriver;
using platform::UiScript;

// Runs the dialog through the frame's command and drives its controls by number from a queued
// handler. The fill values are global and outlast a dialog, so tests that depend on them set or
// reset them first.
class FillDivesTest : public ToolsTest {
protected:
    // Dives 1-4 at "Lac" / "Nord"; 2 and 3 in fresh water and within the curve.
    void FillFour()
    {
        FillNumbered(4);
        for (int n : {2, 3})
            theLogbook.m_dives[std::size_t(n - 1)].diveTypeBits = (1u << 2) | (1u << 6);
        // Starting from 0, a later IsModified() of 1 can only come from the command under test.
        theLogbook.m_modified = 0;
    }

    // Opens the fill dialog by its command; act drives it, then "&Remplir" is pressed.
    void Fill(const std::function<void(DialogDriver&)>& act, const char* from = "2",
              const char* to = "3")
    {
        UiScript script;
        // Queued before the command, because the dialog is modal and its handler has to be ready
        // when it opens. The handler runs within sendCommand, so the captured references are still
        // valid.
        script.handleModal([&](platform::Dialog& d) {
            DialogDriver dlg(d);
            dlg.setText(1413, from);
            dlg.setText(1414, to);
            act(dlg);
            dlg.click(1);
        });
        Frame().sendCommand(32826);
        EXPECT_TRUE(script.unexpected().empty());
        // A refused value or range shows a message, so the tests of refusals script the dialog
        // themselves instead of using this helper.
        EXPECT_TRUE(script.messages().empty());
    }
};

TEST_F(FillDivesTest, ValuesGoIntoTheDivesOfTheRangeAndBitsAreAdded)
{
    struct Case {
        const char* name;
        std::function<void(DialogDriver&)> act;
        std::function<void(const DiveRecord&)> check;
    };
    // Ten characters longer than the 60 that the place field is expected to keep.
    const std::string longPlace(70, 'P');
    const Case cases[] = {
        {"nothing chosen writes nothing",
         [](DialogDriver&) {},
         [](const DiveRecord& d) {
             // These are the values the dives held before the command, so a control left alone
             // must neither blank a field nor clear a bit.
             EXPECT_STREQ(d.place, "Lac");
             EXPECT_STREQ(d.site, "Nord");
             EXPECT_EQ(d.weather, 0);
             EXPECT_EQ(d.suit, 0);
             EXPECT_EQ(d.airTemperature, 2100);
             EXPECT_EQ(d.tankVolume, 1200);
             EXPECT_EQ(d.weights, 600);
             EXPECT_EQ(d.tankMaterial, 0);
             EXPECT_EQ(d.diveTypeBits, (1u << 2) | (1u << 6));
             EXPECT_EQ(d.activityBits, 0);
             EXPECT_EQ(d.specialActivityBits, 0);
         }},
        {"sea water beside fresh water",
         [](DialogDriver& dlg) { dlg.click(1033); },
         [](const DiveRecord& d) { EXPECT_EQ(d.diveTypeBits, (1u << 2) | (1u << 6) | (1u << 7)); }},
        {"decompression beside within the curve, multiple ascents, nitrox, SCR",
         [](DialogDriver& dlg) {
             // The four clicks add bits 3, 5, 8 and 9 to bits 2 and 6, which the dives already
             // have. Nothing is taken away, even where the old and new bits contradict each other.
             dlg.click(1026);
             dlg.click(1029);
             dlg.click(1075);
             dlg.click(1095);
         },
         [](const DiveRecord& d) {
             EXPECT_EQ(d.diveTypeBits, (1u << 2) | (1u << 3) | (1u << 5) | (1u << 6) | (1u << 8) |
                                           (1u << 9));
         }},
        {"texts, cut to their fields",
         [&](DialogDriver& dlg) {
             dlg.setText(1044, longPlace);
             dlg.setText(1045, "Sud");
             dlg.setText(1071, std::string(30, 'M'));
         },
         [&](const DiveRecord& d) {
             EXPECT_EQ(std::string(d.place), longPlace.substr(0, 60));
             EXPECT_STREQ(d.site, "Sud");
             EXPECT_EQ(std::string(d.suitModel), std::string(25, 'M'));
         }},
        {"coded fields and numbers",
         [](DialogDriver& dlg) {
             // A choice is stored as its index, so index 2 gives weather 2. Typed numbers are
             // stored in hundredths: 4.5 becomes 450.
             dlg.choose(1049, 2);
             dlg.choose(1051, 3);
             dlg.choose(1054, 1);
             dlg.setText(1050, "18");
             dlg.setText(1052, "15");
             dlg.setText(1069, "4.5");
         },
         [](const DiveRecord& d) {
             EXPECT_EQ(d.weather, 2);
             EXPECT_EQ(d.suit, 3);
             EXPECT_EQ(d.tankMaterial, 1);
             EXPECT_EQ(d.airTemperature, 1800);
             EXPECT_EQ(d.tankVolume, 1500);
             EXPECT_EQ(d.weights, 450);
         }},
        {"activities and special activities",
         [](DialogDriver& dlg) {
             dlg.click(1080);
             dlg.click(1087);
             dlg.click(1088);
             dlg.click(1094);
             dlg.click(1025);
             dlg.click(1037);
         },
         [](const DiveRecord& d) {
             // Six clicks spread over two separate masks. Bit 11 is expected in both, so the
             // numbering starts again in the second mask.
             EXPECT_EQ(d.activityBits, (1u << 4) | (1u << 11));
             EXPECT_EQ(d.specialActivityBits, (1u << 0) | (1u << 7) | (1u << 8) | (1u << 11));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for each case, because bits are only added and would pile up from one case to
        // the next.
        FillFour();
        // Values typed in one case would otherwise be offered, and written, again in the next.
        theFillValues.Reset();
        // Taken after the refill, so that the dives outside the range, 1 and 4, can be compared as
        // whole records.
        const std::vector<DiveRecord> before = theLogbook.m_dives;
        Fill(c.act);
        for (int n : {2, 3})
            c.check(Dive(n));
        for (int n : {1, 4})
            EXPECT_EQ(std::memcmp(&Dive(n), &before[std::size_t(n - 1)], sizeof(DiveRecord)), 0)
                << "dive " << n;
        // Every dive of the range is stored, changed or not.
        EXPECT_EQ(theLogbook.IsModified(), 1);
    }
}

// Two attempts in one dialog. A range from 0 is refused with a message and leaves the dialog open;
// 50 to 60 is accepted and closes it with OK, but no dive has such a number, so nothing is written
// and the logbook stays unmodified.
TEST_F(FillDivesTest, ARangeIsNeededAndARangeWithoutDivesChangesNothing)
{
    FillFour();
    UiScript script;
    bool stayedOpen = false;
    script.handleModal([&](platform::Dialog& d) {
        DialogDriver dlg(d);
        dlg.setText(1044, "Neuf");
        dlg.setText(1413, "0");
        dlg.setText(1414, "3");
        dlg.click(1);
        // Read between the two clicks, since the second one ends the dialog.
        stayedOpen = !dlg.ended();
        dlg.setText(1413, "50");
        dlg.setText(1414, "60");
        dlg.click(1);
    });
    script.answerMessage(Answer::Ok);
    Frame().sendCommand(32826);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(script.messages().size(), 1u);
    // The literal is split after \xE9 because a hex escape takes in every hex digit that follows,
    // and the e is one.
    EXPECT_EQ(script.messages()[0].text, "Editer plong\xE9" "e");
    ASSERT_EQ(script.modals().size(), 1u);
    EXPECT_EQ(script.modals()[0].result, platform::kResultOk);
    for (int n = 1; n <= 4; ++n)
        EXPECT_STREQ(Dive(n).place, "Lac");
    EXPECT_EQ(theLogbook.IsModified(), 0);
}

// The range 1 to 4 is valid, so the temperature is the only reason for the refusal. Neither the
// kept fill value nor the dives may change, although 400 was typed and the button pressed.
TEST_F(FillDivesTest, AValueBeyondItsFieldIsRefusedAndTheFillValueKept)
{
    FillFour();
    theFillValuesCleared = true;
    // Stored in hundredths, so the field is expected to open with 15.
    theFillValues.airTemperature = 1500;
    UiScript script;
    std::string shownBefore;
    bool stayedOpen = false;
    QWidget* focused = nullptr;
    script.handleModal([&](platform::Dialog& d) {
        DialogDriver dlg(d);
        shownBefore = dlg.text(1050);
        dlg.setText(1413, "1");
        dlg.setText(1414, "4");
        dlg.setText(1050, "400");
        dlg.click(1);
        stayedOpen = !dlg.ended();
        // Has to be read while the dialog is still open. The check below asks only that some
        // widget has the focus, not which one.
        focused = QApplication::focusWidget();
        dlg.pressEscape();
    });
    script.answerMessage(Answer::Ok);
    Frame().sendCommand(32826);
    EXPECT_EQ(shownBefore, "15");
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, "La valeur \xB4" "400\xB4 ne tient pas dans ce champ.");
    EXPECT_EQ(theFillValues.airTemperature, 1500);
    EXPECT_EQ(Dive(1).airTemperature, 2100);
    ASSERT_EQ(script.modals().size(), 1u);
    EXPECT_NE(focused, nullptr);
}

// Two handlers are queued at the start, one for each opening. The first types values in imperial
// units and fills dive 2; the second finds them again, resets the dialog and leaves it with
// Escape.
TEST_F(FillDivesTest, ValuesAreKeptForTheNextOpeningAndResetClearsThem)
{
    FillFour();
    theSettings.m_metric = 0;
    UiScript script;
    std::vector<std::string> shown;
    script.handleModal([](platform::Dialog& d) {
        DialogDriver dlg(d);
        dlg.setText(1413, "2");
        dlg.setText(1414, "2");
        dlg.setText(1044, "Neuf");
        dlg.setText(1050, "68");
        dlg.setText(1069, "11");
        dlg.click(1026);
        dlg.click(1);
    });
    script.handleModal([&](platform::Dialog& d) {
        DialogDriver dlg(d);
        // Copied before the reset click, which empties the place and sets the start of the range
        // back to 0. The last three controls show the units.
        shown = {dlg.text(1413), dlg.text(1414), dlg.text(1044), dlg.text(1050), dlg.text(1069),
                 dlg.text(1362), dlg.text(1363), dlg.text(1368)};
        EXPECT_TRUE(dlg.isChecked(1026));
        dlg.click(1410);
        EXPECT_EQ(dlg.text(1044), "");
        EXPECT_EQ(dlg.text(1413), "0");
        EXPECT_TRUE(dlg.isChecked(1027));
        dlg.pressEscape();
    });
    Frame().sendCommand(32826);
    // 68 F is 20 C; 11 lb are 4.98 kg.
    EXPECT_EQ(Dive(2).airTemperature, 2000);
    // 11 lb is 4.989 kg, so 498 shows that the hundredths are cut off, not rounded.
    EXPECT_EQ(Dive(2).weights, 498);
    // The new place joins the value lists at once.
    EXPECT_GE(thePlaces.GetCount(), 2);
    EXPECT_EQ(thePlaces.GetAt(1), "Neuf");

    Frame().sendCommand(32826);
    // The weight typed as 11 comes back as 11.0: 4.98 kg is 10.98 lb, shown to one decimal. The
    // degree sign stands in its own literal because F is a hex digit and would join the escape.
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "2", "Neuf", "68", "11.0", "\xB0" "F", "cft",
                                               "lb"}));
    EXPECT_TRUE(script.unexpected().empty());
    // Escape after the reset keeps the cleared values.
    EXPECT_TRUE(theFillValues.place.empty());
}

// Advanced values preset in the globals must be gone once the dialog opens in simple mode, while
// the place, a simple value, stays.
TEST_F(FillDivesTest, SimpleModeClearsAndDisablesTheAdvancedValues)
{
    FillFour();
    theFillValuesCleared = true;
    theFillValues.weights = 500;
    theFillValues.suitModel = "Etanche";
    theFillValues.specialActivityBits = 1;
    theFillValues.place = "Lac";
    theSettings.m_advanced = 0;
    UiScript script;
    script.handleModal([](platform::Dialog& d) {
        DialogDriver dlg(d);
        for (int id : {1069, 1054, 1368, 1406, 1408, 1071, 1409, 1025, 1034, 1035, 1036, 1037,
                       1038, 1088, 1089, 1090, 1091, 1092, 1093, 1094, 1096})
            EXPECT_FALSE(dlg.isEnabled(id)) << id;
        for (int id : {1044, 1050, 1076, 1075, 1095})
            EXPECT_TRUE(dlg.isEnabled(id)) << id;
        // Nothing has been clicked yet, so the weight was cleared by the opening itself.
        EXPECT_EQ(dlg.text(1069), "");
        EXPECT_EQ(dlg.text(1044), "Lac");
        dlg.pressEscape();
    });
    Frame().sendCommand(32826);
    // The clearing reaches the globals and outlasts Escape. Each kind of value has its own empty
    // form: kEmpty for a number, an empty string for a text, 0 for a mask.
    EXPECT_EQ(theFillValues.weights, DiveRecord::kEmpty);
    EXPECT_TRUE(theFillValues.suitModel.empty());
    EXPECT_EQ(theFillValues.specialActivityBits, 0);
    EXPECT_EQ(theFillValues.place, "Lac");
}

TEST_F(FillDivesTest, TheSiteListFollowsThePlace)
{
    std::vector<DiveRecord> dives = {MakeDive(1, Day(1, 6, 2020), 600, "Lac", "Nord"),
                                     MakeDive(2, Day(2, 6, 2020), 600, "Mer", "Phare"),
                                     MakeDive(3, Day(3, 6, 2020), 600, "Mer", "Roche")};
    // Qualified because the fixture's own Fill, which drives the dialog, hides the one that loads
    // dives.
    FrameTest::Fill(dives);
    // Built directly, not through the command, so the list can be checked step by step outside a
    // modal handler.
    CFillDivesDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_EQ(drv.count(1045), 3);  // no place yet: every site
    drv.enter(1044, "Mer");
    ASSERT_EQ(drv.count(1045), 2);
    EXPECT_EQ(drv.itemText(1045, 0), "Phare");
    EXPECT_EQ(drv.itemText(1045, 1), "Roche");
    drv.pressEscape();
    // The list of sites is shared, so closing the dialog has to leave it empty.
    EXPECT_EQ(theSitesOfPlace.GetCount(), 0);
}

} // namespace
