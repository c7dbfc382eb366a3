// The quick-search dialog through its command: the text combo for each field with the
// remembered text, the activity buttons, the search from dive 1 and its two messages, and
// Cancel, which switches the forward and backward search off.

#include "tests/mavix/tools/ToolsFixture.h"

#include "mavix/tools/dialogs/SearchDiveDlg.h"

namespace {

using platform::Answer;
using platform::DialogDriver;
using platform::UiScript;

class QuickSearchDlgTest : public ToolsTest {
protected:
    // Three dives; dive 3 is current.
    void FillDives()
    {
        std::vector<DiveRecord> dives = {MakeDive(1, Day(1, 6, 2020), 600, "Cassis", "Figuier"),
                                         MakeDive(2, Day(2, 6, 2020), 600, "Marseille", "Planier"),
                                         MakeDive(3, Day(3, 6, 2020), 600, "Cassis", "Moyade")};
        CopyText(dives[1].partners, sizeof dives[1].partners, "Anna, Bob");
        CopyText(dives[1].activityText, sizeof dives[1].activityText, "Grotte");
        dives[0].activityBits = 1u << 9;   // "Pl. rivi\xE8re"
        dives[2].activityBits = 1u << 10;  // "Pl. courant"
        Fill(dives);
    }
};

TEST_F(QuickSearchDlgTest, TheComboFollowsTheFieldAndTheActivityButtons)
{
    FillDives();
    theQuickSearch.kind = 1;
    theQuickSearch.SetText("Planier");
    CSearchDiveDlg dlg;
    dlg.m_field = 1;
    dlg.m_text = "Planier";
    DialogDriver drv(dlg);
    EXPECT_EQ(drv.count(1138), 3);
    EXPECT_EQ(drv.text(1138), "Planier");
    EXPECT_TRUE(drv.isEnabled(1138));
    for (int id : CSearchDiveDlg::kActivityButtons)
        EXPECT_FALSE(drv.isEnabled(id)) << id;

    // Another field: its list, the first entry when the text is not in it.
    drv.click(1024);
    EXPECT_EQ(drv.count(1138), 2);
    EXPECT_EQ(drv.text(1138), "Cassis");
    drv.click(1026);
    EXPECT_EQ(drv.text(1138), "Anna");

    // The activity: its buttons; the combo only for "Autres".
    drv.click(1027);
    for (int id : CSearchDiveDlg::kActivityButtons)
        EXPECT_TRUE(drv.isEnabled(id)) << id;
    EXPECT_FALSE(drv.isEnabled(1138));
    drv.click(1155);
    EXPECT_TRUE(drv.isEnabled(1138));
    EXPECT_EQ(drv.text(1138), "Grotte");
    drv.click(1098);
    EXPECT_FALSE(drv.isEnabled(1138));
    drv.click(1);
    EXPECT_EQ(dlg.m_field, 3);
    EXPECT_EQ(dlg.m_activity, 9);
}

TEST_F(QuickSearchDlgTest, OkSearchesFromDiveOneAndCancelStopsTheQuickSearch)
{
    FillDives();
    struct Case {
        const char* name;
        std::function<void(DialogDriver&)> act;
        int dive;                 // found, or 0
        const char* message;      // when nothing is found
    };
    const Case cases[] = {
        {"a place", [](DialogDriver& d) { d.click(1024); d.setText(1138, "Cassis"); }, 1, nullptr},
        {"a partner", [](DialogDriver& d) { d.click(1026); d.setText(1138, "Bob"); }, 2, nullptr},
        {"river dives: bit 9", [](DialogDriver& d) { d.click(1027); d.click(1098); }, 1, nullptr},
        {"current dives: bit 10", [](DialogDriver& d) { d.click(1027); d.click(1146); }, 3, nullptr},
        {"another activity text", [](DialogDriver& d) { d.click(1027); d.click(1155); d.setText(1138, "Grot"); },
         2, nullptr},
        {"a text not found", [](DialogDriver& d) { d.click(1025); d.setText(1138, "Nulle part"); }, 0,
         "Texte de recherche \xB4Nulle part\xB4 introuvable"},
        {"an activity not found", [](DialogDriver& d) { d.click(1027); d.click(1143); }, 0,
         "Activit\xE9 introuvable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View().GoToDive(3);
        UiScript script;
        script.handleModal([&](platform::Dialog& d) {
            DialogDriver dlg(d);
            c.act(dlg);
            dlg.click(1);
        });
        if (c.message)
            script.answerMessage(Answer::Ok);
        Frame().sendCommand(32801);
        EXPECT_TRUE(script.unexpected().empty());
        if (c.dive) {
            EXPECT_EQ(theLogbook.m_currentDive, c.dive);
            EXPECT_TRUE(script.messages().empty());
        } else {
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.messages()[0].text, c.message);
            EXPECT_EQ(theLogbook.m_currentDive, 3);
        }
        EXPECT_GE(theQuickSearch.kind, 0);
    }

    // The remembered search comes back; Cancel switches forward and backward off.
    UiScript script;
    script.handleModal([](platform::Dialog& d) {
        DialogDriver dlg(d);
        EXPECT_TRUE(dlg.isChecked(1027));
        EXPECT_TRUE(dlg.isChecked(1143));
        dlg.pressEscape();
    });
    View().GoToDive(2);
    EXPECT_TRUE(Frame().isCommandEnabled(32796));
    Frame().sendCommand(32801);
    EXPECT_EQ(theQuickSearch.kind, -1);
    EXPECT_FALSE(Frame().isCommandEnabled(32796));
    EXPECT_FALSE(Frame().isCommandEnabled(32797));

    // With no kind yet the dialog starts on the place.
    script.handleModal([](platform::Dialog& d) {
        DialogDriver dlg(d);
        EXPECT_TRUE(dlg.isChecked(1024));
        dlg.pressEscape();
    });
    Frame().sendCommand(32801);
    EXPECT_TRUE(script.unexpected().empty());
}

} // namespace
