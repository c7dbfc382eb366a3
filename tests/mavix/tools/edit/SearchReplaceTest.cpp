// Search and replace in one text field of every dive: the listed lines, the first
// occurrence only, an empty new text, both parts of the notes, texts cut to their field,
// and the value lists after a replacement.

#include "tests/mavix/tools/ToolsFixture.h"

#include "mavix/core/CountedStrings.h"
#include "mavix/tools/SearchReplace.h"
#include "mavix/tools/dialogs/SearchReplaceDlg.h"

namespace {

using platform::DialogDriver;

// Checks search and replace first as a plain text function, then through the dialog. The dialog
// tests fill the logbook, choose a field, type the old and new texts, search, and then replace;
// the search must come first, since the replacement stores what it listed. Results are read back
// from the records in theLogbook, and from the global value lists, the modified flag and the
// refill flag that a replacement also touches.
class SearchReplaceTest : public ToolsTest {
protected:
    void FillPlaces()
    {
        // "North" occurs twice in the first place, not at all in the second and once in the third,
        // so a search must skip dive 2 and a replacement must leave the second "North" of dive 1
        // alone.
        std::vector<DiveRecord> dives = {
            MakeDive(1, Day(1, 6, 2020), 600, "North Bay North", "Roche"),
            MakeDive(2, Day(2, 6, 2020), 600, "Lac", "Nord"),
            MakeDive(3, Day(3, 6, 2020), 600, "Old North", "Epave"),
        };
        Fill(dives);
    }
};

TEST_F(SearchReplaceTest, ReplaceInTextChangesTheFirstOccurrenceOnly)
{
    struct Case {
        const char* text;
        const char* oldText;
        const char* newText;
        const char* expected;
    };
    // Removing "North" from "Old North" leaves the blank before it, and an empty old text matches
    // nothing rather than the start of the text.
    const Case cases[] = {
        {"North Bay North", "North", "South", "South Bay North"},
        {"North", "North", "South", "South"},
        {"Old North", "North", "", "Old "},
        {"Lac", "North", "South", "Lac"},
        {"Lac", "", "South", "Lac"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceInText(c.text, c.oldText, c.newText), c.expected) << c.text;
}

TEST_F(SearchReplaceTest, SearchListsTheHitsAndReplaceStoresThem)
{
    FillPlaces();
    CSearchReplaceDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_FALSE(drv.isEnabled(1387));
    drv.setText(1388, "North");
    drv.setText(1391, "South");
    drv.click(1386);
    // A hit takes two lines: the number in five digits with the present text, then "->" with the
    // text to come. Two hits make four lines.
    EXPECT_EQ(Lines(drv), (std::vector<std::string>{"00001\tNorth Bay North", "->\tSouth Bay North",
                                                     "00003\tOld North", "->\tOld South"}));
    EXPECT_EQ(drv.selected(1039), 0);
    EXPECT_TRUE(drv.isEnabled(1387));

    // What was searched is replaced, whatever was typed since.
    drv.setText(1391, "West");
    drv.click(1387);
    // The list is emptied and the button disabled again, so the same result cannot be applied
    // twice.
    EXPECT_EQ(drv.count(1039), 0);
    EXPECT_FALSE(drv.isEnabled(1387));
    EXPECT_STREQ(Dive(1).place, "South Bay North");
    EXPECT_STREQ(Dive(2).place, "Lac");
    EXPECT_STREQ(Dive(3).place, "Old South");
    EXPECT_EQ(theLogbook.IsModified(), 1);
    EXPECT_EQ(theViewListRefill, 1);
    // The value lists know the new places at once.
    std::vector<std::string> places;
    for (int i = 0; i < thePlaces.GetCount(); ++i)
        places.push_back(thePlaces.GetAt(i));
    // Comparing the whole list also shows that the replaced names are gone, not merely that the
    // new ones were added.
    EXPECT_EQ(places, (std::vector<std::string>{"South Bay North", "Lac", "Old South"}));
}

TEST_F(SearchReplaceTest, AnEmptyNewTextListsWithoutReplacing)
{
    FillPlaces();
    CSearchReplaceDlg dlg;
    DialogDriver drv(dlg);
    drv.setText(1388, "North");
    drv.click(1386);
    EXPECT_EQ(Lines(drv), (std::vector<std::string>{"00001\tNorth Bay North", "00003\tOld North"}));
    EXPECT_FALSE(drv.isEnabled(1387));
    // An empty old text does nothing at all.
    drv.setText(1388, "");
    drv.click(1386);
    // The two lines still come from the search for "North"; the refused search does not clear
    // them.
    EXPECT_EQ(drv.count(1039), 2);
}

TEST_F(SearchReplaceTest, EachFieldIsSearchedAndCutToItsLength)
{
    FillPlaces();
    DiveRecord& d = theLogbook.m_dives[1];
    // The site starts with 58 + 2 = 60 characters. Putting "abcdef" for "xy" would make 64, so the
    // field keeps 58 's' and "ab".
    CopyText(d.site, sizeof d.site, std::string(58, 's') + "xy");
    CopyText(d.partners, sizeof d.partners, "Anna, Bob");
    CopyText(d.suitModel, sizeof d.suitModel, "Humide 7 mm");
    // Notes of 255 + 10 characters: the text found lies in the second part.
    const std::string notes = std::string(255, 'n') + "Epave ici.";
    CopyText(d.notes1, sizeof d.notes1, notes.substr(0, 255));
    CopyText(d.notes2, sizeof d.notes2, notes.substr(255));

    struct Case {
        int button;
        ReplaceField field;
        const char* oldText;
        std::string newText;
        // The check runs only after the replacement; it reads the record anew through Dive(2).
        std::function<void()> check;
    };
    const Case cases[] = {
        {1025, ReplaceField::Site, "xy", "abcdef",
         [&] { EXPECT_EQ(std::string(Dive(2).site), std::string(58, 's') + "ab"); }},
        {1026, ReplaceField::Partners, "Bob", "Robert", [&] { EXPECT_STREQ(Dive(2).partners, "Anna, Robert"); }},
        {1028, ReplaceField::SuitModel, "7 mm", std::string(30, 'z'),
         [&] { EXPECT_EQ(std::string(Dive(2).suitModel), "Humide " + std::string(18, 'z')); }},
        {1027, ReplaceField::Notes, "Epave", "L'\xE9pave",
         [&] {
             // The first part must stay full at 255 characters, so the change may not move the
             // border between the two parts.
             EXPECT_EQ(std::string(Dive(2).notes1), std::string(255, 'n'));
             // Stored in the DOS code page.
             EXPECT_EQ(std::string(Dive(2).notes2), "L'\x82pave ici.");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldText);
        CSearchReplaceDlg dlg;
        DialogDriver drv(dlg);
        drv.click(c.button);
        drv.setText(1388, c.oldText);
        drv.setText(1391, c.newText);
        drv.click(1386);
        // One hit with its replacement line. The site of dive 3 is "Epave" too, so the notes case
        // also shows that only the chosen field is searched.
        ASSERT_EQ(drv.count(1039), 2);
        EXPECT_EQ(drv.itemText(1039, 0), "00002\t" + ReplaceFieldText(c.field, 2));
        drv.click(1387);
        c.check();
    }
}

TEST_F(SearchReplaceTest, TheSimpleModeHidesTheSuitModel)
{
    // The mode is set before the dialog is built.
    theSettings.m_advanced = 0;
    CSearchReplaceDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_FALSE(drv.isVisible(1028));
    EXPECT_TRUE(drv.isVisible(1027));
}

} // namespace
