// The dive clipboard through its commands: copying a range over a gap in the numbers, the
// range refused outside the logbook, pasting placed by date, paste and clear enabled only
// while dives are held, and a paste that the full logbook stops.

#include "tests/mavix/tools/ToolsFixture.h"

#include <QAction>
#include <QMenu>

namespace {

using platform::Answer;
using platform::DialogDriver;
using platform::UiScript;

class DiveClipboardTest : public ToolsTest {
protected:
    // Dives numbered 1-20 but 15, one a day from 1 June 2020.
    void FillWithGap()
    {
        std::vector<DiveRecord> dives;
        for (int number = 1; number <= 20; ++number)
            if (number != 15)
                dives.push_back(MakeDive(number, Day(1, 6, 2020) + number, 600, "Lac", "Nord"));
        Fill(dives);
    }

    void Range(UiScript& script, const char* first, const char* last,
               std::vector<std::string>* shown = nullptr)
    {
        script.handleModal([=](platform::Dialog& d) {
            DialogDriver dlg(d);
            if (shown)
                *shown = {dlg.text(1389), dlg.text(1390)};
            dlg.setText(1389, first);
            dlg.setText(1390, last);
            dlg.click(1);
        });
    }

    bool MenuEnabled(int id)
    {
        QAction* action = Frame().findMenuItem(id);
        for (QObject* o : action->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(o))
                Frame().initMenuForTest(menu);
        return action->isEnabled();
    }
};

TEST_F(DiveClipboardTest, CopyOverAGapHoldsTheDivesFoundAndPasteInsertsThem)
{
    FillWithGap();
    UiScript script;
    std::vector<std::string> shown;
    EXPECT_FALSE(MenuEnabled(32819));
    EXPECT_FALSE(MenuEnabled(32820));

    Range(script, "10", "20", &shown);
    Frame().findMenuItem(32818)->trigger();
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "20"}));
    ASSERT_EQ(theDiveClipboard.GetCount(), 10);
    EXPECT_EQ(theDiveClipboard.Dives().front().diveNumber, 10);
    EXPECT_EQ(theDiveClipboard.Dives().back().diveNumber, 20);
    EXPECT_TRUE(MenuEnabled(32819));
    EXPECT_TRUE(MenuEnabled(32820));

    // Pasted into a logbook opened since: placed by date and numbered on.
    std::vector<DiveRecord> other = {MakeDive(1, Day(1, 1, 2020), 600, "Mer", ""),
                                     MakeDive(2, Day(1, 12, 2020), 600, "Mer", "")};
    Fill(other);
    Frame().findMenuItem(32819)->trigger();
    EXPECT_EQ(theLogbook.m_diveCount, 12);
    EXPECT_STREQ(Dive(1).place, "Mer");
    EXPECT_STREQ(Dive(2).place, "Lac");
    EXPECT_STREQ(Dive(12).place, "Mer");
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(DialogDriver(View()).count(1039), 12);
    EXPECT_EQ(theDiveClipboard.GetCount(), 0);
    EXPECT_FALSE(MenuEnabled(32819));
    EXPECT_FALSE(MenuEnabled(32820));
    EXPECT_TRUE(script.messages().empty());
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(DiveClipboardTest, RangesOutsideTheLogbookAndEmptyRangesStoreNothing)
{
    FillWithGap();
    UiScript script;
    Range(script, "0", "5");
    script.answerMessage(Answer::Ok);
    Frame().sendCommand(32818);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, "Donn\xE9" "e hors limite des n\xB0 de plong\xE9" "e");
    EXPECT_EQ(theDiveClipboard.GetCount(), 0);

    Range(script, "5", "21");
    script.answerMessage(Answer::Ok);
    Frame().sendCommand(32818);
    EXPECT_EQ(script.messages().size(), 2u);

    // A backward range and the missing dive alone hold nothing.
    Range(script, "8", "7");
    Frame().sendCommand(32818);
    Range(script, "15", "15");
    Frame().sendCommand(32818);
    EXPECT_EQ(theDiveClipboard.GetCount(), 0);
    EXPECT_FALSE(Frame().isCommandEnabled(32819));

    // Cancel keeps what the clipboard held.
    Range(script, "1", "1");
    Frame().sendCommand(32818);
    script.handleModal([](platform::Dialog& d) { DialogDriver(d).pressEscape(); });
    Frame().sendCommand(32818);
    EXPECT_EQ(theDiveClipboard.GetCount(), 1);
    Frame().sendCommand(32820);
    EXPECT_EQ(theDiveClipboard.GetCount(), 0);
    EXPECT_EQ(script.messages().size(), 2u);
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(DiveClipboardTest, APasteStopsAtTheFullLogbookAndKeepsTheRest)
{
    // Three dives in the clipboard.
    Fill({MakeDive(1, Day(1, 1, 2020), 600, "Mer", "a"), MakeDive(2, Day(2, 1, 2020), 600, "Mer", "b"),
          MakeDive(3, Day(3, 1, 2020), 600, "Mer", "c")});
    theDiveClipboard.Fill(1, 3);
    ASSERT_EQ(theDiveClipboard.GetCount(), 3);

    // A logbook two dives short of the limit, all older than the copied ones.
    const int count = CLogbook::kMaxDives - 2;
    theLogbook.m_dives.clear();
    theLogbook.m_dives.shrink_to_fit();
    theLogbook.m_dives.reserve(CLogbook::kMaxDives);
    theLogbook.m_dives.assign(std::size_t(count), MakeDive(1, Day(1, 1, 2000), 600, "Lac", ""));
    theLogbook.m_diveCount = count;
    theLogbook.m_headerCount = static_cast<std::int16_t>(count);

    const int before = theLogbook.RecordedMessages().messageCount;
    EXPECT_EQ(theDiveClipboard.Paste(), 2);
    EXPECT_EQ(theLogbook.m_diveCount, CLogbook::kMaxDives);
    EXPECT_STREQ(Dive(CLogbook::kMaxDives).site, "b");
    EXPECT_EQ(theLogbook.RecordedMessages().messageCount, before + 1);
    // The dive refused stays, to be pasted elsewhere.
    ASSERT_EQ(theDiveClipboard.GetCount(), 1);
    EXPECT_STREQ(theDiveClipboard.Dives().front().site, "c");
    theLogbook.Reset();
}

} // namespace
